#pragma once
// Shared by the remux and transcode subcommands: IN... --from S --to S OUT,
// the inputs taken as consecutive recordings, S in seconds from the first's
// start. Runs one cut on this thread and returns {"ok", "seconds", "bytes"}.

#include <QJsonObject>
#include <QStringList>

#include "ui/export/BaseEncoder.h"

namespace bench {

struct CutRequest {
    BaseEncoder::Items items;
    TimeInterval<0> interval;
    EncodingOptions options;
};

// Throws std::runtime_error on bad arguments or unreadable inputs.
CutRequest parseCut(const QStringList& args);

// Runs encoder.encode() and measures it; throws when it does not succeed.
QJsonObject runCut(BaseEncoder& encoder, const QString& output);

} // namespace bench
