// The event group: the welfare hall's tabs, rank growth, goal tiers, the boss event,
// recharge rewards and recruiting.
#include "client/scene/active/goalTiers/limitAwardView.hpp"
#include "client/scene/active/rankGrowth/atlistRankView.hpp"
#include "client/scene/active/rechargeReward/rechargeAwardView.hpp"
#include "client/scene/active/recruiting/recruitingView.hpp"
#include "gallery/gallery.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/active/bossEvents/fightWorld.hpp"
#include "scene/active/common/activeWorld.hpp"
#include "scene/active/common/rankScreenWorld.hpp"
#include "scene/active/welfare/welfareWorld.hpp"

namespace {

using gallery::Fonts;

using json = nlohmann::json;
using namespace active_test;

// The welfare hall with enough table rows for the tabs drawn below. Everything is filled in the
// constructor, before a walk calls open().
struct Welfare : Fonts<WelfareWorld> {
    Welfare() {
        table("signReward", json::array({{{"rewardFormat", json::array({json::array({1, 4, 0, 100}), json::array({1, 2, 0, 5000})})}}}));
        table("miracle", json::array({{{"miracleID", 1}, {"name", "神迹"}, {"explain", "经营时有几率获得times倍收益"}},
                                      {{"miracleID", 2}, {"name", "神迹"}, {"explain", "征收时有几率暴击"}}}));
        // The two rows differ in cNum, 99 against 0, so the tab lists one condition far off and
        // one that asks nothing.
        c().clientData->data["sceneUnlockConfig"] = json::array(
            {{{"id", 1}, {"name", "牢房"}, {"condition", {{"cType", 1}, {"cNum", 99}}}, {"text", "审问犯人"}},
             {{"id", 2}, {"name", "书院"}, {"condition", {{"cType", 1}, {"cNum", 0}}}, {"text", "门客研读"}}});
        // The position in the outer array counts: the empty second entry keeps the third at index
        // 2. That third entry also has another shape, a number paired with its list of rewards.
        table("rechargeReward",
              json::array({json::array({json::array({1, 4, 0, 200}), json::array({1, 2, 0, 100000})}), json::array(),
                           json::array({json::array({2, json::array({json::array({1, 4, 0, 300}),
                                                                     json::array({1, 3, 0, 50000})})})})}));
        user().data.vipLV = 1;
        user().sceneData.vipWelfare = json::array();
        // Changes the prepared reply, so it has to happen before open() uses it.
        reply["info"][0] = json::array({1, 0});
    }
};

// Defining the object registers the walk at program start; the lambda runs later, when the gallery
// test calls it. The name must be the scene's name without its "scene." prefix, as the test
// compares the two.
gallery::Add welfare("active.activeView", [](gallery::Shots& s) {
    // Pairs the state's name in the gallery with the activeType that opens the tab. The types are
    // not a plain run of numbers: the last is 14.
    const std::pair<const char*, int64_t> tabs[] = {{"sign-in", 1},     {"first top-up", 2}, {"month card", 3},
                                                    {"VIP 2 rewards", 7}, {"group welfare", 5}, {"miracles", 6},
                                                    {"feature unlocks", 14}};
    for (const auto& [name, type] : tabs) {
        // A fresh world per tab, so nothing opened or answered for one tab shows up in the next.
        Welfare t;
        // A failed ASSERT leaves the lambda, so the tabs after it get no shot.
        ASSERT_NE(t.open({{"activeType", type}}), nullptr);
        t.w.advance(500);
        s.take(t.e(), "active.activeView", name);
    }
});

// The last two times of every row in Events. With kT + 2 as the present, a row has been running
// for 2 and has 8 left until kEnd.
constexpr double kEnd = kT + 10, kIEnd = kT + 30;

// Events of two families, set to run from kT; rankList() and pin() choose the moment at which they
// are seen.
struct Events : Fonts<ScreenAt> {
    Events() {
        json r1 = timeRow(1, kT - 100, kT, kEnd, kIEnd), r5 = timeRow(5, kT - 100, kT, kEnd, kIEnd);
        // Only the rows of family 1 get this field; those of family 2 stay as timeRow() makes
        // them.
        r1["computeTime"] = r5["computeTime"] = 5;
        family(1, json::array({r1, r5}));
        family(2, json::array({timeRow(1, kT - 100, kT, kEnd, kIEnd), timeRow(2, kT - 100, kT, kEnd, kIEnd)}));
    }
    void rankList(double t, json rank, int64_t state) {
        // The clock is set first, so that the scene opens at the wanted moment.
        pin(t);
        // The ids 1 and 5 are those of the rows in family 1. The caller chooses rank and state for
        // the first; the second is fixed.
        openScene(client::AtlistRankView::kName, "090700",
                  {{"info", json::array({json::array({1, rank, state}), json::array({5, 3, 2})})}});
        w.advance(300);
    }
};

// One world goes through all three states, so each tap depends on the screen the previous step
// left.
gallery::Add rankGrowth("active.atlistRankView", [](gallery::Shots& s) {
    Events d;
    d.rankList(kT + 2, 3, 0);
    s.take(d.e(), "active.atlistRankView", "list");
    ASSERT_TRUE(d.w.tapName("btnEnter"));
    d.w.advance(300);
    s.take(d.e(), "active.atlistRankView", "an event running");
    ASSERT_TRUE(d.w.tapName("btnTopList"));
    // Answers the request that the tap sent. The numbers agree with each other: info says 3 and
    // 350, as does the third row, and 3 is also the rank given to rankList().
    ASSERT_TRUE(d.w.reply("090701", {{"rank", {{"钱云山", 1, 1200}, {"孙明远", 2, 900}, {"赵文远", 3, 350}, {"李四", 4, 120}}},
                                     {"info", {3, 350}}}));
    d.w.advance(300);
    s.take(d.e(), "active.atlistRankView", "top list");
});

gallery::Add goalTiers("active.limitAwardView", [](gallery::Shots& s) {
    Events d;
    // Pinned to kT, the second of the four times in each row, before the scene opens.
    d.pin(kT);
    d.openScene(client::LimitAwardView::kName, "090500", testing_harness::ScreenWorld::fixture("server/090500.json"));
    d.w.advance(300);
    s.take(d.e(), "active.limitAwardView", "list");
    ASSERT_TRUE(d.w.tapName("btnEnter"));
    // Longer than the other waits here, so that the tiers are drawn at rest.
    d.w.advance(1000);
    s.take(d.e(), "active.limitAwardView", "tiers");
    ASSERT_TRUE(d.w.tapName("btnRank"));
    ASSERT_TRUE(d.w.reply("090501", testing_harness::ScreenWorld::fixture("server/090501.json")));
    d.w.advance(300);
    s.take(d.e(), "active.limitAwardView", "ranking");
});

// The fight world with the notice texts it needs; %s and %d stay in them as places to be filled.
struct Boss : Fonts<boss_test::FightWorld> {
    Boss() { config("noticeTxt", {"使用了%s", "%d分", "击败神兽后可开启宝箱", "今日讨伐已结束"}); }
};

// The first three states stand in blocks of their own, so each world is gone before the next is
// made.
gallery::Add bossEvents("active.multiActiveView", [](gallery::Shots& s) {
    {
        Boss d;
        ASSERT_NE(d.openBoss(), nullptr);
        d.w.advance(300);
        s.take(d.e(), "active.multiActiveView", "main page");
    }
    {
        Boss d;
        // Stock is given before the fight opens, as in the prop shop state below.
        d.hold(boss_test::kFree, 3);
        ASSERT_NE(d.fight(), nullptr);
        d.w.advance(300);
        s.take(d.e(), "active.multiActiveView", "fight page");
    }
    {
        Boss d;
        ASSERT_NE(d.openBoss(), nullptr);
        // Opened through the scene's own method instead of a tap, so the shot does not hang on a
        // button's name.
        d.scene()->createExchangeView(boss_test::kEvent);
        d.w.advance(300);
        s.take(d.e(), "active.multiActiveView", "points exchange");
    }
    Boss d;
    d.hold(boss_test::kFree, 2);
    d.hold(boss_test::kPaid, 1);
    d.user().data.gold = 25800;
    ASSERT_NE(d.openBoss(), nullptr);
    client::PropShopOptions o;
    // The shop must be for the same event that the exchange above uses.
    o.activeID = boss_test::kEvent;
    d.scene()->createPropShopView(o);
    d.w.advance(300);
    s.take(d.e(), "active.multiActiveView", "prop shop");
});

// Recharge and recruiting at a fixed moment, 5000 after the start of March 14.
struct Rewards : Fonts<ActiveWorld> {
    // A member initializer runs before the constructor's body, so the rows below can be built from
    // it; walks read it too.
    const double now = kMarch14 + 5000;
    Rewards() {
        c().gGuide->guideID = -1;
        setNow(now);
        // Six days from the start of March 14, so now falls inside. The family 3 row is laid
        // around now instead: begun 100 ago, with 7200 to go.
        family(5, json::array({timeRow(1, kMarch14, kMarch14, kMarch14 + 6 * kDay, kMarch14 + 6 * kDay)}));
        family(3, json::array({timeRow(1, now - 200, now - 100, now + 7200, now + 9000)}));
    }
};

gallery::Add rechargeReward("active.rechargeAwardView", [](gallery::Shots& s) {
    Rewards d;
    d.w.open(client::RechargeAwardView::kName);
    ASSERT_TRUE(d.w.reply("090001", testing_harness::ScreenWorld::fixture("server/090001.json")));
    d.w.advance(1700);
    s.take(d.e(), "active.rechargeAwardView", "daily recharge");
    // Several controls share the name "btn"; the second argument limits the search to this tab.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTab2")));
    d.w.advance(1000);
    s.take(d.e(), "active.rechargeAwardView", "rebate");
});

gallery::Add recruiting("active.recruitingView", [](gallery::Shots& s) {
    // One screen serves the three families. The number fills the family's rows and goes in as
    // openType, and the two must agree or the screen opens on a family without rows.
    for (int64_t family : {4, 6, 7}) {
        Rewards d;
        d.family(family, json::array({timeRow(30, d.now - 100, d.now - 50, d.now + 3600, d.now + 7200),
                                      timeRow(31, d.now - 100, d.now - 50, d.now + 3600, d.now + 7200)}));
        d.w.open(client::RecruitingView::kName, {{"openType", family}});
        d.w.advance(1100);
        s.take(d.e(), "active.recruitingView", "family " + std::to_string(family));
    }
});

}  // namespace
