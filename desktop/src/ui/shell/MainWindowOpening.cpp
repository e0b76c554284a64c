// What reaches the screen: storages as the watcher reports them.
#include "ui/shell/MainWindow.h"

#include "logging/Logging.h"
#include "logging/QStringFormatter.h"
#include "ui_MainWindow.h"

static const std::string logger = "ui.MainWindow";

void MainWindow::onSupportedStorageDevicesArrived(std::vector<QStorageInfo> storages)
{
    const bool any = !m_storageWatcher.supportedStorages().empty();
    m_ui->openDeviceButton->setEnabled(any);
    m_ui->actionOpenDevice->setEnabled(any);
    if (!m_firstStorageReport)
        return;

    // The first report ends the start-up: the window becomes usable.
    enable();
    m_firstStorageReport = false;
    if (storages.size() == 1) {
        m_openStorage = storages.front();
        LOG_INFO(logger, "Found only one good external storage {}, open it", m_openStorage.displayName());
        openDirectory(m_openStorage.rootPath());
    } else {
        onActionOpenDevice();
    }
}
