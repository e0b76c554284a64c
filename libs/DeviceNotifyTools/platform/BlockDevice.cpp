#include "DeviceNotifyTools/platform/BlockDevice.h"

#include <algorithm>

namespace DeviceNotifyTools {
namespace platform {

quint32 diskNumber(unsigned major, unsigned minor)
{
    // The kernel's own packing: 12 bits of major, 20 of minor.
    return (quint32(major & 0xFFFu) << 20) | quint32(minor & 0xFFFFFu);
}

Interface diskInterface(const BlockDevice& disk)
{
    Interface iface;
    iface.interfaceClass = InterfaceClass::Disk;
    iface.path = disk.path;
    iface.diskNumber = disk.number;
    iface.instanceId = disk.path;
    iface.name = disk.name;
    iface.parentId = disk.parentId;
    iface.removable = disk.removable;
    return iface;
}

Interface volumeInterface(const QString& path, quint32 diskNumber)
{
    Interface iface;
    iface.interfaceClass = InterfaceClass::Volume;
    iface.path = path;
    iface.diskNumber = diskNumber;
    return iface;
}

Interface partitionInterface(const BlockDevice& partition)
{
    return volumeInterface(partition.path, partition.diskNumber);
}

Interface wholeDiskVolume(const BlockDevice& disk)
{
    return volumeInterface(disk.path, disk.number);
}

bool needsWholeDiskVolume(const BlockDevice& disk, bool hasPartitions)
{
    return disk.isDisk && disk.hasMedia && !hasPartitions;
}

std::vector<Interface> interfacesOf(const std::vector<BlockDevice>& devices, InterfaceClass interfaceClass)
{
    std::vector<Interface> result;
    for (const BlockDevice& device : devices) {
        if (interfaceClass == InterfaceClass::Disk) {
            if (device.isDisk)
                result.push_back(diskInterface(device));
            continue;
        }
        if (!device.isDisk) {
            result.push_back(partitionInterface(device));
            continue;
        }
        const bool hasPartitions = std::any_of(devices.begin(), devices.end(), [&](const BlockDevice& other) {
            return !other.isDisk && other.diskPath == device.path;
        });
        if (needsWholeDiskVolume(device, hasPartitions))
            result.push_back(wholeDiskVolume(device));
    }
    return result;
}

} // namespace platform
} // namespace DeviceNotifyTools
