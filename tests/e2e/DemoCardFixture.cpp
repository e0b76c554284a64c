#include "DemoCardFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "media/VideoOutput.h"
#include "support/Tools.h"
#include "ui/playlist/PlaylistLoader.h"
#include "ui/charts/QTrackPlot.h"
#include "ui/playback/VideoProgressSlider.h"


namespace e2e {

QDateTime at(int secs)
{
    return QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC).addSecs(secs);
}

void DemoCardTest::SetUp()
{
    card = cards.mkdir("demo");
    copyDemoCard(card);
}

void DemoCardTest::copyDemoCard(const QString& to)
{
    const QDir from(DVR_DEMO_CARD);
    if (!from.exists(".complete"))
        throw std::runtime_error("no demo card at " DVR_DEMO_CARD);
    // Folders too: the empty photo folder is part of the card's layout.
    QDirIterator it(from.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + from.relativeFilePath(source);
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(source, target);
        if (!ok)
            throw std::runtime_error("cannot copy the demo card to " + target.toStdString());
    }
}

void DemoCardTest::installTranslations() const
{
    for (const QString& name : QDir(support::runDir()).entryList({"video-player-ui.*.qm"}, QDir::Files))
        QFile::copy(support::runDir() + "/" + name, run.path() + "/" + name);
}

void DemoCardTest::openCard()
{
    start();
    openFolder(card);
    ASSERT_NE(playback(), nullptr);
}

void DemoCardTest::drainWorker()
{
    bool drained = false;
    QMetaObject::invokeMethod(
        window->playlistLoader(),
        [&drained] { QMetaObject::invokeMethod(qApp, [&drained] { drained = true; }, Qt::QueuedConnection); },
        Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return drained; }));
}

QWebEngineView* DemoCardTest::mapView() const
{
    return window->findChild<QWebEngineView*>();
}

QVariantMap DemoCardTest::mapState() const
{
    auto result = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    mapView()->page()->runJavaScript("window.__mapState()", [result](const QVariant& value) {
        *result = {true, value};
    });
    EXPECT_TRUE(waitUntil([&] { return result->first; })) << "the map page answers";
    return result->second.toMap();
}

qint64 DemoCardTest::shownMs(size_t output) const
{
    const media::VideoFrame frame = window->videoOutput(output)->currentFrame();
    return frame.isValid() ? std::llround(frame.timestamp() * 1000) : -1;
}

bool DemoCardTest::bothShow(qint64 ms, qint64 tolerance)
{
    return waitUntil([&] {
        return shownMs(0) >= 0 && std::abs(shownMs(0) - ms) <= tolerance && shownMs(1) >= 0
               && std::abs(shownMs(1) - ms) <= tolerance;
    });
}

VideoProgressSlider* DemoCardTest::slider() const
{
    return window->findChild<VideoProgressSlider*>();
}

QTrackPlot* DemoCardTest::speedChart() const
{
    for (QTrackPlot* plot : window->findChildren<QTrackPlot*>()) {
        if (!plot->isHidden() && plot->axisEnabled(QwtPlot::yLeft))
            return plot;
    }
    return nullptr;
}

QString DemoCardTest::statusText() const
{
    return window->findChild<QLabel*>("statusLabel")->text();
}

} // namespace e2e
