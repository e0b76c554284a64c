#include "ui/shell/MainWindowPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

MainWindowPrompts MainWindowPrompts::standard()
{
    MainWindowPrompts prompts;
    prompts.existingDirectory = [](QWidget* parent, const QString& title, const QString& startDir) {
        return QFileDialog::getExistingDirectory(parent, title, startDir, QFileDialog::ShowDirsOnly);
    };
    prompts.openFileName = [](QWidget* parent, const QString& title, const QString& startDir, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, startDir, filter);
    };
    prompts.warning = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    };
    prompts.chooseStorage = [](QWidget* parent, StorageWatcher* watcher) -> Optional<OpenDialogResult> {
        OpenDialog dialog(parent, watcher);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.result();
    };
    return prompts;
}
