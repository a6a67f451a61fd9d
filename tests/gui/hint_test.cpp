/*
 * Checks the notices that announce a newly opened feature, the touch hole that lets taps through
 * one rectangle, and the login hooks feeding guide and notices. checkTrigger takes notice ids in
 * order, shows the first one whose condition holds and which is not finished, and reports it to
 * the server. The reply marks it finished in the user record, so until then it can show again.
 * checkRun closes whatever is showing. Conditions are read from the user record, so the tests set
 * its fields before triggering.
 */
#include <gtest/gtest.h>

#include "client/data/roleData.hpp"
#include "client/gamelib/gUI_touchArea.hpp"
#include "gui/guiWorld.hpp"

namespace parts_test {
namespace {

engine::Group* layer(World& w) { return w.hint().group.get(); }

// A screen-sized control beneath everything that counts its taps.
std::shared_ptr<engine::Rect> screenBelow(int& taps) {
    // Rects are placed by their centre, so (375, 667) with 750 x 1334 covers the screen from
    // corner to corner. The listener keeps a reference to taps, so the counter must outlive the
    // rect.
    auto under = engine::newRect(nullptr, 375, 667, 750, 1334);
    under->addEventListener("tap", engine::TapListener([&taps](engine::TapEvent&) {
                                ++taps;
                                return true;
                            }));
    return under;
}

// Sets no more than the id, which is enough for the condition of notice 2. The model points into
// the user's env, so it must not be used after the World is gone.
void addChild(World& w, int64_t id) {
    auto c = std::make_shared<client::ChildModel>(&w.user().env);
    c->childID = id;
    w.user().data.childs[id] = c;
}

TEST(Notices, OnlyTheFirstQualifyingNoticeShowsAndIsReported) {
    World w;
    addChild(w, 1);
    // Makes notice 3 qualify as well, so that its absence below is due to the order of the ids and
    // not to its condition.
    w.user().data.isHadAdultChild = 1;
    std::vector<int64_t> called;
    w.hint().checkTrigger({2, 3}, [&](int64_t n) { called.push_back(n); });
    EXPECT_EQ(called, std::vector<int64_t>{2});
    EXPECT_TRUE(w.shows("解锁新功能：子嗣系统", layer(w)));
    EXPECT_TRUE(w.shows("大人与红颜生子后即可在子嗣系统中进行培养", layer(w)));
    EXPECT_FALSE(w.shows("解锁新功能：联姻系统", layer(w)));
    EXPECT_EQ(w.t.findByName("sprFinger", layer(w)), nullptr) << "notices have no pointer";
    ASSERT_EQ(w.net.sent.size(), 1u);
    EXPECT_EQ(w.net.last(), (json{{"cmd", "010105"}, {"guid", "g-1"}, {"sceneID", 2}}));

    // Closes the notice on screen without finishing it. The next trigger therefore shows 2 again
    // and sends a second request.
    w.hint().checkRun();
    w.hint().checkTrigger({2}, [&](int64_t n) { called.push_back(n); });
    EXPECT_EQ(called.size(), 2u) << "not confirmed yet: it may show again";
    w.net.answer(canned("010105"));
    w.net.answer(canned("010105"));
    // Two replies came for the same notice, and the list still holds a single 2.
    EXPECT_EQ(w.user().data.tLockScene, json::array({2}));
    w.hint().checkRun();
    w.hint().checkTrigger({2}, [&](int64_t n) { called.push_back(n); });
    EXPECT_EQ(called.size(), 2u);
    EXPECT_EQ(layer(w)->numChildren(), 0);
    EXPECT_EQ(w.net.sent.size(), 2u);
}

TEST(Notices, ConditionsByKind) {
    World w;
    struct Case {
        int64_t notice;
        std::function<void(client::UserModel&)> set;
        bool holds;
    };
    // The cases share one user record, so each sets the field it depends on. The limits are tested
    // from both sides: level 2 fails and 3 passes for notice 5. The "2" given as text for
    // isHadAdultChild counts as a number above zero, and the last case fails because no child was
    // added.
    const std::vector<Case> cases = {
        {4, [](client::UserModel& u) { u.data.map = json::array({"0021002", 2, 10, 2}); }, false},
        {4, [](client::UserModel& u) { u.data.map = json::array({"0031002", 3, 10, 2}); }, true},
        {4, [](client::UserModel& u) { u.data.map = json::array(); }, false},
        {5, [](client::UserModel& u) { u.data.officeLV = 2; }, false},
        {5, [](client::UserModel& u) { u.data.officeLV = 3; }, true},
        {3, [](client::UserModel& u) { u.data.isHadAdultChild = 0; }, false},
        {3, [](client::UserModel& u) { u.data.isHadAdultChild = "2"; }, true},
        {2, [](client::UserModel&) {}, false},
    };
    for (const Case& c : cases) {
        c.set(w.user());
        EXPECT_EQ(w.hint().conditionHolds(c.notice), c.holds) << "notice " << c.notice;
    }
}

TEST(Notices, RunClosesTheNoticeAndAlwaysCallsBack) {
    World w;
    int calls = 0;
    // Nothing is showing yet, and the callback still gets true, unlike the guide's checkRun for a
    // step that is not current. A false would add 100, so the sums 1 and 2 prove both the number
    // of calls and their result.
    w.hint().checkRun([&](bool ok) { calls += ok ? 1 : 100; });
    EXPECT_EQ(calls, 1);
    w.user().data.officeLV = 10;
    w.hint().checkTrigger({10});
    EXPECT_GT(layer(w)->numChildren(), 0);
    w.hint().checkRun([&](bool ok) { calls += ok ? 1 : 100; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(layer(w)->numChildren(), 0);
}

TEST(Notices, LoginListSetsTheFirstVisitGuides) {
    World w;
    // Numbers and numeric text are taken over, so "6" becomes 6; "x" and null are left out.
    w.user().data.tLockScene = json::array({5, "6", "x", nullptr});
    w.hint().init();
    EXPECT_EQ(w.hint().tIsFinish, (std::set<int64_t>{5, 6}));
    EXPECT_EQ(w.user().data.isFindGuide, 1);
    EXPECT_EQ(w.user().data.isYamenGuide, 1);
    // Level 3 satisfies notice 5, so its being finished is what keeps it hidden. 99 and -1 must be
    // harmless as well.
    w.user().data.officeLV = 3;
    w.hint().checkTrigger({5, 99, -1});
    EXPECT_EQ(layer(w)->numChildren(), 0);
}

TEST(TouchHole, TheHolePassesTapsAndTheRestSwallowsThem) {
    World w;
    int below = 0;
    auto under = screenBelow(below);
    // Created after the control below, so its parts lie on top and get the taps first. The hole
    // spans x 325 to 425 and y 617 to 717; the taps at 324 and 616 are one unit outside it.
    auto hole = client::gui::createCanTouchArea(nullptr, 375, 667, 100, 100);
    hole->alpha = 0.5;
    w.t.tapAt(375, 667);
    EXPECT_EQ(below, 1);
    w.t.tapAt(375 - 51, 667);
    w.t.tapAt(375, 667 - 51);
    w.t.tapAt(20, 20);
    w.t.tapAt(740, 1320);
    EXPECT_EQ(below, 1);
    // The four parts cover the screen outside the hole exactly.
    double area = 0;
    for (auto& r : hole->children()) area += r->width() * r->height();
    // 1000500 - 10000 = 990500. Overlapping parts would give more, a gap less.
    EXPECT_DOUBLE_EQ(area, 750.0 * 1334 - 100 * 100);
}

TEST(TouchHole, AHolePastTheEdgeLeavesThatSideEmpty) {
    World w;
    int below = 0;
    auto under = screenBelow(below);
    // This hole spans x 690 to 790 and y -30 to 70, beyond the right and top edges. The parts on
    // those sides must shrink to zero, as subtracting blindly would give negative sizes.
    auto hole = client::gui::createCanTouchArea(nullptr, 740, 20, 100, 100);
    for (auto& r : hole->children()) {
        EXPECT_GE(r->width(), 0);
        EXPECT_GE(r->height(), 0);
    }
    w.t.tapAt(745, 10);
    EXPECT_EQ(below, 1);
    w.t.tapAt(300, 600);
    EXPECT_EQ(below, 1);
}

TEST(Notices, AFeatureRowMissingFromTheTableShowsNothing) {
    World w;
    w.ctx.clientData->data["sceneUnlockConfig"] = json::array({{{"id", 2}}, "bad", {{"id", 3}, {"name", "联姻系统"}}});
    // High enough for any level condition met in these tests, so notices 1, 5 and 7 stay hidden
    // because the table has no row for them.
    w.user().data.officeLV = 99;
    w.hint().checkTrigger({1, 5, 7});
    EXPECT_EQ(layer(w)->numChildren(), 0);
    EXPECT_TRUE(w.net.sent.empty());
    w.hint().checkTrigger({3}, [](int64_t) {});
    EXPECT_TRUE(w.shows("解锁新功能：联姻系统", layer(w))) << "a row without a condition holds";
}

TEST(LoginHooks, TheLoginMappingSetsTheGuideAndTheNotices) {
    World w;
    client::ConfigCache area, common;
    // loadAllConfig reads its rows through these two callbacks, so they are set and the common
    // cache is filled before it runs.
    w.ctx.serverData->areaConfigCache = [&]() -> client::ConfigCache& { return area; };
    w.ctx.serverData->commonConfigCache = [&]() -> client::ConfigCache& { return common; };
    for (const json& r : data_test::configFixture()["info"]) common.put(r[0].get<std::string>(), r);
    w.ctx.serverData->loadAllConfig();
    client::RoleData role(w.net, w.user(), *w.ctx.serverData, *w.ctx.clientData);
    // Has to come before roleDataMapping, which reaches the guide and the notices through these
    // services.
    client::bindGuideHooks(w.ctx, role.services);
    json reply = data_test::loginFixture();
    role.roleDataMapping(reply);
    EXPECT_EQ(w.guide().guideID, -1) << "saved 37 is no step";
    EXPECT_EQ(w.hint().tIsFinish, (std::set<int64_t>{1, 2, 4, 5}));
    EXPECT_EQ(w.user().data.isFindGuide, 1);
    EXPECT_EQ(w.user().data.isYamenGuide, 0);
    // Entry 15 of base carries the saved guide id. Mapping again restarts a guide that had ended:
    // saved 2 gives current step 1 and resume step 3, as in the guide tests.
    reply["base"][15] = 2;
    role.roleDataMapping(reply);
    EXPECT_EQ(w.guide().guideID, 1);
    EXPECT_EQ(w.guide().serverNextData()->id, 3);
}

}  // namespace
}  // namespace parts_test
