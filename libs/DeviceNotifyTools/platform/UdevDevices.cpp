#include "DeviceNotifyTools/platform/UdevDevices.h"

#include <libudev.h>
#include <sys/sysmacros.h>

#include <cstring>

namespace DeviceNotifyTools {
namespace platform {

namespace {

QString text(const char* value)
{
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

QString attribute(udev_device* device, const char* name)
{
    return device ? text(udev_device_get_sysattr_value(device, name)) : QString();
}

quint32 numberOf(udev_device* device)
{
    const dev_t devnum = udev_device_get_devnum(device);
    return diskNumber(major(devnum), minor(devnum));
}

QString diskName(udev_device* disk, udev_device* usb)
{
    const QString product = attribute(usb, "product");
    if (!product.isEmpty())
        return product;
    const QString vendorModel =
        QStringList{attribute(disk, "device/vendor"), attribute(disk, "device/model")}.join(QLatin1Char(' ')).trimmed();
    if (!vendorModel.isEmpty())
        return vendorModel;
    return text(udev_device_get_sysname(disk));
}

void describeDisk(udev_device* device, BlockDevice& disk)
{
    disk.hasMedia = attribute(device, "size").toULongLong() > 0;
    disk.removable = attribute(device, "removable") == QLatin1String("1");
    // All units of one reader share their USB device.
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
    disk.name = diskName(device, usb);
    udev_device* parent = usb ? usb : udev_device_get_parent(device);
    disk.parentId = parent ? text(udev_device_get_devpath(parent)) : disk.path;
}

} // namespace

std::optional<BlockDevice> describeBlockDevice(udev_device* device)
{
    const char* subsystem = udev_device_get_subsystem(device);
    const char* type = udev_device_get_devtype(device);
    if (!subsystem || std::strcmp(subsystem, "block") != 0 || !type)
        return std::nullopt;
    BlockDevice result;
    result.path = text(udev_device_get_devpath(device));
    result.number = numberOf(device);
    if (std::strcmp(type, "disk") == 0) {
        result.isDisk = true;
        describeDisk(device, result);
        return result;
    }
    if (std::strcmp(type, "partition") != 0)
        return std::nullopt;
    result.isDisk = false;
    udev_device* disk = udev_device_get_parent_with_subsystem_devtype(device, "block", "disk");
    if (disk) {
        result.diskPath = text(udev_device_get_devpath(disk));
        result.diskNumber = numberOf(disk);
    }
    return result;
}

std::vector<BlockDevice> enumerateBlockDevices(udev* context)
{
    std::vector<BlockDevice> devices;
    udev_enumerate* enumerate = udev_enumerate_new(context);
    if (!enumerate)
        return devices;
    udev_enumerate_add_match_subsystem(enumerate, "block");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        if (std::optional<BlockDevice> block = describeBlockDevice(device))
            devices.push_back(std::move(*block));
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    return devices;
}

std::optional<BlockDevice> lookupBlockDevice(udev* context, quint32 number)
{
    udev_device* device = udev_device_new_from_devnum(context, 'b', makedev(number >> 20, number & 0xFFFFFu));
    if (!device)
        return std::nullopt;
    std::optional<BlockDevice> result = describeBlockDevice(device);
    udev_device_unref(device);
    return result;
}

} // namespace platform
} // namespace DeviceNotifyTools
