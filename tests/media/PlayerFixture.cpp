#include "PlayerFixture.h"

#include <QFile>
#include <QtTest/QTest>

#include <atomic>
#include <cmath>

#include "media/AVClock.h"
#include "support/VideoFixtures.h"

namespace mediatest {
namespace {

std::atomic<qint64> fakeNow{0};

QString truncated(const QString& source, const QString& target, double fraction)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read fixture");
    const QByteArray bytes = in.readAll();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write fixture");
    out.write(bytes.left(int(bytes.size() * fraction)));
    return target;
}

} // namespace

support::TempDir* PlayerTest::s_dir = nullptr;
Clips* PlayerTest::s_clips = nullptr;

void PlayerTest::SetUpTestSuite()
{
    if (s_clips)
        return;
    s_dir = new support::TempDir;
    s_clips = new Clips;
    support::VideoSpec ramp;
    ramp.fps = 30;
    ramp.seconds = 2;
    ramp.extraArgs = QStringList{"-vf", "geq=lum='4*N':cb=128:cr=128"};
    s_clips->h264 = support::makeVideo(s_dir->file("ramp.mp4"), ramp);

    support::VideoSpec hevc;
    hevc.width = 160;
    hevc.height = 120;
    hevc.fps = 30;
    hevc.seconds = 2;
    hevc.videoCodec = "libx265";
    hevc.audio = true;
    hevc.source = "testsrc2";
    s_clips->h265Audio = support::makeVideo(s_dir->file("hevc.mov"), hevc);

    support::VideoSpec large;
    large.width = 640;
    large.height = 360;
    large.fps = 25;
    large.seconds = 1;
    large.audio = true;
    large.extraArgs = QStringList{"-movflags", "+faststart"};
    s_clips->large25 = support::makeVideo(s_dir->file("large.mp4"), large);

    s_clips->noIndex = truncated(s_clips->h264, s_dir->file("noindex.mp4"), 0.5);
    s_clips->cutShort = truncated(s_clips->large25, s_dir->file("cut.mp4"), 0.5);
}

void PlayerTest::TearDownTestSuite()
{
    delete s_clips;
    s_clips = nullptr;
    delete s_dir;
    s_dir = nullptr;
}

void PlayerTest::SetUp()
{
    fakeNow = 100000;
    media::AVClock::setTimeSource([] { return fakeNow.load(); });
}

void PlayerTest::TearDown()
{
    media::AVClock::setTimeSource({});
}

void PlayerTest::setTime(qint64 ms)
{
    fakeNow = ms;
}

void PlayerTest::advance(qint64 ms)
{
    fakeNow += ms;
}

qint64 PlayerTest::now()
{
    return fakeNow;
}

void PlayerTest::run(qint64 ms, qint64 step)
{
    for (qint64 done = 0; done < ms; done += step) {
        fakeNow += step;
        QTest::qWait(1);
    }
}

bool PlayerTest::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

qint64 PlayerTest::shownMs(const media::VideoOutput& output)
{
    const media::VideoFrame frame = output.currentFrame();
    return frame.isValid() ? std::llround(frame.timestamp() * 1000) : -1;
}

qint64 PlayerTest::frameAtOrBefore(qint64 t, int fps)
{
    const qint64 n = qint64(std::floor((t + 0.5) * fps / 1000.0));
    return std::llround(n * 1000.0 / fps);
}

qint64 PlayerTest::frameAtOrAfter(qint64 t, int fps)
{
    const qint64 n = qint64(std::ceil((t - 0.5) * fps / 1000.0));
    return std::llround(n * 1000.0 / fps);
}

} // namespace mediatest
