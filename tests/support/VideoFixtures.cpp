#include "support/VideoFixtures.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#include "support/Tools.h"

namespace support {

QString makeVideo(const QString& path, const VideoSpec& spec)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i",
                     QStringLiteral("%1=size=%2x%3:rate=%4:duration=%5")
                         .arg(spec.source).arg(spec.width).arg(spec.height).arg(spec.fps).arg(spec.seconds)};
    if (spec.audio)
        args << "-f" << "lavfi" << "-i"
             << QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(spec.seconds);
    args << "-c:v" << spec.videoCodec << "-pix_fmt" << "yuv420p"
         << "-g" << QString::number(spec.fps) << "-keyint_min" << QString::number(spec.fps);
    if (spec.videoCodec == "libx264" || spec.videoCodec == "libx265") {
        args << "-preset" << "ultrafast";
        if (!spec.bframes)
            args << "-bf" << "0";
        else
            args << "-bf" << "2";
        if (spec.videoCodec == "libx265")
            args << "-x265-params" << "log-level=error";
    }
    if (spec.audio)
        args << "-c:a" << spec.audioCodec;
    args << spec.extraArgs << path;
    const ToolResult r = runTool("ffmpeg", args);
    if (!r.ok())
        throw std::runtime_error("ffmpeg failed for " + path.toStdString() + ": " + r.err.toStdString());
    return path;
}

double probeDuration(const QString& path)
{
    const ToolResult r = runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration",
                                             "-of", "default=noprint_wrappers=1:nokey=1", path});
    if (!r.ok())
        return -1;
    bool ok = false;
    const double d = r.out.trimmed().toDouble(&ok);
    return ok ? d : -1;
}

} // namespace support
