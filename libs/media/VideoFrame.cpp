#include "media/VideoFrame.h"

#include <stdexcept>

#include <fmt/format.h>

#include "media/FFmpeg.h"

namespace media {

std::string ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

namespace {

std::shared_ptr<const AVFrame> share(AVFrame* frame)
{
    return std::shared_ptr<const AVFrame>(frame, [](const AVFrame* f) {
        AVFrame* owned = const_cast<AVFrame*>(f);
        av_frame_free(&owned);
    });
}

} // namespace

VideoFrame::VideoFrame(const AVFrame* frame, double timestamp)
    : m_timestamp(timestamp)
{
    if (!frame)
        return;
    AVFrame* ref = av_frame_clone(frame);
    if (!ref)
        throw std::runtime_error("Out of memory for a video frame");
    m_frame = share(ref);
}

QSize VideoFrame::size() const
{
    return m_frame ? QSize(m_frame->width, m_frame->height) : QSize();
}

int VideoFrame::format() const
{
    return m_frame ? m_frame->format : -1;
}

VideoFrame VideoFrame::to(int format, const QSize& size, const QRectF& region) const
{
    if (!m_frame)
        return {};
    if (format != m_frame->format || (size.isValid() && size != this->size()) || region.isValid())
        throw std::logic_error("VideoFrame::to copies a frame only in its own format and size");
    AVFrame* copy = av_frame_alloc();
    if (!copy)
        throw std::runtime_error("Out of memory for a video frame");
    auto owned = share(copy);
    copy->format = m_frame->format;
    copy->width = m_frame->width;
    copy->height = m_frame->height;
    int rc = av_frame_get_buffer(copy, 0);
    if (rc >= 0)
        rc = av_frame_copy(copy, m_frame.get());
    if (rc >= 0)
        rc = av_frame_copy_props(copy, m_frame.get());
    if (rc < 0)
        throw std::runtime_error(fmt::format("Cannot copy a video frame: {}", ffmpegError(rc)));
    VideoFrame result;
    result.m_frame = std::move(owned);
    result.m_timestamp = m_timestamp;
    result.m_image = m_image;
    result.m_imageGeneration = m_imageGeneration;
    return result;
}

void VideoFrame::setImage(QImage image, quint64 generation)
{
    m_image = std::move(image);
    m_imageGeneration = generation;
}

} // namespace media
