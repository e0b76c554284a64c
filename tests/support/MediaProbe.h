#pragma once
// Reads clips back with ffprobe and ffmpeg, the independent readers of what
// the encoders write.

#include <cstdint>
#include <map>
#include <vector>

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace support {

// codec_type of each stream in file order ("video", "audio", "data", ...).
QStringList streamTypes(const QString& path);

// Decoding timestamps of each stream's packets, in file order.
std::map<int, std::vector<std::int64_t>> packetDts(const QString& path);

// The first stream whose dts do not strictly increase, or -1.
int firstNonMonotonicStream(const QString& path);

// What `ffmpeg -v error -i PATH -f null -` prints (empty for a clean decode).
QString decodeErrors(const QString& path);

// Frame size of the first video stream (coded size, before any rotation tag).
QSize videoSize(const QString& path);

// The first video frame as 8-bit gray, row by row (videoSize wide).
QByteArray firstFrameGray(const QString& path);

// Number of decoded video frames (ffprobe -count_frames).
int videoFrameCount(const QString& path);

} // namespace support
