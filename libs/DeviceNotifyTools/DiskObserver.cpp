#include "DeviceNotifyTools/DiskObserver.h"

#include <stdexcept>

namespace DeviceNotifyTools {

DiskObserver::DiskObserver(IDiskListListener* listener, std::recursive_mutex& mutex,
                           std::unique_ptr<platform::IPlatform> platform)
    : m_platform(std::move(platform))
    , m_mutex(mutex)
{
    if (!m_platform)
        throw std::logic_error("DiskObserver needs a platform");
    auto volumes = std::make_unique<VolumeFiller>(listener, m_disks, m_mutex);
    m_volumeFiller = volumes.get();
    m_fillers[platform::InterfaceClass::Disk] = std::make_unique<DiskFiller>(listener, m_disks);
    m_fillers[platform::InterfaceClass::Volume] = std::move(volumes);
}

DiskObserver::~DiskObserver()
{
    // No notification may reach the table or the fillers while they go.
    m_platform->stop();
}

void DiskObserver::onDeviceInterface(const platform::Interface& iface, bool arrived)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto filler = m_fillers.find(iface.interfaceClass);
    if (filler != m_fillers.end())
        filler->second->onInterface(iface, arrived);
}

bool DiskObserver::start()
{
    if (!m_platform->start(this, m_volumeFiller))
        return false;
    m_disks.clear();
    for (const auto& [interfaceClass, filler] : m_fillers) {
        for (const platform::Interface& iface : m_platform->enumerate(interfaceClass))
            filler->onInterface(iface, true);
    }
    return true;
}

QStringList DiskObserver::volumeMountPoints(const QString& volumePath) const
{
    return m_platform->volumeMountPoints(volumePath);
}

} // namespace DeviceNotifyTools
