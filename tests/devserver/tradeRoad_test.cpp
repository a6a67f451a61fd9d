// The trade end to end over the real transport against the development server: the
// screen enters with "100400" at city 10, the city's dialog trades with "100401" and the
// battle is won; on closing the result the markers are redrawn, the boat sails leg 10
// and the view climbs one screen height.
#include <gtest/gtest.h>

#include "client/gamelib/gFunc.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/trade/tradeView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

TEST(TradeRoad, ACityIsTradedWithAndWonThroughTheRealTransport) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player31", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player31", "secret99", "通商使"));
    a.te.advance(1000);
    a.c->gGuide->guideID = -1;
    a.c->userModel->data.officeLV = 10;
    a.c->userModel->data.money = 1000000;
    const size_t before = s.cmds().size();
    auto since = [&]() {
        const auto all = s.cmds();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    };

    a.c->gFunc->gotoScene(client::TradeView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::TradeView::kModule; }));
    a.te.advance(50);
    auto* v = dynamic_cast<client::TradeView*>(a.te.e().scenes->loaded(client::TradeView::kModule));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(since(), std::vector<std::string>{"100400"});
    EXPECT_EQ(v->model().d.curMap, 10);
    EXPECT_EQ(v->route()->y, 0);

    ASSERT_TRUE(a.te.tap(a.te.findByName("gPlate", a.te.findByName("gHouse10"))));
    a.te.advance(300);
    ASSERT_NE(v->cityDialog(), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findText("进行通商")));
    ASSERT_TRUE(a.pump([&] { return v->battleShow() != nullptr; }));
    EXPECT_EQ(s.sent("100401").value("tradeID", 0), 10);
    EXPECT_EQ(v->model().d.isWin, 1);
    EXPECT_EQ(a.c->userModel->data.money, 990000);
    a.te.advance(6000);
    ASSERT_NE(a.te.findByName("gTradeResult"), nullptr);
    ASSERT_NE(a.te.findByName("maskResult"), nullptr);
    a.te.tapAt(40, 1290);  // away from the icons, which open their details
    a.te.advance(20);

    // Redrawn at once with city 11 above the screen; leg 10 sails and the view climbs.
    EXPECT_NE(a.te.findByName("gHouse11"), nullptr);
    EXPECT_NE(v->moveMask(), nullptr);
    a.te.advance(4500);
    EXPECT_EQ(v->route()->y, 1334);
    EXPECT_EQ(v->boat()->x, 153);
    EXPECT_EQ(v->boat()->y, -177);
    EXPECT_EQ(v->moveMask(), nullptr);
}
