#pragma once
// What the track writers share: the output stream (text, numbers in the
// classic locale), the walk over every position in order, and the check that
// everything reached the file.

#include <fstream>
#include <iomanip>
#include <ostream>

#include <QString>

#include "core/Playlist.h"

namespace trackwriter {

// Opens path for writing (truncating) with numbers in the classic locale.
// False, logged, when it cannot be opened.
bool open(std::ofstream& out, const QString& path);

// Flushes and closes; false, logged, when any write failed.
bool finish(std::ofstream& out, const QString& path);

// f(position) for every position of every item with a track, in order.
template <class Items, class F>
void forEachPosition(const Items& items, F&& f)
{
    for (const auto& item : items) {
        if (!item->track)
            continue;
        for (const TrackPosition& position : item->track->positions)
            f(position);
    }
}

// value in fixed-point notation with the given number of decimals (the
// stream stays in fixed-point afterwards).
struct Fixed {
    double value;
    int decimals;
};

inline std::ostream& operator<<(std::ostream& out, const Fixed& f)
{
    return out << std::fixed << std::setprecision(f.decimals) << f.value;
}

} // namespace trackwriter
