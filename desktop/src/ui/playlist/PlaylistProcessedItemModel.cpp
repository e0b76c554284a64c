#include "ui/playlist/PlaylistProcessedItemModel.h"

PlaylistProcessedItemModel::PlaylistProcessedItemModel(
    std::vector<std::shared_ptr<const Playlist::ProcessedItem>> items)
{
    buildRows(items);
}
