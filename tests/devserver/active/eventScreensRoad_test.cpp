// The recharge reward and recruiting screens end to end over the real transport against
// the development server: the daily page enters with "090001", claims a tier with "090801"
// and reveals the locked tier after it; the recruiting screen recruits with "090600" and
// rebuilds its cards after the reveal.
#include <gtest/gtest.h>

#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/rechargeReward/rechargeAwardView.hpp"
#include "client/scene/active/recruiting/recruitingView.hpp"
#include "client/util/loose.hpp"
#include "devserver/devWorld.hpp"
#include "engine/scrollview.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;
using dev_test::visible;

namespace {

// The times are passed in chronological order, iStart, aStart, aEnd, iEnd, which is not the order
// of the fields in the row. The one id fills both activeID and smallType.
json timeRow(int64_t smallType, double iStart, double aStart, double aEnd, double iEnd) {
    return {{"activeID", smallType}, {"smallType", smallType}, {"iStart", iStart}, {"iEnd", iEnd},
            {"aStart", aStart},      {"aEnd", aEnd},           {"pStart", 0},      {"pEnd", 24}};
}

// docs comes before s because the server's state file lies in it, and it is removed last, after
// client and server are gone.
struct Road {
    testing_harness::TempDir docs;
    Server s{docs.path() + "/server-state.json"};
    std::unique_ptr<Client> a;
    double now = 0;

    // Returns a bool so that the caller's ASSERT_TRUE ends the test itself. The client's context
    // and now can be used only after it has returned true.
    bool start(const std::string& account) {
        if (!s.started) return false;
        s.registerAccount(account, "secret99");
        a = std::make_unique<Client>(docs.path(), s.lineUrl());
        if (!a->createRole(account, "secret99", "活动达人")) return false;
        a->c->gGuide->guideID = -1;
        // Event rows are built from the client's own clock, the one its screens compare against,
        // so they must be made after start().
        now = a->c->timelib->getCurTime();
        return true;
    }
    // Replaces the whole schedule, leaving just the families the test passes in.
    void families(json list) { a->c->serverData->data["activeTime"] = std::move(list); }
};

}  // namespace

TEST(EventScreensRoad, ADailyTierIsClaimedAndTheLockedOneAfterItFadesIn) {
    Road r;
    ASSERT_TRUE(r.start("buyer02"));
    client::Context& c = *r.a->c;
    // Only the third tier has an unLockRMB above 0. Its card3 is therefore the one that starts
    // hidden, while card1 and card2 are shown from the start.
    c.serverData->data["activityDayRecharge"] = json::array(
        {{{"RMB", 60}, {"title", "充值60元"}, {"rewardFormat", json::array({{1, 2, 0, 100}})}, {"unLockRMB", 0}, {"isDaily", 0}},
         {{"RMB", 100}, {"title", "充值100元"}, {"rewardFormat", json::array({{1, 2, 0, 200}})}, {"unLockRMB", 0}, {"isDaily", 0}},
         {{"RMB", 300}, {"title", "充值300元"}, {"rewardFormat", json::array({{1, 2, 0, 300}})}, {"unLockRMB", 300}, {"isDaily", 0}}});
    c.serverData->data["activityRecharge"] = json::array();
    r.families(json::array({{{"activeType", 5}, {"activeDetail", json::array({timeRow(1, r.now - 100, r.now - 100, r.now + 86400, r.now + 86400)})}}}));
    const double money = c.userModel->data.money;

    c.gFunc->gotoScene(client::RechargeAwardView::kName);
    ASSERT_TRUE(r.a->pump([&] { return r.a->scene() == client::RechargeAwardView::kModule; }));
    EXPECT_EQ(dev_test::count(r.s.cmds(), "090001"), 1u);
    r.a->te.advance(700);
    auto* view = dynamic_cast<client::RechargeAwardView*>(r.a->te.e().scenes->loaded(client::RechargeAwardView::kModule));
    ASSERT_NE(view, nullptr);
    auto* locked = r.a->te.findByName("card3");
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(visible(locked));
    // Measured while card3 is still hidden, as the base for the growth checked after the claim.
    const double length = view->scrollLength();
    auto* card = r.a->te.findByName("card2");
    ASSERT_TRUE(r.a->te.tap(r.a->te.findByName("btnClaim", card)));
    // Money rises only when the reply's reward is applied, so this waits for the full round trip
    // and not just for the request.
    ASSERT_TRUE(r.a->pump([&] { return c.userModel->data.money > money; }));
    EXPECT_EQ(r.s.sent("090801").value("rmb", 0), 100);
    r.a->te.advance(450);
    EXPECT_TRUE(visible(r.a->te.findByName("imgStamp", card)));
    // The pointers taken before the claim are used again here: this page reveals the existing card
    // and does not rebuild its list.
    EXPECT_TRUE(visible(locked));
    // With card3 shown the list must be longer by exactly 309 + 10 = 319.
    EXPECT_DOUBLE_EQ(view->scrollLength(), length + 309 + 10);
    // Visible comes before opaque: the card is already shown above, and its alpha reaches 1 only
    // after the reveal time, here with 50 ms to spare.
    r.a->te.advance(600 + client::RechargeAwardView::kRevealMs + 50);
    EXPECT_NEAR(locked->alpha, 1, 1e-9);
    bool toast = false;
    // The toast is found by its text over the whole stage. The kind test comes first because the
    // static_cast is valid only for a Text.
    engine::walk(*r.a->te.e().stage, [&](engine::DisplayObject& o, int) {
        if (o.kind == engine::Kind::Text && static_cast<engine::Text&>(o).text() == client::RechargeAwardView::kUnlockText)
            toast = true;
    });
    EXPECT_TRUE(toast);
}

TEST(EventScreensRoad, AServantIsRecruitedAndTheCardsAreRebuilt) {
    Road r;
    ASSERT_TRUE(r.start("buyer03"));
    client::Context& c = *r.a->c;
    client::UserModel& user = *c.userModel;
    json& servants = c.serverData->data["servants"];
    for (int64_t id : {30, 31}) {
        // The table may be an object keyed by id or an array starting at id 1, so servant 30 is
        // either "30" or index 29.
        json& row = servants.is_object() ? servants[std::to_string(id)] : servants[static_cast<size_t>(id - 1)];
        // Each servant costs 3 of item 19, and is locked again below so that there is something to
        // recruit whatever the new role owns.
        row["unLockFormat"] = json::array({json::array({2, 19, 0, 3})});
        ASSERT_NE(user.servant(id), nullptr);
        user.servant(id)->isLock = 1;
    }
    const double have = user.getCurNumber(json::array({2, 19, 0, 0}));
    // Awards the difference to bring the stock to exactly 7: a role holding 2 gets 5. The "4/3" at
    // the end depends on this.
    user.award(json::array({json::array({2, 19, 0, 7 - have})}));
    // The order of the rows decides the cards: servant 30 is card1 and servant 31 is card2.
    r.families(json::array({{{"activeType", 6},
                             {"activeDetail", json::array({timeRow(30, r.now - 100, r.now - 50, r.now + 3600, r.now + 7200),
                                                           timeRow(31, r.now - 100, r.now - 50, r.now + 3600, r.now + 7200)})}}}));

    engine::SceneOptions o;
    // The 6 picks the family set up above and comes back as the request's recruitType.
    o.params = {{"openType", 6}};
    c.gFunc->gotoScene(client::RecruitingView::kName, o);
    ASSERT_TRUE(r.a->pump([&] { return r.a->scene() == client::RecruitingView::kModule; }));
    r.a->te.advance(100);
    auto* view = dynamic_cast<client::RecruitingView*>(r.a->te.e().scenes->loaded(client::RecruitingView::kModule));
    ASSERT_NE(view, nullptr);
    auto* card = r.a->te.findByName("card1", view->list());
    ASSERT_TRUE(r.a->te.tap(r.a->te.findByName("btnRecruit", card)));
    r.a->te.advance(500);
    // The button only asks; the request goes out after this confirmation.
    ASSERT_TRUE(r.a->te.tap(r.a->te.findText("确定")));
    ASSERT_TRUE(r.a->pump([&] { return user.servant(30)->isLock == 0; }));
    const json sent = r.s.sent("090600");
    EXPECT_EQ(sent.value("servantID", 0), 30);
    EXPECT_EQ(sent.value("recruitType", 0), 6);
    // The old card is still on the stage here and carries the stamp. After the reveal the cards
    // are new, so later checks look them up again instead of using this pointer.
    EXPECT_NE(r.a->te.findByName("imgStamp", card), nullptr);
    r.a->te.advance(450);
    ASSERT_NE(r.a->te.findByName("gUnLockServant"), nullptr);
    // The number of touches the reveal needs is left open. The limit of 12 rounds makes a reveal
    // that never closes fail the check below instead of hanging the test.
    for (int i = 0; i < 12 && r.a->te.findByName("gUnLockServant"); ++i) {
        r.a->te.advance(2500);
        r.a->te.tapAt(375, 400);
        r.a->te.advance(120);
    }
    EXPECT_EQ(r.a->te.findByName("gUnLockServant"), nullptr);
    EXPECT_NE(r.a->te.findByName("imgStamp", r.a->te.findByName("card1", view->list())), nullptr);
    auto* count = dynamic_cast<engine::Text*>(r.a->te.findByName("txtCount", r.a->te.findByName("card2", view->list())));
    ASSERT_NE(count, nullptr);
    // Recruiting servant 30 used 3 of the 7, so the other card must show 4 held against 3 needed,
    // which proves it was rebuilt from the new stock.
    EXPECT_EQ(count->text(), "4/3");
}
