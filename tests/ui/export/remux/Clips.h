#pragma once
// Camera-like clips for the cut tests: 160x120, 25 fps, a key frame every
// second, made with the ffmpeg command line.

#include <QString>

#include "support/TempDir.h"
#include "support/VideoFixtures.h"

namespace exporttest {

enum class Clip { AacMp4, BFramesMp4, PcmMov, TimecodeMov, VideoOnlyMp4, AudioFirstMp4, AudioOnlyM4a };

inline QString makeClip(const support::TempDir& dir, const QString& name, Clip kind, double seconds = 2.0,
                        int width = 160, int height = 120)
{
    support::VideoSpec spec;
    spec.width = width;
    spec.height = height;
    spec.seconds = seconds;
    spec.audio = true;
    switch (kind) {
    case Clip::AacMp4:
        break;
    case Clip::BFramesMp4:
        spec.bframes = true;
        break;
    case Clip::PcmMov:
        spec.audioCodec = "pcm_s16le";
        break;
    case Clip::TimecodeMov:
        spec.extraArgs = QStringList{"-timecode", "00:00:00:00"};
        break;
    case Clip::VideoOnlyMp4:
        spec.audio = false;
        break;
    case Clip::AudioFirstMp4:
        spec.extraArgs = QStringList{"-map", "1:a", "-map", "0:v"};
        break;
    case Clip::AudioOnlyM4a:
        spec.extraArgs = QStringList{"-vn"};
        break;
    }
    return support::makeVideo(dir.file(name), spec);
}

} // namespace exporttest
