// dvr-bench transcode IN... --from S --to S OUT: one re-encoded cut.
#include "dvr-bench/Command.h"
#include "dvr-bench/CutJob.h"
#include "ui/export/Coder.h"

namespace {

QJsonObject run(const QStringList& args)
{
    bench::CutRequest request = bench::parseCut(args);
    request.options.forceReencoding = true;
    Coder coder(request.items, request.interval, request.options);
    return bench::runCut(coder, request.options.filePath);
}

bench::RegisterCommand reg("transcode", {"IN... --from S --to S OUT", run, false});

} // namespace
