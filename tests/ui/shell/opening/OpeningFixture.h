#pragma once
// The main window in a run folder of its own (our map page, settings inside
// it, nothing fetched from the network), a scripted storage source, scripted
// answers to its dialogs, and memory cards of tiny front/rear clips with
// tracks made by the ffmpeg command line.

#include <functional>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "media/VideoOutput.h"
#include "support/TempDir.h"
#include "ui/shell/MainWindow.h"

class PlaylistView;
class QPushButton;
class QTabWidget;

namespace opening {

constexpr int kWaitMs = 30000;

// One recording of a card: its folder, when it starts after 08:00:00 UTC,
// whether the car moves along its track. Every clip lasts 2 s.
struct Recording {
    const char* kind; // "Normal", "Parking" or "Event"
    int startSecs;
    bool moving = true;
};

constexpr int kClipSecs = 2;
QDateTime at(int secs);

// Two trips (A: two recordings from 0 s, B: six from 1000 s, the last trip),
// one parking period and one event recording inside trip B.
std::vector<Recording> standardCard();
// Writes a card under root: Normal/Parking/Event with F and R folders, Photo.
void writeCard(const QString& root, const std::vector<Recording>& recordings);

// Answers the window's questions in order; an exhausted list cancels.
struct Answers {
    QStringList directories;
    QStringList files;
    std::function<Optional<OpenDialogResult>(StorageWatcher&)> storage;

    int directoryAsks = 0;
    int fileAsks = 0;
    int storageAsks = 0;
    QStringList warnings; // "title: text"
    QStringList startDirs;
};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A window answering through `answers`, shown and usable.
    void start(std::shared_ptr<fake::State> storages = nullptr);

    QPushButton* button(const char* name) const;
    QTabWidget& tabs() const;
    PlaylistView* view(const char* name) const;
    // The tab names of the enabled tabs, and of the tab in front:
    // "trips", "parking", "events", "files".
    QStringList enabledTabs() const;
    QString frontTab() const;
    // Item rows of a view's model (day headers left out), and which are selected.
    QList<int> itemRows(PlaylistView* view) const;
    QList<int> selectedRows(PlaylistView* view) const;

    // Clicks an item row, as the user does.
    void click(PlaylistView* view, int row);
    // Presses on one row, drags over to another and releases there.
    void drag(PlaylistView* view, int fromRow, int toRow);
    void key(Qt::Key key);

    // Opens the folder through the folder dialog and waits for the load's end.
    void openFolder(const QString& path);
    bool waitUsable();
    bool waitPlaying();
    QDateTime sliderPosition() const;

    const PlaybackController* playback() const { return window->playbackController(); }

    support::TempDir run;
    support::TempDir cards;
    QString card; // the standard card, written by SetUp
    Answers answers;
    std::unique_ptr<MainWindow> window;

private:
    class Offline : public QWebEngineUrlRequestInterceptor {
    public:
        void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    };
    Offline m_offline;
    QString m_previousDir;
};

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kWaitMs);

} // namespace opening
