#pragma once
// The open dialog's list: one row per suitable storage the watcher knows, in
// its order, then the row that asks for any folder.

#include <QAbstractItemModel>
#include <QStorageInfo>

#include <vector>

class StorageWatcher;

class OpenDialogItemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit OpenDialogItemModel(StorageWatcher* watcher);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The storage of a row; invalid for the folder row.
    QStorageInfo storageAt(const QModelIndex& index) const;

    // A storage's row text: its name, with its root path when they differ.
    static QString storageText(const QStorageInfo& storage);

public slots:
    void onStoragesChanged();

private:
    StorageWatcher* m_watcher;
    std::vector<QStorageInfo> m_storages;
};
