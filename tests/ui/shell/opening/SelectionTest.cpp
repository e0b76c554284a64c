// Selections in the playlist tabs become playback: a trip plays from its
// start; a new selection in the same tab keeps the moment where it may.
#include <QTabWidget>

#include "OpeningFixture.h"
#include "ui/playback/PlaybackController.h"
#include "ui/playback/VideoProgressSlider.h"
#include "ui/playlist/PlaylistView.h"

namespace opening {
namespace {

using SelectionTest = WindowTest;

TEST_F(SelectionTest, ATripPlaysFromItsStart)
{
    start();
    openFolder(card);
    PlaylistView* trips = view("tripPlaylistTable");
    click(trips, itemRows(trips).first());

    ASSERT_NE(playback(), nullptr);
    EXPECT_EQ(playback()->rangeBegin(), at(0));
    EXPECT_EQ(playback()->rangeEnd(), at(4));
    EXPECT_EQ(sliderPosition(), at(0));
    EXPECT_EQ(selectedRows(trips), QList<int>{itemRows(trips).first()});
    ASSERT_TRUE(waitPlaying());
    EXPECT_TRUE(waitUntil([&] { return sliderPosition() > at(0); }));
}

// A selection: the tab and the k-th items in it (a drag when two are given).
struct Pick {
    const char* tab;
    std::vector<int> items;
};

struct KeepCase {
    const char* name;
    Pick first;
    int momentSecs; // where the first selection is paused
    Pick second;
    int expectedStartSecs;
};

void PrintTo(const KeepCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeepMoment : public WindowTest, public ::testing::WithParamInterface<KeepCase> {
protected:
    void pick(const Pick& p)
    {
        PlaylistView* v = view(p.tab);
        tabs().setCurrentWidget(v->parentWidget());
        const QList<int> rows = itemRows(v);
        if (p.items.size() == 1)
            click(v, rows.at(p.items.front()));
        else
            drag(v, rows.at(p.items.front()), rows.at(p.items.back()));
    }
};

TEST_P(KeepMoment, ANewSelectionStartsAtTheMomentOnlyWhereItMay)
{
    const KeepCase& c = GetParam();
    start();
    openFolder(card);
    pick(c.first);
    ASSERT_TRUE(waitPlaying());
    key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !playback()->isPlaying(); }));
    window->findChild<VideoProgressSlider*>("slider")->setPositionAndNotify(at(c.momentSecs));
    ASSERT_EQ(sliderPosition(), at(c.momentSecs));

    pick(c.second);
    ASSERT_NE(playback(), nullptr);
    EXPECT_EQ(sliderPosition(), at(c.expectedStartSecs));
}

// Files tab, by start: 0 s, 2 s, 400 s (parking), 1000 s, 1001 s (event), 1002 s, ...
INSTANTIATE_TEST_SUITE_P(
    Selections, KeepMoment,
    ::testing::Values(KeepCase{"sameTripAgain", {"tripPlaylistTable", {1}}, 1005, {"tripPlaylistTable", {1}}, 1005},
                      KeepCase{"otherTrip", {"tripPlaylistTable", {1}}, 1005, {"tripPlaylistTable", {0}}, 0},
                      KeepCase{"bothTrips", {"tripPlaylistTable", {1}}, 1005, {"tripPlaylistTable", {0, 1}}, 1005},
                      KeepCase{"otherTab", {"tripPlaylistTable", {1}}, 1001, {"rawPlaylistTable", {3, 5}}, 1000},
                      KeepCase{"sameFileAgain", {"rawPlaylistTable", {3}}, 1001, {"rawPlaylistTable", {3}}, 1000},
                      KeepCase{"filesAround", {"rawPlaylistTable", {3}}, 1001, {"rawPlaylistTable", {3, 5}}, 1001},
                      KeepCase{"filesBeside", {"rawPlaylistTable", {3}}, 1001, {"rawPlaylistTable", {5, 6}}, 1002}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace opening
