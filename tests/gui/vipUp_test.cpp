// gUI's VIP privileges popup, rule help and alliance details.
#include "client/gamelib/gColor.hpp"
#include "client/ui/init.hpp"
#include "gui/guiWorld.hpp"

using namespace gui_test;

TEST(VipUp, FromZeroOneBadgeFromThreeTwoWithTheArrow) {
    World w;
    // Level 0 has no badge of its own, so there is nothing to put on the old side and no arrow
    // from it.
    auto a = w.gui().vip.VIPUp(0, 1);
    EXPECT_NE(w.t.findByName("imgNew", a.get()), nullptr);
    EXPECT_EQ(w.t.findByName("imgOld", a.get()), nullptr);
    EXPECT_EQ(w.t.findByName("imgArrow", a.get()), nullptr);
    a->removeSelf();
    // From level 3 both badges exist, and each picture's path follows from its level number: vip3
    // and vip4.
    auto b = w.gui().vip.VIPUp(3, 4);
    auto* oldBadge = w.t.findByName("imgOld", b.get());
    auto* arrow = w.t.findByName("imgArrow", b.get());
    auto* newBadge = w.t.findByName("imgNew", b.get());
    ASSERT_TRUE(oldBadge && arrow && newBadge);
    EXPECT_EQ(static_cast<engine::Image*>(oldBadge)->path, "assets/image/vip/vip3.png");
    EXPECT_EQ(static_cast<engine::Image*>(newBadge)->path, "assets/image/vip/vip4.png");
    EXPECT_NE(w.t.findText("VIP4特权:", b.get()), nullptr);
    EXPECT_EQ(w.played().back(), "up_bgm");
}

TEST(VipUp, PrivilegeLinesAndTheGrowingBackground) {
    World w;
    const auto lines = w.gui().vip.privilegeLines(4);
    const size_t miracles = w.c.serverData->table("miracle").size();
    // Five fixed lines, then one for each row of the miracle table. That is why index 5 below is
    // the first miracle line.
    ASSERT_EQ(lines.size(), 5 + miracles);
    EXPECT_EQ(lines[0].first, "红颜生娃概率：");
    // Values are bonuses, written with a leading plus and a closing percent sign.
    EXPECT_EQ(lines[0].second.front(), '+');
    EXPECT_EQ(lines[0].second.back(), '%');
    EXPECT_EQ(lines[5].first.rfind("神迹【", 0), 0u);
    auto g = w.gui().vip.VIPUp(3, 4);
    auto* bg = w.t.findByName("imgBg", g.get());
    ASSERT_TRUE(bg);
    // The background holds eight lines at 600 and grows by 38 for each further one. With six
    // miracles there are 11 lines, three too many: 600 + 3 * 38 = 714.
    const double expected = lines.size() > 8 ? 600 + 38.0 * static_cast<double>(lines.size() - 8) : 600;
    EXPECT_DOUBLE_EQ(bg->height(), expected);
    // The row count comes from the configuration data, so the literal height is checked only for
    // the table size it was worked out for.
    if (miracles == 6) {
        EXPECT_DOUBLE_EQ(bg->height(), 714);
    }
}

TEST(VipUp, ALevelWithoutARowShowsNoLines) {
    World w;
    // A level that isn't in the table gives an empty list, and the popup for it must still open,
    // just without labels.
    EXPECT_TRUE(w.gui().vip.privilegeLines(99).empty());
    auto g = w.gui().vip.VIPUp(98, 99);
    EXPECT_EQ(w.t.findAllByName("txtLabel", g.get()).size(), 0u);
}

TEST(VipUp, ATapOnTheMaskClosesIt) {
    World w;
    auto g = w.gui().vip.VIPUp(0, 2);
    w.t.advance(300);
    // A point in the stage's corner, away from the centred panel, so the touch lands on the mask.
    w.t.tapAt(20, 20);
    w.t.advance(300);
    // The shared pointer keeps the object in memory after it is closed, so the test asks whether
    // it is dead rather than looking for null.
    EXPECT_TRUE(g->isDead());
}

TEST(Rules, TheButtonOpensTheRulesOfItsId) {
    World w;
    auto btn = w.gui().vip.createRuleBtn(4);
    // The button's picture depends on the rule id: btn92 for 4, btn90 for 1.
    EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgRule", btn.get()))->path, "assets/image/button/btn92.png");
    auto other = w.gui().vip.createRuleBtn(1);
    EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgRule", other.get()))->path, "assets/image/button/btn90.png");
    // Moved to a known spot on the stage, since the tap is a real touch at the picture's centre.
    other->x = 300;
    other->y = 300;
    w.t.tap(w.t.findByName("imgRule", other.get()));
    w.t.advance(50);
    // Searched from the stage, because the popup was opened by the tap and no pointer to it was
    // returned.
    auto* rules = w.t.findByName("systemRules");
    ASSERT_TRUE(rules);
    // The table is keyed by the id as text, and each entry under it gives one heading.
    const size_t entries = w.c.clientData->table("systemRules")["1"].size();
    EXPECT_EQ(w.t.findAllByName("txtHeading", rules).size(), entries);
    EXPECT_EQ(w.played().front(), "button");
    w.t.advance(300);
    w.t.tap(w.t.findByName("btnClose", rules));
    w.t.advance(300);
    EXPECT_EQ(w.t.findByName("systemRules"), nullptr);
}

TEST(AllianceDetail, TheTopLevelShowsMaxAndTheOwnRowIsMarked) {
    World w;
    const size_t levels = w.c.serverData->table("alliance").size();
    // At least two levels are needed: the last for MAX, and level 1 for the case further down that
    // still has a next one.
    ASSERT_GT(levels, 1u);
    const int64_t me = w.user().data.userID;
    // Index 2 is the level, set to the number of rows so that no next level exists. Index 3 is the
    // experience, 12345, and index 7 the large figure.
    json alliance = {7, "天下盟", static_cast<int64_t>(levels), 12345, "盟主", 800, 2, 123456789, "同心协力", "", "", "10086", 0, 0};
    // The first member carries the user's own id, which is what gives that row its own name,
    // txtOwnName, and its own colour.
    json members = json::array({{me, "我自己", 1}, {99, "别人", 4}});
    bool shown = false;
    auto g = w.gui().vip.allianceDetailInfo(
        {client::AllianceBase::from(alliance), client::AllianceMember::listFrom(members), [&] { shown = true; }});
    // Checked without advancing the clock: the callback runs during the call that builds the
    // panel.
    EXPECT_TRUE(shown);
    EXPECT_EQ(w.gui().vip.allianceExpText(client::AllianceBase::from(alliance)), "12345/MAX");
    EXPECT_NE(w.t.findText("12345/MAX", g.get()), nullptr);
    // 123456789 is shown in units of 100 million: 1.23456789, cut to three decimals. Rounding
    // would have given 1.235.
    EXPECT_NE(w.t.findText("1.234亿", g.get()), nullptr);
    EXPECT_NE(w.t.findText("10086", g.get()), nullptr);
    auto* own = dynamic_cast<engine::Text*>(w.t.findByName("txtOwnName", g.get()));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->text(), "我自己");
    EXPECT_EQ(own->fill, *client::GColor::getColor("deepYellow"));
    auto* other = dynamic_cast<engine::Text*>(w.t.findByName("txtMemberName", g.get()));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->fill, *client::GColor::getColor("blue5"));
    // At level 1 there is a next level, so the part after the slash becomes a requirement instead
    // of MAX.
    alliance[2] = 1;
    const std::string next = w.gui().vip.allianceExpText(client::AllianceBase::from(alliance));
    EXPECT_EQ(next.rfind("12345/", 0), 0u);
    EXPECT_NE(next, "12345/MAX");
}

TEST(AllianceDetail, AnEmptyRecordDoesNotCrash) {
    World w;
    auto g = w.gui().vip.allianceDetailInfo({client::AllianceBase::from(json::array()), {}, {}});
    ASSERT_TRUE(g);
    // Harder input: a null record, and a member list holding an empty array and a bare number. The
    // panel must still be built and survive 100 ms of frames.
    auto h = w.gui().vip.allianceDetailInfo(
        {client::AllianceBase::from(nullptr), client::AllianceMember::listFrom(json::array({json::array(), 5})), {}});
    ASSERT_TRUE(h);
    w.t.advance(100);
}
