// A purchase end to end over the real transport against the development server: the home
// top bar opens the top-up screen through "000001_R"; a tap on a product registers its
// order ("000003_R" at the recharge address), the own-account channel completes the payment
// at once and "990100" verifies it; the gold counts up, the badge goes and firstRecharge
// gains the product. The next opening finds nothing unverified, and the next login keeps
// what was credited.
#include <gtest/gtest.h>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/topUp/rechargeView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

using dev_test::count;
using dev_test::visible;

namespace {

// Registers, logs in, creates a role and reaches home.
bool reachHome(Client& a, Server& s) {
    s.registerAccount("buyer01", "secret99");
    if (!a.createRole("buyer01", "secret99", "富商之子")) return false;
    a.te.advance(1000);
    if (!a.skipToHome()) return false;
    a.te.advance(100);
    return true;
}

}  // namespace

TEST(PurchaseRoad, AProductIsOrderedPaidAndVerifiedAndTheScreenCountsUp) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(reachHome(a, s));
    client::UserModel& user = *a.c->userModel;
    const double gold = user.data.gold;
    ASSERT_FALSE(std::count(user.data.firstRecharge.begin(), user.data.firstRecharge.end(), json(2)));

    ASSERT_TRUE(a.tap("btnRecharge"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::RechargeView::kModule; }));
    EXPECT_EQ(count(s.cmds(), "000001_R"), 1u);
    a.te.advance(100);
    auto* screen = dynamic_cast<client::RechargeView*>(a.te.e().scenes->loaded(client::RechargeView::kModule));
    ASSERT_NE(screen, nullptr);
    auto* cell = a.te.findByName("cell2");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(visible(a.te.findByName("gDouble", cell)));

    ASSERT_TRUE(a.te.tap(cell));
    ASSERT_TRUE(a.pump([&] { return count(s.cmds(), "990100") == 1; }));
    const json order = s.sent("000003_R");
    EXPECT_EQ(order.value("productID", 0), 2);
    EXPECT_EQ(order.value("productName", ""), "300元宝");
    const std::string id = order.value("orderID", "");
    EXPECT_EQ(id.rfind(std::to_string(user.data.userID) + "-", 0), 0u) << id;
    EXPECT_EQ(id.substr(id.size() - 2), "-2") << id;
    EXPECT_EQ(s.sent("990100").value("orderList", ""), id);
    // The verification came after the order; the screen counts up once it is answered.
    const auto cmds = s.cmds();
    EXPECT_LT(std::find(cmds.begin(), cmds.end(), "000003_R"), std::find(cmds.begin(), cmds.end(), "990100"));
    ASSERT_TRUE(a.pump([&] { return user.data.gold == gold + 300; }));
    a.te.advance(client::RechargeView::kGoldCountMs + client::RechargeView::kBarSlideMs + 100);
    auto* shown = dynamic_cast<engine::Text*>(a.te.findByName("txtGold"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), numText(gold + 300));
    EXPECT_FALSE(visible(a.te.findByName("gDouble", cell)));
    EXPECT_TRUE(std::count(user.data.firstRecharge.begin(), user.data.firstRecharge.end(), json(2)));
    EXPECT_FALSE(screen->isUpdating());

    // Back home and in again: nothing is left to verify.
    ASSERT_TRUE(a.tap("btnClose"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::HomeView::kModule; }));
    a.te.advance(100);
    ASSERT_TRUE(a.tap("btnRecharge"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::RechargeView::kModule; }));
    a.te.advance(1000);
    EXPECT_EQ(count(s.cmds(), "990100"), 1u);

    // The server keeps the purse: the role's login reply carries it.
    const std::string area = loose::text(a.c->runtimeData->data.areaType);
    const json credited = s.server->game(area, {{"cmd", "010102"}, {"guid", user.data.guid}});
    const json& base = credited.value("base", json::array());
    ASSERT_GT(base.size(), 13u);
    EXPECT_EQ(base[10].get<double>(), gold + 300);
    EXPECT_TRUE(std::count(base[13].begin(), base[13].end(), json(2)));
}

TEST(PurchaseRoad, AnOrderOfAnotherPlayerIsNotCredited) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(reachHome(a, s));
    client::UserModel& user = *a.c->userModel;
    EXPECT_EQ(s.server->recharge({{"cmd", "000003_R"}, {"userID", 999}, {"orderID", "999-x-1"}, {"productID", 1}})
                  .value("stat", 0),
              1);
    const std::string area = loose::text(a.c->runtimeData->data.areaType);
    const json reply =
        s.server->game(area, {{"cmd", "990100"}, {"session", user.data.session}, {"orderList", "999-x-1"}});
    ASSERT_EQ(reply.value("stat", 0), 1);
    EXPECT_EQ(reply["info"][0].get<double>(), user.data.gold);
    const json listed = s.server->recharge({{"cmd", "000001_R"}, {"userID", 999}});
    EXPECT_EQ(listed.value("unVerify", json::array()), json::array({"999-x-1"}));
    // An unknown product is refused at the order.
    EXPECT_EQ(s.server->recharge({{"cmd", "000003_R"}, {"userID", 999}, {"orderID", "999-y-9"}, {"productID", 9}})
                  .value("stat", 1),
              0);
}
