#include "support/Artefacts.h"

#include <QDir>

#include "support/Tools.h"

namespace support {

QString saveArtefact(const QImage& image, const QString& name)
{
    QDir dir(runDir());
    const QString folder = dir.absoluteFilePath("../artefacts");
    if (!QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).absoluteFilePath(name);
    return image.save(path) ? QDir::cleanPath(path) : QString();
}

} // namespace support
