// dvr-bench remux IN... --from S --to S OUT: one stream-copy cut of the
// inputs taken as consecutive recordings (S in seconds from the first's start).
#include <chrono>
#include <stdexcept>

#include <QFileInfo>

extern "C" {
#include <libavformat/avformat.h>
}

#include "dvr-bench/Command.h"
#include "ui/export/OutputFile.h"
#include "ui/export/Remuxer.h"

namespace {

qint64 durationMsecs(const QString& path)
{
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, ffmpegPath(path).constData(), nullptr, nullptr) < 0)
        throw std::runtime_error("cannot open " + path.toStdString());
    const int rc = avformat_find_stream_info(input, nullptr);
    const std::int64_t duration = input->duration;
    avformat_close_input(&input);
    if (rc < 0 || duration == AV_NOPTS_VALUE)
        throw std::runtime_error("no duration in " + path.toStdString());
    return duration / 1000;
}

double secondsArg(const QStringList& args, int i)
{
    bool ok = false;
    const double value = i < args.size() ? args[i].toDouble(&ok) : 0;
    if (!ok)
        throw std::runtime_error("expected seconds after " + args[i - 1].toStdString());
    return value;
}

QJsonObject run(const QStringList& args)
{
    QStringList paths;
    double from = -1, to = -1;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--from")
            from = secondsArg(args, ++i);
        else if (args[i] == "--to")
            to = secondsArg(args, ++i);
        else
            paths << args[i];
    }
    if (paths.size() < 2 || from < 0 || to <= from)
        throw std::runtime_error("usage: remux IN... --from S --to S OUT");
    const QString out = paths.takeLast();

    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    BaseEncoder::Items items;
    QDateTime begin = base;
    for (const QString& path : paths) {
        auto item = std::make_shared<Playlist::RawItem>();
        item->video = QFileInfo(path);
        item->begin = begin;
        item->end = begin.addMSecs(durationMsecs(path));
        begin = item->end;
        items.push_back(item);
    }
    EncodingOptions options;
    options.filePath = out;
    Remuxer remuxer(items, {base.addMSecs(qint64(from * 1000)), base.addMSecs(qint64(to * 1000))}, options);
    bool ok = false;
    QObject::connect(&remuxer, &BaseEncoder::done, [&](bool result) { ok = result; });

    const auto started = std::chrono::steady_clock::now();
    remuxer.encode();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!ok)
        throw std::runtime_error("remux failed (see log)");
    return {{"ok", ok}, {"seconds", seconds}, {"bytes", double(QFileInfo(out).size())}};
}

bench::RegisterCommand reg("remux", {"IN... --from S --to S OUT", run, false});

} // namespace
