#include "ui/playlist/PlaylistLoader.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QFile>
#include <QFileInfo>

#include "logging/Logging.h"
#include "logging/QStringFormatter.h"

namespace {

const std::string logger = "ui.PlaylistLoader";

struct InputGuard {
    AVFormatContext* context = nullptr;
    ~InputGuard() { avformat_close_input(&context); }
};

} // namespace

std::chrono::milliseconds getVideoDuration(const QString& path)
{
    // An absolute path can never be taken for a protocol prefix.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const auto unknown = [&path] {
        LOG_WARN(logger, "Unable to get duration of video {}", path);
        return std::chrono::milliseconds(0);
    };
    InputGuard input;
    if (avformat_open_input(&input.context, name.constData(), nullptr, nullptr) < 0)
        return unknown();
    AVFormatContext* context = input.context;
    if (context->duration == AV_NOPTS_VALUE && avformat_find_stream_info(context, nullptr) < 0)
        return unknown();
    // Still unknown after probing: callers count on a length of 0 or more.
    if (context->duration == AV_NOPTS_VALUE || context->duration < 0)
        return unknown();
    return std::chrono::milliseconds(context->duration / 1000);
}
