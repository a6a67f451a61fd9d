// The boss fight page's prop slot with the use button: the prop it takes, the last one
// used, the storage, and uses outside the day's hours or refused.
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;

// The first world opens without a shop prop and gets the free prop although both are held. The
// second names the paid one in shopPropID, which takes precedence over that order.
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

// The two ways the paid prop gets into the slot: named by shopPropID at opening, or chosen later
// through the slot.
struct LastOne {
    const char* name;
    bool fromShop;
};
class BossFightLastOne : public ::testing::TestWithParam<LastOne> {};

TEST_P(BossFightLastOne, UsingTheLastOfAPropMovesTheSlotToTheFirstOtherHeld) {
    FightWorld f;
    // One paid prop, so that a single use empties it, and several free ones, so that the slot has
    // something to move to.
    f.hold(kFree, 4);
    f.hold(kPaid, 1);
    json params = {{"activeID", kEvent}};
    // With the prop named at opening, the page still remembers shopPropID after the use; that
    // memory must not bring back a prop of which none is left.
    if (GetParam().fromShop) params["shopPropID"] = kPaid;
    ASSERT_NE(f.fight(FightWorld::into(), params), nullptr);
    if (!GetParam().fromShop) f.fp()->slot.refresh(kPaid);
    ASSERT_EQ(f.fp()->slot.propID, kPaid);
    ASSERT_TRUE(f.useWith(FightWorld::use()));
    // Checks that the use was sent for the paid prop before the slot moved on.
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
    // A propID of 0 marks the empty slot; the placeholder and the two words that lead to the shop
    // take the icon's place.
    EXPECT_EQ(f.fp()->slot.propID, 0);
    EXPECT_NE(f.w.find("imgPlaceholder", slot), nullptr);
    EXPECT_NE(f.w.te().findText("点击", slot), nullptr);
    EXPECT_NE(f.w.te().findText("购买", slot), nullptr);
    auto* use = f.w.find("btnUse", f.page());
    EXPECT_TRUE(f.grey(use));
    auto* btn = dynamic_cast<ui::Button*>(f.w.find("btn", use));
    ASSERT_NE(btn, nullptr);
    // Grey alone would still let a tap through, so the inner button must be disabled as well.
    EXPECT_FALSE(btn->isEnabled);
    // The slot opens the prop popup on its shop tab.
    f.w.advance(3000);
    // closeReward fails when no reward popup is up, so this also checks that the use brought one.
    // It has to go before the slot beneath can be tapped.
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
    // Looks the row up by its propID field, so the test doesn't rest on the order of the storage
    // list.
    for (auto* o : f.w.te().findAllByName("storageRow", popup))
        if (*o->field<int64_t>("propID") == kPaid) row = o;
    ASSERT_TRUE(f.w.tapName("btnChoose", row));
    EXPECT_EQ(f.fp()->slot.propID, kPaid);
    EXPECT_EQ(f.w.find("propShopView"), nullptr);
    // The choice returns to the page already open; a second fight page stacked on top would make
    // this 2.
    EXPECT_EQ(f.count("fightView"), 1u);
}

struct Outside {
    const char* name;
    double t;
    const char* toast;
};
class BossFightOutside : public ::testing::TestWithParam<Outside> {};

// The use button is visible before the start hour, so the hours are checked on the tap. No command
// may go out and no use layer may appear.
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

// Just the time before the start fits here. A page opened past the end hour has no use button to
// tap, so that side needs the separate test below.
INSTANTIATE_TEST_SUITE_P(Times, BossFightOutside,
                         ::testing::Values(Outside{"BeforeTheStartHour", kS - 60, "今日活动尚未开启！"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossFightOutside, APageLeftOpenPastTheEndHourStaysAndAnswersWithTheToast) {
    FightWorld f;
    f.hold(kFree, 2);
    // Opened ten seconds before the end hour, the page gets its fighting state; the clock then
    // moves past the end while the page stays as built.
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
    // A failed reply must leave the prop count, the slot and the button as they were, since a prop
    // is spent on success alone.
    ASSERT_TRUE(f.useWith({{"stat", 0}, {"msg", "失败"}}));
    f.w.advance(500);
    EXPECT_TRUE(f.visible("btnUse", f.page()));
    EXPECT_EQ(f.fp()->slot.propID, kFree);
    EXPECT_EQ(f.held(kFree), 2);
    EXPECT_EQ(f.w.find("useLayer"), nullptr);
}

}  // namespace
