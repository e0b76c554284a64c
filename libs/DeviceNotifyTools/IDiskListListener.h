#pragma once
// Told of every change of a disk record.

namespace DeviceNotifyTools {

class DiskRecord;

class IDiskListListener {
public:
    virtual void onDiskChanged(DiskRecord& record) = 0;
    virtual void onVolumesChanged(DiskRecord& record) = 0;
    virtual void onMediaChanged(DiskRecord& record, bool arrived) = 0;
    virtual ~IDiskListListener() = default;
};

} // namespace DeviceNotifyTools
