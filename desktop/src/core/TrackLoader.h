#pragma once
// Reads a recording's NMEA track file.

#include <cstdint>
#include <vector>

#include <QString>

#include "core/TrackPosition.h"

namespace TrackLoader {

// The file's positions (empty when it cannot be read). rmcCount, when given,
// receives the number of RMC sentences. Throws std::runtime_error when the
// file holds no valid sentence.
std::vector<TrackPosition> load(const QString& path, std::int64_t* rmcCount);

} // namespace TrackLoader
