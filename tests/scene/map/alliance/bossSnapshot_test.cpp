// The alliance boss raid drawn to PNGs (placeholders stand in for the art): the list with
// all four states, the open dialog, the fight screen, a hit popup, the end panel, the
// damage ranking and the picker.
#include <gtest/gtest.h>

#include "scene/map/alliance/bossWorld.hpp"
#include "harness/snapshotFile.hpp"

namespace {

using alliance_boss_test::fixture;

struct Drawn : alliance_boss_test::BossWorld {
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(AllianceBossSnapshot, TheListAndTheOpenDialog) {
    Drawn d;
    ASSERT_NE(d.open(), nullptr);
    d.at(20 * 3600);
    ASSERT_TRUE(d.list());
    d.write("alliance_boss_list.png");
    // The open boss scrolled into sight; back to the top for the closed one.
    auto* rv = dynamic_cast<client::RowView*>(d.w.find("bossRows"));
    ASSERT_TRUE(rv && rv->scroll);
    engine::ScrollToPositionOptions o;
    o.y = 0;
    o.time = 0;
    rv->scroll->scrollToPosition(o);
    d.w.advance(20);
    ASSERT_TRUE(d.pressBoss(1));
    d.w.advance(300);
    ASSERT_NE(d.w.find("bossOpenView"), nullptr);
    d.write("alliance_boss_open.png");
}

TEST(AllianceBossSnapshot, TheFightScreenAHitAndTheEndPanel) {
    Drawn d;
    ASSERT_NE(d.open(), nullptr);
    ASSERT_TRUE(d.list(alliance_boss_test::raidReply({{1, 1, 60000, 0, 0, ""}})));
    ASSERT_TRUE(d.enter(1));
    d.write("alliance_boss_fight.png");
    ASSERT_TRUE(d.press("btnAttack"));
    ASSERT_TRUE(d.w.reply("180505", fixture("180505_hit.json")));
    d.settleFight();
    ASSERT_NE(d.w.find("bossResult"), nullptr);
    d.write("alliance_boss_hit.png");
    ASSERT_TRUE(d.w.tapName("resultMask"));
    d.w.advance(500);
    ASSERT_TRUE(d.press("btnAttack"));
    ASSERT_TRUE(d.w.reply("180505", fixture("180505.json")));
    d.settleFight();
    ASSERT_TRUE(d.w.tapName("resultMask"));
    d.w.advance(500);
    ASSERT_NE(d.w.find("bossOverPanel"), nullptr);
    d.write("alliance_boss_over.png");
}

TEST(AllianceBossSnapshot, TheRankingAndThePicker) {
    Drawn d;
    ASSERT_NE(d.open(), nullptr);
    d.v->bossRankView(1, "李四", 2);
    ASSERT_TRUE(d.w.reply("180503", fixture("180503_rows.json")));
    d.w.advance(300);
    ASSERT_NE(d.w.find("bossRankView"), nullptr);
    d.write("alliance_boss_rank.png");

    Drawn p;
    ASSERT_NE(p.open(), nullptr);
    const auto ids = p.unlocked();
    ASSERT_GE(ids.size(), 2u);
    ASSERT_TRUE(p.list(alliance_boss_test::raidReply(fixture("180500_states.json")["boss"], 4, {{ids[0], 1, 1}, {ids[1], 2, 1}})));
    p.v->bossServantView([](int64_t) {});
    p.w.advance(300);
    ASSERT_NE(p.w.find("servantPicker"), nullptr);
    p.write("alliance_boss_picker.png");
}

}  // namespace
