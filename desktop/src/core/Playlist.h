#pragma once
// The records of one loaded folder or file: recordings (raw items), their
// tracks, and the trips and parking periods formed from them. Records are
// shared immutable once built.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include "core/Optional.h"
#include "core/TimeInterval.h"
#include "core/TrackPosition.h"

class Playlist {
public:
    // Stored as int. Nested in structs so both enumerations can name Parking.
    struct RecordingKind {
        enum : int { Normal = 0, Parking = 1, Event = 2 };
    };
    struct ProcessedItemType {
        enum : int { Trip = 0, Parking = 1 };
    };

    // The camera's sub-folder of each recording kind: "Normal/", "Parking/", "Event/".
    static const std::map<int, QString> kindFolders;

    struct Track {
        QFileInfo file;
        // Well-formed RMC sentences in the file, whatever their status; the
        // camera writes one per second.
        std::int64_t rmcCount = 0;
        QDateTime begin;
        QDateTime end;
        std::vector<TrackPosition> positions;
    };

    struct RawItem {
        QFileInfo video;
        Optional<QFileInfo> rearVideo;
        QDateTime begin;
        QDateTime end;
        bool hasNameTime = false;
        Optional<Track> track; // present only with at least one position
        int kind = RecordingKind::Normal;
    };

    struct ProcessedItem {
        ProcessedItem(const TimeInterval<0>& interval,
                      std::vector<std::shared_ptr<const RawItem>>&& rawItems, int itemType)
            : begin(interval.begin), end(interval.end), items(std::move(rawItems)), type(itemType)
        {
        }

        QDateTime begin;
        QDateTime end;
        std::vector<std::shared_ptr<const RawItem>> items;
        int type = ProcessedItemType::Trip;
    };

    // Milliseconds of the items that lie inside the interval (the encoders'
    // progress total). Defined in PlaylistOverlap.cpp.
    static std::int64_t overlapMsecs(std::vector<std::shared_ptr<const RawItem>> items,
                                     const TimeInterval<0>& interval);

    class ILoader {
    public:
        virtual ~ILoader() = default;
        virtual void emitProgressSignal(int percent) = 0;
    };
};
