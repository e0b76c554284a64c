#include "DeviceNotifyTools/DeviceObserver.h"

#include "DeviceNotifyTools/DeviceObserverImpl.h"

namespace DeviceNotifyTools {

DeviceObserver::DeviceObserver()
    : DeviceObserver(platform::makeUdevPlatform())
{
}

DeviceObserver::DeviceObserver(std::unique_ptr<platform::IPlatform> platform)
{
    qRegisterMetaType<DeviceInfo>("DeviceInfo");
    qRegisterMetaType<DeviceInfo>();
    m_impl = std::make_unique<Impl>(this, std::move(platform));
}

DeviceObserver::~DeviceObserver() = default;

bool DeviceObserver::start()
{
    const bool ok = m_impl->rescan();
    if (ok)
        emit sigInitialScanFinished();
    return ok;
}

} // namespace DeviceNotifyTools
