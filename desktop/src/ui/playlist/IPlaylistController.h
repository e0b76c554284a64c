#pragma once
// What the main window asks of a playlist tab's controller, whatever the
// record type of the tab.

#include <QModelIndex>
#include <QObject>

class IPlaylistController : public QObject {
    Q_OBJECT

public:
    virtual void selectCurrent() = 0;
    virtual void selectNext() = 0;
    virtual void selectPrevious() = 0;
    virtual void clearSelection() = 0;
    virtual void selectLast() = 0;
    virtual bool isEmpty() const = 0;

public slots:
    virtual void onItemEntered(QModelIndex index) = 0;
    virtual void onMouseReleased(QModelIndex index) = 0;
    virtual void onMousePressed(QModelIndex index) = 0;
};
