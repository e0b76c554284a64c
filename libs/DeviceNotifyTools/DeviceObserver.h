#pragma once
// The Qt face of the device library: groups disks into devices by parent and
// announces devices, drives and media as they come and go. Signals from the
// device thread reach other threads' receivers as queued calls.

#include "DeviceNotifyTools/DeviceInfo.h"
#include "DeviceNotifyTools/platform/Platform.h"

#include <QObject>

#include <memory>

namespace DeviceNotifyTools {

class DeviceObserver : public QObject {
    Q_OBJECT
public:
    DeviceObserver(); // the real machine
    explicit DeviceObserver(std::unique_ptr<platform::IPlatform> platform);
    ~DeviceObserver() override;

    // The initial scan, on the calling thread; its arrivals are emitted
    // directly, then sigInitialScanFinished when it succeeded.
    bool start();

signals:
    void sigDeviceArrived(DeviceInfo _devInfo);
    void sigDeviceRemoved(DeviceInfo _devInfo);
    void sigDriveArrived(DeviceInfo _devInfo);
    void sigDriveRemoved(DeviceInfo _devInfo);
    void sigDriveMediaArrived(DeviceInfo _devInfo);
    void sigDriveMediaRemoved(DeviceInfo _devInfo);
    void sigInitialScanFinished();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceNotifyTools
