#pragma once
// What playback needs of the map: the track, the current moment, and the
// clicks back (signal coordinatesReceived(double longitude, double latitude)
// of signalSource()). The adapter implements it; tests use a fake.

#include <QDateTime>

#include <vector>

#include "core/TrackPosition.h"

class QObject;

class IMapWidget {
public:
    virtual ~IMapWidget() = default;
    // The track must stay alive and unchanged until clearTrack or the next setTrack.
    virtual void setTrack(const std::vector<TrackPosition>& track) = 0;
    virtual void clearTrack() = 0;
    virtual void setPosition(const QDateTime& time, bool seekedByUser) = 0;
    virtual QObject* signalSource() = 0;
};
