#pragma once
// One physical disk and the volumes on it, and the table of all disks keyed
// by disk number.

#include "DeviceNotifyTools/platform/Platform.h"

#include <QString>

#include <map>
#include <vector>

namespace DeviceNotifyTools {

class DiskRecord {
public:
    const QString& id() const { return m_id; }
    const QString& name() const { return m_name; }
    const QString& parentId() const { return m_parentId; }
    bool isRemovable() const { return m_removable; }
    std::vector<QString>& volumePaths() { return m_volumePaths; }
    const std::vector<QString>& volumePaths() const { return m_volumePaths; }
    std::vector<QString>& interfacePaths() { return m_interfacePaths; }
    const std::vector<QString>& interfacePaths() const { return m_interfacePaths; }

    void setId(const QString& id) { m_id = id; }
    void setName(const QString& name) { m_name = name; }
    void setParentId(const QString& parentId) { m_parentId = parentId; }
    void setRemovable(bool removable) { m_removable = removable; }

private:
    QString m_id;
    QString m_name;
    QString m_parentId;
    bool m_removable = false;
    std::vector<QString> m_volumePaths;
    std::vector<QString> m_interfacePaths;
};

// Records stay in place until the table is cleared, so pointers to them do too.
using DiskTable = std::map<quint32, DiskRecord>;

constexpr quint32 kNoDisk = platform::kNoDisk;

} // namespace DeviceNotifyTools
