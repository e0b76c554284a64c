#pragma once
// Crops and scales a decoded frame to an RGB32 picture with a cached
// swscale context. One converter per thread; not thread-safe itself.

#include <QImage>
#include <QRect>
#include <QSize>

struct AVFrame;
struct SwsContext;

namespace media {

struct OutputGeometry;

class FrameConverter
{
public:
    FrameConverter() = default;
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // The region `crop` of the frame scaled to `size`, then turned by
    // -orientation degrees as it appears on screen. Null on failure.
    QImage convert(const AVFrame* frame, QRect crop, const QSize& size, int orientation = 0);
    // The picture an output with this geometry draws.
    QImage convert(const AVFrame* frame, const OutputGeometry& geometry);

private:
    SwsContext* m_context = nullptr;
};

} // namespace media
