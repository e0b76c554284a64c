#pragma once
// Runs a cut encoder the way the main window does (moved to a worker thread,
// started by a zero-delay single shot, deleted after its report) and records
// what it reported. Shared by the remux and transcode tests.

#include <functional>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "core/Playlist.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"
#include "ui/export/BaseEncoder.h"

namespace exporttest {

struct JobReport {
    std::vector<int> progress;
    int done = 0;
    int failed = 0;
    int canceled = 0;
    bool succeeded() const { return done == 1 && failed == 0 && canceled == 0; }
    bool failedOnce() const { return done == 0 && failed == 1 && canceled == 0; }
    bool canceledOnce() const { return done == 0 && failed == 0 && canceled == 1; }
    bool progressRises() const
    {
        if (progress.empty() || progress.front() != 0)
            return false;
        for (std::size_t i = 1; i < progress.size(); ++i) {
            if (progress[i] <= progress[i - 1] || progress[i] > 100)
                return false;
        }
        return true;
    }
};

// Called on the worker thread with each progress value (e.g. to cancel).
using ProgressHook = std::function<void(BaseEncoder&, int)>;

template <class Encoder>
JobReport runJob(BaseEncoder::Items items, const TimeInterval<0>& interval, const EncodingOptions& options,
                 ProgressHook hook = {}, bool cancelFirst = false)
{
    JobReport report;
    QThread worker;
    worker.start();
    auto* encoder = new Encoder(std::move(items), interval, options);
    encoder->moveToThread(&worker);
    {
        QEventLoop loop;
        QObject::connect(encoder, &BaseEncoder::progress, &loop, [&](int p) { report.progress.push_back(p); });
        QObject::connect(encoder, &BaseEncoder::done, &loop, [&](bool ok) {
            ++(ok ? report.done : report.failed);
            loop.quit();
        });
        QObject::connect(encoder, &BaseEncoder::canceled, &loop, [&] {
            ++report.canceled;
            loop.quit();
        });
        if (hook) {
            QObject::connect(encoder, &BaseEncoder::progress, encoder,
                             [encoder, hook](int p) { hook(*encoder, p); }, Qt::DirectConnection);
        }
        if (cancelFirst)
            encoder->cancel();
        QTimer::singleShot(0, encoder, &BaseEncoder::encode);
        loop.exec();
        encoder->deleteLater();
        worker.quit();
        worker.wait();
        // Anything reported after the first end arrives now.
        QCoreApplication::processEvents();
    }
    return report;
}

inline QDateTime at(double seconds)
{
    static const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    return base.addMSecs(static_cast<qint64>(seconds * 1000));
}

inline TimeInterval<0> interval(double from, double to)
{
    return {at(from), at(to)};
}

// A recording of the clip starting at the given second, its end from the clip's length.
inline std::shared_ptr<const Playlist::RawItem> recording(const QString& video, double begin,
                                                          const QString& rear = {})
{
    auto item = std::make_shared<Playlist::RawItem>();
    item->video = QFileInfo(video);
    if (!rear.isEmpty())
        item->rearVideo = QFileInfo(rear);
    item->begin = at(begin);
    item->end = at(begin + support::probeDuration(video));
    return item;
}

// Consecutive recordings, each starting gap seconds after the previous one ends.
inline BaseEncoder::Items consecutive(const QStringList& videos, double gap = 0)
{
    BaseEncoder::Items items;
    double begin = 0;
    for (const QString& video : videos) {
        items.push_back(recording(video, begin));
        begin = (items.back()->end.toMSecsSinceEpoch() - at(0).toMSecsSinceEpoch()) / 1000.0 + gap;
    }
    return items;
}

// Every file in the folder, hidden ones (a left temporary file) included.
inline QStringList filesIn(const support::TempDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace exporttest
