#include <QSignalSpy>
#include <QtTest/QTest>

#include "PlayerFixture.h"
#include "media/VideoCapture.h"

namespace mediatest {
namespace {

using media::AVPlayer;

TEST_F(PlayerTest, CaptureWithoutAFrameGivesOneNullImage)
{
    AVPlayer player;
    player.setFile(clips().h264());
    QSignalSpy images(player.videoCapture(), &media::VideoCapture::imageCaptured);
    player.videoCapture()->setAutoSave(false);
    player.videoCapture()->setAsync(true);
    player.videoCapture()->capture();
    EXPECT_EQ(images.count(), 0) << "delivered later";
    ASSERT_TRUE(waitFor([&] { return images.count() == 1; }));
    QTest::qWait(20);
    ASSERT_EQ(images.count(), 1);
    EXPECT_TRUE(images.at(0).at(0).value<QImage>().isNull());
}

TEST_F(PlayerTest, CaptureIsFullSizeAndUnrotatedWhateverTheOutputShows)
{
    media::VideoOutput output;
    output.resize(160, 90);
    output.setOrientation(90);
    output.setRegionOfInterest(QRectF(0.25, 0.25, 0.5, 0.5));
    AVPlayer player;
    player.setFile(clips().large25());
    player.setRenderer(&output);
    player.play();
    ASSERT_TRUE(waitFor([&] { return shownMs(output) == 0; }));
    QSignalSpy images(player.videoCapture(), &media::VideoCapture::imageCaptured);
    player.videoCapture()->capture();
    player.videoCapture()->capture();
    ASSERT_TRUE(waitFor([&] { return images.count() == 2; }));
    QTest::qWait(20);
    EXPECT_EQ(images.count(), 2);
    for (const auto& args : images)
        EXPECT_EQ(args.at(0).value<QImage>().size(), QSize(640, 360));
}

TEST_F(PlayerTest, CaptureHoldsTheFrameThePlayerShows)
{
    // Frame n of the ramp clip has luma 4n; a seek to 500 ms shows frame 15.
    AVPlayer player;
    player.setFile(clips().h264());
    player.play();
    player.pause(true);
    QSignalSpy images(player.videoCapture(), &media::VideoCapture::imageCaptured);
    for (int frameNo : {15, 40, 3}) {
        QSignalSpy seeks(&player, &AVPlayer::seekFinished);
        player.setPosition(frameNo * 1000 / 30 + 1);
        ASSERT_TRUE(waitFor([&] { return seeks.count() == 1; }));
        const int expectedNo = frameNo + 1; // the first frame at or after the target
        player.videoCapture()->capture();
        ASSERT_TRUE(waitFor([&] { return images.count() > 0; }));
        const QImage image = images.takeFirst().at(0).value<QImage>();
        ASSERT_FALSE(image.isNull());
        const int luma = 4 * expectedNo;
        const int full = qBound(0, (luma - 16) * 255 / 219, 255); // limited to full range
        EXPECT_NEAR(qGray(image.pixel(image.width() / 2, image.height() / 2)), full, 4) << frameNo;
    }
}

} // namespace
} // namespace mediatest
