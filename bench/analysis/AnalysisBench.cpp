// Trip/parking analysis of a synthetic 8-hour day: 480 one-minute recordings
// with a fix per second (28,800 positions). Each hour: 40 minutes of driving,
// a 15-minute stop with GPS jitter, 5 minutes of driving. Counters give the
// time per position.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/PlaylistRawItemProcessor.h"
#include "core/TrackAnalyzer.h"
#include "logging/Logging.h"

namespace {

constexpr int kRecordings = 480;
constexpr int kSecondsPerRecording = 60;
constexpr TrackAnalyzer::Settings kLoaderSettings{1, 0, 5, 5, 300, 50, 100};
constexpr std::int64_t kMaxGapSecs = 300;

std::vector<TrackPosition> dayPositions(std::int64_t startSecs)
{
    constexpr double kJitterM[] = {20, -35, 60, 25, -45, 30, -60, 40, 55, 0};
    std::vector<TrackPosition> positions;
    double latitude = 55.75;
    for (int t = 0; t < kRecordings * kSecondsPerRecording; ++t) {
        const int minuteOfHour = t / 60 % 60;
        const bool parked = 40 <= minuteOfHour && minuteOfHour < 55;
        TrackPosition p;
        p.timestamp = (startSecs + t) * kTrackTicksPerSecond;
        p.longitude = 37.62;
        p.speed = parked ? 0.0 : 50.0;
        if (!parked)
            latitude += 50.0 / 3.6 * kDegreesPerMetre;
        p.latitude = latitude + (parked ? kJitterM[t % 10] * kDegreesPerMetre : 0.0);
        p.satellites = 9;
        positions.push_back(p);
    }
    return positions;
}

class NullHandler : public TrackAnalyzer::IEventHandler {
public:
    void onTrip(std::int64_t timestamp) override { benchmark::DoNotOptimize(timestamp); }
    void onParking(std::int64_t timestamp) override { benchmark::DoNotOptimize(timestamp); }
};

void setPerPositionCounters(benchmark::State& state, std::size_t positions)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * positions));
    state.counters["per_position"] = benchmark::Counter(
        static_cast<double>(positions), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TrackAnalyzerDay(benchmark::State& state)
{
    const std::vector<TrackPosition> positions = dayPositions(1'714'550'400);
    NullHandler handler;
    for (auto _ : state) {
        TrackAnalyzer analyzer(&kLoaderSettings, &handler);
        for (const TrackPosition& p : positions)
            analyzer.process(p);
    }
    setPerPositionCounters(state, positions.size());
}
BENCHMARK(BM_TrackAnalyzerDay)->Unit(benchmark::kMillisecond);

void BM_PlaylistRawItemProcessorDay(benchmark::State& state)
{
    logging::setLevel(logging::Info); // the per-item DEBUG lines cost only their level test
    const std::int64_t startSecs = 1'714'550'400;
    const std::vector<TrackPosition> positions = dayPositions(startSecs);
    std::vector<PlaylistRawItemProcessor::RawItemPtr> raws;
    for (int r = 0; r < kRecordings; ++r) {
        auto raw = std::make_shared<Playlist::RawItem>();
        raw->video = QFileInfo(QString("/card/Normal/%1.mp4").arg(r));
        raw->begin = QDateTime::fromSecsSinceEpoch(startSecs + r * kSecondsPerRecording);
        raw->end = raw->begin.addSecs(kSecondsPerRecording);
        raw->hasNameTime = true;
        Playlist::Track track;
        track.positions.assign(positions.begin() + r * kSecondsPerRecording,
                               positions.begin() + (r + 1) * kSecondsPerRecording);
        track.begin = raw->begin;
        track.end = raw->end.addSecs(-1);
        raw->track = std::move(track);
        raws.push_back(std::move(raw));
    }
    std::size_t periods = 0;
    for (auto _ : state) {
        PlaylistRawItemProcessor processor(&kLoaderSettings, &kMaxGapSecs);
        periods = processor.process(raws).size();
        benchmark::DoNotOptimize(periods);
    }
    state.counters["periods"] = static_cast<double>(periods);
    setPerPositionCounters(state, positions.size());
}
BENCHMARK(BM_PlaylistRawItemProcessorDay)->Unit(benchmark::kMillisecond);

} // namespace
