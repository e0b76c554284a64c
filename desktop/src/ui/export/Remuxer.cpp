#include "ui/export/Remuxer.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include <fmt/format.h>

#include "logging/Logging.h"
#include "ui/export/AvHandles.h"
#include "logging/QStringFormatter.h"
#include "ui/export/OutputFile.h"

namespace {

const std::string logger = "ui.Remuxer";

class OutputCloser {
public:
    explicit OutputCloser(AVFormatContext** context) : m_context(context) {}
    ~OutputCloser() { close(); }
    OutputCloser(const OutputCloser&) = delete;
    OutputCloser& operator=(const OutputCloser&) = delete;
    void close()
    {
        AVFormatContext*& context = *m_context;
        if (!context)
            return;
        if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
            avio_closep(&context->pb);
        avformat_free_context(context);
        context = nullptr;
    }

private:
    AVFormatContext** m_context;
};

class InputCloser {
public:
    explicit InputCloser(AVFormatContext** context) : m_context(context) {}
    ~InputCloser() { avformat_close_input(m_context); }
    InputCloser(const InputCloser&) = delete;
    InputCloser& operator=(const InputCloser&) = delete;

private:
    AVFormatContext** m_context;
};

bool isCopied(AVMediaType type, bool onlyVideo)
{
    return type == AVMEDIA_TYPE_VIDEO || (!onlyVideo && type == AVMEDIA_TYPE_AUDIO);
}

// Input stream index -> output stream index (-1: dropped). The copied
// streams (video, and audio unless only video) go to the output streams in
// their order; anything else, such as timecode or data tracks, is dropped.
std::vector<int> mapStreams(const AVFormatContext* input, bool onlyVideo, unsigned outputStreams)
{
    std::vector<int> map(input->nb_streams, -1);
    unsigned next = 0;
    for (unsigned i = 0; i < input->nb_streams && next < outputStreams; ++i) {
        if (isCopied(input->streams[i]->codecpar->codec_type, onlyVideo))
            map[i] = static_cast<int>(next++);
    }
    return map;
}

std::int64_t toMsecs(std::int64_t timestamp, AVRational timeBase)
{
    return static_cast<std::int64_t>(double(timestamp) * timeBase.num / timeBase.den * 1000.0);
}

} // namespace

// State carried through one job.
struct Remuxer::Job {
    const OutputFile* file = nullptr;
    AVFormatContext* output = nullptr;
    // Per output stream: where the next file's packets start, in the output
    // stream's time base (the end of the last packet written).
    std::vector<std::int64_t> carriedEnd;
    std::int64_t total = 0;
    int lastPercent = 0;
};

Remuxer::Remuxer(Items items, const TimeInterval<0>& interval, const EncodingOptions& options)
    : BaseEncoder(std::move(items), interval, options)
{
}

bool Remuxer::createOutput(const OutputFile& file, AVFormatContext* input, bool onlyVideo,
                           AVFormatContext** output)
{
    const QString& path = file.targetPath();
    LOG_DEBUG(logger, "Create output file: '{}'", path);
    // The container follows the target's suffix; the bytes go to the temporary file.
    int rc = avformat_alloc_output_context2(output, nullptr, nullptr, ffmpegPath(path).constData());
    if (rc < 0 || !*output) {
        LOG_ERROR(logger, "Can't allocate output context: '{}'", avErrorToString(rc));
        return false;
    }
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* in = input->streams[i];
        if (!isCopied(in->codecpar->codec_type, onlyVideo))
            continue;
        AVStream* out = avformat_new_stream(*output, nullptr);
        if (!out) {
            LOG_ERROR(logger, "Failed allocating output stream");
            return false;
        }
        rc = avcodec_parameters_copy(out->codecpar, in->codecpar);
        if (rc < 0) {
            LOG_ERROR(logger, "Fail copy stream parameters: '{}'", avErrorToString(rc));
            return false;
        }
        out->codecpar->codec_tag = 0; // the muxer picks the tag its container wants
    }
    if (avio_open(&(*output)->pb, ffmpegPath(file.temporaryPath()).constData(), AVIO_FLAG_WRITE) < 0) {
        LOG_ERROR(logger, "Could not open output file '{}'", path);
        return false;
    }
    if (avformat_write_header(*output, nullptr) < 0) {
        LOG_ERROR(logger, "Can't write header inno file: '{}'", path);
        avio_closep(&(*output)->pb);
        return false;
    }
    return true;
}

void Remuxer::encode()
{
    m_canceled.exchange(false);
    const QString& target = m_options.filePath;
    LOG_INFO(logger, "Start remuxing to '{}'", target);
    const auto started = std::chrono::steady_clock::now();

    std::optional<OutputFile> file;
    Job job;
    OutputCloser closer(&job.output);
    try {
        file.emplace(target, inputPaths());
        job.file = &*file;
        job.total = Playlist::overlapMsecs(m_items, m_interval);
        emit progress(0);

        forEachItemInInterval([&](const Playlist::RawItem& item) {
            try {
                remuxItem(item, job);
            } catch (const std::exception& e) {
                LOG_WARN(logger, "Caught exception on '{}' ({}): {}", item.video.filePath(), cameraNote(), e.what());
                throw;
            }
        });

        if (AVFormatContext* output = job.output) {
            const int trailer = av_write_trailer(output);
            const int closed = avio_closep(&output->pb);
            if (!isCanceled() && (trailer < 0 || closed < 0))
                throw std::runtime_error(
                    fmt::format("Error while finishing the file: {}", avErrorToString(trailer < 0 ? trailer : closed)));
        }
        if (isCanceled()) {
            closer.close();
            file->discard();
            emit canceled();
            return;
        }
        if (job.output) {
            closer.close();
            file->commit();
        }
        const auto elapsed = std::chrono::steady_clock::now() - started;
        LOG_INFO(logger, "Remuxing to '{}' has been finished ({} ms)", target,
                 std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 1000000);
        emit done(true);
    } catch (const std::exception& e) {
        LOG_ERROR(logger, "Failed to remuxe to '{}': {}", target, e.what());
        closer.close(); // without a trailer, before the file goes
        file.reset();
        emit done(false);
    }
}

void Remuxer::remuxItem(const Playlist::RawItem& item, Job& job)
{
    const QString path = sourceFile(item).filePath();
    LOG_DEBUG(logger, "Remuxe from '{}'", path);

    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, ffmpegPath(path).constData(), nullptr, nullptr) < 0) {
        LOG_ERROR(logger, "Could not open input file '{}'", path);
        return;
    }
    InputCloser inputCloser(&input);

    if (!job.output) {
        if (!createOutput(*job.file, input, m_options.onlyVideo, &job.output))
            throw std::runtime_error(fmt::format("Failed create output file: '{}'", job.file->targetPath()));
        job.carriedEnd.assign(job.output->nb_streams, 0);
    }

    if (item.begin < m_interval.begin) {
        const std::int64_t msecs = item.begin.msecsTo(m_interval.begin);
        if (msecs > 0) {
            const auto target = static_cast<std::int64_t>(msecs / 1000.0 * AV_TIME_BASE);
            // Past the file's last key frame there is nothing forward; the
            // key frame before the target then starts the cut.
            if (av_seek_frame(input, -1, target, 0) < 0 && av_seek_frame(input, -1, target, AVSEEK_FLAG_BACKWARD) < 0)
                throw std::runtime_error(fmt::format("Failed seek in file: '{}'", path));
        }
    }

    const std::vector<int> streamMap = mapStreams(input, m_options.onlyVideo, job.output->nb_streams);
    try {
        copyPackets(input, streamMap, item.begin, job);
    } catch (const std::exception& e) {
        LOG_ERROR(logger, "Caught exception in remuxing loop on '{}': {}", path, e.what());
        throw;
    }
}

void Remuxer::copyPackets(AVFormatContext* input, const std::vector<int>& streamMap,
                          const QDateTime& itemBegin, Job& job)
{
    const unsigned outputs = job.output->nb_streams;
    // Each stream of this file is placed after the end of the same stream in
    // the previous one: offset = that end - the stream's first timestamp here.
    std::vector<std::int64_t> offset(outputs, 0);
    std::vector<bool> placed(outputs, false);
    std::vector<std::int64_t> nextEnd(outputs, AV_NOPTS_VALUE);
    constexpr auto rounding = AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX);

    const AvPacket holder;
    AVPacket* packet = holder.get();
    while (!isCanceled()) {
        if (av_read_frame(input, packet) < 0)
            break; // end of file and read errors alike end this file
        PacketUnref unref{packet};
        const int k = streamMap[packet->stream_index];
        if (k < 0)
            continue;
        const AVStream* in = input->streams[packet->stream_index];
        const AVMediaType type = in->codecpar->codec_type;

        if (type == AVMEDIA_TYPE_VIDEO && (packet->flags & AV_PKT_FLAG_KEY)) {
            const std::int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (pts != AV_NOPTS_VALUE && m_interval.end < itemBegin.addMSecs(toMsecs(pts, in->time_base)))
                break;
        }

        const AVStream* out = job.output->streams[k];
        if (out->codecpar->codec_type != type)
            throw std::runtime_error(fmt::format("Unexpected stream type: {}", static_cast<int>(type)));

        if (!placed[k]) {
            if (packet->dts == AV_NOPTS_VALUE)
                continue; // nothing to place the stream by yet
            offset[k] = job.carriedEnd[k] - av_rescale_q_rnd(packet->dts, in->time_base, out->time_base, rounding);
            placed[k] = true;
        }
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts = offset[k] + av_rescale_q_rnd(packet->pts, in->time_base, out->time_base, rounding);
        std::int64_t position = 0;
        if (packet->dts != AV_NOPTS_VALUE) {
            packet->dts = offset[k] + av_rescale_q_rnd(packet->dts, in->time_base, out->time_base, rounding);
            position = toMsecs(packet->dts, out->time_base);
        }
        packet->duration = av_rescale_q(packet->duration, in->time_base, out->time_base);
        if (packet->dts != AV_NOPTS_VALUE)
            nextEnd[k] = packet->dts + std::max<std::int64_t>(packet->duration, 1);
        packet->pos = -1;
        packet->stream_index = k;

        const int rc = av_interleaved_write_frame(job.output, packet);
        if (rc < 0)
            throw std::runtime_error(fmt::format("Error while write a frame: {}", avErrorToString(rc)));
        if (job.total > 0)
            offerProgress(position * 100.0 / double(job.total), job.lastPercent);
    }
    // A stream without packets in this file keeps its end.
    for (unsigned k = 0; k < outputs; ++k) {
        if (nextEnd[k] != AV_NOPTS_VALUE)
            job.carriedEnd[k] = nextEnd[k];
    }
}
