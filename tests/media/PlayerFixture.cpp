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

QString Clips::made(const QString& name, const std::function<void(const QString&)>& make)
{
    auto it = m_made.find(name);
    if (it == m_made.end()) {
        make(m_dir.file(name));
        it = m_made.emplace(name, m_dir.file(name)).first;
    }
    return it->second;
}

QString Clips::h264()
{
    return made("ramp.mp4", [](const QString& path) {
        support::VideoSpec spec;
        spec.fps = 30;
        spec.seconds = 2;
        spec.extraArgs = QStringList{"-vf", "geq=lum='4*N':cb=128:cr=128"};
        support::makeVideo(path, spec);
    });
}

QString Clips::h265Audio()
{
    return made("hevc.mov", [](const QString& path) {
        support::VideoSpec spec;
        spec.width = 160;
        spec.height = 120;
        spec.fps = 30;
        spec.seconds = 2;
        spec.videoCodec = "libx265";
        spec.audio = true;
        spec.source = "testsrc2";
        support::makeVideo(path, spec);
    });
}

QString Clips::large25()
{
    return made("large.mp4", [](const QString& path) {
        support::VideoSpec spec;
        spec.width = 640;
        spec.height = 360;
        spec.fps = 25;
        spec.seconds = 1;
        spec.audio = true;
        spec.extraArgs = QStringList{"-movflags", "+faststart"};
        support::makeVideo(path, spec);
    });
}

QString Clips::noIndex()
{
    const QString source = h264();
    return made("noindex.mp4", [&](const QString& path) { truncated(source, path, 0.5); });
}

QString Clips::cutShort()
{
    const QString source = large25();
    return made("cut.mp4", [&](const QString& path) { truncated(source, path, 0.5); });
}

Clips* PlayerTest::s_clips = nullptr;

void PlayerTest::SetUpTestSuite()
{
    if (!s_clips)
        s_clips = new Clips;
}

void PlayerTest::TearDownTestSuite()
{
    delete s_clips;
    s_clips = nullptr;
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
