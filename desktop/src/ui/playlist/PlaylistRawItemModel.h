#pragma once
// The events tab and the all-files tab: one row per recording. Recordings
// whose names carry no time come first, by file name; the rest by start time.

#include "ui/playlist/PlaylistItemModel.h"

class PlaylistRawItemModel : public PlaylistItemModel<Playlist::RawItem> {
public:
    explicit PlaylistRawItemModel(std::vector<std::shared_ptr<const Playlist::RawItem>> items);
};
