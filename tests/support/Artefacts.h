#pragma once
// Images a test leaves for people to look at: build/artefacts/<name>.

#include <QImage>
#include <QString>

namespace support {

// Saves the image and returns its path (empty when it could not be written).
QString saveArtefact(const QImage& image, const QString& name);

} // namespace support
