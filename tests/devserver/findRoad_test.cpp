// The visits end to end over the real transport against the development server: the city
// opens the street on "160100"; a single visit ("160101") meets a locked wife who gives
// herself: "<name>愿以身相许" in green, a tap completes the drawing, the next closes the
// popup, the reveal plays and she is unlocked; a one-key visit ("160104") rises a line per
// entry and then plays the reveal and the meeting popup in order.
#include <gtest/gtest.h>

#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/visits/findView.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/util/langRandom.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;
using dev_test::count;

namespace {

bool green(engine::DisplayObject* o) {
    auto* t = dynamic_cast<engine::Text*>(o);
    const engine::Color c = client::draw::hexColor("6cff00");
    return t && std::abs(t->fill.r - c.r) < 1e-6 && std::abs(t->fill.g - c.g) < 1e-6 && std::abs(t->fill.b - c.b) < 1e-6;
}

}  // namespace

TEST(FindRoad, VisitsTheStreetThroughTheRealTransport) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player28", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player28", "secret99", "城南访客"));
    a.te.advance(1000);
    ASSERT_TRUE(a.skipToHome());
    a.quietHome();
    a.te.advance(100);
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    client::UserModel& user = *a.c->userModel;
    user.data.findOpenOfficeLV = 1;
    user.data.isFindGuide = 1;
    user.data.vipLV = 2;
    user.sceneData.isAddRed = json::array();
    a.c->langRandom->randomseed(1);

    // The city, then the visits building.
    ASSERT_TRUE(a.tap("btnClose"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::MapView::kModule; }));
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy() && count(s.cmds(), "030102") == 1; }));
    auto* map = dynamic_cast<client::MapView*>(a.te.e().scenes->loaded(client::MapView::kModule));
    ASSERT_NE(map, nullptr);
    map->tapBuilding(9);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::FindView::kModule; }));
    EXPECT_EQ(s.sent("160100").value("guid", ""), user.data.guid);
    auto* find = dynamic_cast<client::FindView*>(a.te.e().scenes->loaded(client::FindView::kModule));
    ASSERT_NE(find, nullptr);
    a.te.advance(100);

    // A single visit meets wife 9, locked, with flag 1.
    client::WifeModel* nine = user.wife(9);
    ASSERT_NE(nine, nullptr);
    ASSERT_EQ(nine->isLock, 1);
    ASSERT_TRUE(a.tap("btnVisit"));
    ASSERT_TRUE(a.pump([&] { return find->popup() != nullptr; }));
    EXPECT_EQ(s.sent("160101").value("autoLuck", 0.0), 80);
    EXPECT_DOUBLE_EQ(find->streetX(), client::FindView::scrollTarget(9));
    engine::Text* result = a.te.findText(nine->name + "愿以身相许", find->popup());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(green(result));
    a.te.advance(500);
    ASSERT_TRUE(a.tap("maskPopup"));
    a.te.advance(20);
    EXPECT_EQ(find->popupCounter(), 31);
    ASSERT_NE(find->popup(), nullptr);
    EXPECT_EQ(nine->isLock, 1);
    ASSERT_TRUE(a.tap("maskPopup"));
    a.te.advance(300);
    EXPECT_EQ(find->popup(), nullptr);
    EXPECT_NE(a.te.findByName("gMarry"), nullptr);
    EXPECT_EQ(nine->isLock, 0);
    a.te.advance(200);
    ASSERT_TRUE(a.te.tap(a.te.findByName("maskMarry")));
    a.te.advance(50);
    EXPECT_EQ(a.te.findByName("gMarry"), nullptr);

    // A one-key visit: six lines, then wife 11's reveal, then wife 3's meeting popup.
    user.sceneData.isOneFind = true;
    find->refreshButtom();
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    ASSERT_TRUE(a.tap("btnOneKey"));
    ASSERT_TRUE(a.pump([&] { return find->feed() != nullptr; }));
    EXPECT_EQ(count(s.cmds(), "160104"), 1u);
    client::WifeModel* eleven = user.wife(11);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->isLock, 0);  // unlocked by the reply at once
    EXPECT_NE(a.te.findText(eleven->name + " 对你以身相许！", find->feed()), nullptr);
    a.te.advance(1000);
    EXPECT_NE(a.te.findText("什么都没寻访到", find->feed()), nullptr);
    EXPECT_NE(a.te.findText(user.wife(3)->name + " 对你产生好感！", find->feed()), nullptr);
    EXPECT_NE(a.te.findText(user.wife(2)->name + " 亲密度 + 1", find->feed()), nullptr);
    a.te.advance(2600);
    ASSERT_NE(a.te.findByName("gMarry"), nullptr);
    EXPECT_EQ(find->popup(), nullptr);
    a.te.advance(200);
    ASSERT_TRUE(a.te.tap(a.te.findByName("maskMarry")));
    a.te.advance(400);
    ASSERT_NE(find->popup(), nullptr);
    EXPECT_NE(a.te.findText(user.wife(3)->name + find->model().greeting(5), find->popup()), nullptr);
    ASSERT_TRUE(a.tap("maskPopup"));
    a.te.advance(20);
    ASSERT_TRUE(a.tap("maskPopup"));
    a.te.advance(300);
    EXPECT_EQ(find->popup(), nullptr);
    EXPECT_EQ(find->feed(), nullptr);
    a.te.advance(400);
    EXPECT_EQ(find->dimmer(), nullptr);
}
