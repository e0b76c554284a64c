// A failing or refused cut reports done(false) once, logs why, and leaves
// every file that was there as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/CaptureStdout.h"
#include "ui/export/EncoderJob.h"
#include "ui/export/Clips.h"
#include "ui/export/Remuxer.h"

using namespace exporttest;

namespace {

TEST(RemuxerFailure, MidCutFailureKeepsTheExistingTarget)
{
    support::TempDir dir;
    const QString a = makeClip(dir, "a.mp4", Clip::AacMp4);
    // Its only stream is audio where the output's first stream is video.
    const QString b = makeClip(dir, "b.m4a", Clip::AudioOnlyM4a);
    const QString target = dir.write("cut.mp4", "earlier cut");
    EncodingOptions options;
    options.filePath = target;

    support::CaptureStdout log;
    const JobReport report = runJob<Remuxer>(consecutive({a, b}), interval(0, 4), options);
    const auto loop = log.linesWith("ERROR ui.Remuxer - Caught exception in remuxing loop on '" + b.toStdString() +
                                    "': Unexpected stream type: 1");
    const auto item = log.linesWith("WARN ui.Remuxer - Caught exception on '" + b.toStdString() +
                                    "' (): Unexpected stream type: 1");
    const auto job = log.linesWith("ERROR ui.Remuxer - Failed to remuxe to '" + target.toStdString() +
                                   "': Unexpected stream type: 1");

    EXPECT_TRUE(report.failedOnce());
    EXPECT_EQ(loop.size(), 1u);
    EXPECT_EQ(item.size(), 1u);
    EXPECT_EQ(job.size(), 1u);
    EXPECT_EQ(contents(target), QByteArray("earlier cut"));
    EXPECT_EQ(filesIn(dir), (QStringList{"a.mp4", "b.m4a", "cut.mp4"}));
}

TEST(RemuxerFailure, OutputThatIsAnInputIsRefused)
{
    support::TempDir dir;
    const QString a = makeClip(dir, "a.mp4", Clip::AacMp4);
    const QString rear = makeClip(dir, "rear.mp4", Clip::AacMp4);
    const QByteArray before = contents(a);
    ASSERT_TRUE(QFile::link(rear, dir.file("link.mp4")));

    for (const QString& target : {a, dir.file("sub/../a.mp4"), dir.file("link.mp4")}) {
        SCOPED_TRACE(target.toStdString());
        QDir().mkpath(dir.file("sub"));
        EncodingOptions options;
        options.filePath = target;
        support::CaptureStdout log;
        const JobReport report = runJob<Remuxer>({recording(a, 0, rear)}, interval(0, 2), options);
        const auto refused = log.linesWith("is one of the input files");

        EXPECT_TRUE(report.failedOnce());
        EXPECT_EQ(refused.size(), 1u);
        EXPECT_EQ(contents(a), before);
        EXPECT_TRUE(QFileInfo(rear).size() > 0);
    }
}

TEST(RemuxerFailure, UnknownContainerFailsWithoutAFile)
{
    support::TempDir dir;
    const QString a = makeClip(dir, "a.mp4", Clip::AacMp4);
    EncodingOptions options;
    options.filePath = dir.file("cut.unknownsuffix");

    support::CaptureStdout log;
    const JobReport report = runJob<Remuxer>(consecutive({a}), interval(0, 2), options);
    const auto setup = log.linesWith("ERROR ui.Remuxer - Can't allocate output context: '");
    const auto job = log.linesWith("Failed create output file: '" + options.filePath.toStdString() + "'");

    EXPECT_TRUE(report.failedOnce());
    EXPECT_EQ(setup.size(), 1u);
    EXPECT_EQ(job.size(), 2u); // item warning and job error
    EXPECT_EQ(filesIn(dir), QStringList{"a.mp4"});
}

TEST(RemuxerFailure, MissingTargetFolderFails)
{
    support::TempDir dir;
    const QString a = makeClip(dir, "a.mp4", Clip::AacMp4);
    EncodingOptions options;
    options.filePath = dir.file("missing/cut.mp4");

    const JobReport report = runJob<Remuxer>(consecutive({a}), interval(0, 2), options);

    EXPECT_TRUE(report.failedOnce());
    EXPECT_FALSE(QFileInfo::exists(dir.file("missing")));
}

} // namespace
