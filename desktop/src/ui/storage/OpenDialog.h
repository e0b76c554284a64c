#pragma once
// Lets the user choose one of the suitable storages, or any folder that fits
// the camera's layout. Shown with exec(); result() holds the choice after an
// accepted run.

#include "core/Optional.h"

#include <QDialog>
#include <QItemSelection>
#include <QStorageInfo>
#include <QString>

#include <functional>
#include <memory>

class OpenDialogItemModel;
class StorageWatcher;

namespace Ui {
class OpenDialog;
}

struct OpenDialogResult {
    QStorageInfo storage; // invalid when the folder lies on no known storage
    QString path;         // the folder to open
};

class OpenDialog : public QDialog {
    Q_OBJECT
public:
    // The modal steps of the folder choice; tests replace them.
    struct Prompts {
        // The chosen folder, or an empty string when cancelled.
        std::function<QString(QWidget* parent, const QString& title)> chooseDirectory;
        std::function<void(QWidget* parent, const QString& title, const QString& text)> warn;
        static Prompts standard();
    };

    OpenDialog(QWidget* parent, StorageWatcher* watcher);
    ~OpenDialog() override;

    // Asks for folders until one fits the camera's layout or the user cancels.
    static Optional<OpenDialogResult> openDirectory(QWidget* parent, StorageWatcher* watcher,
                                                    const Prompts& prompts = Prompts::standard());

    // The choice of an accepted run; throws std::runtime_error without one.
    OpenDialogResult result() const;

    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }

public slots:
    void onSelectionChanged(const QItemSelection& selected);
    void onAccept();

private:
    void updateOpenButton();

    StorageWatcher* m_watcher;
    std::unique_ptr<Ui::OpenDialog> m_ui;
    std::unique_ptr<OpenDialogItemModel> m_model;
    Optional<OpenDialogResult> m_result;
    Prompts m_prompts = Prompts::standard();
};
