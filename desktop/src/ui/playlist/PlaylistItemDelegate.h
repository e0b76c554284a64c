#pragma once
// Draws the rows of the playlist views from the models' display records and
// their selection walk, and formats a row's coordinates, distance and length.

#include <QAbstractItemDelegate>
#include <QString>
#include <QtGlobal>

#include "core/GeoBox.h"

class PlaylistItemDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QString formatCoordinates(const GeoPoint& point);
    static QString formatDistance(double metres);
    static QString formatDuration(qint64 seconds);
};
