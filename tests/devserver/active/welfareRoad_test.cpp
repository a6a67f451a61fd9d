// The welfare hall end to end over the real transport against the development server: the
// bottom bar's welfare button opens the hall through "090000". Signing in sends "090201",
// puts the tab's dot out, disables the button, lands the seal in 400 ms and
// floats the day's awards. Buying the month card registers its order ("000003_R"), the
// own-account channel pays it at once and "990100" verifies it; the tab then shows the
// stamp and the new end, and the first top-up tab offers its claim.
#include <gtest/gtest.h>

#include "client/model/userModel.hpp"
#include "client/scene/active/welfare/activeView_welfare.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::count;
using dev_test::Server;
using dev_test::visible;

namespace {

struct WelfareRoad {
    testing_harness::TempDir docs;
    Server s{docs.path() + "/server-state.json"};
    std::unique_ptr<Client> a;

    // Home, then the bottom bar's welfare button.
    void openHall() {
        ASSERT_TRUE(s.started);
        s.registerAccount("welfare01", "secret99");
        a = std::make_unique<Client>(docs.path(), s.lineUrl());
        ASSERT_TRUE(a->createRole("welfare01", "secret99", "福利之人"));
        a->te.advance(1000);
        ASSERT_TRUE(a->skipToHome());
        a->te.advance(100);
        a->quietHome();
        auto& p = a->c->userModel->data;
        p.isFirstChat = p.isVip = p.isOpenWelfare = p.isOpenYearCard = 1;
        auto* bar = a->te.findByName("gBtn6", a->te.findByName("gBottom"));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(a->te.tap(a->te.findByName("imgBtn", bar)));
        ASSERT_TRUE(a->pump([&] { return a->scene() == "scene.active.activeView"; }));
        EXPECT_EQ(count(s.cmds(), "090000"), 1u);
        a->te.advance(200);
        h = dynamic_cast<client::WelfareView*>(a->te.e().scenes->loaded("scene.active.activeView"));
        ASSERT_NE(h, nullptr);
    }
    client::WelfareView* h = nullptr;
};

}  // namespace

TEST(WelfareRoad, SigningInSealsTodayAndFloatsItsAwards) {
    WelfareRoad r;
    ASSERT_NO_FATAL_FAILURE(r.openHall());
    Client& a = *r.a;
    client::WelfareView* h = r.h;
    ASSERT_FALSE(h->tabs().empty());
    EXPECT_EQ(h->tabs()[0].type, 1);
    EXPECT_TRUE(visible(a.te.findByName("imgRed", a.te.findByName("gTab1"))));
    // The canned enter reply has signed 4 days: today is day 5, in column 5.
    auto* col = a.te.findByName("col5");
    ASSERT_NE(col, nullptr);
    auto* btn = dynamic_cast<ui::Button*>(a.te.findByName("btnSign", col));
    ASSERT_NE(btn, nullptr);
    ASSERT_TRUE(btn->isEnabled);
    const double gold = a.c->userModel->data.gold;
    ASSERT_TRUE(a.te.tap(btn));
    ASSERT_TRUE(a.pump([&] { return count(r.s.cmds(), "090201") == 1; }));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("imgSealFly") != nullptr; }));
    EXPECT_FALSE(visible(a.te.findByName("imgRed", a.te.findByName("gTab1"))));
    col = a.te.findByName("col5");
    EXPECT_FALSE(dynamic_cast<ui::Button*>(a.te.findByName("btnSign", col))->isEnabled);
    EXPECT_FALSE(visible(a.te.findByName("gAwards", col)));
    EXPECT_FALSE(visible(a.te.findByName("imgSeal", col)));
    a.te.advance(420);
    EXPECT_TRUE(visible(a.te.findByName("imgSeal", col)));
    EXPECT_NE(a.te.findByName("awardEffect"), nullptr);
    // The reply's awards are what the player gets (the canned reply gives 50 gold).
    EXPECT_EQ(a.c->userModel->data.gold, gold + 50);
    EXPECT_EQ(h->model()->d.isSign, 1);
}

TEST(WelfareRoad, TheMonthCardIsOrderedPaidAndVerified) {
    WelfareRoad r;
    ASSERT_NO_FATAL_FAILURE(r.openHall());
    Client& a = *r.a;
    client::WelfareView* h = r.h;
    size_t month = 0, first = 0;
    for (size_t i = 0; i < h->tabs().size(); ++i) {
        if (h->tabs()[i].type == 3 && !month) month = i + 1;
        if (h->tabs()[i].type == 2 && !first) first = i + 1;
    }
    ASSERT_NE(month, 0u);
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("gTab" + std::to_string(month)))));
    a.te.advance(100);
    ASSERT_EQ(h->selected(), month);
    EXPECT_TRUE(visible(a.te.findByName("gBuy")));
    EXPECT_FALSE(visible(a.te.findByName("gValid")));

    ASSERT_TRUE(a.te.tap(a.te.findByName("btnBuy")));
    ASSERT_TRUE(a.pump([&] { return count(r.s.cmds(), "990100") == 1; }));
    const json order = r.s.sent("000003_R");
    EXPECT_EQ(order.value("productID", 0), 7);
    const std::string id = order.value("orderID", "");
    EXPECT_EQ(r.s.sent("990100").value("orderList", ""), id);
    const auto cmds = r.s.cmds();
    EXPECT_LT(std::find(cmds.begin(), cmds.end(), "000003_R"), std::find(cmds.begin(), cmds.end(), "990100"));
    client::UserModel& user = *a.c->userModel;
    ASSERT_TRUE(a.pump([&] { return user.sceneData.monthOvertime > a.c->timelib->getCurTime(); }));
    a.te.advance(600);
    EXPECT_FALSE(visible(a.te.findByName("gBuy")));
    EXPECT_TRUE(visible(a.te.findByName("imgStamp")));
    EXPECT_TRUE(visible(a.te.findByName("gValid")));
    auto* date = dynamic_cast<engine::Text*>(a.te.findByName("txtDate"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), a.c->timelib->formatDate(user.sceneData.monthOvertime));
    EXPECT_EQ(h->model()->cardEnd(3), user.sceneData.monthOvertime);

    // A card is a top-up: the first top-up tab now offers its claim.
    a.te.advance(1500);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("gTab" + std::to_string(first)))));
    a.te.advance(100);
    EXPECT_EQ(a.te.findByName("btnRecharge"), nullptr);
    EXPECT_NE(a.te.findByName("btnClaim"), nullptr);
}
