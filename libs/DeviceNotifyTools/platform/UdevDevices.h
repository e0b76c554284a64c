#pragma once
// Reading block disks and partitions through libudev (sysfs underneath, so it
// works without a udev daemon).

#include "DeviceNotifyTools/platform/BlockDevice.h"

#include <optional>
#include <vector>

struct udev;
struct udev_device;

namespace DeviceNotifyTools {
namespace platform {

// A disk or partition; nothing for other devices.
std::optional<BlockDevice> describeBlockDevice(udev_device* device);
std::vector<BlockDevice> enumerateBlockDevices(udev* context);
std::optional<BlockDevice> lookupBlockDevice(udev* context, quint32 number);

} // namespace platform
} // namespace DeviceNotifyTools
