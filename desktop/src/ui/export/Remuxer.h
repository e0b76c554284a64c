#pragma once
// The cut without re-encoding: copies the compressed packets of the files
// that fall inside the interval into one new container, joining consecutive
// files end to end. The cut points fall on video key frames.

#include "ui/export/BaseEncoder.h"

struct AVFormatContext;
class OutputFile;

class Remuxer : public BaseEncoder {
    Q_OBJECT
public:
    Remuxer(Items items, const TimeInterval<0>& interval, const EncodingOptions& options);

public slots:
    void encode() override;

private:
    struct Job;
    void remuxItem(const Playlist::RawItem& item, Job& job);
    void copyPackets(AVFormatContext* input, const std::vector<int>& streamMap,
                     const QDateTime& itemBegin, Job& job);
    static bool createOutput(const OutputFile& file, AVFormatContext* input, bool onlyVideo,
                             AVFormatContext** output);
};
