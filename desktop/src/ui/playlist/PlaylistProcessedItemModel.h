#pragma once
// The trips tab and the parking tab: one row per trip or parking period, in
// the playlist's order.

#include "ui/playlist/PlaylistItemModel.h"

class PlaylistProcessedItemModel : public PlaylistItemModel<Playlist::ProcessedItem> {
public:
    explicit PlaylistProcessedItemModel(std::vector<std::shared_ptr<const Playlist::ProcessedItem>> items);
};
