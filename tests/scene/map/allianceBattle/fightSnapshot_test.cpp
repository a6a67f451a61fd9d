// The battle overlay's preparation view, its line-up dialog, the servant picker and the plan
// dialog drawn to PNGs (placeholders stand in for the art), each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/map/allianceBattle/fightWorld.hpp"

namespace {

using namespace alliance_fight_test;

// FightWorld's constructor leaves the overlay closed, so measuring with fonts is switched on here
// before a test's open() builds the view.
struct Drawn : FightWorld {
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
    // Gets to the line-up dialog by opening the overlay, tapping the bubble and answering the
    // request that follows; null if any of these fails, so callers assert the result first.
    client::AllianceFightView* lineUp() {
        client::AllianceFightView* v = open();
        // Request 180903 is answered from the fixture 180904. answer() would not do here, as it
        // takes the request's number from the first six characters of the fixture's name.
        if (!v || !w.tapName("gBubble") || !w.reply("180903", canned("180904"))) return nullptr;
        settle(400);
        return v;
    }
};

TEST(AllianceFightSnapshot, ThePreparationView) {
    Drawn d;
    client::AllianceFightView* v = d.open();
    ASSERT_NE(v, nullptr);
    d.settle(400);
    EXPECT_NE(d.w.find("gBubble", v->overlay()), nullptr);
    EXPECT_NE(d.w.find("txtWeek", v->overlay()), nullptr);
    EXPECT_NE(d.w.find("txtTotalPower", v->overlay()), nullptr);
    d.write("allianceFight_prepare.png");
}

TEST(AllianceFightSnapshot, TheLineUp) {
    Drawn d;
    client::AllianceFightView* v = d.lineUp();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->arrayDialog(), nullptr);
    EXPECT_EQ(d.w.te().findAllByName("gJoinRow", v->arrayDialog()).size(), 6u);
    d.write("allianceFight_lineUp.png");
}

TEST(AllianceFightSnapshot, ThePicker) {
    Drawn d;
    client::AllianceFightView* v = d.lineUp();
    ASSERT_NE(v, nullptr);
    // press() taps the "btn" inside the named button and is false when either is missing, which
    // stops the test before the picker is looked up.
    ASSERT_TRUE(d.press("btnDispatch", v->arrayDialog()));
    d.settle(400);
    ASSERT_NE(v->picker(), nullptr);
    EXPECT_FALSE(d.w.te().findAllByName("gPickerRow", v->picker()).empty());
    d.write("allianceFight_picker.png");
}

TEST(AllianceFightSnapshot, ThePlanDialog) {
    Drawn d;
    client::AllianceFightView* v = d.lineUp();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.press("btnPlan", v->arrayDialog()));
    d.settle(400);
    ASSERT_NE(v->planDialog(), nullptr);
    EXPECT_FALSE(d.w.te().findAllByName("gPlanRow", v->planDialog()).empty());
    d.write("allianceFight_plan.png");
}

}  // namespace
