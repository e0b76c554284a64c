// The two-stage start: disabled while the map page loads, wired once when it
// reports ready, usable from the first storage report.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>

#include "MainWindowFixture.h"
#include "logging/Logging.h"
#include "support/CaptureStdout.h"
#include "ui/map/MapWidgetAdapter.h"

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override { logging::setLevel(logging::Debug); }
    void TearDown() override { logging::setLevel(logging::Info); }

    mw::RunFolder run;
    mw::Offline offline;
};

TEST_F(StartUpTest, DisabledUntilThePageIsReadyThenUsableFromTheFirstStorageReport)
{
    support::CaptureStdout log;
    auto window = mw::makeWindow();
    auto* adapter = window->findChild<MapWidgetAdapter*>();
    ASSERT_NE(adapter, nullptr);
    QSignalSpy ready(adapter, &MapWidgetAdapter::ready);
    window->show();

    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(window->menuBar()->isEnabled());
    EXPECT_TRUE(window->findChildren<QShortcut*>().isEmpty()) << "nothing is wired before the page is ready";
    auto* saveButton = mw::child<QPushButton>(*window, "saveButton");
    EXPECT_EQ(saveButton->menu(), nullptr);

    ASSERT_TRUE(mw::waitUntil([&] { return ready.count() > 0; }));
    ASSERT_TRUE(mw::waitUntil([&] { return window->isEnabled(); }));
    EXPECT_TRUE(window->menuBar()->isEnabled());
    EXPECT_EQ(window->findChildren<QShortcut*>().size(), 5);
    // No storage: nothing to open, "Open external drive" stays off.
    EXPECT_FALSE(mw::child<QPushButton>(*window, "openDeviceButton")->isEnabled());
    EXPECT_FALSE(mw::child<QAction>(*window, "actionOpenDevice")->isEnabled());
    QMenu* menu = saveButton->menu();
    ASSERT_NE(menu, nullptr);

    // A reloaded page reports ready again: nothing is wired twice.
    emit adapter->ready();
    EXPECT_EQ(window->findChildren<QShortcut*>().size(), 5);
    EXPECT_EQ(saveButton->menu(), menu);

    EXPECT_EQ(log.linesWith("INFO ui.MainWindow - Read app state from").size(), 1u);
    EXPECT_EQ(log.linesWith("DEBUG ui.MainWindow - Map widget is ready again").size(), 1u);
}

TEST_F(StartUpTest, ClosedBeforeThePageIsReadyItSavesAndGoes)
{
    {
        auto window = mw::makeWindow();
        window->show();
        window->close();
    }
    QSettings settings;
    EXPECT_TRUE(settings.contains("mainWindowGeometry"));
    EXPECT_TRUE(settings.contains("plotsVisibilityState"));
}

} // namespace
