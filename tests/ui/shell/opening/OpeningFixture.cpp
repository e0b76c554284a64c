#include "OpeningFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>

#include "support/CardBuilder.h"
#include "support/Tools.h"
#include "support/VideoFixtures.h"
#include "ui/playback/PlaybackController.h"
#include "ui/playlist/PlaylistItemModel.h"
#include "ui/playlist/PlaylistView.h"

namespace opening {

namespace {

// Made once per test program and copied into every card.
QString g_frontClip;
QString g_rearClip;

support::TempDir& clipDir()
{
    static support::TempDir dir;
    return dir;
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

const std::pair<const char*, const char*> kTabs[] = {
    {"trips", "tripPlaylistTable"},
    {"parking", "parkingPlaylistTable"},
    {"events", "eventPlaylistTable"},
    {"files", "rawPlaylistTable"},
};

AbstractPlaylistItemModel* modelOf(PlaylistView* view)
{
    return qobject_cast<AbstractPlaylistItemModel*>(view->model());
}

} // namespace

QDateTime at(int secs)
{
    return QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC).addSecs(secs);
}

std::vector<Recording> standardCard()
{
    return {
        {"Normal", 0},    {"Normal", 2},    {"Parking", 400, false}, {"Normal", 1000}, {"Normal", 1002},
        {"Normal", 1004}, {"Normal", 1006}, {"Normal", 1008},        {"Normal", 1010}, {"Event", 1001},
    };
}

void writeCard(const QString& root, const std::vector<Recording>& recordings)
{
    QDir dir(root);
    for (const char* kind : {"Normal", "Parking", "Event"}) {
        dir.mkpath(QString(kind) + "/F");
        dir.mkpath(QString(kind) + "/R");
    }
    dir.mkpath("Photo");
    int number = 0;
    for (const Recording& recording : recordings) {
        const QDateTime start = at(recording.startSecs);
        const QString base = QString("%1/%2/%3_%4")
                                 .arg(root, recording.kind, start.toString("yyyy_MMdd_HHmmss"))
                                 .arg(++number, 4, 10, QChar('0'));
        const QString front = base.section('/', 0, -2) + "/F/" + base.section('/', -1);
        const QString rear = base.section('/', 0, -2) + "/R/" + base.section('/', -1);
        QFile::copy(g_frontClip, front + "F.MP4");
        QFile::copy(g_rearClip, rear + "R.MP4");
        support::TrackSpec track;
        track.start = start;
        track.seconds = kClipSecs;
        track.speedKmh = recording.moving ? 36.0 : 0.0;
        // One route: each recording continues north where the clock puts it.
        track.latitude = 55.75 + (recording.moving ? recording.startSecs * 1e-4 : 0.0);
        QFile file(front + "F.NMEA");
        if (!file.open(QIODevice::WriteOnly) || file.write(support::nmeaTrack(track)) < 0)
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void WindowTest::SetUpTestSuite()
{
    if (!g_frontClip.isEmpty())
        return;
    support::VideoSpec clip;
    clip.width = 96;
    clip.height = 64;
    clip.fps = 10;
    clip.seconds = kClipSecs;
    g_frontClip = support::makeVideo(clipDir().file("front.mp4"), clip);
    clip.source = "testsrc2";
    g_rearClip = support::makeVideo(clipDir().file("rear.mp4"), clip);
}

void WindowTest::SetUp()
{
    m_previousDir = QDir::currentPath();
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora DVR Player");
    copyTree(support::runDir() + "/map/dist", run.file("map/dist"));
    copyTree(support::runDir() + "/media", run.file("media"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, run.file("config"));
    QDir::setCurrent(run.path());
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&m_offline);
    card = cards.mkdir("card");
    writeCard(card, standardCard());
}

void WindowTest::TearDown()
{
    window.reset();
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
    QDir::setCurrent(m_previousDir);
}

void WindowTest::Offline::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!info.requestUrl().isLocalFile())
        info.block(true);
}

void WindowTest::start(std::shared_ptr<fake::State> storages)
{
    if (!storages)
        storages = std::make_shared<fake::State>();
    window = std::make_unique<MainWindow>(std::make_unique<fake::Platform>(storages));
    MainWindowPrompts prompts;
    prompts.existingDirectory = [this](QWidget*, const QString&, const QString& startDir) {
        answers.startDirs << startDir;
        return answers.directories.value(answers.directoryAsks++);
    };
    prompts.openFileName = [this](QWidget*, const QString&, const QString& startDir, const QString&) {
        answers.startDirs << startDir;
        return answers.files.value(answers.fileAsks++);
    };
    prompts.warning = [this](QWidget*, const QString& title, const QString& text) {
        answers.warnings << title + ": " + text;
    };
    prompts.chooseStorage = [this](QWidget*, StorageWatcher* watcher) -> Optional<OpenDialogResult> {
        ++answers.storageAsks;
        return answers.storage ? answers.storage(*watcher) : Optional<OpenDialogResult>();
    };
    window->setPrompts(std::move(prompts));
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(waitUsable());
}

bool WindowTest::waitUsable()
{
    return waitUntil([this] { return window->isEnabled(); });
}

bool WindowTest::waitPlaying()
{
    return waitUntil([this] { return playback() && playback()->isPlaying() && button("pauseButton")->isVisible(); });
}

QPushButton* WindowTest::button(const char* name) const
{
    return window->findChild<QPushButton*>(name);
}

QTabWidget& WindowTest::tabs() const
{
    return *window->findChild<QTabWidget*>("playlistContainer");
}

PlaylistView* WindowTest::view(const char* name) const
{
    return window->findChild<PlaylistView*>(name);
}

QStringList WindowTest::enabledTabs() const
{
    QStringList names;
    for (const auto& [name, viewName] : kTabs) {
        if (tabs().isTabEnabled(tabs().indexOf(view(viewName)->parentWidget())))
            names << name;
    }
    return names;
}

QString WindowTest::frontTab() const
{
    for (const auto& [name, viewName] : kTabs) {
        if (tabs().currentWidget() == view(viewName)->parentWidget())
            return name;
    }
    return QString();
}

QList<int> WindowTest::itemRows(PlaylistView* view) const
{
    QList<int> rows;
    AbstractPlaylistItemModel* model = modelOf(view);
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->isItem(model->index(row, 0)))
            rows << row;
    }
    return rows;
}

QList<int> WindowTest::selectedRows(PlaylistView* view) const
{
    QList<int> rows;
    if (AbstractPlaylistItemModel* model = modelOf(view)) {
        for (const QModelIndex& index : model->selectedIndexes)
            rows << index.row();
    }
    return rows;
}

void WindowTest::click(PlaylistView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

void WindowTest::drag(PlaylistView* view, int fromRow, int toRow)
{
    // What the view reports for a press, a move over the rows and a release.
    emit view->mousePressed(view->model()->index(fromRow, 0));
    const int step = toRow >= fromRow ? 1 : -1;
    for (int row = fromRow + step; row != toRow + step; row += step)
        emit view->entered(view->model()->index(row, 0));
    emit view->mouseReleased(view->model()->index(toRow, 0));
}

void WindowTest::key(Qt::Key key)
{
    QTest::keyClick(window.get(), key);
}

void WindowTest::openFolder(const QString& path)
{
    answers.directories << path;
    button("openDirectoryButton")->click();
    ASSERT_TRUE(waitUsable());
}

QDateTime WindowTest::sliderPosition() const
{
    return playback() ? playback()->sliderPosition() : QDateTime();
}

} // namespace opening
