#include <QSignalSpy>
#include <QtTest/QTest>

#include <stdexcept>

#include "MultiPlayerFixture.h"

namespace playertest {
namespace {

class MultiCaptureTest : public MultiPlayerTest {
protected:
    // Plays both cameras and holds them paused at their first frames.
    void openPaused(const std::vector<QString>& files)
    {
        player = open(files);
        spy = std::make_unique<QSignalSpy>(player.get(), &MultiAVPlayer::imageCaptured);
        player->playPaused();
        ASSERT_TRUE(bothShow(0));
    }
    QImage onlyImage()
    {
        if (!waitFor([&] { return spy->count() >= 1; }))
            return QImage(1, 1, QImage::Format_Mono); // fails the caller's checks
        QTest::qWait(20);
        EXPECT_EQ(spy->count(), 1) << "one image per capture";
        return spy->at(0).at(0).value<QImage>();
    }
    static bool isWhite(QRgb c) { return qGray(c) > 200; }
    static bool isBlack(QRgb c) { return qGray(c) < 40; }

    std::unique_ptr<QSignalSpy> spy;
};

TEST_F(MultiCaptureTest, OneCameraAloneGivesItsFrameTurnedUpright)
{
    outputs[1]->setOrientation(90);
    openPaused({clips().main, clips().corner});
    player->capture({1});
    const QImage image = onlyImage();
    // The 160x120 frame turned by -90 degrees: the white top-left box ends
    // up bottom-left.
    ASSERT_EQ(image.size(), QSize(120, 160));
    EXPECT_TRUE(isWhite(image.pixel(5, 155)));
    EXPECT_TRUE(isBlack(image.pixel(5, 5)));
    EXPECT_TRUE(isBlack(image.pixel(115, 155)));
    EXPECT_TRUE(isBlack(image.pixel(115, 5)));
}

TEST_F(MultiCaptureTest, BothCamerasJoinSideBySideMainLeft)
{
    openPaused({clips().main, clips().corner});
    player->capture({0, 1});
    const QImage image = onlyImage();
    ASSERT_EQ(image.size(), QSize(480, 240));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_TRUE(isBlack(image.pixel(10, 10))) << "frame 0 of the ramp has luma 0";
    EXPECT_TRUE(isWhite(image.pixel(325, 5))) << "the rear camera's corner starts at the main frame's width";
    EXPECT_TRUE(isBlack(image.pixel(400, 200))) << "rows below the lower frame are black";
}

TEST_F(MultiCaptureTest, ASecondCaptureWhileOneRunsThrowsAndLeavesTheFirst)
{
    openPaused({clips().main, clips().corner});
    player->capture({0});
    EXPECT_THROW(player->capture({1}), std::runtime_error);
    EXPECT_EQ(onlyImage().size(), QSize(320, 240));

    try {
        player->capture({0, 2});
        FAIL() << "camera 2 accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid player No.");
    }
    spy->clear();
    player->capture({1});
    EXPECT_EQ(onlyImage().size(), QSize(160, 120)) << "a refused capture leaves no task behind";
}

TEST_F(MultiCaptureTest, EveryCaptureEndsEvenWithoutAFrame)
{
    // Nothing played yet: no camera has a frame.
    player = open({clips().main, clips().corner});
    QSignalSpy images(player.get(), &MultiAVPlayer::imageCaptured);
    player->capture({0, 1});
    ASSERT_TRUE(waitFor([&] { return images.count() == 1; }));
    EXPECT_TRUE(images.at(0).at(0).value<QImage>().isNull());
    QTest::qWait(20);
    EXPECT_EQ(images.count(), 1);

    player->capture({0}); // the failed one is over
    ASSERT_TRUE(waitFor([&] { return images.count() == 2; }));
}

TEST_F(MultiCaptureTest, ReleasingThePlayerEndsARunningCapture)
{
    openPaused({clips().main, clips().corner});
    QSignalSpy* images = spy.get();
    player->capture({0, 1});
    player.reset();
    ASSERT_EQ(images->count(), 1);
    EXPECT_TRUE(images->at(0).at(0).value<QImage>().isNull());
    QTest::qWait(20);
    EXPECT_EQ(images->count(), 1);
}

} // namespace
} // namespace playertest
