#pragma once
// The flat one-column list of a playlist tab: day header rows interleaved
// with item rows. Everything is drawn by the delegate, so data() is empty;
// the tab's selection walk lives here because the delegate paints it.

#include <QAbstractItemModel>
#include <QDate>
#include <QModelIndex>
#include <QVector>

#include "ui/playlist/PrintableItem.h"

class AbstractPlaylistItemModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // Row kinds.
    enum : int { DateRow = 0, ItemRow = 1 };

    QModelIndex parent(const QModelIndex& child) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    virtual int getItemType(const QModelIndex& index) const = 0;
    virtual const PrintableItem& getPrintableItem(const QModelIndex& index) const = 0;
    virtual const QDate& getDate(const QModelIndex& index) const = 0;
    virtual bool isItem(const QModelIndex& index) const = 0;
    virtual QModelIndex nextItemIndex(const QModelIndex& index) const = 0;
    virtual QModelIndex prevItemIndex(const QModelIndex& index) const = 0;
    virtual QModelIndex firstItemIndex() const = 0;
    virtual QModelIndex lastItemIndex() const = 0;
    virtual bool isEmpty() const = 0;

    // The tab's selection as an ordered walk; written by its controller.
    QVector<QModelIndex> selectedIndexes;
};
