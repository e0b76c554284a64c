#pragma once
// Reading the kernel's mount table (/proc/self/mountinfo).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace DeviceNotifyTools {
namespace platform {

struct MountEntry {
    quint32 device = 0; // diskNumber() of the mounted device
    QString mountPoint;
};

// A mountinfo field with its octal escapes (\040 and the like) decoded.
QString decodeMountField(const QByteArray& field);

// Every well-formed line, in file order.
std::vector<MountEntry> parseMountInfo(const QByteArray& text);

// Mount points per device, each list in file order.
using MountTable = std::map<quint32, QStringList>;
MountTable mountTable(const std::vector<MountEntry>& entries);

// The current table of this process; empty when it cannot be read.
QByteArray readMountInfo();

} // namespace platform
} // namespace DeviceNotifyTools
