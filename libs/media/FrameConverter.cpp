#include "media/FrameConverter.h"

#include <QTransform>

#include "media/FFmpeg.h"
#include "media/OutputGeometry.h"

namespace media {
namespace {

// The deprecated full-range formats, as their plain twin and a range flag.
AVPixelFormat plainFormat(AVPixelFormat format, bool& fullRange)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: fullRange = true; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: fullRange = true; return AV_PIX_FMT_YUV440P;
    default: return format;
    }
}

} // namespace

FrameConverter::~FrameConverter()
{
    sws_freeContext(m_context);
}

QImage FrameConverter::convert(const AVFrame* frame, const OutputGeometry& geometry)
{
    if (!frame)
        return {};
    const QSize frameSize(frame->width, frame->height);
    return convert(frame, geometry.realROI(frameSize), geometry.pictureSize(frameSize), geometry.orientation);
}

QImage FrameConverter::convert(const AVFrame* frame, QRect crop, const QSize& size, int orientation)
{
    if (!frame || size.isEmpty())
        return {};
    const auto* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!desc || (desc->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM)))
        return {};
    // Chroma planes can only start on whole chroma samples.
    crop = crop.intersected(QRect(0, 0, frame->width, frame->height));
    const int alignX = 1 << desc->log2_chroma_w, alignY = 1 << desc->log2_chroma_h;
    crop.setLeft(crop.left() / alignX * alignX);
    crop.setTop(crop.top() / alignY * alignY);
    if (crop.isEmpty())
        return {};

    int steps[4] = {};
    av_image_fill_max_pixsteps(steps, nullptr, desc);
    const uint8_t* planes[4] = {};
    int linesizes[4] = {};
    for (int i = 0; i < 4 && frame->data[i]; ++i) {
        const bool chroma = (i == 1 || i == 2) && !(desc->flags & AV_PIX_FMT_FLAG_RGB);
        const int x = chroma ? crop.left() >> desc->log2_chroma_w : crop.left();
        const int y = chroma ? crop.top() >> desc->log2_chroma_h : crop.top();
        planes[i] = frame->data[i] + ptrdiff_t(y) * frame->linesize[i] + ptrdiff_t(x) * steps[i];
        linesizes[i] = frame->linesize[i];
    }

    bool fullRange = frame->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat source = plainFormat(AVPixelFormat(frame->format), fullRange);
    m_context = sws_getCachedContext(m_context, crop.width(), crop.height(), source, size.width(),
                                     size.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_context)
        return {};
    const int space = frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    sws_setColorspaceDetails(m_context, sws_getCoefficients(space), fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);

    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstLines[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(m_context, planes, linesizes, 0, crop.height(), dst, dstLines);
    if (orientation != 0)
        image = image.transformed(QTransform().rotate(-orientation));
    return image;
}

} // namespace media
