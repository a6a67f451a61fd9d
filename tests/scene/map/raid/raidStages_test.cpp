// The raid's stage screens: the wave screen with its bar, enemy, log and attacks, the boss
// screen with its percentage, attacks, lost race and damage list, the raid picker, and the
// countdowns to each window's close.
#include <gtest/gtest.h>

#include "client/data/storageData.hpp"
#include "client/scene/map/common/servantPicker.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"
#include "raidWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RaidView;
using client::RaidViewModel;
using raid_test::RaidWorld;

// Adds the steps the stage tests share. waves() and boss() return false at the first step that
// fails, so tests wrap them in ASSERT_TRUE before they use v, which is null until one of them has
// run.
struct Stages : RaidWorld {
    client::RaidView* v = nullptr;
    // Ids taken once, at construction; a servant locked or unlocked later does not change this
    // list.
    std::vector<int64_t> unlocked;
    Stages() {
        for (const auto& [id, s] : user().data.servants)
            if (s && s->isLock == 0) unlocked.push_back(id);
    }
    // The wave screen at 13:00 with the record of a "140100" reply.
    bool waves(const json& info, double at = hour(13)) {
        // The clock is set before the raid opens because the same btnFightEntry leads to the wave
        // stage at 13:00 and to the boss stage at 21:00. Only the request that follows tells them
        // apart.
        this->at(at);
        v = open();
        if (!v || !w.tapName("btnFightEntry")) return false;
        return w.reply("140100", {{"info", info}});
    }
    // The boss screen at 21:00 with a "140200" reply.
    bool boss(const json& reply, double at = hour(21)) {
        this->at(at);
        v = open();
        if (!v || !w.tapName("btnFightEntry")) return false;
        return w.reply("140200", reply);
    }
    std::string text(const char* name) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name));
        // A missing node, or one that is no text, reads "?", so a comparison fails with a readable
        // value instead of dereferencing null.
        return t ? t->text() : "?";
    }
    double barValue() {
        auto* b = dynamic_cast<ui::Progress*>(w.find("imgBar"));
        // -1 stands for a missing bar and cannot be confused with a bar at 0, which is why the
        // bad-record test checks for at least 0.
        return b ? b->getValue() : -1;
    }
    std::string headline() { return text("txtHeadline"); }
    // Lets the attack animation run out and taps the result away.
    bool closeResult() {
        // Tests that read the popup first have already waited 5000 ms, so the popup must stay up
        // until it is tapped, however long that takes.
        w.advance(5000);
        if (!w.find("raidResult")) return false;
        w.advance(10);
        return w.tapName("resultMask");
    }
    // Counts whole-string matches among the shown texts. A dialog opened twice gives 2 here, where
    // shows() would still just be true.
    size_t count(const std::string& shown) {
        const auto t = w.shownTexts();
        return static_cast<size_t>(std::count(t.begin(), t.end(), shown));
    }
    // The search is limited to itemFrame so that a button with the same label elsewhere on the
    // screen is not pressed.
    bool confirm() { return w.tapText("确定", w.find("itemFrame")); }
    // Scrolls the open picker to the row button that reads the label and presses it.
    bool pressRow(const std::string& label) {
        auto* list = dynamic_cast<client::RowView*>(w.find("servantList"));
        for (auto* b : w.te().findAllByName("btnRow", w.find("servantPicker"))) {
            // Takes the first row that carries the label; rows with another label are passed over,
            // and without a scrollable list the result is false.
            if (!shows(label, b) || !list || !list->scroll || !b->parent()) continue;
            engine::ScrollToPositionOptions o;
            // Scroll offsets run negative: a row at y = 500 is brought to the top by scrolling to
            // -500. Without this a row below the visible part could not be hit by the tap.
            o.y = -b->parent()->y;
            // Time 0 jumps instead of animating, so the short advance below is enough before the
            // tap.
            o.time = 0;
            list->scroll->scrollToPosition(o);
            w.advance(20);
            return w.tapName("btn", b);
        }
        return false;
    }
};

// Wave 3 of 300,000 with 120,000 dealt.
json waveInfo(int64_t wave = 3, double damage = 120000, json list = json::array(), json log = json::array()) {
    // The record is positional: wave, damage dealt so far, sortie entries, battle log. In a sortie
    // entry {id, 1, 1} marks a servant that has fought and can be restored, and {id, 2, 1} one
    // that is also out of the suggestion.
    return {wave, damage, std::move(list), std::move(log)};
}
json attackReply(json info, double flag, double points, json awards = json::array()) {
    // A flag of 1 means the wave fell, 0 that it still stands. The info part already holds the
    // state after the attack, so a reply to destroying wave 3 carries wave 4.
    return {{"info", std::move(info)}, {"result", {flag, points, std::move(awards)}}};
}
json bossBase(double left, double full, json mine = {0, 0}, json rank = json::array(), std::string killer = "") {
    // base holds the blood {left, full}, the killer, the own {rank, damage} and the sortie list at
    // index 3, which tests overwrite. nlohmann turns a brace list into an object when each element
    // is a pair starting with a string; {left, full} starts with a number, so base stays an array.
    return {{"base", {{left, full}, {killer, 7}, std::move(mine), json::array()}}, {"rank", std::move(rank)}};
}

TEST(RaidWaves, TheEnemyPictureFollowsTheWave) {
    const std::vector<std::pair<int64_t, int>> cases = {{1, 1},  {3, 1},  {4, 2},  {9, 3},  {12, 4},
                                                        {13, 5}, {16, 5}, {17, 6}, {25, 6}, {0, 1}};
    // The pairs 3 and 4, 12 and 13, 16 and 17 sit on both sides of a picture change. Wave 25 stays
    // on the last picture and wave 0 falls back to the first.
    for (const auto& [wave, k] : cases) EXPECT_EQ(RaidView::enemyPicture(wave), k) << wave;
}

TEST(RaidWaves, TheScreenShowsTheWaveItsHitPointsTheSuggestionAndTheLog) {
    Stages t;
    ASSERT_TRUE(t.waves(testing_harness::ScreenWorld::fixture("server/140100.json")["info"]));
    ASSERT_NE(t.v->contentScreen(), nullptr);
    EXPECT_EQ(t.v->contentScreen()->name, "cropsView");
    EXPECT_EQ(t.text("txtWaveName"), "第3波" + loose::str(t.v->model().legionRow(3), "name"));
    // The fixture's wave 3 has 300000 hit points with 120000 dealt, which leaves 180000, or 60 %
    // on the bar.
    EXPECT_EQ(t.text("txtBlood"), "血量：180000");
    EXPECT_DOUBLE_EQ(t.barValue(), 60);
    EXPECT_EQ(dynamic_cast<engine::Image*>(t.w.find("imgEnemy"))->path, "assets/image/otherRole/raid/raid/enemy1.png");
    // The servant in place is the model's own suggestion for this wave, so screen and model must
    // agree without a pick by the player.
    EXPECT_EQ(t.v->stageServant(), t.v->model().getNotCombat(RaidViewModel::kWaveView, 3).front());
    EXPECT_NE(t.w.find("btnAttack"), nullptr);
    // Two log rows; the title id sent as text "3" shows its image, the 0 none.
    auto* log = t.w.find("battleLog");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(t.w.te().findAllByName("row", log).size(), 2u);
    EXPECT_EQ(t.w.te().findAllByName("imgHonor", log).size(), 1u);
    EXPECT_TRUE(t.shows("1.", log));
    EXPECT_TRUE(t.shows("击败了第1波蒙古军获得了", log));
    EXPECT_TRUE(t.shows("击败了第2波蒙古军获得了", log));
    EXPECT_NE(t.w.find("raidTaunt"), nullptr);
    // Back rebuilds the main screen.
    ASSERT_TRUE(t.w.tapName("btnStageBack"));
    // Back drops the stage screen and then the main view must exist again; the two checks together
    // rule out both an overlap and an empty raid.
    EXPECT_EQ(t.v->contentScreen(), nullptr);
    EXPECT_NE(t.v->mainView(), nullptr);
}

TEST(RaidWaves, AnAttackThatLeavesTheWaveStandingShowsTheDamageAndReopensTheSameWave) {
    Stages t;
    ASSERT_TRUE(t.waves(waveInfo()));
    const int64_t first = t.v->stageServant();
    ASSERT_NE(first, 0);
    ASSERT_TRUE(t.w.tapName("btnAttack"));
    const json sent = t.w.sent("140101");
    EXPECT_EQ(sent["legionID"], 3);
    EXPECT_EQ(sent["servantID"], first);
    // Damage rises from 120000 to 200000, so this hit did 80000 and 100000 remain. The sortie
    // entry marks the first servant as having fought.
    ASSERT_TRUE(t.w.reply("140101", attackReply(waveInfo(3, 200000, {{first, 1, 1}}), 0, 0)));
    // The button is gone as soon as the reply is in, so no second attack can start while the
    // animation runs.
    EXPECT_EQ(t.w.find("btnAttack"), nullptr);
    t.w.advance(5000);
    // While the result is up the text is the bare number; the prefix comes back once closing the
    // popup has rebuilt the screen.
    EXPECT_EQ(t.text("txtBlood"), "100000");
    EXPECT_EQ(t.headline(), "对【第3波" + loose::str(t.v->model().legionRow(3), "name") + "】造成了80000点伤害");
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(t.text("txtBlood"), "血量：100000");
    EXPECT_NEAR(t.barValue(), 100000.0 / 300000 * 100, 1e-9);
    EXPECT_EQ(t.v->stageServant(), t.v->model().getNotCombat(RaidViewModel::kWaveView, 3).front());
    // The servant that just fought is in the new sortie list and must not be offered again.
    EXPECT_NE(t.v->stageServant(), first);
}

TEST(RaidWaves, DestroyingAWaveShowsItsAwardThenTheNextWave) {
    Stages t;
    ASSERT_TRUE(t.waves(waveInfo()));
    // Read before the attack, because the reply adds its 30 points to the model at once.
    const double before = t.v->model().d.myPoint;
    ASSERT_TRUE(t.w.tapName("btnAttack"));
    ASSERT_TRUE(t.w.reply("140101", attackReply(waveInfo(4, 0, {{t.v->stageServant(), 1, 1}}), 1, 30)));
    t.w.advance(5000);
    // The headline still names wave 3, though the model's record already says wave 4. It has to
    // come from the wave that was attacked, not from the current one.
    EXPECT_EQ(t.headline(), "击败【第3波" + loose::str(t.v->model().legionRow(3), "name") + "】");
    EXPECT_DOUBLE_EQ(t.v->model().d.myPoint, before + 30);
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(t.text("txtWaveName"), "第4波" + loose::str(t.v->model().legionRow(4), "name"));
    // The new record has no damage, so wave 4 shows its full 400000.
    EXPECT_EQ(t.text("txtBlood"), "血量：400000");
    EXPECT_EQ(t.v->stageServant(), t.v->model().getNotCombat(RaidViewModel::kWaveView, 4).front());
}

TEST(RaidWaves, DestroyingTheLastWaveEndsInTheAllDestroyedScreenWithOneBanner) {
    Stages t;
    ASSERT_TRUE(t.waves(waveInfo(30, 0)));
    const int64_t n = t.v->model().legionCount();
    // The test depends on the legion table ending at 30: the reply's wave 31 has no row, and that
    // is what marks the end.
    ASSERT_EQ(n, 30);
    ASSERT_TRUE(t.w.tapName("btnAttack"));
    ASSERT_TRUE(t.w.reply("140101", attackReply(waveInfo(31, 0), 1, 30)));
    t.w.advance(5000);
    EXPECT_EQ(t.headline(), "击败【第30波" + loose::str(t.v->model().legionRow(30), "name") + "】");
    ASSERT_TRUE(t.closeResult());
    // Leaves time for a second banner to turn up before the count, which has to stay at one.
    t.w.advance(600);
    EXPECT_EQ(t.count("蒙古军团已被全部歼灭"), 1u);
    EXPECT_EQ(t.w.te().findAllByName("raidEndBanner").size(), 1u);
    // The place and the hit points go with the last wave, while the log stays readable.
    EXPECT_EQ(t.w.find("gPlace"), nullptr);
    EXPECT_EQ(t.w.find("txtBlood"), nullptr);
    EXPECT_NE(t.w.find("battleLog"), nullptr);
    // Back takes the banner with the screen.
    ASSERT_TRUE(t.w.tapName("btnStageBack"));
    // The banner is looked up in the whole scene, so one left behind on the main screen would be
    // found here.
    EXPECT_EQ(t.w.find("raidEndBanner"), nullptr);
}

TEST(RaidWaves, WithEveryServantFlaggedThePlaceIsEmpty) {
    Stages t;
    json list = json::array();
    for (int64_t id : t.unlocked) list.push_back({id, 2, 1});
    ASSERT_TRUE(t.waves(waveInfo(3, 0, list)));
    // 0 is the id for no servant. With it the place shows its empty picture and there is no attack
    // button, so no request can go out with servant 0.
    EXPECT_EQ(t.v->stageServant(), 0);
    EXPECT_NE(t.w.find("imgPlaceEmpty"), nullptr);
    EXPECT_TRUE(t.shows("点击选择门客"));
    EXPECT_EQ(t.w.find("btnAttack"), nullptr);
}

TEST(RaidWaves, BadRecordsBuildWithoutACrash) {
    struct Case {
        const char* name;
        json info;
    };
    // In turn: no record at all, a record cut off after the wave, a wave below the first, and a
    // log that mixes an empty row, wrong types and a number among its rows.
    const std::vector<Case> cases = {
        {"absent", nullptr},
        {"short", {3}},
        {"wave 0", {0, 10, json::array(), json::array()}},
        {"bad log", {2, 0, "x", {json::array(), {nullptr, "2", "x", "a"}, 5, {"赵文", 1, nullptr, "0"}}}},
    };
    for (const Case& c : cases) {
        // A new world for each record, so nothing of the case before can hold up the screen.
        Stages t;
        ASSERT_TRUE(t.waves(c.info)) << c.name;
        ASSERT_NE(t.v->contentScreen(), nullptr) << c.name;
        EXPECT_GE(t.barValue(), 0) << c.name;
    }
    // Rows of no power show 0 %.
    Stages z;
    // Replaced before the stage opens. With a power of 0 the percentage would be 0 / 0, so the
    // model and the bar need their own answer for it.
    raid_test::putTable(z.w.c(), "9038", json::array({{1, "零", 0}, {2, "二", 0}}));
    ASSERT_TRUE(z.waves(waveInfo(1, 5)));
    EXPECT_LE(z.barValue(), 0.01);  // the widget's least width
    EXPECT_EQ(z.text("txtBlood"), "血量：0");
    ASSERT_TRUE(z.w.tapName("btnAttack"));
    // The attack path works out the percentage again, apart from the build, and must survive the
    // same zero.
    ASSERT_TRUE(z.w.reply("140101", attackReply(waveInfo(1, 9), 0, 0)));
    ASSERT_TRUE(z.closeResult());
    EXPECT_LE(z.barValue(), 0.01);
}

TEST(RaidWaves, StayingAcrossTheWindowCloseOpensTheEndDialogOnce) {
    Stages t;
    ASSERT_TRUE(t.waves(waveInfo(), RaidWorld::hour(14) - 3));
    // The clock counts in seconds and advance() in milliseconds: opened 3 seconds before 14:00,
    // the screen has 1 second left after 2000 ms and reaches the close with the next 1000.
    t.w.advance(2000);
    EXPECT_FALSE(t.shows(RaidView::kWaveEnded));
    t.w.advance(1000);
    EXPECT_EQ(t.count(RaidView::kWaveEnded), 1u);
    t.w.advance(3000);
    // Three more seconds past the close must not stack a second dialog on the first.
    EXPECT_EQ(t.count(RaidView::kWaveEnded), 1u);
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(10);
    EXPECT_EQ(t.v->contentScreen(), nullptr);
    EXPECT_NE(t.v->mainView(), nullptr);
    // The countdown has to end with the screen; if it went on, the dialog would come up over the
    // main view.
    t.w.advance(3000);
    EXPECT_FALSE(t.shows(RaidView::kWaveEnded));
}

TEST(RaidWaves, AClockThatJumpsPastTheCloseStillEndsTheScreen) {
    Stages t;
    ASSERT_TRUE(t.waves(waveInfo()));
    t.w.advance(1000);
    // The clock passes 14:00 without a tick on that second, so a check for equality with the
    // closing time would miss it.
    t.at(RaidWorld::hour(14) + 30);  // a paused loop wakes up late
    t.w.advance(1000);
    EXPECT_EQ(t.count(RaidView::kWaveEnded), 1u);
}

TEST(RaidWaves, AScreenOpenedAfterTheCloseShowsNoDialog) {
    Stages t;
    ASSERT_TRUE(t.waves(waveInfo()));
    t.at(RaidWorld::hour(14) + 5);
    // Builds the screen again with the close already 5 seconds past. The dialog belongs to
    // crossing the close while the screen is up, not to being late.
    t.v->createCropsView(0);
    t.w.advance(5000);
    EXPECT_FALSE(t.shows(RaidView::kWaveEnded));
    ASSERT_NE(t.v->contentScreen(), nullptr);
}

// ---- the picker ----

TEST(RaidPicker, TheDialogListsTheServantsAndASortieTakesThePlace) {
    Stages t;
    ASSERT_TRUE(t.waves(waveInfo()));
    ASSERT_TRUE(t.w.tapName("txtPick"));
    t.w.advance(300);
    auto* picker = t.w.find("servantPicker");
    ASSERT_NE(picker, nullptr);
    // Each unlocked servant has a row, whether or not it is the one in place.
    EXPECT_EQ(t.w.te().findAllByName("row", picker).size(), t.unlocked.size());
    const auto picks = t.w.te().findAllByName("btnRow", picker);
    ASSERT_GE(picks.size(), 2u);
    const int64_t before = t.v->stageServant();
    // The second row is tapped because the first may be the servant already in place, and picking
    // that one would change nothing.
    ASSERT_TRUE(t.w.te().tap(picks[1]));
    t.w.advance(100);
    EXPECT_EQ(t.w.find("servantPicker"), nullptr);
    EXPECT_NE(t.v->stageServant(), before);
    EXPECT_NE(t.v->stageServant(), 0);
}

TEST(RaidPicker, WithoutThePropARestoreToastsAndSendsNothing) {
    Stages t;
    const int64_t a = t.unlocked[0];
    // The entry marks one servant as fought but restorable, which gives its row the restore label
    // that pressRow() looks for.
    ASSERT_TRUE(t.waves(waveInfo(3, 0, {{a, 1, 1}})));
    t.user().prop(71)->number = 0;
    ASSERT_NE(t.v->createServantPicker(RaidViewModel::kWaveView, [](int64_t) {}), nullptr);
    t.w.advance(300);
    ASSERT_TRUE(t.pressRow("恢复"));
    t.w.advance(300);
    ASSERT_TRUE(t.confirm());
    EXPECT_TRUE(t.shows("道具不足！！"));
    // sent() gives null when no such request went out; the shortage is caught on the client,
    // before the server is asked.
    EXPECT_TRUE(t.w.sent("100000").is_null());
}

TEST(RaidPicker, ARestoreSendsTheStagesAttackTypeAndTurnsTheRowToSortie) {
    for (int stage : {RaidViewModel::kWaveView, RaidViewModel::kBossView}) {
        Stages t;
        const int64_t a = t.unlocked[0];
        if (stage == RaidViewModel::kWaveView) {
            ASSERT_TRUE(t.waves(waveInfo(3, 0, {{a, 1, 1}})));
        } else {
            json r = bossBase(500, 1000);
            // Index 3 of base is the sortie list, the boss stage's counterpart of the third field
            // in a wave record.
            r["base"][3] = {{a, 1, 1}};
            ASSERT_TRUE(t.boss(r));
        }
        t.user().prop(71)->number = 2;
        auto* picker = t.v->createServantPicker(stage, [](int64_t) {});
        ASSERT_NE(picker, nullptr);
        t.w.advance(300);
        ASSERT_TRUE(t.pressRow("恢复"));
        t.w.advance(300);
        ASSERT_TRUE(t.confirm());
        const json sent = t.w.sent("100000");
        // The request numbers the stages one higher than the view constants do, so the wave stage
        // sends 2 and the boss stage 3.
        EXPECT_EQ(sent["attackType"], stage + 1);
        EXPECT_EQ(sent["servantID"], a);
        EXPECT_EQ(sent["propID"], 71);
        ASSERT_TRUE(t.w.reply("100000", testing_harness::ScreenWorld::fixture("server/100000.json")));
        EXPECT_TRUE(t.shows("恢复成功！"));
        // The client counts the used prop itself, from 2 down to 1.
        EXPECT_EQ(t.user().prop(71)->number, 1);
        EXPECT_EQ(t.v->model().getServantStatus(a, stage), client::SortieList::kAvailable);
        // Just one servant had fought, so after its restore no row may keep the label.
        EXPECT_FALSE(t.shows("恢复", t.w.find("servantPicker")));
    }
}

TEST(RaidPicker, TheSortButtonFlipsItsLabelAndWritesTheSaveFileEachTime) {
    Stages t;
    ASSERT_TRUE(t.waves(waveInfo()));
    t.w.c().storageData->init();
    auto* picker = t.v->createServantPicker(RaidViewModel::kWaveView, [](int64_t) {});
    ASSERT_NE(picker, nullptr);
    t.w.advance(300);
    EXPECT_TRUE(t.shows("战力降序", picker));
    // The order starts descending, so the first press gives 1 for ascending and the second returns
    // to 0. Two presses show that it flips both ways.
    for (int expect : {1, 0}) {
        ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnOrder", picker)));
        t.w.advance(100);
        EXPECT_TRUE(t.shows(expect == 1 ? "战力升序" : "战力降序", picker));
        // The order lives in three places, the save data, the model and the sortie list; a press
        // must keep them equal or the list and the suggestion would sort differently.
        EXPECT_EQ(loose::get(t.w.c().storageData->data["UserData"], "raidViewUpDown"), expect);
        EXPECT_EQ(t.v->model().d.upDown, expect);
        EXPECT_EQ(t.v->model().d.servantInfo.upDown, expect);
    }
}

// ---- the boss screen ----

TEST(RaidBoss, AFewHitPointsLeftShowAtLeastOneHundredthAtBuild) {
    Stages t;
    // 5 of 1000000 is 0.0005 %, which two decimals would show as 0. The build shows 0.01 instead,
    // so that a living boss does not read as dead.
    ASSERT_TRUE(t.boss(bossBase(5, 1000000)));
    EXPECT_EQ(t.v->contentScreen()->name, "bossView");
    EXPECT_EQ(t.text("txtBlood"), "血量：0.01%");
    EXPECT_EQ(t.text("txtBossName"), "Vostrak");
    // 58.3333 is cut to two decimals. The last argument turns the 0.01 minimum on; without it 5 of
    // 1000000 gives 0, and an absent amount gives 0 either way.
    EXPECT_DOUBLE_EQ(RaidView::bossPercent(583333, 1000000, true), 58.33);
    EXPECT_DOUBLE_EQ(RaidView::bossPercent(5, 1000000, false), 0);
    EXPECT_DOUBLE_EQ(RaidView::bossPercent(std::nullopt, 0, true), 0);
    EXPECT_NE(t.w.find("btnAttack"), nullptr);
}

TEST(RaidBoss, AHitShowsTheNewPercentageAndTheHitPopup) {
    Stages t;
    ASSERT_TRUE(t.boss(bossBase(500000, 1000000)));
    const int64_t s = t.v->stageServant();
    ASSERT_NE(s, 0);
    ASSERT_TRUE(t.w.tapName("btnAttack"));
    EXPECT_EQ(t.w.sent("140201")["servantID"], s);
    // 250000 of 1000000 left is the 25 % expected below, and the own damage of 9000 must reach the
    // own line.
    json r = bossBase(250000, 1000000, {4, 9000}, {{"钱武", 1, 90000, 2000102, 0}});
    r["base"][3] = {{s, 1, 1}};
    r["info"] = {0, 40, 0, {{1, 4, 0, 9}}};
    ASSERT_TRUE(t.w.reply("140201", r));
    t.w.advance(5000);
    EXPECT_EQ(t.text("txtBlood"), "血量：25%");
    const double fight = t.user().servant(s)->getFightValue();
    // The headline gives the servant's fight value, not the 250000 by which the blood fell between
    // the two replies.
    EXPECT_EQ(t.headline(), "对【Vostrak】造成了" + numText(fight) + "点伤害");
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(t.v->stageServant(), t.v->model().getNotCombat(RaidViewModel::kBossView).front());
    EXPECT_NE(t.v->stageServant(), s);
    EXPECT_NE(t.w.find("btnAttack"), nullptr);
    EXPECT_TRUE(t.shows("9000点伤害", t.w.find("gOwnLine")));
}

TEST(RaidBoss, TheKillShowsZeroTheKillPopupAndTheBannerThatOpensTheRanking) {
    Stages t;
    ASSERT_TRUE(t.boss(bossBase(10, 1000000)));
    ASSERT_TRUE(t.w.tapName("btnAttack"));
    // The player's own name as killer and the 1 in the third info field mark the kill as the
    // player's.
    json r = bossBase(0, 1000000, {1, 9000}, json::array(), t.user().data.nickName);
    r["info"] = {0, 100, 1, json::array()};
    ASSERT_TRUE(t.w.reply("140201", r));
    t.w.advance(5000);
    EXPECT_EQ(t.text("txtBlood"), "血量：0%");
    EXPECT_EQ(t.headline(), "恭喜大人成功击杀了【Vostrak】");
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(t.w.find("gBoss"), nullptr);
    EXPECT_EQ(t.w.te().findAllByName("raidEndBanner").size(), 1u);
    // The ranking is not asked for when the banner appears but a little later, and once: the later
    // count shows that the banner does not ask again.
    EXPECT_EQ(t.sentCount("140202"), 0u);
    t.w.advance(650);
    EXPECT_EQ(t.sentCount("140202"), 1u);
    ASSERT_TRUE(t.w.reply("140202", testing_harness::ScreenWorld::fixture("server/140202.json")));
    t.w.advance(2000);
    EXPECT_EQ(t.sentCount("140202"), 1u);
}

TEST(RaidBoss, ALostRaceForTheKillNamesTheKillerAndRebuildsWithTheBanner) {
    Stages t;
    ASSERT_TRUE(t.boss(bossBase(10, 1000000)));
    const double points = t.v->model().d.myPoint;
    const auto props = t.user().prop(71) ? t.user().prop(71)->number : 0;
    ASSERT_TRUE(t.w.tapName("btnAttack"));
    json r = bossBase(0, 1000000, {1, 9000}, json::array(), "张三");
    // Nothing left with a kill field of 0 means somebody else was faster. The reply still carries
    // 100 points and 3 of prop 71, so the checks below can show that neither is booked.
    r["info"] = {0, 100, 0, {{2, 71, 0, 3}}};
    ASSERT_TRUE(t.w.reply("140201", r));
    t.w.advance(300);
    EXPECT_TRUE(t.shows("BOSS已被 张三 击杀！"));
    EXPECT_EQ(t.w.find("raidResult"), nullptr);
    EXPECT_DOUBLE_EQ(t.v->model().d.myPoint, points);
    EXPECT_EQ(t.user().prop(71) ? t.user().prop(71)->number : 0, props);
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(10);
    EXPECT_EQ(t.w.find("gBoss"), nullptr);
    EXPECT_EQ(t.w.te().findAllByName("raidEndBanner").size(), 1u);
    t.w.advance(650);
    EXPECT_EQ(t.sentCount("140202"), 1u);
}

TEST(RaidBoss, TheOwnLineHidesBeforeTheFirstHitAndFadesWhileTheOwnRowShows) {
    Stages t;
    ASSERT_TRUE(t.boss(bossBase(500, 1000)));
    auto* own = t.w.find("gOwnLine");
    ASSERT_NE(own, nullptr);
    // Before the first hit the line is switched off by isVisible. Later it stays visible and alpha
    // alone hides it, so the two states are checked through different members.
    EXPECT_FALSE(own->isVisible);

    Stages u;
    const int64_t me = u.user().data.userID;
    json rank = json::array();
    // Twelve rows with the player second, at 1000 - 2 = 998, the same figure as in the own place.
    // The list is long enough to scroll that row out of view.
    for (int i = 1; i <= 12; ++i) rank.push_back({"玩家" + std::to_string(i), i, 1000 - i, i == 2 ? me : 100 + i, 0});
    ASSERT_TRUE(u.boss(bossBase(500, 1000, {2, 998}, rank)));
    own = u.w.find("gOwnLine");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible);
    u.w.advance(50);
    EXPECT_DOUBLE_EQ(own->alpha, 0);
    auto* list = dynamic_cast<client::RowView*>(u.w.find("damageList"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->scroll, nullptr);
    engine::ScrollToPositionOptions away;
    // Eight rows down, row 2 has left the view and the own line must take over; scrolling back to
    // 0 hides it again.
    away.y = -8 * RaidView::kDamageRowHeight;
    away.time = 0;
    list->scroll->scrollToPosition(away);
    u.w.advance(50);
    EXPECT_DOUBLE_EQ(own->alpha, 1);
    engine::ScrollToPositionOptions back;
    back.y = 0;
    back.time = 0;
    list->scroll->scrollToPosition(back);
    u.w.advance(50);
    EXPECT_DOUBLE_EQ(own->alpha, 0);
    // The own row is listed with the others.
    EXPECT_TRUE(u.shows("玩家2", list));
}

TEST(RaidBoss, StayingAcrossTheBossWindowCloseOpensItsDialogOnce) {
    Stages t;
    // Opened 2 seconds before 22:00, so the first 2000 ms end exactly on the close, and that
    // moment already counts as closed.
    ASSERT_TRUE(t.boss(bossBase(500, 1000), RaidWorld::hour(22) - 2));
    t.w.advance(2000);
    EXPECT_EQ(t.count(RaidView::kBossEnded), 1u);
    t.w.advance(3000);
    EXPECT_EQ(t.count(RaidView::kBossEnded), 1u);
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(10);
    EXPECT_EQ(t.v->contentScreen(), nullptr);
    EXPECT_NE(t.v->mainView(), nullptr);
}

TEST(RaidBoss, AnAbsentBloodRecordBuildsTheDeadLook) {
    Stages t;
    // base is a string, so there is no blood to read. The boss is left out as if dead, but the
    // damage list is still built.
    ASSERT_TRUE(t.boss({{"base", "x"}}));
    ASSERT_NE(t.v->contentScreen(), nullptr);
    EXPECT_EQ(t.w.find("gBoss"), nullptr);
    EXPECT_NE(t.w.find("gDamage"), nullptr);
}

}  // namespace
