#include "ui/playlist/AbstractPlaylistItemModel.h"

QModelIndex AbstractPlaylistItemModel::parent(const QModelIndex&) const
{
    return {};
}

int AbstractPlaylistItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant AbstractPlaylistItemModel::data(const QModelIndex&, int) const
{
    return {};
}

QVariant AbstractPlaylistItemModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}
