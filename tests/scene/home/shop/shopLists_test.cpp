// The shop on the screen world: the sale window, the title countdown, the pack slots and
// the flying icons, and tables and replies that lack what the shop reads.
#include <gtest/gtest.h>

#include "client/data/serverData.hpp"
#include "client/util/loose.hpp"
#include "scene/home/shop/shopViewWorld.hpp"

namespace {

using namespace shop_view_test;

// ---- the lists

struct WindowCase {
    std::string name;
    // Game time at which the shop opens; the rows under test run from 1000 to 2000.
    double now;
    bool listed;
};

class SaleWindow : public testing::TestWithParam<WindowCase> {};

// One row in each table shares the same window, so a single time decides both tabs. At 2000 the
// ware and the pack are still listed; at 2001 both are gone and txtNoPack takes the pack's place.
TEST_P(SaleWindow, ListsAWareFromItsStartToItsEndBothIncluded) {
    const WindowCase& k = GetParam();
    Shop s;
    s.table("gift") = json::array({giftRow(1, 1, 1, 0, 1000, 2000)});
    s.table("favourable") = json::array({packRow(2, 1, 1, 0, json::array(), 1000, 2000)});
    // Replaces the kNow set by the constructor, and has to come before open(), because the lists
    // checked below are the ones built at opening.
    s.w.c().timelib->setCurTime(k.now);
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.w.find("item1") != nullptr, k.listed);
    ASSERT_TRUE(s.packTab());
    EXPECT_EQ(s.w.find("pack2") != nullptr, k.listed);
    EXPECT_EQ(s.w.find("txtNoPack") != nullptr, !k.listed);
}

INSTANTIATE_TEST_SUITE_P(Shop, SaleWindow,
                         testing::Values(WindowCase{"BeforeTheStart", 999, false}, WindowCase{"AtTheStart", 1000, true},
                                         WindowCase{"AtTheEnd", 2000, true}, WindowCase{"AfterTheEnd", 2001, false}),
                         [](const auto& i) { return i.param.name; });

TEST(ShopView, WithNoPackOnSaleTheTabSaysSoAndTheTitleCountsToTheEnd) {
    Shop s;
    // Neither pack is on sale at kNow: pack 2 ended 200 s ago and pack 3 starts in 100 s. The
    // title still counts to the latest end, 3725 s away, which is 3600 + 120 + 5 and reads
    // 01:02:05.
    s.table("favourable") = json::array({packRow(2, 1, 1, 0, json::array(), kNow - 500, kNow - 200),
                                         packRow(3, 1, 1, 0, json::array(), kNow + 100, kNow + 3725)});
    ASSERT_TRUE(s.open());
    EXPECT_FALSE(home_test::HomeWorld::visible(s.w.find("gTitle")));
    ASSERT_TRUE(s.packTab());
    EXPECT_TRUE(s.shows(ShopView::kNoPackText));
    EXPECT_TRUE(home_test::HomeWorld::visible(s.w.find("gTitle")));
    EXPECT_EQ(s.text("txtTitle"), "距离结束时间：01:02:05");
    // One second past the later end. The second of play that follows lets the countdown run again
    // and read the new time.
    s.w.c().timelib->setCurTime(kNow + 3726);
    s.w.advance(1000);
    EXPECT_EQ(s.text("txtTitle"), "已结束");
}

TEST(ShopView, TheTitleOfAnEndedTableReadsZeroAtOpeningThenEnded) {
    Shop s;
    // The only end lies 10 s in the past. The title holds the remaining time at zero instead of
    // showing a negative one, and turns to the ended text after the first second of play.
    s.table("favourable") = json::array({packRow(2, 1, 1, 0, json::array(), 0, kNow - 10)});
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.text("txtTitle"), "距离结束时间：00:00:00");
    s.w.advance(1000);
    EXPECT_EQ(s.text("txtTitle"), "已结束");
}

TEST(ShopView, AnEmptyPackTableOpensWithAnEndedTitle) {
    Shop s;
    ASSERT_TRUE(s.open());
    // With no row there is no end to count to, so the ended text stands at opening, without the
    // second of play that a table of past rows needs.
    EXPECT_EQ(s.text("txtTitle"), "已结束");
    ASSERT_TRUE(s.packTab());
    EXPECT_TRUE(s.shows(ShopView::kNoPackText));
}

TEST(ShopView, APackOfTenAwardsAllTenAndShowsEight) {
    Shop s;
    json formats = json::array();
    // A format is kind 2 for a prop, then the prop's id, a 0 and the count, so the pack grants one
    // each of props 40 to 49.
    for (int i = 0; i < 10; ++i) formats.push_back({2, 40 + i, 0, 1});
    s.table("favourable") = json::array({packRow(3, 10, 5, 0, formats)});
    s.user().data.gold = 100;
    std::vector<double> before;
    // A prop the player does not hold yet gives null and counts as zero, so the check for one more
    // works in both cases.
    for (int i = 0; i < 10; ++i) before.push_back(s.user().prop(40 + i) ? s.user().prop(40 + i)->number : 0);
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(s.packTab());
    auto* pack = s.w.find("pack3");
    ASSERT_NE(pack, nullptr);
    for (int i = 1; i <= 8; ++i) EXPECT_NE(s.w.find("icon", s.w.find("slot" + std::to_string(i), pack)), nullptr) << i;
    // The pack has eight slots whatever its content; the ninth and tenth props are granted without
    // being drawn.
    EXPECT_EQ(s.w.find("slot9", pack), nullptr);
    ASSERT_TRUE(s.buy("pack3"));
    // info holds the gold left and how often this pack has now been bought: 90 is shown as it
    // stands, and the limit line reads 5 - 1 = 4.
    ASSERT_TRUE(s.w.reply("090102", {{"info", json::array({90, 1})}}));
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(s.user().prop(40 + i), nullptr) << i;
        EXPECT_EQ(s.user().prop(40 + i)->number, before[static_cast<size_t>(i)] + 1) << i;
    }
    EXPECT_EQ(s.text("txtGold"), "90");
    EXPECT_EQ(s.text("txtTime", pack), "限购数：4");
}

TEST(ShopView, APackOfThreeFliesThreeIconsEachAfterItsOwnDelay) {
    Shop s;
    s.table("favourable") = json::array(
        {packRow(3, 10, -1, 0, json::array({json::array({2, 30, 0, 1}), json::array({2, 31, 0, 2}), json::array({2, 32, 0, 3})}))});
    s.user().data.gold = 100;
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(s.packTab());
    auto* pack = s.w.find("pack3");
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.w.find("icon", s.w.find("slot" + std::to_string(i), pack)) != nullptr, i <= 3);
    // A pack with no per-pack limit has no limit line.
    EXPECT_FALSE(home_test::HomeWorld::visible(s.w.find("txtTime", pack)));
    ASSERT_TRUE(s.buy("pack3"));
    ASSERT_TRUE(s.w.reply("090102", {{"info", json::array({90, 1})}}));
    // Time moves one millisecond per step to note when each icon joins the effect group. flying
    // keeps the highest number of children seen, so an icon that leaves is not mistaken for a new
    // one.
    std::vector<int> appeared;
    size_t flying = 0;
    for (int t = 1; t <= 520; ++t) {
        s.w.advance(1);
        // The group may not exist until the first icon flies, so null counts as no children.
        auto* effects = s.shop()->effectGroup();
        const size_t n = effects ? static_cast<size_t>(effects->numChildren()) : 0;
        for (size_t k = flying; k < n; ++k) appeared.push_back(t);
        flying = std::max(flying, n);
    }
    EXPECT_EQ(appeared.size(), 3u);
    // Only the range of the delays is checked, neither their exact values nor their order, so the
    // test does not depend on which delay an icon gets.
    for (int t : appeared) {
        EXPECT_GE(t, 1);
        EXPECT_LE(t, 502);
    }
    // Each flight ends in a fade, and its group goes.
    s.w.advance(600);
    EXPECT_EQ(s.shop()->effectGroup()->numChildren(), 0);
}

TEST(ShopView, ASingleGoodsLimitLineFollowsTheReplyAndItsIconFlies) {
    Shop s;
    s.table("gift") = json::array({giftRow(1, 10, 5, 0)});
    s.user().data.gold = 50;
    // The pair {1, 1} says ware 1 was bought once, so 5 - 1 = 4 purchases remain.
    ASSERT_TRUE(s.open({{"one", json::array({json::array({1, 1})})}, {"two", json::array({5, 0})}}));
    auto* item = s.w.find("item1");
    EXPECT_EQ(s.text("txtLimit", item), "限购数：4");
    ASSERT_TRUE(s.buy("item1"));
    // The 3 is the new total, not an increase: the line goes to 5 - 3 = 2, where adding it to the
    // one already bought would leave 1.
    ASSERT_TRUE(s.w.reply("090101", {{"info", json::array({40, 3})}}));
    EXPECT_EQ(s.text("txtLimit", item), "限购数：2");
    EXPECT_EQ(s.text("txtGold"), "40");
    ASSERT_NE(s.shop()->effectGroup(), nullptr);
    EXPECT_EQ(s.shop()->effectGroup()->numChildren(), 1);
    // The ware stays listed after the purchase.
    EXPECT_NE(s.w.find("item1"), nullptr);
}

TEST(ShopView, TheGoldButtonOpensTopUpAndTheCloseButtonTheHubTheShopWasOpenedFrom) {
    Shop s;
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(s.w.tapName("btnGold"));
    // The top-up screen is recognised by its enter request, which is left unanswered here.
    EXPECT_EQ(s.count(s.w.sentCmds(), "000001_R"), 1u);
    Shop m;
    // With inHome false the close button must lead to the map; the flag is set before the shop
    // opens.
    m.user().sceneData.inHome = false;
    ASSERT_TRUE(m.open());
    ASSERT_TRUE(m.w.tapName("btnClose"));
    m.w.advance(10);
    EXPECT_EQ(m.w.currentScene(), "scene.map.mapView");
}

TEST(ShopView, RowsWithNumbersAsTextAndShortRepliesOpenAllTheSame) {
    Shop s;
    // Numbers arrive as text and propFormat is a list of formats instead of a single flat one. The
    // empty object after it is a row with no fields, which must not stop the ware before it from
    // being listed.
    s.table("gift") = json::array({{{"giftID", "1"}, {"propFormat", json::array({json::array({"2", "11", "0", "1"})})},
                                    {"startTime", "0"}, {"endTime", std::to_string(kNow + 100)}, {"cost", "5"},
                                    {"buyTimes", "2"}, {"vip", "0"}},
                                   json::object()});
    s.table("favourable") = json::array({{{"giftID", 3}, {"endTime", kNow + 100}, {"startTime", 0}}});
    s.user().data.gold = 9;
    // "one" is no list, so nothing counts as bought and the limit line keeps the full 2; "two"
    // lacks its second number.
    ASSERT_TRUE(s.open({{"one", "x"}, {"two", json::array({5})}}));
    auto* item = s.w.find("item1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(s.text("txtLimit", item), "限购数：2");
    EXPECT_EQ(s.text("txtPrice", item), "5");
    ASSERT_TRUE(s.buy("item1"));
    EXPECT_EQ(s.count(s.w.sentCmds(), "090101"), 1u);
    // An empty info gives neither gold nor count; the screen has to stay usable, which opening the
    // pack tab shows.
    ASSERT_TRUE(s.w.reply("090101", {{"info", json::array()}}));
    ASSERT_TRUE(s.packTab());
    EXPECT_NE(s.w.find("pack3"), nullptr);
}

// On the tables the development server sends and its canned enter reply, at a game time of
// this decade: the goods tab lists the goods on sale, each named after its prop, and the
// pack tab the packs.
TEST(ShopView, TheShippedTablesFillBothTabsOnTheCannedReply) {
    // ShopWorld is used directly because the constructor of Shop empties the gift and favourable
    // tables, which are the subject here.
    ShopWorld s;
    s.w.c().timelib->setCurTime(350000000);  // 2027 in game time
    s.w.open(ShopView::kName);
    ASSERT_TRUE(s.w.reply("090100", testing_harness::ScreenWorld::fixture("server/090100.json")));
    auto* list = s.w.find("gSingleList");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(dynamic_cast<engine::Group*>(list)->numChildren(), 10);
    for (int id : {1, 2, 3}) {
        auto* item = s.w.find("item" + std::to_string(id), list);
        ASSERT_NE(item, nullptr) << id;
        const json& row = loose::at(s.w.c().serverData->table("gift"), static_cast<size_t>(id));
        const json& format = ShopViewModel::propFormatOf(row);
        // Positions count from 1: the first entry is the kind, 2 for a prop, and the second is the
        // id used to look up its name in props.
        EXPECT_EQ(loose::intAt(format, 1), 2) << "a prop: " << id;
        const json& prop = s.w.c().serverData->row("props", static_cast<size_t>(loose::intAt(format, 2)));
        ASSERT_FALSE(loose::str(prop, "name").empty()) << id;
        EXPECT_TRUE(s.shows(loose::str(prop, "name"), item)) << id;
    }
    EXPECT_EQ(s.text("txtLimit", s.w.find("item2", list)), "限购数：2") << "two allowed, none bought (090100)";
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gPackage")));
    EXPECT_NE(s.w.find("pack1"), nullptr);
    EXPECT_FALSE(s.shows("暂无特惠礼包活动 请等待官方开启"));
}

}  // namespace
