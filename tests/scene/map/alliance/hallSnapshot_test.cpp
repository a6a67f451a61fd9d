// The alliance scene drawn to PNGs (placeholders stand in for the art): the hall with the
// board and with the panel, the no-alliance screen counting down, the create dialog, the
// search dialog with details, and the open notice log.
#include <gtest/gtest.h>

#include "scene/map/alliance/hallWorld.hpp"
#include "harness/snapshotFile.hpp"

namespace {

using json = nlohmann::json;
using hall_test::aBase;
using hall_test::member;

// Builds on the hall world whose call sites only record, so these pictures show the scene itself
// and not the dialogs of dialogsSnapshot_test.cpp. Here write() draws at once, so each test first
// advances the clock until the slides and pops have ended.
struct Drawn : hall_test::HallWorld {
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
    // Four log entries, newest first, each a kind, its parameters and a time. The kinds differ, so
    // several wordings appear in one picture.
    json log() {
        return json::array({json{7, {"张三", 2, 1}, "2016-01-03 10:00:00"},
                            json{5, {"李四", 3, "张三", 2}, "2016-01-03 09:30:00"},
                            json{1, {"张三", 1}, "2016-01-03 09:00:00"}, json{0, {"张三"}, "2016-01-03 08:00:00"}});
    }
};

TEST(AllianceSnapshot, TheHallWithTheBoardAndWithThePanel) {
    Drawn d;
    json base = aBase(1001, "青云", 3, 12000, 5400);
    // Index 13 of the alliance record is the number of applications waiting; info[5] below is the
    // buildID, set to 0 so that nothing counts as built.
    base[13] = 4;
    json e = member(1, base, {{"notice", d.log()}});
    e["info"][5] = 0;
    ASSERT_NE(d.open(e), nullptr);
    d.w.advance(1000);
    d.write("alliance_hall_board.png");
    ASSERT_TRUE(d.w.tapName("btnFigure"));
    d.w.advance(1000);
    d.write("alliance_hall_panel.png");
}

TEST(AllianceSnapshot, TheNoAllianceScreenCountingDown) {
    Drawn d;
    // The reply has terms but no alliance. The player left 600 s ago and the cool time is 86400 s,
    // so the countdown starts at 85800 s, or 23:50:00.
    ASSERT_NE(d.open({{"base", hall_test::terms(d.w.c().timelib->getCurTime() - 600)}}), nullptr);
    d.w.advance(1000);
    d.write("alliance_no_alliance_wait.png");
}

TEST(AllianceSnapshot, TheCreateDialogAndTheSearchDialogWithDetails) {
    Drawn d;
    ASSERT_NE(d.open({{"base", hall_test::terms()}}), nullptr);
    ASSERT_TRUE(d.w.tapName("btnCreate"));
    d.w.advance(500);
    d.type("inputName", "青云", d.w.find("gCreateDialog"));
    d.write("alliance_create_dialog.png");
    // Draws the no-alliance screen again before the search button is tapped, with the create
    // dialog's picture already taken.
    d.view()->noAllianceView();
    ASSERT_TRUE(d.w.tapName("btnSearch"));
    d.w.advance(500);
    d.type("inputAllianceID", "1001", d.w.find("gSearchDialog"));
    ASSERT_TRUE(d.w.tapName("btnQuery"));
    ASSERT_TRUE(d.w.reply("180102", testing_harness::ScreenWorld::fixture("server/180102.json")));
    d.w.advance(500);
    d.write("alliance_search_dialog.png");
}

TEST(AllianceSnapshot, TheOpenNoticeLog) {
    Drawn d;
    auto* v = d.open(member(4, aBase(1001, "青云"), {{"notice", d.log()}}));
    ASSERT_NE(v, nullptr);
    d.w.advance(500);
    ASSERT_TRUE(d.w.tapName("btnMore", v->noticeBar()));
    json all = testing_harness::ScreenWorld::fixture("server/180105.json");
    // Appends the same four entries to the canned full log, so the opened list has more rows to
    // show than the fixture alone.
    for (const json& r : d.log()) all["noticeAll"].push_back(r);
    ASSERT_TRUE(d.w.reply("180105", all));
    d.w.advance(1000);
    d.write("alliance_notice_log.png");
}

}  // namespace
