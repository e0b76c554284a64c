// The card that plays is pulled out: its playlist closes and the window
// stays usable for the next one.
#include <QAction>
#include <QFileInfo>
#include <QPushButton>

#include "DemoCardFixture.h"
#include "FakeCards.h"
#include "PrivateMounts.h"
#include "ui/playback/PlaybackController.h"
#include "ui/playlist/PlaylistView.h"

namespace e2e {
namespace {

class E2eStorageRemoval : public DemoCardTest {
protected:
    void SetUp() override
    {
        if (!mounts::available())
            GTEST_SKIP() << mounts::whyUnavailable().toStdString();
        DemoCardTest::SetUp();
    }
    FakeCards fakeCards;
};

TEST_F(E2eStorageRemoval, PullingThePlayingCardClosesItsPlaylist)
{
    const Card inserted = fakeCards.make("A", false, kCardMb);
    copyDemoCard(inserted.root);
    fakeCards.insert(inserted);
    start(fakeCards.state);
    const QString root = QFileInfo(inserted.root).canonicalFilePath();
    ASSERT_TRUE(waitUntil([&] { return window->windowTitle() == "Velmora DVR Player (" + root + ")"; }));
    ASSERT_TRUE(waitUsable());
    key(Qt::Key_Space);
    ASSERT_TRUE(waitPlaying());
    ASSERT_TRUE(waitUntil([&] { return sliderPosition() > at(901); }));

    fakeCards.pull(inserted);
    ASSERT_TRUE(waitUntil([&] { return window->windowTitle() == "Velmora DVR Player"; }));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(playback(), nullptr);
    EXPECT_EQ(view("tripPlaylistTable")->model(), nullptr);
    EXPECT_FALSE(button("playButton")->isEnabled());
    EXPECT_FALSE(button("openDeviceButton")->isEnabled());

    // Another copy of the card opens and plays as before.
    openFolder(card);
    ASSERT_NE(playback(), nullptr);
    key(Qt::Key_Space);
    EXPECT_TRUE(waitPlaying());
    EXPECT_TRUE(waitUntil([&] { return sliderPosition() > at(901); }));
}

} // namespace
} // namespace e2e
