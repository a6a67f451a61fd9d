// The alliance scene end to end over the real transport against the development server:
// the city map's alliance building enters with "180000" onto the no-alliance screen, the
// create dialog makes alliance 1001, celebrated over the hall, and the hall shows its header
// and the log's summary; the log's button fetches the whole log with "180105".
#include <gtest/gtest.h>

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/ui/module/inputField.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

TEST(AllianceHallRoad, FromTheCityMapThroughCreationToTheOpenLog) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player36", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player36", "secret99", "开荒之士"));
    a.te.advance(1000);
    a.quietHome();
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };
    ASSERT_TRUE(idle());
    client::UserModel& u = *a.c->userModel;
    u.data.isOpenAlliance = 1;
    u.data.officeLV = 8;
    u.data.gold = 800;

    a.c->gFunc->gotoScene(client::MapView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::MapView::kModule; }));
    ASSERT_TRUE(idle());
    a.te.advance(500);
    auto* map = dynamic_cast<client::MapView*>(a.te.e().scenes->loaded(client::MapView::kModule));
    ASSERT_NE(map, nullptr);
    // The alliance building stands right of the first view.
    a.te.drag(600, 600, 200, 600);
    a.te.advance(2000);
    ASSERT_LT(map->cityX(), -800);
    const size_t before = s.cmds().size();
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnBuilding", map->building(11))));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::AllianceView::kModule; }));
    a.te.advance(300);
    // Under load the pump's clock can run on to an unrelated timed request: look for ours.
    const std::vector<std::string> entered = s.cmds();
    EXPECT_EQ(std::count(entered.begin() + static_cast<long>(before), entered.end(), "180000"), 1);
    auto* v = dynamic_cast<client::AllianceView*>(a.te.e().scenes->loaded(client::AllianceView::kModule));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(a.te.findByName("gNoAlliance"), nullptr);

    ASSERT_TRUE(a.tap("btnCreate"));
    a.te.advance(300);
    auto* dialog = a.te.findByName("gCreateDialog");
    ASSERT_NE(dialog, nullptr);
    auto typeInto = [&](const char* name, const std::string& text) {
        auto* f = dynamic_cast<ui::InputField*>(a.te.findByName(name, dialog));
        ASSERT_NE(f, nullptr) << name;
        f->setText(text);
    };
    typeInto("inputName", "青云");
    typeInto("inputPwd", "abc123");
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnCreateAlliance", dialog)));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("gHall") != nullptr; }));
    a.te.advance(300);
    EXPECT_EQ(s.sent("180100").value("isRandom", -1), 1);
    EXPECT_EQ(a.te.findByName("gNoAlliance"), nullptr);
    EXPECT_EQ(u.data.gold, 300);
    auto text = [&](const char* name) {
        auto* t = dynamic_cast<engine::Text*>(a.te.findByName(name, a.te.findByName("gHeader")));
        return t ? t->text() : std::string("?");
    };
    EXPECT_EQ(text("txtName"), "青云");
    EXPECT_EQ(text("txtAllianceID"), "联盟ID:1001");
    EXPECT_EQ(text("txtWealth"), "财富值:5000");
    EXPECT_EQ(text("txtMembers"), "成员:1/21");
    EXPECT_EQ(text("txtExp"), "0/20000");
    // The creation is celebrated over the hall; a tap on its backdrop closes it.
    engine::DisplayObject* effect = a.te.findByName("allianceEffect");
    ASSERT_NE(effect, nullptr);
    a.te.advance(500);
    ASSERT_TRUE(a.te.tap(a.te.findByName("mask", effect)));
    a.te.advance(400);
    EXPECT_EQ(a.te.findByName("allianceEffect"), nullptr);
    client::RecordPanel* bar = v->noticeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(a.te.findText("创建了联盟", bar->gTop.get()), nullptr);
    EXPECT_NE(a.te.findText("大人：张三", bar->gTop.get()), nullptr);

    ASSERT_TRUE(a.te.tap(bar->btnMore.get()));
    ASSERT_TRUE(a.pump([&] { return bar->isShow; }));
    a.te.advance(500);
    EXPECT_NE(a.te.findText("时间：2016-01-03 09:00:00", bar), nullptr);
    EXPECT_NE(a.te.findText("时间：2016-01-03 08:00:00", bar), nullptr);
    const auto all = s.cmds();
    EXPECT_EQ(std::count(all.begin() + static_cast<long>(before), all.end(), "180105"), 1);
    EXPECT_EQ(a.scene(), client::AllianceView::kModule);
}
