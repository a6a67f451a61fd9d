// The city map end to end over the real transport against the development server: the
// role reaches home, its close button opens the city at -540 with one background red-dot
// refresh (no loading overlay); the palace opens on its enter reply, the salary is claimed
// and the card of a holder comes from the server's canned replies.
#include <gtest/gtest.h>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/scene/map/palace/palaceView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

using dev_test::count;
using dev_test::visible;

TEST(MapRoad, TheHomeCloseButtonOpensTheCityAndItsPalace) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player02", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player02", "secret99", "城中游子"));
    a.te.advance(1000);
    client::UserModel& user = *a.c->userModel;
    ASSERT_TRUE(a.skipToHome());
    a.te.advance(100);
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    user.sceneData.isAddRed = json::array();

    // The close button: the city at -540, one "030102" outside the queue, no overlay.
    const size_t before = s.cmds().size();
    ASSERT_TRUE(a.tap("btnClose"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::MapView::kModule; }));
    auto* map = dynamic_cast<client::MapView*>(a.te.e().scenes->loaded(client::MapView::kModule));
    ASSERT_NE(map, nullptr);
    EXPECT_DOUBLE_EQ(map->cityX(), -540);
    EXPECT_EQ(a.te.findByName("loading"), nullptr);
    ASSERT_TRUE(a.pump([&] { return count(s.cmds(), "030102") == 1; }));
    const json red = s.sent("030102");
    EXPECT_EQ(red.value("isAsyn", 0), 1);
    EXPECT_EQ(red.value("hmVer", 0), -999);
    // info[3] = 1 of the canned reply lights the missions dot.
    ASSERT_TRUE(a.pump([&] {
        engine::DisplayObject* dot = a.te.findByName("imgRed", a.te.findByName("gBtn3"));
        return dot && visible(dot);
    }));
    EXPECT_EQ(s.cmds().size(), before + 1);

    // The palace: its enter reply, the salary and a holder's card.
    user.sceneData.isGetSalary = 1;
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    map->tapBuilding(10);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::PalaceView::kModule; }));
    a.te.advance(300);
    auto* palace = dynamic_cast<client::PalaceView*>(a.te.e().scenes->loaded(client::PalaceView::kModule));
    ASSERT_NE(palace, nullptr);
    const double gold = user.data.gold;
    ASSERT_TRUE(a.te.tap(a.te.findText("请安")));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("imgStamp") != nullptr; }));
    EXPECT_DOUBLE_EQ(user.data.gold, gold + 3000);
    a.te.advance(2500);
    palace->switchPage(1);
    a.te.advance(300);
    if (palace->page() != 1) {
        palace->switchPage(1);
        a.te.advance(300);
    }
    ASSERT_TRUE(a.te.tap(a.te.findByName("rectHolder", palace->pageGroup())));
    ASSERT_TRUE(a.pump([&] { return palace->card() != nullptr; }));
    EXPECT_EQ(s.sent("120102").value("userID", 0), 1000200);
}
