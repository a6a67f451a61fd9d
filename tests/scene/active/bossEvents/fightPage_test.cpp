// The boss fight page: built on the reply of "091301" in the state that getBossStatus gives,
// the HP share with its guarded division, the bar and the figure by quarter, and the prop
// slot with the use button.
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;
namespace ma = client::multiActive;

TEST(BossFight, OpensOnTheReplyOfItsRequestOnly) {
    FightWorld f;
    ASSERT_NE(f.openBoss(), nullptr);
    EXPECT_EQ(f.scene()->activeView({{"activeID", kEvent}}), nullptr);
    f.w.advance(10);
    EXPECT_EQ(f.w.sent("091301").value("activityID", 0), kEvent);
    EXPECT_EQ(f.page(), nullptr);
    ASSERT_TRUE(f.w.reply("091301", FightWorld::into()));
    ASSERT_NE(f.page(), nullptr);
    EXPECT_EQ(f.imagePath("imgBg", f.page()), std::string(kFolder) + "bg2.jpg");
    EXPECT_EQ(f.imagePath("imgName", f.page()), std::string(kFolder) + "name.png");
    EXPECT_EQ(f.text("txtBloodValue", f.page()), "60%");
    EXPECT_EQ(f.scene()->model().d.txtBloodValue, 600000);
}

TEST(BossFight, AFailedRequestOpensNothing) {
    FightWorld f;
    ASSERT_NE(f.openBoss(), nullptr);
    f.scene()->activeView({{"activeID", kEvent}});
    ASSERT_TRUE(f.w.reply("091301", {{"stat", 0}, {"msg", "失败"}}));
    EXPECT_EQ(f.page(), nullptr);
    EXPECT_NE(f.w.find("mainView"), nullptr);
}

struct State {
    const char* name;
    double hp;
    int64_t prize;
    double t;
    bool boss, use;
    const char* chest;  // "" none
    bool dayOver;
};
class BossFightState : public ::testing::TestWithParam<State> {};

TEST_P(BossFightState, IsDecidedByTheBossStatusWhenThePageOpens) {
    const State& s = GetParam();
    FightWorld f;
    f.pin(s.t);
    ASSERT_NE(f.fight(FightWorld::into(s.hp), {{"activeID", kEvent}}, {{"info", {300, s.prize}}}), nullptr);
    EXPECT_EQ(f.w.find("imgRole", f.page()) != nullptr, s.boss);
    EXPECT_EQ(f.visible("btnUse", f.page()), s.use);
    EXPECT_EQ(f.imagePath("imgChest", f.page()), std::string(s.chest[0] ? s.chest : "<none>"));
    EXPECT_EQ(f.text("txtDayOver", f.page()), s.dayOver ? "今日已结束" : "<none>");
    // Every state has the strip, the ticker and the close image.
    EXPECT_NE(f.rankList(), nullptr);
    EXPECT_NE(f.w.find("gTicker", f.page()), nullptr);
    ASSERT_TRUE(f.w.tapName("btnClose", f.page()));
    EXPECT_EQ(f.page(), nullptr);
    EXPECT_NE(f.w.find("mainView"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    States, BossFightState,
    ::testing::Values(State{"Fighting", 600000, 0, kS + kHour, true, true, "", false},
                      State{"ChestClosed", 0, 0, kS + kHour, false, false, "assets/image/other/box1.png", false},
                      State{"ChestOpen", 0, 1, kS + kHour, false, false, "assets/image/other/box3.png", false},
                      State{"DayOver", 600000, 0, kE + 60, false, false, "", true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossFight, TheClosedChestHasItsLightAndCaption) {
    FightWorld f;
    ASSERT_NE(f.fight(FightWorld::into(0)), nullptr);
    EXPECT_TRUE(f.visible("imgLight", f.page()));
    EXPECT_EQ(f.text("txtChest", f.page()), "宝箱");
    EXPECT_EQ(f.w.find("imgRole", f.page()), nullptr);
}

struct Hp {
    const char* name;
    double hp;
    json maxBlood;
    const char* text;
    double bar;
    int role;
};
class BossFightHp : public ::testing::TestWithParam<Hp> {};

TEST_P(BossFightHp, ShareBarAndFigureComeFromTheNumber) {
    const Hp& h = GetParam();
    FightWorld f;
    f.config("maxBlood", h.maxBlood);
    ASSERT_NE(f.fight(FightWorld::into(h.hp)), nullptr);
    EXPECT_EQ(f.text("txtBloodValue", f.page()), h.text);
    ASSERT_NE(f.fp()->bar, nullptr);
    EXPECT_NEAR(f.fp()->bar->value(), h.bar, 1e-9);
    EXPECT_EQ(f.imagePath("imgRole", f.page()), std::string(kFolder) + "role" + std::to_string(h.role) + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    Shares, BossFightHp,
    ::testing::Values(Hp{"Half", 500000, 1000000, "50%", 50, 2}, Hp{"Full", 1000000, 1000000, "100%", 100, 4},
                      Hp{"SevenAndAHalf", 75000, 1000000, "7.5%", 7.5, 1},
                      Hp{"AThird", 1, 3, "33.33%", 100.0 / 3, 2}, Hp{"QuarterExactly", 250000, 1000000, "25%", 25, 1},
                      Hp{"JustAboveAQuarter", 250100, 1000000, "25.01%", 25.01, 2},
                      Hp{"NoFullHp", 500000, 0, "0%", 0, 1}, Hp{"FullHpMissing", 500000, nullptr, "0%", 0, 1},
                      Hp{"FullHpAText", 500000, "abc", "0%", 0, 1},
                      Hp{"AboveTheFull", 1500000, 1000000, "100%", 100, 4}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossFightParts, PercentGuardAndFigure) {
    EXPECT_EQ(ma::bossPercent(5, json(0)), 0);
    EXPECT_EQ(ma::bossPercent(5, json()), 0);
    EXPECT_EQ(ma::bossPercent(-5, json(10)), 0);
    EXPECT_EQ(ma::bossPercent(5, json("10")), 50);
    EXPECT_EQ(ma::roleOf(0), 1);
    EXPECT_EQ(ma::roleOf(25), 1);
    EXPECT_EQ(ma::roleOf(25.0001), 2);
    EXPECT_EQ(ma::roleOf(75), 3);
    EXPECT_EQ(ma::roleOf(75.5), 4);
    EXPECT_EQ(ma::roleOf(100), 4);
}

struct Format {
    const char* name;
    const char* format;
    const char* value;
    const char* out;
};
class BossFormat : public ::testing::TestWithParam<Format> {};

TEST_P(BossFormat, ReplacesTheFirstPlaceholderAndKeepsEveryOtherPercent) {
    EXPECT_EQ(ma::formatOne(GetParam().format, GetParam().value), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BossFormat,
    ::testing::Values(Format{"Text", "使用了%s", "神符", "使用了神符"}, Format{"Number", "%d分", "1500", "1500分"},
                      Format{"PercentBefore", "100% %s", "x", "100% x"},
                      Format{"SecondStays", "%s and %s %d", "a", "a and %s %d"},
                      Format{"NoPlaceholder", "满100%", "7", "满100%"},
                      Format{"OtherDirectives", "%n%x%%s", "v", "%n%x%v"}, Format{"TrailingPercent", "%", "v", "%"},
                      Format{"Empty", "", "v", ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossFightSlot, TakesTheShopPropFirstThenTheFirstHeld) {
    FightWorld f;
    f.hold(kFree, 2);
    f.hold(kPaid, 3);
    ASSERT_NE(f.fight(), nullptr);
    EXPECT_EQ(f.fp()->slot.propID, kFree);
    EXPECT_EQ(f.fp()->slot.openIndex, 2);
    EXPECT_NE(f.w.find("icon", f.w.find("gSlot", f.page())), nullptr);

    FightWorld g;
    g.hold(kFree, 2);
    g.hold(kPaid, 3);
    ASSERT_NE(g.fight(FightWorld::into(), {{"activeID", kEvent}, {"shopPropID", kPaid}}), nullptr);
    EXPECT_EQ(g.fp()->slot.propID, kPaid);
    EXPECT_EQ(g.fp()->shopPropID, kPaid);
    EXPECT_FALSE(g.grey(g.w.find("btnUse", g.page())));
}

struct LastOne {
    const char* name;
    bool fromShop;
};
class BossFightLastOne : public ::testing::TestWithParam<LastOne> {};

TEST_P(BossFightLastOne, UsingTheLastOfAPropMovesTheSlotToTheFirstOtherHeld) {
    FightWorld f;
    f.hold(kFree, 4);
    f.hold(kPaid, 1);
    json params = {{"activeID", kEvent}};
    if (GetParam().fromShop) params["shopPropID"] = kPaid;
    ASSERT_NE(f.fight(FightWorld::into(), params), nullptr);
    if (!GetParam().fromShop) f.fp()->slot.refresh(kPaid);
    ASSERT_EQ(f.fp()->slot.propID, kPaid);
    ASSERT_TRUE(f.useWith(FightWorld::use()));
    EXPECT_EQ(f.w.sent("091302").value("propID", 0), kPaid);
    f.w.advance(250);
    EXPECT_EQ(f.held(kPaid), 0);
    EXPECT_EQ(f.fp()->slot.propID, kFree);
}

INSTANTIATE_TEST_SUITE_P(Openings, BossFightLastOne,
                         ::testing::Values(LastOne{"ChosenInTheSlot", false}, LastOne{"OpenedWithIt", true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossFightSlot, TheLastEventPropGoneShowsThePlaceholderAndTheShop) {
    FightWorld f;
    f.hold(kFree, 1);
    ASSERT_NE(f.fight(), nullptr);
    ASSERT_TRUE(f.useWith(FightWorld::use()));
    f.w.advance(250);
    auto* slot = f.w.find("gSlot", f.page());
    EXPECT_EQ(f.fp()->slot.propID, 0);
    EXPECT_NE(f.w.find("imgPlaceholder", slot), nullptr);
    EXPECT_NE(f.w.te().findText("点击", slot), nullptr);
    EXPECT_NE(f.w.te().findText("购买", slot), nullptr);
    auto* use = f.w.find("btnUse", f.page());
    EXPECT_TRUE(f.grey(use));
    auto* btn = dynamic_cast<ui::Button*>(f.w.find("btn", use));
    ASSERT_NE(btn, nullptr);
    EXPECT_FALSE(btn->isEnabled);
    // The slot opens the prop popup on its shop tab.
    f.w.advance(3000);
    ASSERT_TRUE(f.closeReward());
    ASSERT_TRUE(f.tap(f.w.find("gSlot", f.page())));
    EXPECT_NE(f.w.find("gShopTab", f.w.find("propShopView")), nullptr);
}

TEST(BossFightSlot, WithPropsTheSlotOpensTheStorageAndAChoiceComesBack) {
    FightWorld f;
    f.hold(kFree, 2);
    f.hold(kPaid, 1);
    ASSERT_NE(f.fight(), nullptr);
    ASSERT_TRUE(f.tap(f.w.find("gSlot", f.page())));
    auto* popup = f.w.find("propShopView");
    ASSERT_NE(popup, nullptr);
    f.w.advance(300);
    EXPECT_NE(f.w.find("gStorageTab", popup), nullptr);
    engine::DisplayObject* row = nullptr;
    for (auto* o : f.w.te().findAllByName("storageRow", popup))
        if (*o->field<int64_t>("propID") == kPaid) row = o;
    ASSERT_TRUE(f.w.tapName("btnChoose", row));
    EXPECT_EQ(f.fp()->slot.propID, kPaid);
    EXPECT_EQ(f.w.find("propShopView"), nullptr);
    EXPECT_EQ(f.count("fightView"), 1u);
}

struct Outside {
    const char* name;
    double t;
    const char* toast;
};
class BossFightOutside : public ::testing::TestWithParam<Outside> {};

TEST_P(BossFightOutside, AUseOutsideTodaysHoursSendsNothing) {
    FightWorld f;
    f.hold(kFree, 2);
    f.pin(GetParam().t);
    ASSERT_NE(f.fight(), nullptr);
    ASSERT_TRUE(f.visible("btnUse", f.page()));
    ASSERT_TRUE(f.tapUse());
    EXPECT_TRUE(f.w.sent("091302").is_null());
    EXPECT_TRUE(f.toasted(GetParam().toast));
    EXPECT_EQ(f.w.find("useLayer"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Times, BossFightOutside,
                         ::testing::Values(Outside{"BeforeTheStartHour", kS - 60, "今日活动尚未开启！"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossFightOutside, APageLeftOpenPastTheEndHourStaysAndAnswersWithTheToast) {
    FightWorld f;
    f.hold(kFree, 2);
    f.pin(kE - 10);
    ASSERT_NE(f.fight(), nullptr);
    f.pin(kE + 10);
    f.w.advance(10);
    ASSERT_TRUE(f.visible("btnUse", f.page()));
    ASSERT_TRUE(f.tapUse());
    EXPECT_TRUE(f.w.sent("091302").is_null());
    EXPECT_TRUE(f.toasted("今日活动已结束！"));
}

TEST(BossFight, AFailedUseChangesNothing) {
    FightWorld f;
    f.hold(kFree, 2);
    ASSERT_NE(f.fight(), nullptr);
    ASSERT_TRUE(f.useWith({{"stat", 0}, {"msg", "失败"}}));
    f.w.advance(500);
    EXPECT_TRUE(f.visible("btnUse", f.page()));
    EXPECT_EQ(f.fp()->slot.propID, kFree);
    EXPECT_EQ(f.held(kFree), 2);
    EXPECT_EQ(f.w.find("useLayer"), nullptr);
}

}  // namespace
