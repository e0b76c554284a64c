#pragma once
// The real platform: libudev for the devices, /proc/self/mountinfo for mounts,
// and one monitor thread that polls the udev monitor, the mount table and an
// eventfd that asks it to stop.

#include "DeviceNotifyTools/platform/Platform.h"

#include <atomic>
#include <future>
#include <thread>

namespace DeviceNotifyTools {
namespace platform {

class UdevPlatform : public IPlatform {
public:
    UdevPlatform() = default;
    UdevPlatform(const UdevPlatform&) = delete;
    UdevPlatform& operator=(const UdevPlatform&) = delete;
    ~UdevPlatform() override;

    bool start(IDevInterfaceMsgListener* interfaces, IMediaInterfaceMsgListener* media) override;
    void stop() override;
    std::vector<Interface> enumerate(InterfaceClass interfaceClass) override;
    QStringList volumeMountPoints(const QString& volumePath) override;

private:
    void run(std::promise<bool> ready, IDevInterfaceMsgListener* interfaces, IMediaInterfaceMsgListener* media);

    std::thread m_thread;
    int m_stopFd = -1;
    std::atomic<bool> m_running{false};
};

} // namespace platform
} // namespace DeviceNotifyTools
