// dvr-bench timeline DIR: loads a folder as the program does and plays its
// first trip (or, without trips, all its normal recordings) at 8x offscreen
// through the real playback controller. Reports the switches between
// recordings, the largest wall-clock gap between frames shown across a
// switch, whether the timeline ended with stopped(), CPU time and peak RSS.
#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "core/Playlist.h"
#include "dvr-bench/Command.h"
#include "media/VideoOutput.h"
#include "ui/map/IMapWidget.h"
#include "ui/playback/PlaybackController.h"
#include "ui/playlist/PlaylistLoader.h"
#include "ui_VideoProgressBar.h"

namespace {

class NoMap : public IMapWidget {
public:
    void setTrack(const std::vector<TrackPosition>&) override {}
    void clearTrack() override {}
    void setPosition(const QDateTime&, bool) override {}
    QObject* signalSource() override { return &m_source; }

private:
    QObject m_source;
};

QJsonObject timeline(const QStringList& args)
{
    if (args.size() != 1)
        throw std::runtime_error("usage: timeline DIR");
    const qint64 maxGapSecs = PlaylistLoader::kMaxGapSecs;
    Playlist playlist(getVideoDuration, PlaylistLoader::analyzerSettings(), maxGapSecs, nullptr);
    playlist.load(args.front());
    PlaybackController::Items items;
    TimeInterval<0> range;
    const auto trips = playlist.processedItems(Playlist::ProcessedItemType::Trip);
    if (!trips.empty()) {
        items = trips.front()->items;
        range = {trips.front()->begin, trips.front()->end};
    } else {
        items = playlist.rawItems(Playlist::RecordingKind::Normal);
        if (items.empty())
            throw std::runtime_error("no recordings to play");
        range = {items.front()->begin, items.back()->end};
    }

    QThread worker;
    worker.start();
    QWidget panelWidget;
    Ui::VideoProgressBar panel;
    panel.setupUi(&panelWidget);
    std::vector<media::VideoOutput*> outputs;
    for (int i = 0; i < 2; ++i) {
        auto* output = new media::VideoOutput(&panelWidget);
        output->resize(480, 270);
        outputs.push_back(output);
    }
    panelWidget.show();
    NoMap map;

    const double cpuBefore = bench::cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    std::vector<qint64> frameTimes;  // wall ms of each new frame on the main output
    std::vector<qint64> switchTimes; // wall ms of each change of player
    bool stopped = false;
    {
        PlaybackController controller(nullptr, &panel, outputs.data(), &map, &worker, items, range.begin, range.end,
                                      range.begin, false, false);
        for (int i = 0; i < 3; ++i)
            controller.speedUp();
        QObject::connect(&controller, &PlaybackController::stopped, [&] {
            stopped = true;
            QApplication::quit();
        });
        const AVFrame* lastFrame = nullptr;
        MultiAVPlayer* lastPlayer = nullptr;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const media::VideoFrame frame = outputs[0]->currentFrame();
            if (frame.avFrame() != lastFrame) {
                lastFrame = frame.avFrame();
                frameTimes.push_back(wall.elapsed());
            }
            MultiAVPlayer* player = controller.currentVideoPlayer();
            if (player && player != lastPlayer) {
                if (lastPlayer)
                    switchTimes.push_back(wall.elapsed());
                lastPlayer = player;
            }
        });
        poll.start(1);
        const qint64 limitMs = range.begin.msecsTo(range.end) / 8 + 60000;
        QTimer::singleShot(limitMs, [] { QApplication::quit(); });
        QApplication::exec();
    }
    worker.quit();
    worker.wait();

    qint64 maxGap = 0;
    for (qint64 s : switchTimes) {
        const auto after = std::lower_bound(frameTimes.begin(), frameTimes.end(), s);
        if (after == frameTimes.begin() || after == frameTimes.end())
            continue;
        maxGap = std::max(maxGap, *after - *(after - 1));
    }
    const double cpu = bench::cpuSeconds() - cpuBefore;
    std::printf("%zu recordings, %zu switches, largest gap at a switch %lld ms, %s, %.2f s CPU\n", items.size(),
                switchTimes.size(), static_cast<long long>(maxGap), stopped ? "stopped" : "did not stop", cpu);
    return {{"switches", int(switchTimes.size())},
            {"max_gap_ms", double(maxGap)},
            {"stopped", stopped},
            {"cpu_s", cpu},
            {"rss_mb", bench::peakRssMb()}};
}

bench::RegisterCommand reg("timeline", {"DIR", timeline, true});

} // namespace
