#pragma once
// The moment of the frame on screen and the track point taken for it.

#include <QDateTime>

#include "core/Optional.h"
#include "core/TrackPosition.h"

struct FramePositionInfo {
    QDateTime frameTime;
    Optional<TrackPosition> position;
};
