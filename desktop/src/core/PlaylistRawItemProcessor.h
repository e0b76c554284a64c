#pragma once
// Cuts the sorted recordings of a folder load into trips and parking periods:
// the track analyser's reports plus events of our own (Parking recordings,
// event recordings, pauses between recordings), sorted by time and walked
// over the recordings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDateTime>

#include "core/Playlist.h"
#include "core/TrackAnalyzer.h"

class PlaylistRawItemProcessor {
public:
    using RawItemPtr = std::shared_ptr<const Playlist::RawItem>;
    using ProcessedItemPtr = std::shared_ptr<const Playlist::ProcessedItem>;

    struct Event {
        enum Type : int { Trip = 0, Parking = 1, Gap = 2, Marker = 3 };
        QDateTime time;
        int type = Trip;
    };

    class AnalyzedEventCollector : public TrackAnalyzer::IEventHandler {
    public:
        void onTrip(std::int64_t timestamp) override;
        void onParking(std::int64_t timestamp) override;

        std::vector<Event> events;
    };

    // Neither pointer is owned; both must outlive the processor.
    PlaylistRawItemProcessor(const TrackAnalyzer::Settings* settings, const std::int64_t* maxGapSecs);

    // The items must be sorted by begin. Each call starts afresh.
    std::vector<ProcessedItemPtr> process(const std::vector<RawItemPtr>& rawItems);

    static void logItem(const std::string& label, const Playlist::ProcessedItem& item);

private:
    void processRawItem(const RawItemPtr& item, Optional<QDateTime>& previousEnd);
    std::vector<ProcessedItemPtr> walk() const;

    const TrackAnalyzer::Settings* m_settings;
    const std::int64_t* m_maxGapSecs;
    AnalyzedEventCollector m_collector;
    std::unique_ptr<TrackAnalyzer> m_analyzer;
    std::vector<RawItemPtr> m_rawItems;
};
