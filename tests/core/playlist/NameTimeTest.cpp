#include <gtest/gtest.h>

#include "core/Playlist.h"

namespace {

struct NameCase {
    const char* name;
    bool ok;
    bool valid;
    QDateTime expected; // local time
};

TEST(PlaylistNameTime, Schemes)
{
    const QDateTime t(QDate(2019, 11, 5), QTime(8, 15, 30), Qt::LocalTime);
    const NameCase cases[] = {
        {"DVR-2019-11-05_08-15-30.mp4", true, true, t},
        {"FILE191105-081530F.MOV", true, true, t},
        {"EMER191105-081530.MP4", true, true, t},
        {"PARK191105-081530R.mp4", true, true, t},
        {"2019_1105_081530_001F.MP4", true, true, t},
        // Matches scheme 1, but the month field reads "1-".
        {"DVR-2019-1-05_08-15-30.mp4", false, false, {}},
        {"1950_1105_081530_001F.MP4", true, false, {}},
        {"2080_1105_081530_001F.MP4", true, false, {}},
        // February 30th: six integers, but not a real date.
        {"2019_0230_081530_001F.MP4", true, false, {}},
        {"holiday.mp4", false, false, {}},
        {"xFILE191105-081530F.MOV", false, false, {}},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        const QDateTime result = Playlist::parseNameTime(QString::fromLatin1(c.name), &ok);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(result.isValid(), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(result, c.expected) << c.name;
        }
    }
}

} // namespace
