#pragma once
// Turns raw block-device events and mount-table changes into the listener
// calls: disk and volume arrival and removal, media arrival and removal (a
// disk's size crossing zero), and mount changes of known volumes. Runs on the
// monitor thread only.

#include "DeviceNotifyTools/platform/BlockDevice.h"
#include "DeviceNotifyTools/platform/MountInfo.h"

#include <functional>
#include <map>
#include <optional>

namespace DeviceNotifyTools {

class IDevInterfaceMsgListener;
class IMediaInterfaceMsgListener;

namespace platform {

class EventTranslator {
public:
    using Lookup = std::function<std::optional<BlockDevice>(quint32 number)>;

    EventTranslator(IDevInterfaceMsgListener* interfaces, IMediaInterfaceMsgListener* media);

    // The state found at start; reports nothing.
    void seed(const std::vector<BlockDevice>& devices, MountTable mounts);
    void added(const BlockDevice& device);
    void changed(const BlockDevice& device);
    void removed(const QString& path);
    // A new mount table. Devices whose mounts changed are read again through
    // lookup first, so a size change that sent no event is still seen.
    void mountsChanged(MountTable mounts, const Lookup& lookup);

private:
    struct Disk {
        BlockDevice device;
        bool wholeVolume = false;
    };

    void syncWholeVolume(Disk& disk);
    bool hasPartitions(const QString& diskPath) const;
    QString volumePathOf(quint32 number) const;

    IDevInterfaceMsgListener* m_interfaces;
    IMediaInterfaceMsgListener* m_media;
    std::map<QString, Disk> m_disks;
    std::map<QString, BlockDevice> m_partitions;
    MountTable m_mounts;
};

} // namespace platform
} // namespace DeviceNotifyTools
