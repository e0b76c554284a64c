#pragma once
// The transcoder's picture path: the per-file filter graph that turns the
// picture by the rotation code and scales it to the output's size, and the
// video encoding.

#include "ui/export/CoderMedia.h"

struct AVFilterContext;
struct AVFilterGraph;

namespace coder {

class VideoFilter {
public:
    VideoFilter() = default;
    VideoFilter(VideoFilter&& other) noexcept;
    VideoFilter& operator=(VideoFilter&&) = delete;
    VideoFilter(const VideoFilter&) = delete;
    ~VideoFilter();

    AVFilterContext* sink = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterGraph* graph = nullptr;
};

// buffer -> transpose chain (rotation 1 to 3) -> scale when the sizes differ -> buffersink.
VideoFilter createVideoFilter(const Context& input, const Context& output, int rotation);

// Encodes and writes one frame; null drains the encoder.
void encodeVideoFrame(Context& output, AVFrame* frame);

// Filters one frame (null: ends the graph) and encodes what comes out.
void filterAndEncode(VideoFilter& filter, Context& output, AVFrame* frame);

} // namespace coder
