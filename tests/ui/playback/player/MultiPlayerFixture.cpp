#include "MultiPlayerFixture.h"

#include <QtTest/QTest>

#include <cmath>

#include "support/FakeMediaTime.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"

namespace playertest {
namespace {

support::TempDir* s_dir = nullptr;
Clips* s_clips = nullptr;

Clips makeClips(support::TempDir& dir)
{
    Clips clips;
    support::VideoSpec clip;
    clip.fps = 25;
    clip.seconds = 2;
    clip.extraArgs = QStringList{"-vf", "geq=lum='4*N':cb=128:cr=128"};
    clips.main = support::makeVideo(dir.file("main.mp4"), clip);

    clip = support::VideoSpec{};
    clip.width = 160;
    clip.height = 120;
    clip.seconds = 3;
    clips.rear = support::makeVideo(dir.file("rear.mp4"), clip);

    clip.seconds = 1;
    clip.source = "color";
    clip.extraArgs = QStringList{"-vf", "drawbox=x=0:y=0:w=40:h=30:color=white:t=fill"};
    clips.corner = support::makeVideo(dir.file("corner.mp4"), clip);
    return clips;
}

} // namespace

void MultiPlayerTest::SetUpTestSuite()
{
    if (!s_clips) {
        s_dir = new support::TempDir;
        s_clips = new Clips(makeClips(*s_dir));
    }
}

void MultiPlayerTest::TearDownTestSuite()
{
    delete s_clips;
    s_clips = nullptr;
    delete s_dir;
    s_dir = nullptr;
}

const Clips& MultiPlayerTest::clips()
{
    return *s_clips;
}

void MultiPlayerTest::SetUp()
{
    support::FakeMediaTime::install();
    for (auto& output : outputs) {
        output = std::make_unique<media::VideoOutput>();
        output->resize(160, 120);
    }
}

void MultiPlayerTest::TearDown()
{
    player.reset();
    QTest::qWait(1); // the deferred deletion
    support::FakeMediaTime::uninstall();
}

std::shared_ptr<MultiAVPlayer> MultiPlayerTest::open(const std::vector<QString>& files)
{
    auto p = MultiAVPlayer::create(files.size());
    p->setFiles(files);
    p->load();
    std::vector<media::VideoOutput*> renderers;
    for (size_t i = 0; i < files.size(); ++i)
        renderers.push_back(outputs[i].get());
    p->setRenderers(renderers);
    return p;
}

void MultiPlayerTest::run(qint64 ms)
{
    support::FakeMediaTime::run(ms);
}

bool MultiPlayerTest::waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10000);
}

qint64 MultiPlayerTest::shownMs(const media::VideoOutput& output)
{
    const media::VideoFrame frame = output.currentFrame();
    return frame.isValid() ? std::llround(frame.timestamp() * 1000) : -1;
}

::testing::AssertionResult MultiPlayerTest::bothShow(qint64 ms)
{
    if (waitFor([&] { return shownMs(*outputs[0]) == ms && shownMs(*outputs[1]) == ms; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected both at " << ms << " ms, main shows " << shownMs(*outputs[0])
                                         << ", rear shows " << shownMs(*outputs[1]);
}

} // namespace playertest
