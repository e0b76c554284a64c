#pragma once
// What the track writers share: the output stream (text, numbers in the
// classic locale), the walk over every position in order, and the check that
// everything reached the file.

#include <fstream>
#include <ostream>

#include <fmt/format.h>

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

// value in fixed-point notation with the given number of decimals (printf
// %.nf, as the classic locale writes it; fmt is several times faster than
// the stream's own conversion).
struct Fixed {
    double value;
    int decimals;
};

inline std::ostream& operator<<(std::ostream& out, const Fixed& f)
{
    char text[400]; // a double in %.9f fits
    const auto end = fmt::format_to_n(text, sizeof text, "{:.{}f}", f.value, f.decimals).out;
    return out.write(text, end - text);
}

// value with at most eight significant digits (printf %.8g).
struct General8 {
    double value;
};

inline std::ostream& operator<<(std::ostream& out, const General8& g)
{
    char text[32];
    const auto end = fmt::format_to_n(text, sizeof text, "{:.8g}", g.value).out;
    return out.write(text, end - text);
}

} // namespace trackwriter
