#pragma once
// Stamps a saved video frame's JPEG with the moment it shows and, when the
// track has a point for it, the GPS position.

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QVector>

#include "core/FramePositionInfo.h"

namespace ExifUtils {

// Writes the save time, the frame's UTC date and time and the position into
// the file's EXIF header; the outcome is only logged.
void updateExifHeader(const QString& fileName, const FramePositionInfo& info);

// Degrees, minutes and hundredths of seconds of the absolute angle.
QVector<QPair<quint32, quint32>> toDegMinSec(double degrees);

// The offset of the date-time from UTC, e.g. "+03:00" or "-05:30".
QString utcOffsetText(const QDateTime& dateTime);

} // namespace ExifUtils
