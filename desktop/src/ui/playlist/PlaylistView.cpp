#include "ui/playlist/PlaylistView.h"

#include <QMouseEvent>

void PlaylistView::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(indexAt(event->pos()));
    QListView::mousePressEvent(event);
}

void PlaylistView::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(indexAt(event->pos()));
    QListView::mouseReleaseEvent(event);
}

void PlaylistView::keyPressEvent(QKeyEvent* event)
{
    // The selection belongs to the mouse; keys must not move the current row.
    QAbstractScrollArea::keyPressEvent(event);
}
