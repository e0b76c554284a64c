#pragma once
// Memory cards for the storage watcher: each card is a disk in its own
// reader on the scripted device platform, with one volume mounted on a tmpfs
// of its own (see PrivateMounts.h).

#include "FakePlatform.h"

#include "support/TempDir.h"
#include "ui/storage/StorageWatcher.h"

#include <QStringList>

#include <memory>
#include <vector>

struct Card {
    QString name;
    fake::Interface disk;
    QString volume; // the volume's path on the platform
    QString root;   // where its file system is mounted
};

class FakeCards {
public:
    FakeCards();
    ~FakeCards();

    // A mounted card, holding recordings (a DCIM folder) or not; not yet known
    // to the platform.
    Card make(const QString& name, bool recordings, int sizeMb = 1);
    // Present when the watcher starts.
    void insert(const Card& card);
    // Plugged in while the watcher runs: the reader, then its mounted volume.
    void plug(const Card& card);
    // Pulled out while the watcher runs: unmounted, then volume and reader go.
    void pull(const Card& card);
    // The card leaves a reader that stays: unmounted, media gone, volume gone.
    void pullMedia(const Card& card);

    const Card& card(const QString& name) const;

    // Card names of the given storages, by their root paths.
    QString names(const std::vector<QStorageInfo>& storages) const;

    std::shared_ptr<fake::State> state = std::make_shared<fake::State>();
    std::unique_ptr<StorageWatcher> watcher;
    support::TempDir dir;

private:
    std::vector<Card> m_cards;
    QStringList m_mounted;
};

// The watcher's three signals in arrival order, with card names:
// "arrived A B", "supportedRemoved A", "removed A".
class WatcherEvents : public QObject {
public:
    WatcherEvents(const FakeCards& cards);
    QStringList events;

private:
    const FakeCards& m_cards;
};
