// Two players on one external clock, driven the way the multi-camera
// player drives them: they must present frames of the same moment.
#include <QtTest/QTest>

#include <array>
#include <memory>

#include "PlayerFixture.h"

namespace mediatest {
namespace {

using media::AVClock;
using media::AVPlayer;

class SyncTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        shared.setClockType(AVClock::ExternalClock);
        const QString files[] = {clips().h264(), clips().h265Audio()};
        for (size_t i = 0; i < 2; ++i) {
            outputs[i] = std::make_unique<media::VideoOutput>();
            outputs[i]->resize(200, 150);
            players[i] = std::make_unique<AVPlayer>();
            AVPlayer* player = players[i].get();
            player->setAutoLoad(false);
            player->setFile(files[i]);
            ASSERT_TRUE(player->load());
            player->setRenderer(outputs[i].get());
            QObject::connect(player, &AVPlayer::started, [player] {
                player->masterClock()->setClockAuto(false);
                player->masterClock()->setClockType(AVClock::ExternalClock);
            });
        }
    }
    void TearDown() override
    {
        for (auto& p : players)
            p->shutdown();
        PlayerTest::TearDown();
    }

    void play()
    {
        shared.reset();
        shared.updateExternalClock(players[0]->startPosition());
        shared.start();
        for (auto& p : players) {
            p->masterClock()->updateExternalClock(shared);
            p->play();
        }
    }
    void pause(bool paused)
    {
        shared.pause(paused);
        for (auto& p : players) {
            p->masterClock()->updateExternalClock(shared);
            p->pause(paused);
        }
    }
    void seek(qint64 ms)
    {
        shared.updateExternalClock(ms);
        for (auto& p : players)
            p->setPosition(ms);
    }
    void setSpeed(double speed)
    {
        shared.setSpeed(speed);
        for (auto& p : players)
            p->setSpeed(speed);
    }
    // Both show the frame of this moment.
    ::testing::AssertionResult bothShow(qint64 ms)
    {
        if (waitFor([&] { return shownMs(*outputs[0]) == ms && shownMs(*outputs[1]) == ms; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "expected " << ms << ", shown " << shownMs(*outputs[0]) << " and " << shownMs(*outputs[1]);
    }
    AVClock shared;
    std::array<std::unique_ptr<media::VideoOutput>, 2> outputs;
    std::array<std::unique_ptr<AVPlayer>, 2> players;
};

TEST_F(SyncTest, PlayPauseSeekSpeedAndStepKeepBothCamerasInStep)
{
    play();
    ASSERT_TRUE(bothShow(0));
    run(200);
    ASSERT_TRUE(bothShow(frameAtOrBefore(200, 30)));

    pause(true);
    run(300);
    ASSERT_TRUE(bothShow(frameAtOrBefore(200, 30)));

    seek(1234);
    ASSERT_TRUE(bothShow(frameAtOrAfter(1234, 30)));
    EXPECT_EQ(players[0]->position(), players[1]->position());

    pause(false);
    run(100);
    ASSERT_TRUE(bothShow(frameAtOrBefore(1334, 30)));

    setSpeed(2.0);
    run(100);
    ASSERT_TRUE(bothShow(frameAtOrBefore(1534, 30)));

    pause(true);
    const qint64 before = shownMs(*outputs[0]);
    for (auto& p : players)
        p->stepForward();
    ASSERT_TRUE(bothShow(frameAtOrAfter(before + 1, 30)));
    EXPECT_DOUBLE_EQ(players[0]->masterClock()->videoTime(), players[1]->masterClock()->videoTime());
}

TEST_F(SyncTest, OpeningPausedShowsTheFirstFramesAndStays)
{
    // As the multi-camera player opens a recording paused: each player
    // pauses itself when it has started, then the shared clock is paused.
    for (auto& p : players) {
        AVPlayer* player = p.get();
        QObject::connect(player, &AVPlayer::started, [player] { player->pause(true); });
    }
    play();
    shared.pause(true);
    ASSERT_TRUE(bothShow(0));
    ASSERT_TRUE(waitFor([&] { return players[0]->isPaused() && players[1]->isPaused(); }));
    run(500);
    EXPECT_TRUE(bothShow(0));
    pause(false);
    run(100);
    EXPECT_TRUE(bothShow(frameAtOrBefore(100, 30)));
}

TEST_F(SyncTest, PlayersFollowTheProgramsClockNotTheirOwn)
{
    play();
    ASSERT_TRUE(bothShow(0));
    QTest::qWait(10); // started() switches both to the external, manual clock
    EXPECT_FALSE(players[0]->masterClock()->isClockAuto());
    // The program moves the clock in jumps; the players follow it exactly.
    for (qint64 t : {500, 900, 1400}) {
        shared.updateExternalClock(t);
        for (auto& p : players)
            p->masterClock()->updateExternalClock(shared);
        ASSERT_TRUE(bothShow(frameAtOrBefore(t, 30))) << t;
    }
}

} // namespace
} // namespace mediatest
