// The shop on the screen world: the enter mapping and the purchases of the model, and the
// single-good and pack checks in their order.
#include <gtest/gtest.h>

#include "scene/home/shop/shopViewWorld.hpp"

namespace {

using namespace shop_view_test;

// ---- the model

TEST(ShopViewModel, MapsTheEnterReplyTheSameEveryTime) {
    // The model is driven directly, without opening the screen, so only its own mapping is under
    // test.
    Shop s;
    auto m = s.model();
    ASSERT_NE(m, nullptr);
    const json reply = {{"one", json::array({json::array({3, 2}), json::array({5, "1"})})},
                        {"two", json::array({6, 4})},
                        {"favour", json::array({json::array({7, 1})})}};
    m->mappingEnter(reply);
    // The second call must replace what the first one stored; if it appended, favour would hold
    // two pairs below instead of one.
    m->mappingEnter(reply);
    EXPECT_EQ(m->d.single.at(3), 2);
    // The count came as the text "1" and is stored as a number.
    EXPECT_EQ(m->d.single.at(5), 1);
    EXPECT_EQ(m->d.packageMaxBuyTimes, 6);
    EXPECT_EQ(m->d.packageBuyTimes, 4);
    ASSERT_EQ(m->d.favour.size(), 1u);
    EXPECT_EQ(m->getBagLimitNum(7), 1);
    // A pack missing from the reply counts as not bought.
    EXPECT_EQ(m->getBagLimitNum(8), 0);
    // A reply with no fields clears what was held before, down to a maximum of 0 packs.
    m->mappingEnter(json::object());
    EXPECT_TRUE(m->d.single.empty());
    EXPECT_TRUE(m->d.favour.empty());
    EXPECT_EQ(m->d.packageMaxBuyTimes, 0);
}

TEST(ShopViewModel, APackBoughtTwiceKeepsOnePairWithCountTwo) {
    Shop s;
    auto m = s.model();
    m->mappingEnter({{"one", json::array()}, {"two", json::array({5, 0})}, {"favour", json::array()}});
    const json row = packRow(4, 10, 5, 0);
    for (int i = 1; i <= 2; ++i) {
        m->reqBuyPackage(row, 4, {});
        s.w.advance(1);
        // info is the gold left and this pack's count: {99, 1}, then {98, 2}. The pair for pack 4
        // is updated in place, and the total over all packs rises from 0 to 2 alongside it.
        ASSERT_TRUE(s.w.reply("090102", {{"info", json::array({100 - i, i})}}));
    }
    ASSERT_EQ(m->d.favour.size(), 1u);
    EXPECT_EQ(m->getBagLimitNum(4), 2);
    EXPECT_EQ(m->d.packageBuyTimes, 2);
    EXPECT_EQ(s.user().data.gold, 98);
}

TEST(ShopViewModel, ASingleCountIsTheRepliesAndOnlyThePropFormatIsGranted) {
    Shop s;
    auto m = s.model();
    // Five purchases are on record, yet the reply below says 2; the model must take the reply's
    // number and not add to its own.
    m->mappingEnter({{"one", json::array({json::array({1, 5})})}});
    const double before = s.user().prop(11) ? s.user().prop(11)->number : 0;
    m->reqBuySingle(giftRow(1, 10, 9, 0), 1, {});
    s.w.advance(1);
    ASSERT_TRUE(s.w.reply("090101", {{"info", json::array({77, 2})}}));
    EXPECT_EQ(m->d.single.at(1), 2);
    EXPECT_EQ(s.user().data.gold, 77);
    ASSERT_NE(s.user().prop(11), nullptr);
    EXPECT_EQ(s.user().prop(11)->number, before + 1);
    // A failed purchase changes nothing.
    m->reqBuySingle(giftRow(1, 10, 9, 0), 1, {});
    s.w.advance(1);
    // A stat of 0 marks the failure, and no info comes with it, so the count stays at 2 and the
    // gold at 77.
    ASSERT_TRUE(s.w.reply("090101", {{"stat", 0}, {"msg", "x"}}));
    EXPECT_EQ(m->d.single.at(1), 2);
    EXPECT_EQ(s.user().data.gold, 77);
}

TEST(ShopViewModel, TheOpenBagIsTheFirstOfTheLatestEnds) {
    Shop s;
    auto m = s.model();
    EXPECT_EQ(m->getOpenBagId(), 1);  // no rows
    // Packs 6 and 7 share the latest end, 900, and the earlier row wins. All three ended long
    // before kNow, so being on sale plays no part in the choice.
    s.table("favourable") = json::array({packRow(5, 1, 1, 0, json::array(), 0, 300), packRow(6, 1, 1, 0, json::array(), 0, 900),
                                         packRow(7, 1, 1, 0, json::array(), 500, 900)});
    EXPECT_EQ(m->getOpenBagId(), 6);
}

// ---- the checks

struct SingleCase {
    std::string name;
    int vip;
    // buyTimes is the limit in the table, with -1 for none; bought is the count the enter reply
    // reports.
    double cost, buyTimes, bought;
    int64_t playerVip;
    double gold;
    std::string shown;  // toast or dialog text; empty: the purchase is sent
};

class SingleChecks : public testing::TestWithParam<SingleCase> {};

TEST_P(SingleChecks, RunInOrderAndSendOnlyWhenAllPass) {
    const SingleCase& k = GetParam();
    Shop s;
    s.table("gift") = json::array({giftRow(1, k.cost, k.buyTimes, k.vip)});
    s.user().data.vipLV = k.playerVip;
    s.user().data.gold = k.gold;
    ASSERT_TRUE(s.open({{"one", json::array({json::array({1, k.bought})})}, {"two", json::array({5, 0})}}));
    auto* item = s.w.find("item1");
    ASSERT_NE(item, nullptr);
    // The limit line is hidden only for a ware without a limit; a used-up limit still shows its
    // line.
    EXPECT_EQ(home_test::HomeWorld::visible(s.w.find("txtLimit", item)), k.buyTimes != -1);
    ASSERT_TRUE(s.buy("item1"));
    if (k.shown.empty()) {
        EXPECT_EQ(s.count(s.w.sentCmds(), "090101"), 1u);
        EXPECT_EQ(s.w.sent("090101").value("giftID", 0), 1);
    } else {
        EXPECT_EQ(s.count(s.w.sentCmds(), "090101"), 0u);
        const auto texts = s.w.shownTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), k.shown), texts.end()) << k.shown;
    }
}

// VipBeforeGold fails on two counts, level 2 against 3 and 10 gold against 500, and must name the
// VIP level. The passing cases sit on the edges: level and gold exactly equal to what is asked,
// and 99 purchases where there is no limit.
INSTANTIATE_TEST_SUITE_P(Shop, SingleChecks,
                         testing::Values(SingleCase{"VipBeforeGold", 3, 500, 5, 0, 2, 10, "当前VIP等级不足！"},
                                         SingleCase{"GoldShort", 0, 500, 5, 0, 2, 10, "元宝不足,是否前往充值"},
                                         SingleCase{"LimitReached", 0, 5, 2, 2, 2, 10, "购买次数已达上限！"},
                                         SingleCase{"NoLimit", 0, 5, -1, 99, 2, 10, ""},
                                         SingleCase{"GoldEqualToThePrice", 2, 10, 3, 1, 2, 10, ""}),
                         [](const auto& i) { return i.param.name; });

struct PackCase {
    std::string name;
    // bagBought counts purchases of this pack alone; endShift moves the clock relative to the
    // pack's end at the moment of the tap, so 0 is the end itself.
    double cost, buyTimes, bagBought, endShift;
    // The allowance shared by all packs and how much of it is used, sent as the two numbers of
    // "two".
    double maxTimes, packTimes;
    int vip;
    double gold;
    std::string shown;
};

class PackChecks : public testing::TestWithParam<PackCase> {};

TEST_P(PackChecks, RunInOrderAndSendOnlyWhenAllPass) {
    const PackCase& k = GetParam();
    Shop s;
    s.table("favourable") = json::array({packRow(3, k.cost, k.buyTimes, k.vip, json::array({json::array({2, 30, 0, 1})}),
                                                 kNow - 100, kNow + 100)});
    s.user().data.vipLV = 2;
    s.user().data.gold = k.gold;
    ASSERT_TRUE(s.open({{"one", json::array()}, {"two", json::array({k.maxTimes, k.packTimes})},
                        {"favour", json::array({json::array({3, k.bagBought})})}}));
    ASSERT_TRUE(s.packTab());
    // The clock still stands at kNow here, inside the window, so the pack is listed even in the
    // cases where it expires before the tap.
    ASSERT_NE(s.w.find("pack3"), nullptr);
    // The end may have come while the list stood: the tap reads the time anew.
    s.w.c().timelib->setCurTime(kNow + 100 + k.endShift);
    ASSERT_TRUE(s.buy("pack3"));
    if (k.shown.empty()) {
        EXPECT_EQ(s.count(s.w.sentCmds(), "090102"), 1u);
    } else {
        EXPECT_EQ(s.count(s.w.sentCmds(), "090102"), 0u);
        const auto texts = s.w.shownTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), k.shown), texts.end()) << k.shown;
    }
}

// GoldFirst fails every check and must name the gold. Both limits come before the VIP level, since
// AllPacksBought and ThisPackBought ask for level 9 of a level 2 player; for single goods VIP
// comes before gold instead. A tap at the exact end is already too late, although a list built at
// that second still shows the pack.
INSTANTIATE_TEST_SUITE_P(
    Shop, PackChecks,
    testing::Values(PackCase{"GoldFirst", 500, 5, 9, 10, 0, 0, 9, 10, "元宝不足,是否前往充值"},
                    PackCase{"ExpiredAtTheEnd", 10, 5, 0, 0, 5, 0, 0, 10, "特惠礼包已过期！"},
                    PackCase{"ExpiredAfter", 10, 5, 0, 1, 5, 0, 0, 10, "特惠礼包已过期！"},
                    PackCase{"NoPacksAllowed", 10, 5, 0, -1, 0, 0, 0, 10, "购买次数已达上限！"},
                    PackCase{"AllPacksBought", 10, 5, 0, -1, 3, 3, 9, 10, "购买次数已达上限！"},
                    PackCase{"ThisPackBought", 10, 2, 2, -1, 5, 0, 9, 10, "该礼包购买次数已达上限！"},
                    PackCase{"VipLast", 10, 5, 0, -1, 5, 0, 3, 10, "未达到购买要求！"},
                    PackCase{"NoPerPackLimit", 10, -1, 7, -1, 5, 0, 2, 10, ""}),
    [](const auto& i) { return i.param.name; });

}  // namespace
