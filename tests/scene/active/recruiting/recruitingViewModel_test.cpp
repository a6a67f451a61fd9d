// The recruiting model: the open rows of a family, the remembered openType, the red dot of
// a locked servant whose first cost the player holds, and the recruit that takes every
// record of the cost and unlocks the servant.
#include "scene/active/common/activeWorld.hpp"

namespace {

using namespace active_test;
using client::RecruitingViewModel;

// Each test starts from this world. The default member initializers run before the constructor
// body, so servantID is already chosen when cost() looks for its row and family() builds the time
// row from it. Adding a member that servantID depends on means declaring it above.
struct RecruitWorld : ActiveWorld {
    std::shared_ptr<RecruitingViewModel> m = model<RecruitingViewModel>("active.recruitingView");
    int64_t servantID = lockedServant();

    RecruitWorld() {
        // The clock stands 5000 past the start while the row's fourth time is only 100 past it.
        // Family 4 therefore counts as open through the last time, kMarch14 + kDay, and not
        // through the shorter one.
        setNow(kMarch14 + 5000);
        // The cost: gold first, then a prop.
        cost(json::array({{1, 4, 0, 1000}, {2, 5, 0, 3}}));
        family(4, json::array({timeRow(servantID, kMarch14, kMarch14, kMarch14 + 100, kMarch14 + kDay)}));
    }
    // Takes the first servant with a record whose isLock is 1, so no id is fixed here. ADD_FAILURE
    // does not stop the test; the 0 lets it run on, and a test that cannot work with 0 has to
    // assert on servantID itself.
    int64_t lockedServant() {
        for (const auto& [id, s] : user().data.servants)
            if (s && s->isLock == 1) return id;
        ADD_FAILURE() << "the fixture login leaves no servant locked";
        return 0;
    }
    // Writes into the server's configuration table, not into the user's record, so a test can
    // change the cost after the model exists. An id that matches no row changes nothing, and null
    // is accepted as a cost.
    void cost(json format) {
        for (json& r : server().data["servants"])
            if (r["servantID"] == servantID) r["unLockFormat"] = format;
    }
    // Reads through the pointer at once, so the fixture login must hold a record for prop 5.
    double prop5() { return user().prop(5)->number; }
};

TEST(RecruitingModel, OpenRowsFromAStartToIEndBothIncluded) {
    RecruitWorld t;
    const double now = t.now();
    // Each row tests one edge. Row 11 starts exactly now and row 12 has its last time exactly now,
    // so both are in. Row 13 starts at now + 1 and is out, although its first time has passed: the
    // third argument of timeRow is the one that opens a row.
    t.family(6, json::array({timeRow(11, now - 9, now, now + 1, now + 9), timeRow(12, now - 9, now - 8, now - 7, now),
                             timeRow(13, now - 9, now + 1, now + 2, now + 9)}));
    const auto rows = t.m->getOpenAcctive(6);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["smallType"], 11);
    EXPECT_EQ(rows[1]["smallType"], 12);
    EXPECT_TRUE(t.m->getOpenAcctive(7).empty());
}

TEST(RecruitingModel, AClosedFamilyIsNotOpenAndKeepsTheStoredOpenType) {
    RecruitWorld t;
    EXPECT_EQ(t.m->d.openType, 0);
    EXPECT_TRUE(t.m->getIsOpen(4));
    EXPECT_EQ(t.m->d.openType, 4);
    // The two failed checks come after a successful one on purpose: a closed family must leave the
    // remembered 4 alone and not reset it to 0.
    EXPECT_FALSE(t.m->getIsOpen(6));
    EXPECT_FALSE(t.m->getIsOpen(7));
    EXPECT_EQ(t.m->d.openType, 4);
    // The row's fourth time is 1, long past, yet the family opens because the last time is still
    // ahead. Only then does openType move from 4 to 7.
    t.family(7, json::array({timeRow(t.servantID, 0, 0, 1, kMarch14 + kDay)}));
    EXPECT_TRUE(t.m->getIsOpen(7));
    EXPECT_EQ(t.m->d.openType, 7);
}

TEST(RecruitingModel, TheRedDotWantsALockedServantAndItsFirstCostHeld) {
    RecruitWorld t;
    ASSERT_GT(t.servantID, 0);
    struct Case {
        const char* name;
        double gold;
        bool recruited;
        bool red;
    };
    // The first cost record asks for 1000 gold, so 999 gives no dot and exactly 1000 gives one.
    // The last case has gold to spare, which leaves the unlocked servant as the only reason for
    // the missing dot.
    for (const Case& c : {Case{"oneShort", 999, false, false}, Case{"exactlyEnough", 1000, false, true},
                          Case{"plenty", 1e6, false, true}, Case{"recruited", 1e6, true, false}}) {
        t.user().data.gold = c.gold;
        t.user().servant(t.servantID)->isLock = c.recruited ? 0 : 1;
        EXPECT_EQ(t.m->getIsAddRed(4), c.red) << c.name;
    }
    // Only the first record counts: the prop of the second is not looked at.
    t.user().servant(t.servantID)->isLock = 1;
    t.user().data.gold = 1000;
    t.user().prop(5)->number = 0;
    EXPECT_TRUE(t.m->getIsAddRed(4));
    // A closed family, a servant without a cost, or one the record lacks: no dot.
    EXPECT_FALSE(t.m->getIsAddRed(6));
    t.cost(json::array());
    EXPECT_FALSE(t.m->getIsAddRed(4));
    t.cost(nullptr);
    EXPECT_FALSE(t.m->getIsAddRed(4));
    t.family(4, json::array({timeRow(99999, kMarch14, kMarch14, kMarch14 + 100, kMarch14 + kDay)}));
    EXPECT_FALSE(t.m->getIsAddRed(4));
}

TEST(RecruitingModel, ARecruitTakesEveryRecordOfTheCostAndUnlocksTheServant) {
    RecruitWorld t;
    t.user().data.gold = 5000;
    const double held = t.prop5();
    json got;
    // The callback holds got by reference, so got has to live until the reply is delivered further
    // down.
    t.m->reqRecruit(t.servantID, 4, [&got](const json& r) { got = r; });
    const json sent = t.w.sent("090600");
    EXPECT_EQ(sent["servantID"], t.servantID);
    EXPECT_EQ(sent["recruitType"], 4);
    EXPECT_EQ(sent["guid"], t.user().data.guid);
    // Sending alone changes nothing: the servant stays locked until the reply arrives.
    EXPECT_EQ(t.user().servant(t.servantID)->isLock, 1);
    const json reply = testing_harness::ScreenWorld::fixture("server/090600.json");
    ASSERT_TRUE(t.w.reply("090600", reply));
    EXPECT_EQ(got, reply);
    // Both cost records are taken in one go: 5000 - 1000 gold leaves 4000, and prop 5 drops by 3.
    EXPECT_EQ(t.user().data.gold, 4000);
    EXPECT_EQ(t.prop5(), held - 3);
    EXPECT_EQ(t.user().servant(t.servantID)->isLock, 0);
    const auto& list = t.user().data.unLockServantList;
    EXPECT_NE(std::find(list.begin(), list.end(), t.servantID), list.end());
    // The 4000 gold left would still cover the first cost, so the dot is gone because the servant
    // is no longer locked.
    EXPECT_FALSE(t.m->getIsAddRed(4));
}

TEST(RecruitingModel, ARefusedRecruitTakesNothing) {
    RecruitWorld t;
    t.user().data.gold = 5000;
    const double held = t.prop5();
    bool called = false;
    // A refusal must not reach the callback, so a caller cannot take it for a finished recruit.
    t.m->reqRecruit(t.servantID, 4, [&called](const json&) { called = true; });
    ASSERT_TRUE(t.refuse("090600"));
    EXPECT_FALSE(called);
    EXPECT_EQ(t.user().data.gold, 5000);
    EXPECT_EQ(t.prop5(), held);
    EXPECT_EQ(t.user().servant(t.servantID)->isLock, 1);
}

TEST(RecruitingModel, ARecruitAnsweredAfterTheModelIsGoneStillUnlocks) {
    RecruitWorld t;
    t.user().data.gold = 5000;
    t.m->reqRecruit(t.servantID, 4, nullptr);
    // Drops the fixture's pointer while the request is pending. The reply handler must work on the
    // user's data without the model, and without a callback, since null was passed.
    t.m.reset();
    // The reply is an empty object, so the 1000 gold can only be taken from the configured cost,
    // not from anything the server sends back.
    ASSERT_TRUE(t.w.reply("090600", json::object()));
    EXPECT_EQ(t.user().data.gold, 4000);
    EXPECT_EQ(t.user().servant(t.servantID)->isLock, 0);
}

}  // namespace
