#include "DeviceNotifyTools/DeviceObserverImpl.h"

#include <QDebug>
#include <QStringList>

namespace DeviceNotifyTools {

namespace {

bool mentionsMaker(const QString& text)
{
    return text.contains(QLatin1String("velmora"), Qt::CaseInsensitive);
}

} // namespace

DeviceObserver::Impl::Impl(DeviceObserver* owner, std::unique_ptr<platform::IPlatform> platform)
    : m_owner(owner)
    , m_diskObserver(std::make_unique<DiskObserver>(this, m_mutex, std::move(platform)))
    , m_disks(m_diskObserver->disks())
{
}

DeviceObserver::Impl::~Impl()
{
    // The monitor thread stops before the maps and the mutex go; not under
    // the mutex, so a handler waiting for it can finish first.
    m_diskObserver.reset();
}

bool DeviceObserver::Impl::rescan()
{
    Lock lock(m_mutex);
    m_groups.clear();
    m_devices.clear();
    return m_diskObserver->start();
}

void DeviceObserver::Impl::regroup(const QString& key)
{
    std::vector<DiskRecord*>& group = m_groups[key];
    group.clear();
    for (auto& entry : m_disks) {
        if (entry.second.parentId() == key)
            group.push_back(&entry.second);
    }
}

std::vector<QStorageInfo> DeviceObserver::Impl::collectDrives(const QString& key)
{
    std::vector<QStorageInfo> drives;
    for (const DiskRecord* disk : m_groups.at(key)) {
        for (const QString& volume : disk->volumePaths()) {
            for (const QString& mountPoint : m_diskObserver->volumeMountPoints(volume))
                drives.emplace_back(mountPoint);
        }
    }
    return drives;
}

QString DeviceObserver::Impl::deviceName(const QString& key)
{
    const std::vector<DiskRecord*>& group = m_groups.at(key);
    QString joined;
    for (const DiskRecord* disk : group) {
        if (mentionsMaker(disk->name()))
            return disk->name();
        for (const QString& volume : disk->volumePaths()) {
            for (const QString& mountPoint : m_diskObserver->volumeMountPoints(volume)) {
                const QString displayName = QStorageInfo(mountPoint).displayName();
                if (mentionsMaker(displayName))
                    return displayName;
            }
        }
        joined += disk->name();
    }
    return joined;
}

DeviceInfo DeviceObserver::Impl::makeDeviceInfo(const QString& key)
{
    const std::vector<DiskRecord*>& group = m_groups.at(key);
    QStringList ids;
    for (const DiskRecord* disk : group)
        ids.append(disk->id());
    ids.sort();
    DeviceInfo info;
    info.id = ids.join(QString());
    info.setName(deviceName(key));
    info.setRemovable(!group.empty() && group.front()->isRemovable());
    info.drives() = collectDrives(key);
    return info;
}

bool DeviceObserver::Impl::updateDevice(const QString& key)
{
    DeviceInfo fresh = makeDeviceInfo(key);
    qDebug() << fresh.toString();
    DeviceInfo& stored = m_devices[key];
    if (stored.id == fresh.id && stored.isValid() == fresh.isValid())
        return false;
    const DeviceInfo old = stored;
    stored = fresh;
    // A device whose disks changed identity leaves and arrives in one step.
    if (old.isValid())
        emit m_owner->sigDeviceRemoved(old);
    if (fresh.isValid())
        emit m_owner->sigDeviceArrived(fresh);
    return true;
}

void DeviceObserver::Impl::onDiskChanged(DiskRecord& record)
{
    Lock lock(m_mutex);
    regroup(record.parentId());
    updateDevice(record.parentId());
}

void DeviceObserver::Impl::onVolumesChanged(DiskRecord& record)
{
    Lock lock(m_mutex);
    const QString key = record.parentId();
    regroup(key);
    if (updateDevice(key))
        return;
    DeviceInfo& stored = m_devices[key];
    std::vector<QStorageInfo> drives = collectDrives(key);
    if (!stored.isValid() || drives.size() == stored.drives().size())
        return;
    const bool fewer = drives.size() < stored.drives().size();
    stored.drives() = std::move(drives);
    if (fewer)
        emit m_owner->sigDriveRemoved(stored);
    else
        emit m_owner->sigDriveArrived(stored);
}

void DeviceObserver::Impl::onMediaChanged(DiskRecord& record, bool arrived)
{
    Lock lock(m_mutex);
    DeviceInfo none;
    const auto found = m_devices.find(record.parentId());
    DeviceInfo& info = found != m_devices.end() ? found->second : none;
    refreshDrives(info.drives());
    if (arrived)
        emit m_owner->sigDriveMediaArrived(info);
    else
        emit m_owner->sigDriveMediaRemoved(info);
}

} // namespace DeviceNotifyTools
