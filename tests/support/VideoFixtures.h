#pragma once
// Video fixtures made at test time with the ffmpeg command line (never
// committed): tiny clips with a keyframe every second.

#include <QString>
#include <QStringList>

namespace support {

struct VideoSpec {
    int width = 320;
    int height = 240;
    int fps = 25;
    double seconds = 2.0;
    QString videoCodec = QStringLiteral("libx264"); // or libx265, mpeg4, ...
    bool bframes = false;
    bool audio = false;
    QString audioCodec = QStringLiteral("aac"); // or pcm_s16le (MOV)
    // testsrc shows a frame counter; testsrc2 is livelier.
    QString source = QStringLiteral("testsrc");
    QStringList extraArgs; // inserted before the output path
};

// Writes the clip (the container follows the suffix) and returns its path;
// throws std::runtime_error with ffmpeg's message when it fails.
QString makeVideo(const QString& path, const VideoSpec& clip = {});

// Duration in seconds as ffprobe reads it (format duration), or -1.
double probeDuration(const QString& path);

} // namespace support
