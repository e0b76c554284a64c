#pragma once
// Track time (100 ns ticks since 1970 UTC) to and from the QDateTime the
// user interface works in. Sub-millisecond ticks are dropped.

#include <cstdint>

#include <QDateTime>

#include "core/TrackPosition.h"

inline QDateTime trackTimeToDateTime(std::int64_t ticks)
{
    return QDateTime::fromMSecsSinceEpoch(ticks / (kTrackTicksPerSecond / 1000), Qt::UTC);
}

inline std::int64_t dateTimeToTrackTime(const QDateTime& time)
{
    return time.toMSecsSinceEpoch() * (kTrackTicksPerSecond / 1000);
}
