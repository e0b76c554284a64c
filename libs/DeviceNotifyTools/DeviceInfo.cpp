#include "DeviceNotifyTools/DeviceInfo.h"

namespace DeviceNotifyTools {

QString DeviceInfo::toString() const
{
    QString text = QStringLiteral(" m_drives [");
    for (const QStorageInfo& drive : m_drives)
        text += drive.name() + QStringLiteral(", ") + drive.displayName() + QStringLiteral(", ");
    text += QStringLiteral("] ") + id + QStringLiteral(" ") + m_name + QStringLiteral(" \t");
    return text;
}

void refreshDrives(std::vector<QStorageInfo>& drives)
{
    for (QStorageInfo& drive : drives) {
        const QString root = drive.rootPath();
        drive.refresh();
        if (drive.rootPath() != root)
            drive = QStorageInfo();
    }
}

} // namespace DeviceNotifyTools
