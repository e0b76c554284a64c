#include "ui/export/CoderAudio.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <fmt/format.h>

#include "ui/export/AvHandles.h"

namespace coder {

namespace {

// Converted samples of one frame: one plane pointer per channel.
class SampleBuffer {
public:
    SampleBuffer(int channels, int samples, AVSampleFormat format)
        : m_planes(static_cast<uint8_t**>(std::calloc(static_cast<std::size_t>(channels), sizeof(uint8_t*))))
    {
        if (!m_planes)
            fail("Failed to allocate memory for converted samples");
        const int rc = av_samples_alloc(m_planes, nullptr, channels, samples, format, 0);
        if (rc < 0) {
            std::free(m_planes);
            fail(fmt::format("av_samples_alloc: {}", avErrorToString(rc)));
        }
    }
    ~SampleBuffer()
    {
        av_freep(&m_planes[0]);
        std::free(m_planes);
    }
    SampleBuffer(const SampleBuffer&) = delete;
    SampleBuffer& operator=(const SampleBuffer&) = delete;
    uint8_t** planes() const { return m_planes; }

private:
    uint8_t** m_planes;
};

} // namespace

AudioResampler::AudioResampler(const Context& input, Context& output, double startMsecs)
    : m_input(&input), m_output(&output)
{
    const AVCodecContext* decoder = input.audioCodec;
    const AVCodecContext* encoder = output.audioCodec;
    const auto whole = static_cast<std::int64_t>(startMsecs);
    m_nextPts = std::llround(whole / 1000.0 * encoder->time_base.den / encoder->time_base.num);
    try {
        m_fifo = av_audio_fifo_alloc(encoder->sample_fmt, encoder->ch_layout.nb_channels, 1);
        if (!m_fifo)
            fail("Failed to allocate audio FIFO");
        AVChannelLayout outLayout;
        AVChannelLayout inLayout;
        av_channel_layout_default(&outLayout, encoder->ch_layout.nb_channels);
        av_channel_layout_default(&inLayout, decoder->ch_layout.nb_channels);
        if (swr_alloc_set_opts2(&m_resampler, &outLayout, encoder->sample_fmt, encoder->sample_rate, &inLayout,
                                decoder->sample_fmt, decoder->sample_rate, 0, nullptr) < 0 ||
            !m_resampler)
            fail("Failed to allocate resample context");
        if (encoder->sample_rate != decoder->sample_rate)
            fail("Sample rate is differs");
        const int rc = swr_init(m_resampler);
        if (rc < 0)
            fail(fmt::format("swr_init: {}", avErrorToString(rc)));
    } catch (...) {
        release();
        throw;
    }
}

AudioResampler::~AudioResampler()
{
    release();
}

void AudioResampler::release()
{
    if (m_resampler)
        swr_free(&m_resampler);
    if (m_fifo) {
        av_audio_fifo_free(m_fifo);
        m_fifo = nullptr;
    }
}

void AudioResampler::startNoEarlierThan(std::int64_t pts)
{
    m_nextPts = std::max(m_nextPts, pts);
}

void AudioResampler::push(const AVFrame* frame)
{
    const AVCodecContext* encoder = m_output->audioCodec;
    const SampleBuffer converted(encoder->ch_layout.nb_channels, frame->nb_samples, encoder->sample_fmt);
    const int samples = swr_convert(m_resampler, converted.planes(), frame->nb_samples,
                                    const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (samples < 0)
        fail(fmt::format("swr_convert: {}", avErrorToString(samples)));
    if (av_audio_fifo_realloc(m_fifo, av_audio_fifo_size(m_fifo) + samples) < 0)
        fail("av_audio_fifo_realloc failed");
    // Only what swr_convert gave back is valid.
    if (av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(converted.planes()), samples) < samples)
        fail("av_audio_fifo_write failed");
    drain(false);
}

void AudioResampler::drain(bool flush)
{
    // An encoder without a fixed frame size takes whatever is there.
    const int fixedSize = m_output->audioCodec->frame_size;
    const int frameSize = fixedSize > 0 ? fixedSize : std::max(av_audio_fifo_size(m_fifo), 1);
    while (av_audio_fifo_size(m_fifo) >= frameSize || (flush && av_audio_fifo_size(m_fifo) > 0)) {
        const int n = std::min(av_audio_fifo_size(m_fifo), frameSize);
        const AvFrame holder(initOutputFrame(*m_output, n));
        AVFrame* frame = holder.get();
        if (!frame)
            throw std::logic_error("initOutputFrame returned null pointer");
        frame->pts = m_nextPts;
        m_nextPts += n;
        const int rc = av_audio_fifo_read(m_fifo, reinterpret_cast<void**>(frame->data), n);
        if (rc < 0)
            fail(fmt::format("av_audio_fifo_read: {}", avErrorToString(rc)));
        encodeAudioFrame(*m_output, frame);
    }
}

void encodeAudioFrame(Context& output, AVFrame* frame)
{
    encodeFrame(output, output.audioCodec, output.audioStream, frame, false);
}

AVFrame* initOutputFrame(const Context& output, int samples)
{
    const AVCodecContext* encoder = output.audioCodec;
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        fail("Failed to allocate output frame");
    frame->nb_samples = samples;
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    frame->format = encoder->sample_fmt;
    frame->sample_rate = encoder->sample_rate;
    const int rc = av_frame_get_buffer(frame, 0);
    if (rc < 0) {
        av_frame_free(&frame);
        fail(fmt::format("av_frame_get_buffer: {}", avErrorToString(rc)));
    }
    return frame;
}

} // namespace coder
