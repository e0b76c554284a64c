#pragma once
// The mounted storages that hold dash-camera recordings, kept current from the
// device observer's news. The first report (the whole list) arrives queued
// after start(); later ones carry only the storages that just arrived.

#include "DeviceNotifyTools/DeviceObserver.h"

#include <QObject>
#include <QStorageInfo>

#include <map>
#include <memory>
#include <vector>

class StorageWatcher : public QObject {
    Q_OBJECT
public:
    StorageWatcher(); // the real machine
    explicit StorageWatcher(std::unique_ptr<DeviceNotifyTools::platform::IPlatform> platform);
    ~StorageWatcher() override;

    // Runs the initial scan on the calling thread; its report follows from
    // the event loop, also when device watching could not start.
    bool start();

    // The recorded drive (suitable or not) the path lies on, or an invalid one.
    QStorageInfo storageForPath(const QString& path) const;

    const std::vector<QStorageInfo>& supportedStorages() const { return m_supported; }

    // The same storage: shared data or the same device.
    static std::vector<QStorageInfo>::iterator findStorageByDevice(std::vector<QStorageInfo>& list,
                                                                   const QStorageInfo& storage);
    // Removes the first entry that is the same storage; true when one went.
    static bool removeStorage(std::vector<QStorageInfo>& list, const QStorageInfo& storage);

signals:
    void supportedStoragesArrived(std::vector<QStorageInfo> storage);
    void supportedStorageRemoved(QStorageInfo storage);
    void storageRemoved(QStorageInfo storage);

private slots:
    void onStorageDeviceArrived(DeviceNotifyTools::DeviceInfo deviceInfo);
    void onStorageDeviceRemoved(DeviceNotifyTools::DeviceInfo deviceInfo);
    void onStorageDriveArrived(DeviceNotifyTools::DeviceInfo deviceInfo);
    void onStorageDriveRemoved(DeviceNotifyTools::DeviceInfo deviceInfo);
    void onStorageDriveMediaArrived(DeviceNotifyTools::DeviceInfo deviceInfo);
    void onStorageDriveMediaRemoved(DeviceNotifyTools::DeviceInfo deviceInfo);
    void onStorageInitialScanFinished();

private:
    struct ById {
        bool operator()(const DeviceNotifyTools::DeviceInfo& a, const DeviceNotifyTools::DeviceInfo& b) const
        {
            return a.id < b.id;
        }
    };
    using DeviceMap = std::map<DeviceNotifyTools::DeviceInfo, std::vector<QStorageInfo>, ById>;

    // Brings the recorded drives and the supported list up to a device's news.
    void updateDevice(const char* slot, const DeviceNotifyTools::DeviceInfo& deviceInfo);
    void forgetDrive(const QStorageInfo& drive);
    void scheduleInitialReport();
    void reportInitialScan();

    DeviceNotifyTools::DeviceObserver m_observer;
    std::vector<QStorageInfo> m_supported;
    DeviceMap m_devices;
    bool m_initialScan = true;
    bool m_reportPending = false;
};

Q_DECLARE_METATYPE(std::vector<QStorageInfo>)
