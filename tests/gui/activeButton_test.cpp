// gUI's event icon strip: the fixed icons on event rows of the configuration tables.
#include "gui/activeButtonWorld.hpp"

using namespace active_strip_test;

// Six families and the VIP offer give seven icons, one more than a row holds. The families are
// added in another order than the icons are expected in: family 1 goes in before family 4, yet its
// btn43 stands after btn44.
TEST(ActiveStrip, SevenIconsFillARowLeftwardsThenStartTheNext) {
    Strip w;
    w.now = kNow;
    w.family(3, json::array({row(1, "返利")}));
    w.family(1, json::array({row(2, "冲榜")}));
    w.family(4, json::array({row(6, "招募一")}));
    w.family(6, json::array({row(6, "招募二")}));
    w.family(7, json::array({row(6, "招募三")}));
    w.family(2, json::array({row(3, "限时")}));
    w.user().data.isVip = 1;
    w.user().sceneData.vipWelfare = json::array();
    auto s = w.build();
    auto icons = w.icons(*s);
    ASSERT_EQ(icons.size(), 7u);
    const std::vector<std::string> order = {btn(83), btn(45), btn(59), btn(56), btn(44), btn(43), btn(26)};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(w.button(icons[i]), order[i]) << i;
        // Six places from 678 down to 678 - 5 * 120 = 78; the seventh icon starts again at 678,
        // one row of 120 lower, at y 360.
        EXPECT_DOUBLE_EQ(icons[i]->x, 678 - 120.0 * static_cast<double>(i)) << i;
        EXPECT_DOUBLE_EQ(icons[i]->y, 240) << i;
    }
    EXPECT_DOUBLE_EQ(icons[5]->x, 78);
    EXPECT_EQ(w.button(icons[6]), order[6]);
    EXPECT_DOUBLE_EQ(icons[6]->x, 678);
    EXPECT_DOUBLE_EQ(icons[6]->y, 360);
}

// vipWelfare lists 2 in both rounds. At vipLV 2 the icon has no red dot, at vipLV 3, which is not
// in the list, it has one; the icon itself shows either way.
TEST(ActiveStrip, TheVipOfferByTierAndLevel) {
    for (int64_t vip : {2, 3}) {
        Strip w;
        w.user().data.isVip = 1;
        w.user().data.vipLV = vip;
        w.user().sceneData.vipWelfare = json::array({2});
        auto s = w.build();
        auto* icon = w.iconWith(*s, btn(69));
        ASSERT_TRUE(icon) << vip;
        EXPECT_EQ(w.t.findByName("imgRed", icon) != nullptr, vip == 3) << vip;
        EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgTitle", icon))->path, "assets/image/tip/tip127.png");
        w.t.tap(icon);
        w.t.advance(20);
        // The hall opens once its enter command has answered.
        EXPECT_EQ(w.net.answer(fixture("server/090000.json")).value("cmd", ""), "090000");
        w.t.advance(20);
        ASSERT_EQ(w.openings("active.activeView"), 1u);
        EXPECT_EQ(w.opened["active.activeView"][0]["activeType"], 4);
        EXPECT_EQ(w.played(), std::vector<std::string>{"button"});
    }
}

// The red dot needs both a top-up and a clear flag 20: RMB 0 shows none, RMB 6 with flag 0 shows
// it, and RMB 6 with flag 1 hides it again. The icon stands in all three cases.
TEST(ActiveStrip, TheFirstTopUpOffer) {
    struct Case {
        double rmb;
        int flag20;
        bool dot;
    };
    for (const Case& k : {Case{0, 0, false}, Case{6, 0, true}, Case{6, 1, false}}) {
        Strip w;
        w.user().data.isFirstChat = 1;
        w.user().sceneData.firstFlush = json::array({-1, 0});
        w.user().data.RMB = k.rmb;
        json flags = json::array();
        // Flags are counted from 1, so flag 20 is the array's last element, at index 19.
        for (int i = 1; i <= 20; ++i) flags.push_back(i == 20 ? k.flag20 : 0);
        w.user().sceneData.isAddRed = flags;
        auto s = w.build();
        auto* icon = w.iconWith(*s, btn(68));
        ASSERT_TRUE(icon);
        EXPECT_EQ(w.t.findByName("imgRed", icon) != nullptr, k.dot) << k.rmb << " " << k.flag20;
    }
}

// A card's icon appears when its end time lies behind the game time, here by 10. Each block has
// its own world, so one card's state cannot bring up the other's icon.
TEST(ActiveStrip, MonthAndYearCards) {
    {
        Strip w;
        w.user().sceneData.monthOvertime = kNow - 10;
        auto s = w.build();
        EXPECT_TRUE(w.iconWith(*s, btn(98)));
    }
    {
        Strip w;
        w.user().sceneData.yearOvertime = kNow - 10;
        auto s = w.build();
        auto* icon = w.iconWith(*s, btn(99));
        ASSERT_TRUE(icon);
        w.t.tap(icon);
        w.t.advance(20);
        EXPECT_EQ(w.net.answer(fixture("server/090000.json")).value("cmd", ""), "090000");
        w.t.advance(20);
        // at(0) throws when the view never opened, which fails the test at this point.
        EXPECT_EQ(w.opened["active.activeView"].at(0)["activeType"], 13);
    }
    {
        // With both end times as the Strip constructor leaves them, no icon is built at all.
        Strip w;
        auto s = w.build();
        EXPECT_TRUE(w.icons(*s).empty());
    }
}

// The strip is built while the event is open and is not refreshed when the clock moves, so the tap
// itself has to check the time again.
TEST(ActiveStrip, AnEventThatClosedSinceTheRefreshToastsAndRebuilds) {
    Strip w;
    w.family(1, json::array({row(2, "冲榜")}));
    auto s = w.build();
    auto* icon = w.iconWith(*s, btn(43));
    ASSERT_TRUE(icon);
    // The row ends at kNow + 100, so it is 400 past its end by now.
    w.now = kNow + 500;
    w.t.tap(icon);
    w.t.advance(20);
    EXPECT_NE(w.t.findText(client::GUIActiveButton::kClosed), nullptr);
    EXPECT_EQ(w.openings("active.atlistRankView"), 0u);
    EXPECT_TRUE(w.icons(*s).empty());
}

// The servant is looked up in the tables instead of being fixed by number, so the test holds for
// any fixture that has a locked servant with a cost.
TEST(ActiveStrip, RecruitingRedDotWhenTheServantIsLockedAndAffordable) {
    Strip w;
    // A locked servant of the fixture table and its first unlock cost.
    int64_t locked = 0;
    json cost;
    for (const json& r : w.c.serverData->table("servants")) {
        const int64_t id = r.value("servantID", 0);
        const client::ServantModel* s = w.user().servant(id);
        // A servant the player has no record of counts as locked, like one whose isLock is not 0.
        // Rows without an unlock cost are passed over, since cost[0] is read from the first entry.
        if ((!s || s->isLock != 0) && r["unLockFormat"].is_array() && !r["unLockFormat"].empty()) {
            locked = id;
            cost = r["unLockFormat"][0];
            break;
        }
    }
    ASSERT_GT(locked, 0);
    // The row's smallType names the servant on offer.
    w.family(4, json::array({row(locked, "招募")}));
    w.user().data.gold = 0;
    w.user().data.money = 0;
    auto s = w.build();
    auto* icon = w.iconWith(*s, btn(44));
    ASSERT_TRUE(icon);
    EXPECT_EQ(w.t.findByName("imgRed", icon), nullptr);
    // The award repeats the cost entry with its last number, the amount, doubled, so the player
    // can surely pay.
    w.user().award(json::array({{cost[0], cost[1], cost[2], cost[3].get<double>() * 2}}));
    s->refresh();
    // The icon is looked up anew after refresh(), since the earlier pointer may belong to an icon
    // that was replaced.
    EXPECT_NE(w.t.findByName("imgRed", w.iconWith(*s, btn(44))), nullptr);
    w.t.tap(w.iconWith(*s, btn(44)));
    w.t.advance(20);
    EXPECT_EQ(w.opened["active.recruitingView"].at(0)["openType"], 4);
}

// The table is written directly because family() would give each entry a proper shape. The bad
// entries are an object without a type, a bare number, a family without details, and a family
// whose details are a number and an empty object.
TEST(ActiveStrip, BadRowsAreIgnored) {
    Strip w;
    w.c.serverData->data["activeTime"] = json::array({json::object(), 5, {{"activeType", 8}}, {{"activeType", 8}, {"activeDetail", json::array({1, json::object()})}}});
    auto s = w.build();
    EXPECT_TRUE(w.icons(*s).empty());
}
