#include "core/TrackLoader.h"

#include <fstream>
#include <iterator>
#include <string>

#include <QFile>

#include "core/NmeaTrackParser.h"
#include "logging/Logging.h"
#include "logging/QStringFormatter.h"

namespace {
const std::string logger = "core.TrackLoader";
}

namespace TrackLoader {

std::vector<TrackPosition> load(const QString& path, std::int64_t* rmcCount)
{
    std::ifstream file(QFile::encodeName(path).constData(), std::ios::in | std::ios::binary);
    if (!file) {
        LOG_ERROR(logger, "Failed to read file: invalid stream ('{}')", path);
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::int64_t ownCount = 0;
    return NmeaTrackParser::parse(text, rmcCount ? rmcCount : &ownCount);
}

} // namespace TrackLoader
