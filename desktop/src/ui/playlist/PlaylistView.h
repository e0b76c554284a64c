#pragma once
// The list widget of a playlist tab. Presses and releases are reported with
// the row under the mouse; keys only scroll.

#include <QListView>
#include <QModelIndex>

class PlaylistView : public QListView {
    Q_OBJECT

public:
    using QListView::QListView;

signals:
    void mousePressed(QModelIndex index);
    void mouseReleased(QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
