#pragma once
// Turns mouse gestures on a playlist view into the model's selection walk
// and hands the records of a committed selection to the play callback.

#include <functional>
#include <memory>
#include <vector>

#include <QVector>

#include "ui/playlist/IPlaylistController.h"
#include "ui/playlist/PlaylistItemModel.h"
#include "ui/playlist/PlaylistView.h"

template <class T>
class PlaylistController : public IPlaylistController {
public:
    using Records = std::vector<std::shared_ptr<const T>>;
    using SelectionCallback = std::function<void(const Records&, IPlaylistController&)>;

    // Takes ownership of the model and sets it on the view.
    PlaylistController(PlaylistView* view, PlaylistItemModel<T>* model, SelectionCallback onSelected);
    ~PlaylistController() override;

    void selectCurrent() override;
    void selectNext() override;
    void selectPrevious() override;
    void clearSelection() override;
    void selectLast() override;
    bool isEmpty() const override;

    void onItemEntered(QModelIndex index) override;
    void onMouseReleased(QModelIndex index) override;
    void onMousePressed(QModelIndex index) override;

    PlaylistView* view;
    PlaylistItemModel<T>* model;
    SelectionCallback onSelected;
    bool pressedOutside = false;
    bool buttonDown = false;

private:
    // One item on from the walk: the single next or previous item row.
    void step(bool forward);
    // Makes the index the walk's last entry, cutting what followed it.
    void addToWalk(const QModelIndex& index);
    // Extends the walk row by row from its last entry to the target.
    void walkTo(const QModelIndex& target);
    // Commits the indexes (taken by value: they may be the walk itself).
    void select(QVector<QModelIndex> indexes);
};

extern template class PlaylistController<Playlist::ProcessedItem>;
extern template class PlaylistController<Playlist::RawItem>;
