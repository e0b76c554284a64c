#pragma once
// One device (all disks under one parent) as the observer announces it.

#include <QMetaType>
#include <QStorageInfo>
#include <QString>

#include <vector>

namespace DeviceNotifyTools {

class DeviceInfo {
public:
    QString id;             // instance ids of the device's disks, sorted and joined
    bool removable = false; // that of the device's first disk

    // Usable: known disks and at least one mounted drive.
    bool isValid() const { return !id.isEmpty() && !m_drives.empty(); }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    std::vector<QStorageInfo>& drives() { return m_drives; }
    const std::vector<QStorageInfo>& drives() const { return m_drives; }
    void setRemovable(bool value) { removable = value; }
    QString toString() const;

private:
    QString m_name;
    std::vector<QStorageInfo> m_drives;
};

// Refreshes drives in place; one whose mount went away (Qt then reports the
// file system above it) becomes invalid.
void refreshDrives(std::vector<QStorageInfo>& drives);

} // namespace DeviceNotifyTools

Q_DECLARE_METATYPE(DeviceNotifyTools::DeviceInfo)
