#include "ui/storage/OpenDialog.h"

#include "core/IsSuitablePath.h"
#include "logging/Logging.h"
#include "logging/QStringFormatter.h"
#include "ui/storage/OpenDialogItemModel.h"
#include "ui/storage/StorageWatcher.h"
#include "ui_OpenDialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <stdexcept>

namespace {

const std::string logger = "ui.OpenDialog";

} // namespace

OpenDialog::Prompts OpenDialog::Prompts::standard()
{
    Prompts prompts;
    prompts.chooseDirectory = [](QWidget* parent, const QString& title) {
        return QFileDialog::getExistingDirectory(parent, title, QString(), QFileDialog::ShowDirsOnly);
    };
    prompts.warn = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    };
    return prompts;
}

OpenDialog::OpenDialog(QWidget* parent, StorageWatcher* watcher)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_watcher(watcher)
    , m_ui(std::make_unique<Ui::OpenDialog>())
    , m_model(std::make_unique<OpenDialogItemModel>(watcher))
{
    m_ui->setupUi(this);
    m_ui->listView->setModel(m_model.get());
    m_ui->buttonBox->button(QDialogButtonBox::Open)->setText(tr("Open"));
    m_ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    updateOpenButton();

    connect(m_ui->listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OpenDialog::onSelectionChanged);
    // A changed list resets the model, which drops the selection silently.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &OpenDialog::updateOpenButton);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &OpenDialog::onAccept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &OpenDialog::reject);

    for (QScrollBar* bar : findChildren<QScrollBar*>())
        bar->setContextMenuPolicy(Qt::NoContextMenu);
}

OpenDialog::~OpenDialog()
{
    // The view lets go of the model before the model goes.
    m_ui->listView->setModel(nullptr);
}

void OpenDialog::onSelectionChanged(const QItemSelection&)
{
    updateOpenButton();
}

void OpenDialog::updateOpenButton()
{
    const QItemSelectionModel* selection = m_ui->listView->selectionModel();
    m_ui->buttonBox->button(QDialogButtonBox::Open)->setEnabled(selection && selection->hasSelection());
}

void OpenDialog::onAccept()
{
    const QModelIndexList selected = m_ui->listView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QStorageInfo storage = m_model->storageAt(selected.front());
    if (storage.isValid()) {
        m_result = OpenDialogResult{storage, storage.rootPath()};
        accept();
        return;
    }
    m_result = openDirectory(this, m_watcher, m_prompts);
    if (m_result)
        accept();
    else
        reject();
}

Optional<OpenDialogResult> OpenDialog::openDirectory(QWidget* parent, StorageWatcher* watcher, const Prompts& prompts)
{
    const QString title = tr("Open directory");
    for (;;) {
        const QString path = prompts.chooseDirectory(parent, title);
        if (path.isEmpty())
            return {};
        if (isSuitablePath(path)) {
            const QStorageInfo storage = watcher->storageForPath(path);
            if (storage.isValid())
                LOG_INFO(logger, "User choosed directory on storage {}", storage.displayName());
            return OpenDialogResult{storage, path};
        }
        prompts.warn(parent, title, tr("Specified directory is not suitable"));
    }
}

OpenDialogResult OpenDialog::result() const
{
    if (!m_result)
        throw std::runtime_error("There is no result in OpenDialog");
    return *m_result;
}
