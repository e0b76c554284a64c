#pragma once
// One GPS fix of a track.

#include <cstdint>

#include "core/Optional.h"

struct TrackPosition {
    // 100-nanosecond ticks since 1970-01-01 00:00:00 UTC.
    std::int64_t timestamp = 0;
    double longitude = 0.0; // degrees, east positive
    double latitude = 0.0;  // degrees, north positive
    // RMC sentences read before the sentence that set this position's time.
    std::uint32_t rmcIndex = 0;
    Optional<double> speed;    // km/h
    Optional<double> course;   // degrees
    Optional<double> altitude; // metres
    Optional<double> hdop;
    Optional<double> pdop;
    Optional<double> vdop;
    Optional<std::uint32_t> satellites;
};

constexpr std::int64_t kTrackTicksPerSecond = 10'000'000;
