#pragma once
// What the device library needs from the operating system: the block disks and
// volumes present, the mount points of a volume, and a thread that reports
// changes to the two listeners.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace DeviceNotifyTools {

class IDevInterfaceMsgListener;
class IMediaInterfaceMsgListener;

namespace platform {

enum class InterfaceClass { Disk = 0, Volume = 1 };

// Disk numbers come from the device number; all bits set means no disk.
constexpr quint32 kNoDisk = 0xFFFFFFFFu;
quint32 diskNumber(unsigned major, unsigned minor);

// One disk or volume as the platform sees it.
struct Interface {
    InterfaceClass interfaceClass = InterfaceClass::Disk;
    QString path;                 // devpath; unique while the device exists
    quint32 diskNumber = kNoDisk; // the disk's own number, or that of a volume's disk
    // Disks only:
    QString instanceId;
    QString name;
    QString parentId;
    bool removable = false;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;
    // Starts the monitor thread and blocks until it runs; false when it cannot.
    // While it runs, a second call only reports that it does.
    virtual bool start(IDevInterfaceMsgListener* interfaces, IMediaInterfaceMsgListener* media) = 0;
    // Ends the monitor thread and waits for it; nothing when none runs.
    virtual void stop() = 0;
    // The interfaces of one class present now.
    virtual std::vector<Interface> enumerate(InterfaceClass interfaceClass) = 0;
    // Mount paths of a volume in mount-table order; empty when it is gone.
    virtual QStringList volumeMountPoints(const QString& volumePath) = 0;
};

// The real machine: libudev and /proc/self/mountinfo.
std::unique_ptr<IPlatform> makeUdevPlatform();

} // namespace platform
} // namespace DeviceNotifyTools
