// The alliance boss fight screen: the open boss with its bar and slot, a hit with its
// animation, trailing bar and popup, a kill with the end panel under its popup, the
// attacks that end in the end panel at once, the midnight close, the damage ranking and
// the fight log.
#include <gtest/gtest.h>

#include "scene/map/alliance/bossWorld.hpp"
#include "client/gamelib/gUI_smallDialogs.hpp"

namespace {

using json = nlohmann::json;
using alliance_boss_test::BossWorld;
using alliance_boss_test::fixture;
using alliance_boss_test::raidReply;
using alliance_boss_test::putTable;

// Adds the steps to reach the fight screen and to strike once. The steps return false when a
// button or request is missing, so a test should assert them before it looks at the screen.
struct Fight : BossWorld {
    // The servant the slot is expected to hold at the start, or 0 if nobody is free.
    int64_t first = 0;
    // The screen of boss 1, open at 60 %, at noon.
    bool fight(const json& enterReply = fixture("180502.json")) {
        // The row gives boss 1 in state 1 with 60000 blood left, which the screen shows as 60%.
        if (!open() || !list(raidReply({{1, 1, 60000, 0, 0, ""}}))) return false;
        // Read before the screen is entered, because a servant leaves this list once it has
        // fought.
        const auto free = model().getNotCombat();
        first = free.empty() ? 0 : free.front();
        return enter(1, enterReply);
    }
    // Presses the button and answers the request it sends, but does not wait for the animation;
    // settleFight does that.
    bool attack(const json& reply) {
        if (!press("btnAttack")) return false;
        return w.reply("180505", reply);
    }
    engine::DisplayObject* popup() { return w.find("bossResult"); }
};

TEST(AllianceBossFight, TheOpenBossShowsItsNameBarAndSlot) {
    Fight t;
    ASSERT_TRUE(t.fight());
    EXPECT_EQ(t.w.sent("180502").value("bossLV", 0), 1);
    EXPECT_EQ(t.text("txtBossName"), "曹英婉");
    EXPECT_TRUE(t.shows("血量："));
    EXPECT_EQ(t.text("txtPercent"), "60%");
    // Both bars start at the same value. They separate only while a hit is being shown.
    EXPECT_DOUBLE_EQ(t.value("imgBar"), 60);
    EXPECT_DOUBLE_EQ(t.value("imgTrail"), 60);
    EXPECT_TRUE(t.hasImage("assets/image/scene/alliance/role/fight1.png", t.w.find("gBoss")));
    EXPECT_TRUE(t.hasImage("assets/image/scene/alliance/bg/bg3.jpg", t.v->bossFight()));
    EXPECT_NE(t.w.find("imgServant", t.w.find("gSlot")), nullptr);
    EXPECT_TRUE(t.shows("点击选择门客", t.w.find("gSlot")));
    // The log's newest row on the top line.
    auto* rec = t.w.find("record");
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(t.shows("张三", t.w.find("gTop", rec)));
    // A tap on the slot opens the picker; its choice fills the slot.
    ASSERT_TRUE(t.w.tapName("gSlotArea"));
    t.w.advance(300);
    EXPECT_NE(t.w.find("servantPicker"), nullptr);
}

TEST(AllianceBossFight, AHitDrainsTheTrailingBarAndItsPopupPreselectsTheNext) {
    Fight t;
    ASSERT_TRUE(t.fight());
    ASSERT_NE(t.first, 0);
    client::ServantModel* s = t.user().servant(t.first);
    // Taken before the attack, since the number that rises over the boss must match the value the
    // servant went in with.
    const double f = s->getFightValue();
    ASSERT_TRUE(t.attack(fixture("180505_hit.json")));
    EXPECT_EQ(t.w.sent("180505").value("servantID", 0), t.first);
    EXPECT_EQ(t.w.sent("180505").value("bossLV", 0), 1);
    EXPECT_EQ(t.w.find("btnAttack"), nullptr);
    // The blocker lies over the screen while the hit plays, and the button is gone, so a second
    // attack can't start in between.
    EXPECT_NE(t.w.find("fightBlocker"), nullptr);
    // The hit: the main bar at 40 % at once, the trailing bar on its way.
    bool sawTrail = false;
    // Advances in steps of 10 ms, for at most 3 seconds, and stops at the first moment when the
    // main bar has dropped to 40 and the trailing bar has not. One large step could jump over that
    // moment.
    for (int i = 0; i < 300 && !sawTrail; ++i) {
        t.w.advance(10);
        sawTrail = t.value("imgBar") == 40 && t.value("imgTrail") > 40;
    }
    ASSERT_TRUE(sawTrail);
    EXPECT_EQ(t.text("txtPercent"), "40%");
    // The fight value rises over the boss, one image per character of "-F".
    auto* num = t.w.find("numHurt");
    ASSERT_NE(num, nullptr);
    // The extra image is the minus sign in front of the digits.
    EXPECT_EQ(t.w.te().imagePaths(num).size(), numText(f).size() + 1);
    // Long enough for the trailing bar to catch up with the main one.
    t.w.advance(1100);
    EXPECT_DOUBLE_EQ(t.value("imgTrail"), 40);
    t.settleFight();
    ASSERT_NE(t.popup(), nullptr);
    // The blood falls from 60% to 40%, and the popup gives the same difference as 20000 points.
    // The award icon stays away because the boss is still alive.
    EXPECT_TRUE(t.shows("对曹英婉造成了20000点伤害", t.popup()));
    EXPECT_TRUE(t.shows("个人贡献+5", t.popup()));
    EXPECT_EQ(t.w.find("iconAward", t.popup()), nullptr);
    EXPECT_EQ(t.w.find("fightBlocker"), nullptr);
    // Closing it puts the next free servant in the slot and the newest log row on top.
    const auto next = t.model().getNotCombat();
    ASSERT_TRUE(t.w.tapName("resultMask"));
    t.w.advance(500);
    EXPECT_EQ(t.popup(), nullptr);
    ASSERT_FALSE(next.empty());
    EXPECT_NE(next.front(), t.first);
    EXPECT_EQ(t.text("txtPower"), "战斗力：" + numText(t.user().servant(next.front())->getFightValue()));
    EXPECT_TRUE(t.shows("赵文远", t.w.find("gTop", t.w.find("record"))));
    // Status 1 marks a servant that has already fought, which is why the slot moved on to another.
    EXPECT_EQ(t.model().getServantStatus(t.first), 1);
}

TEST(AllianceBossFight, AKillShowsTheEndPanelUnderItsPopup) {
    Fight t;
    ASSERT_TRUE(t.fight());
    // Kept so that the kill's reward shows as a difference of 100, whatever amount the fixture's
    // player starts with.
    const double gold = t.user().data.gold;
    ASSERT_TRUE(t.attack(fixture("180505.json")));
    t.settleFight();
    auto* panel = t.w.find("bossOverPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(t.popup(), nullptr);
    EXPECT_TRUE(t.shows("恭喜大人成功击杀曹英婉", t.popup()));
    EXPECT_TRUE(t.shows("个人贡献+10", t.popup()));
    EXPECT_NE(t.w.find("iconAward", t.popup()), nullptr);
    EXPECT_EQ(t.user().data.gold, gold + 100);
    // The popup stands over the screen holding the panel.
    auto* content = t.v->contentGroup();
    // Gives a child's position from 1, or 0 if it is not there. A later child is drawn over an
    // earlier one, so the popup needs the higher position.
    auto place = [content](const engine::DisplayObject* o) {
        for (int i = 1; i <= content->numChildren(); ++i)
            if (content->child(i) == o) return i;
        return 0;
    };
    EXPECT_GT(place(t.popup()), place(t.v->bossFight()));
    // The end panel replaces the slot and the top bar, so no further attack can be started on a
    // dead boss.
    EXPECT_EQ(t.w.find("gSlot"), nullptr);
    EXPECT_EQ(t.w.find("gTopBar"), nullptr);
    EXPECT_TRUE(t.shows("BOSS已被击杀，请查看副本战报", panel));
    ASSERT_TRUE(t.w.tapName("resultMask"));
    t.w.advance(500);
    EXPECT_EQ(t.popup(), nullptr);
    // Closing the popup removes the popup alone; the panel under it stays.
    EXPECT_NE(t.w.find("bossOverPanel"), nullptr);
}

TEST(AllianceBossFight, TheseAttacksEndInThePanelWithoutAnimationOrPopup) {
    struct Case {
        const char* name;
        double at;
        const char* reply;
        bool zeroFight;
    };
    // Three ways to the same end: the hour is too late, the servant's value is 0, or the reply
    // itself ends the fight. The first two use the reply of an ordinary hit, so the panel can't
    // come from the reply's content there.
    for (const Case& c : {Case{"at 23:40", 23 * 3600 + 40 * 60, "180505_hit.json", false},
                          Case{"fight value 0", 12 * 3600, "180505_hit.json", true},
                          Case{"taken by another", 12 * 3600, "180505_taken.json", false}}) {
        Fight t;
        t.at(c.at);
        ASSERT_TRUE(t.fight()) << c.name;
        ASSERT_TRUE(t.press("btnAttack")) << c.name;
        // A servant the record no longer holds fights with the value 0.
        std::shared_ptr<client::ServantModel> kept;
        // The servant is removed between the press and the reply. The request still goes out with
        // it in the slot, but its value is 0 when the reply is handled. The shared pointer keeps
        // the object alive until it is put back.
        if (c.zeroFight) {
            kept = t.user().data.servants[t.first];
            t.user().data.servants.erase(t.first);
        }
        ASSERT_TRUE(t.w.reply("180505", fixture(c.reply))) << c.name;
        if (kept) t.user().data.servants[t.first] = kept;
        // Checked before any time passes: the panel is there at once and no blocker was raised.
        // The popup is looked for after settleFight, when a late one would have appeared.
        EXPECT_NE(t.w.find("bossOverPanel"), nullptr) << c.name;
        EXPECT_EQ(t.w.find("fightBlocker"), nullptr) << c.name;
        t.settleFight();
        EXPECT_EQ(t.popup(), nullptr) << c.name;
        EXPECT_EQ(t.w.find("gSlot"), nullptr) << c.name;
        EXPECT_NE(t.w.find("btnRank"), nullptr) << c.name;
    }
}

TEST(AllianceBossFight, AScreenLeftOpenOverMidnightClosesAndTheListIsAsked) {
    Fight t;
    // Opened just before the day ends. The screen is still there after one more second, and the
    // next two carry the clock past midnight, which closes it.
    t.at(23 * 3600 + 59 * 60 + 58);
    ASSERT_TRUE(t.fight());
    const size_t asked = t.sentCount("180500");
    t.w.advance(1000);
    EXPECT_NE(t.v->bossFight(), nullptr);
    t.w.advance(2000);
    EXPECT_EQ(t.v->bossFight(), nullptr);
    // Closing asks for the boss list exactly once more, since the old list belongs to the day
    // before.
    EXPECT_EQ(t.sentCount("180500"), asked + 1);
}

TEST(AllianceBossFight, AFailedAttackLeavesTheSlot) {
    Fight t;
    ASSERT_TRUE(t.fight());
    ASSERT_TRUE(t.press("btnAttack"));
    // A failed request leaves the screen as it was, with slot and button in place, so the player
    // can try again.
    ASSERT_TRUE(t.w.reply("180505", {{"stat", 0}, {"msg", "失败"}}));
    t.w.advance(100);
    EXPECT_NE(t.w.find("btnAttack"), nullptr);
    EXPECT_NE(t.w.find("gSlot"), nullptr);
}

// ---- the ranking

TEST(AllianceBossRank, AnEmptyAnswerToastsAndOpensNothing) {
    Fight t;
    ASSERT_TRUE(t.fight());
    // The ranking button is reached through the end panel, so the boss is killed first and the
    // result popup, which lies on top, is tapped away.
    ASSERT_TRUE(t.attack(fixture("180505.json")));
    t.settleFight();
    ASSERT_TRUE(t.w.tapName("resultMask"));
    t.w.advance(500);
    ASSERT_TRUE(t.press("btnRank"));
    EXPECT_EQ(t.w.sent("180503").value("bossLV", 0), 1);
    // The ranking is built from the answer, so an empty one gives a toast and no dialog at all.
    ASSERT_TRUE(t.w.reply("180503", fixture("180503_empty.json")));
    EXPECT_TRUE(t.shows("无人参战"));
    EXPECT_EQ(t.w.find("bossRankView"), nullptr);
}

TEST(AllianceBossRank, TheHeadLineTheListAndTheOwnSummary) {
    struct Case {
        int64_t state;
        const char* reply;
        bool listed;
    };
    // State 2 is a killed boss, whose head line names the killer; state 3 is one that nobody
    // killed. The second case also covers a player who is not in the list.
    for (const Case& c : {Case{2, "180503_rows.json", true}, Case{3, "180503.json", false}}) {
        Fight t;
        ASSERT_TRUE(t.open());
        // Called directly with level, killer and state, so neither the list nor a fight is needed
        // to reach the dialog.
        t.v->bossRankView(1, "李四", c.state);
        ASSERT_TRUE(t.w.reply("180503", fixture(c.reply)));
        t.w.advance(300);
        auto* d = t.w.find("bossRankView");
        ASSERT_NE(d, nullptr);
        if (c.state == 2) {
            for (const char* s : {"李四", "击杀了1级BOSS,", "联盟经验+100"}) EXPECT_TRUE(t.shows(s, t.w.find("gRankHead"))) << s;
            EXPECT_FALSE(t.shows("无人击杀", d));
        } else {
            EXPECT_TRUE(t.shows("无人击杀", d));
        }
        for (const char* s : {"排行", "玩家昵称", "总伤害", "贡献"}) EXPECT_TRUE(t.shows(s, d)) << s;
        auto* own = t.w.find("gOwnRank");
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(t.shows("赵文远", own));
        if (c.listed) {
            // The player's own place, damage and contribution, in that order.
            for (const char* s : {"2", "60000", "60"}) EXPECT_TRUE(t.shows(s, own)) << s;
            // Medals for 1 to 3, the numbered badge from 4.
            auto* list = t.w.find("rankList");
            EXPECT_TRUE(t.hasImage("assets/image/other/rank1.png", list));
            EXPECT_TRUE(t.hasImage("assets/image/other/rank3.png", list));
            EXPECT_TRUE(t.hasImage("assets/image/other/rank4.png", list));
            // The first three places have medals and no number, so two number texts mean that two
            // rows follow the third.
            EXPECT_EQ(t.w.te().findAllByName("txtPlace", list).size(), 2u);
            EXPECT_TRUE(t.shows("钱六", list));
        } else {
            // Once each for place, damage and contribution.
            EXPECT_EQ(t.countText("无", own), 3u);
        }
        ASSERT_TRUE(t.w.tapName("btnClose", d));
        t.w.advance(500);
        EXPECT_EQ(t.w.find("bossRankView"), nullptr);
    }
}

// ---- the log

TEST(AllianceBossLog, RowsNameTheServantAndTheDamageAndMoreAsksTheWholeLog) {
    Fight t;
    ASSERT_TRUE(t.fight());
    auto* rec = dynamic_cast<client::RecordPanel*>(t.w.find("record"));
    ASSERT_NE(rec, nullptr);
    // Read from the configuration table, so the test does not depend on how the servant is called
    // there.
    const std::string servant = loose::str(t.w.c().serverData->row("servants", 1), "name");
    ASSERT_FALSE(servant.empty());
    // The row is made of separate text pieces, so each is looked for by itself, spaces included.
    for (const std::string& s : {std::string("属下门客 "), servant, std::string(" 对BOSS造成 "), std::string("40000"),
                                 std::string(" 伤害")})
        EXPECT_TRUE(t.shows(s, rec->gTop.get())) << s;
    ASSERT_TRUE(t.w.tapName("btnMore", rec));
    EXPECT_EQ(t.w.sent("180504").value("bossLV", 0), 1);
    json log = fixture("180504.json");
    // One row is added to the fixture's log, so the sheet must show two and the model must keep
    // two.
    log["bossNotice"].push_back({0, "李四", 2, 0, 1234, "2016-01-03 12:00:00"});
    ASSERT_TRUE(t.w.reply("180504", log));
    t.w.advance(500);
    auto* sheet = rec->sheet.get();
    EXPECT_EQ(t.w.te().findAllByName("row", sheet).size(), 2u);
    EXPECT_TRUE(t.shows("李四", sheet));
    EXPECT_TRUE(t.shows("1234", sheet));
    EXPECT_EQ(t.model().d.tBossRecord.size(), 2u);
    // The expanded panel's top line is empty.
    EXPECT_TRUE(t.w.shownTexts(rec->gTop.get()).empty());
}

// ---- bad input

TEST(AllianceBossBadInput, ShortOrTextRowsMissingConfigurationAndZeroBloodGiveDefaults) {
    // Rows of the boss list, an optional configuration table in place of the fixture's, and the
    // percentages expected from the top row down.
    struct Case {
        const char* name;
        json rows;
        json table;  // null: the fixture's
        std::vector<std::string> percents;
    };
    // The percentage is blood divided by the table's maximum: 100 of 1000 gives 10%, 500 of 1000
    // gives 50%. A row without blood, a boss missing from the table and a maximum of 0 all give
    // 0%, so the division must not run on 0.
    const std::vector<Case> cases = {
        {"short rows", json::array({json::array({1}), json::array({2, 1}), json::array()}), nullptr, {"0%", "0%"}},
        {"numbers as text", json::array({{"1", "1", "50000", 0, 0, ""}}), nullptr, {"50%"}},
        {"no configuration row", json::array({{1, 1, 100, 0, 0, ""}, {2, 1, 100, 0, 0, ""}}),
         json::array({{1, "甲", 1, 1000, 1, 100, 50, 100, 10}}), {"10%", "0%"}},
        {"maxBlood 0", json::array({{1, 1, 100, 0, 0, ""}}), json::array({{1, "甲", 1, 0, 1, 100, 50, 100, 10}}), {"0%"}},
        {"imageID not whole", json::array({{1, 1, 500, 0, 0, ""}}), json::array({{1, "甲", 1.5, 1000, 1, 100, 50, 100, 10}}),
         {"50%"}},
    };
    for (const Case& c : cases) {
        BossWorld t;
        ASSERT_NE(t.open(), nullptr);
        // The table is exchanged before the list is answered, because the rows look up their boss
        // when they are built.
        if (!c.table.is_null()) putTable(t.w.c(), "9024", c.table);
        ASSERT_TRUE(t.list(raidReply(c.rows))) << c.name;
        for (size_t i = 0; i < c.percents.size(); ++i) {
            auto* r = t.row(static_cast<int>(i + 1));
            ASSERT_NE(r, nullptr) << c.name << i;
            EXPECT_EQ(t.text("txtPercent", r), c.percents[i]) << c.name << i;
        }
        // An image ID of 1.5 must not be pasted into a path, as no such picture can be expected to
        // exist.
        for (const auto& p : t.w.te().imagePaths(t.w.find("bossRows")))
            EXPECT_EQ(p.find("boss1.5"), std::string::npos) << c.name;
    }
}

TEST(AllianceBossBadInput, EnterAndAttackRepliesMissingTheirFields) {
    // The first reply has an empty log, the second has neither a log nor the boss's blood. The
    // screen must open either way, with nothing on the log's top line.
    for (const json& enter : {json{{"aBase", alliance_boss_test::aBase(1001, "青云", 1)}, {"boss", {1, 1, 60000}}, {"firstNotice", json::array()}},
                              json{{"aBase", alliance_boss_test::aBase(1001, "青云", 1)}, {"boss", {1, 1}}}}) {
        Fight t;
        ASSERT_TRUE(t.fight(enter));
        auto* rec = dynamic_cast<client::RecordPanel*>(t.w.find("record"));
        ASSERT_NE(rec, nullptr);
        EXPECT_TRUE(t.w.shownTexts(rec->gTop.get()).empty());
        // The first reply lacks the player's own row, the second cuts it to one element, and the
        // third has no boss either. They are sent one after another to the same screen.
        for (const json& reply : {json{{"aBase", alliance_boss_test::aBase(1001, "青云", 1)}, {"boss", {1, 1, 30000}}},
                                  json{{"aBase", alliance_boss_test::aBase(1001, "青云", 1)}, {"boss", {1, 1, 30000}}, {"my", {1}}},
                                  json{{"aBase", alliance_boss_test::aBase(1001, "青云", 1)}}}) {
            // A reply may end in the panel, which has no attack button, so the remaining replies
            // can't be sent and the loop stops.
            if (!t.w.find("btnAttack")) break;
            ASSERT_TRUE(t.attack(reply));
            t.settleFight();
            if (auto* p = t.popup()) {
                // The contribution is read from the player's own row. Where that row is absent or
                // too short, the popup has to say +0 and not leave the number out.
                EXPECT_TRUE(t.shows("个人贡献+0", p) || t.shows("个人贡献+" + loose::textAt(loose::get(reply, "my"), 3, "0"), p));
                ASSERT_TRUE(t.w.tapName("resultMask"));
                t.w.advance(500);
            }
        }
    }
}

}  // namespace
