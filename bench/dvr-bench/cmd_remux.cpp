// dvr-bench remux IN... --from S --to S OUT: one stream-copy cut.
#include "dvr-bench/Command.h"
#include "dvr-bench/CutJob.h"
#include "ui/export/Remuxer.h"

namespace {

QJsonObject run(const QStringList& args)
{
    bench::CutRequest request = bench::parseCut(args);
    Remuxer remuxer(request.items, request.interval, request.options);
    return bench::runCut(remuxer, request.options.filePath);
}

bench::RegisterCommand reg("remux", {"IN... --from S --to S OUT", run, false});

} // namespace
