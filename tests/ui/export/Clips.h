#pragma once
// Camera-like clips for the cut tests (remux and transcode): 160x120, 25 fps, a key frame every
// second, made with the ffmpeg command line.

#include <QString>

#include "support/TempDir.h"
#include "support/VideoFixtures.h"

namespace exporttest {

enum class Clip {
    AacMp4,
    BFramesMp4,
    PcmMov,
    TimecodeMov,
    VideoOnlyMp4,
    AudioFirstMp4,
    AudioOnlyM4a,
    Aac44100Mp4,
    // Black with a white 1/4 x 1/4 box in the top-left corner, no audio.
    MarkedCornerMp4,
};

inline QString makeClip(const support::TempDir& dir, const QString& name, Clip kind, double seconds = 2.0,
                        int width = 160, int height = 120)
{
    support::VideoSpec settings;
    settings.width = width;
    settings.height = height;
    settings.seconds = seconds;
    settings.audio = true;
    switch (kind) {
    case Clip::AacMp4:
        break;
    case Clip::BFramesMp4:
        settings.bframes = true;
        break;
    case Clip::PcmMov:
        settings.audioCodec = "pcm_s16le";
        break;
    case Clip::TimecodeMov:
        settings.extraArgs = QStringList{"-timecode", "00:00:00:00"};
        break;
    case Clip::VideoOnlyMp4:
        settings.audio = false;
        break;
    case Clip::AudioFirstMp4:
        settings.extraArgs = QStringList{"-map", "1:a", "-map", "0:v"};
        break;
    case Clip::AudioOnlyM4a:
        settings.extraArgs = QStringList{"-vn"};
        break;
    case Clip::Aac44100Mp4:
        settings.extraArgs = QStringList{"-ar", "44100"};
        break;
    case Clip::MarkedCornerMp4:
        settings.audio = false;
        settings.source = "color";
        settings.extraArgs = QStringList{"-vf", QStringLiteral("drawbox=x=0:y=0:w=%1:h=%2:color=white:t=fill")
                                                 .arg(width / 4).arg(height / 4)};
        break;
    }
    return support::makeVideo(dir.file(name), settings);
}

} // namespace exporttest
