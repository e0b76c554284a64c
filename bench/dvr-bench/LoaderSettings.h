#pragma once
// The trip and parking analysis settings every folder load passes.

#include "core/TrackAnalyzer.h"

namespace bench {

inline TrackAnalyzer::Settings loaderSettings()
{
    TrackAnalyzer::Settings s{};
    s.initialState = 1;
    s.minSatellites = 0;
    s.minSpeedKmh = 5;
    s.tripConfirmSecs = 5;
    s.parkingConfirmSecs = 300;
    s.parkingRadiusM = 50;
    s.tripRadiusM = 100;
    return s;
}

} // namespace bench
