#include <gtest/gtest.h>

#include <QDir>

#include "core/IsSuitablePath.h"
#include "support/CaptureStdout.h"
#include "support/CardBuilder.h"

namespace {

struct SuitableCase {
    const char* name;
    QStringList dirs;
    QStringList files;
    bool suitable;
    const char* reason; // when not suitable
};

TEST(SuitablePath, Table)
{
    const SuitableCase cases[] = {
        {"kinds without Photo", {"Normal", "Parking", "Event"}, {}, false, "there isn't one of required directories"},
        {"required set", {"Normal", "Event", "Photo"}, {}, true, ""},
        {"one MOV file", {}, {"clip.MOV"}, true, ""},
        {"empty F folder", {"F"}, {}, true, ""},
        {"DCIM", {"DCIM"}, {}, true, ""},
        {"lower-case dcim", {"dcim"}, {}, false, "there isn't one of required directories"},
        {"CARDV without MOVIE", {"CARDV"}, {}, false, "there isn't required MOVIE directory"},
        {"CARDV with movie", {"CARDV/movie"}, {}, true, ""},
        {"empty folder", {}, {}, false, "there isn't one of required directories"},
    };
    for (const auto& c : cases) {
        support::CardBuilder card;
        for (const auto& d : c.dirs)
            card.folder(d);
        for (const auto& f : c.files)
            card.video(f);
        support::CaptureStdout capture;
        const bool result = isSuitablePath(card.root());
        const auto lines = capture.linesWith("does not fit: ");
        EXPECT_EQ(result, c.suitable) << c.name;
        if (!c.suitable) {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_NE(lines[0].find(std::string(" DEBUG ui.IsSuitablePath - Path ") + card.root().toStdString()
                                    + " does not fit: " + c.reason),
                      std::string::npos)
                << lines[0];
        }
    }
    EXPECT_FALSE(isSuitablePath("/nonexistent/card"));
}

TEST(SuitablePath, FirstDecisiveEntryWins)
{
    support::CardBuilder card;
    card.folder("CARDV");
    card.folder("DCIM");
    const QFileInfo cardv(card.path("CARDV"));
    const QFileInfo dcim(card.path("DCIM"));
    EXPECT_FALSE(isSuitableEntries(card.root(), {cardv, dcim}));
    EXPECT_TRUE(isSuitableEntries(card.root(), {dcim, cardv}));
}

} // namespace
