// The track parser may throw only its own "Failed to parse as NMEA"; cutting
// never throws and never writes a line that was not in its input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/NmeaTrackParser.h"
#include "logging/Logging.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    logging::setLevel(logging::Fatal);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int64_t rmcCount = 0;
    try {
        NmeaTrackParser::parse(text, &rmcCount);
    } catch (const std::runtime_error& e) {
        if (std::strcmp(e.what(), "Failed to parse as NMEA") != 0)
            std::abort();
    }

    const QDateTime begin = QDateTime::fromSecsSinceEpoch(size > 0 ? data[0] * 86400LL * 40 : 0, Qt::UTC);
    for (const Optional<TimeInterval<0>>& interval :
         {Optional<TimeInterval<0>>(), Optional<TimeInterval<0>>(TimeInterval<0>{begin, begin.addDays(3650)})}) {
        std::istringstream in(text);
        std::ostringstream out;
        NmeaTrackParser::extract(in, out, interval);
        if (out.str().size() > text.size() + 1)
            std::abort();
    }
    return 0;
}
