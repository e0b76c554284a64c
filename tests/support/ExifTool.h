#pragma once
// What exiftool, the independent reader, finds in an image's metadata.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace support {

// The tags of `exiftool -j -n EXTRA... PATH` (numbers as numbers); empty
// when exiftool found nothing.
QJsonObject exiftoolTags(const QString& path, const QStringList& extra = {});

} // namespace support
