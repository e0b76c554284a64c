#include "ui/playlist/PlaylistRawItemModel.h"

#include <algorithm>

PlaylistRawItemModel::PlaylistRawItemModel(std::vector<std::shared_ptr<const Playlist::RawItem>> items)
{
    std::sort(items.begin(), items.end(), [](const Record& a, const Record& b) {
        if (a->hasNameTime != b->hasNameTime)
            return !a->hasNameTime;
        if (!a->hasNameTime)
            return QString::localeAwareCompare(a->video.fileName(), b->video.fileName()) < 0;
        return a->begin < b->begin;
    });
    buildRows(items);
}
