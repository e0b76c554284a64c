#include "FakeCards.h"

#include "PrivateMounts.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

FakeCards::FakeCards()
    : watcher(std::make_unique<StorageWatcher>(std::make_unique<fake::Platform>(state)))
{
}

FakeCards::~FakeCards()
{
    watcher.reset(); // stops the platform before the cards go
    for (const QString& root : m_mounted)
        mounts::unmount(root);
}

Card FakeCards::make(const QString& name, bool recordings, int sizeMb)
{
    Card card;
    card.name = name;
    card.disk = fake::disk(quint32(m_cards.size() + 1), "USB\\" + name, "Reader " + name, "reader-" + name);
    card.volume = "/vol/" + name;
    card.root = dir.mkdir(name);
    if (!mounts::mount(card.root, "card-" + name, sizeMb))
        throw std::runtime_error("cannot mount the card " + name.toStdString());
    m_mounted.append(card.root);
    if (recordings)
        QDir(card.root).mkpath("DCIM/100MEDIA");
    m_cards.push_back(card);
    return card;
}

void FakeCards::insert(const Card& card)
{
    state->disks.push_back(card.disk);
    state->volumes.push_back(fake::volume(card.disk.diskNumber, card.volume));
    state->mounts[card.volume] = QStringList{card.root};
}

void FakeCards::plug(const Card& card)
{
    state->plug(card.disk);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->mounts[card.volume] = QStringList{card.root};
    }
    state->plug(fake::volume(card.disk.diskNumber, card.volume));
}

void FakeCards::pull(const Card& card)
{
    mounts::unmount(card.root);
    m_mounted.removeAll(card.root);
    state->unplug(card.volume);
    state->unplug(card.disk.path);
}

void FakeCards::pullMedia(const Card& card)
{
    mounts::unmount(card.root);
    m_mounted.removeAll(card.root);
    state->mediaChanged(card.disk.path, false);
    state->unplug(card.volume);
}

const Card& FakeCards::card(const QString& name) const
{
    for (const Card& card : m_cards) {
        if (card.name == name)
            return card;
    }
    throw std::logic_error("no card " + name.toStdString());
}

QString FakeCards::names(const std::vector<QStorageInfo>& storages) const
{
    QStringList names;
    for (const QStorageInfo& storage : storages) {
        QString name = storage.isValid() ? QStringLiteral("?") : QStringLiteral("invalid");
        for (const Card& card : m_cards) {
            if (storage.rootPath() == QFileInfo(card.root).canonicalFilePath())
                name = card.name;
        }
        names.append(name);
    }
    return names.join(' ');
}

WatcherEvents::WatcherEvents(const FakeCards& cards)
    : m_cards(cards)
{
    StorageWatcher* watcher = cards.watcher.get();
    connect(watcher, &StorageWatcher::supportedStoragesArrived, this, [this](const std::vector<QStorageInfo>& list) {
        events.append((QStringLiteral("arrived ") + m_cards.names(list)).trimmed());
    });
    connect(watcher, &StorageWatcher::supportedStorageRemoved, this, [this](const QStorageInfo& storage) {
        events.append(QStringLiteral("supportedRemoved ") + m_cards.names({storage}));
    });
    connect(watcher, &StorageWatcher::storageRemoved, this, [this](const QStorageInfo& storage) {
        events.append(QStringLiteral("removed ") + m_cards.names({storage}));
    });
}
