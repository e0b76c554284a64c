#include "ui/storage/OpenDialogItemModel.h"

#include "ui/storage/StorageWatcher.h"

#include <QCoreApplication>

OpenDialogItemModel::OpenDialogItemModel(StorageWatcher* watcher)
    : m_watcher(watcher)
    , m_storages(watcher->supportedStorages())
{
    connect(watcher, &StorageWatcher::supportedStoragesArrived, this, &OpenDialogItemModel::onStoragesChanged);
    connect(watcher, &StorageWatcher::supportedStorageRemoved, this, &OpenDialogItemModel::onStoragesChanged);
}

int OpenDialogItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_storages.size()) + 1; // a flat list
}

int OpenDialogItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex OpenDialogItemModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QModelIndex OpenDialogItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column != 0)
        return QModelIndex();
    return createIndex(row, column);
}

QVariant OpenDialogItemModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    if (index.row() < int(m_storages.size()))
        return storageText(m_storages[size_t(index.row())]);
    return QCoreApplication::translate("OpenDialog", "Choose directory to open");
}

QStorageInfo OpenDialogItemModel::storageAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= int(m_storages.size()))
        return QStorageInfo();
    return m_storages[size_t(index.row())];
}

QString OpenDialogItemModel::storageText(const QStorageInfo& storage)
{
    const QString name = storage.displayName();
    if (name == storage.rootPath())
        return name;
    return name + QStringLiteral(" (") + storage.rootPath() + QStringLiteral(")");
}

void OpenDialogItemModel::onStoragesChanged()
{
    beginResetModel();
    m_storages = m_watcher->supportedStorages();
    endResetModel();
}
