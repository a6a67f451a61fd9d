// The item bag end to end over the real transport against the development server: the
// bottom bar's bag sends "050102"; a held prop's cell, "使用", the amount dialog's "使用",
// "050100" and its result window; the grid shows the new count.
#include <gtest/gtest.h>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/scene/default/serverArea/roleCreateView.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/bag/propsView.hpp"
#include "devserver/devWorld.hpp"
#include "harness/screenWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

TEST(PropsRoad, AUseOfAPropWithItsOwnReplyAnswersItAndAnyOtherTheCommandsOwn) {
    testing_harness::TempDir dir;
    Server s(dir.path() + "/state.json");
    ASSERT_TRUE(s.started);
    const json r = s.server->userCenter({{"cmd", "Register"}, {"userName", "player03"}, {"firstPwd", "secret99"},
                                         {"secondPwd", "secret99"}});
    const std::string guid = loose::textAt(loose::get(r, "info"), 1);
    const std::string session =
        s.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "孙八"}, {"figureID", 1}})["session"];
    auto use = [&](const json& propID) {
        return s.server->game("1", {{"cmd", "050100"}, {"session", session}, {"propID", propID}, {"num", 1}});
    };
    // The role holds 151 of prop 25, 148 of prop 1 and 40 of prop 7.
    EXPECT_EQ(use(25)["info"], json::array({150, json::array()}));
    EXPECT_EQ(use(1)["info"], testing_harness::ScreenWorld::fixture("server/050100_1.json")["info"]);
    const json generic = testing_harness::ScreenWorld::fixture("server/050100.json")["info"][1];
    EXPECT_EQ(use(7)["info"], json::array({39, generic}));
    for (const json& other : {json("25.5"), json("../050101"), json(2.5), json(-1)})
        EXPECT_EQ(use(other)["stat"], 0) << other.dump();
    for (const char* cmd : {"050102", "050103"})
        EXPECT_EQ(s.server->game("1", {{"cmd", cmd}, {"session", session}})["stat"], 1) << cmd;
    // A craft takes its materials from the role: its first recipe's 31,000 gold are not there.
    const json craft = s.server->game("1", {{"cmd", "050101"}, {"session", session}, {"mixID", 1}, {"mixType", 1}});
    EXPECT_EQ(craft["msg"], "材料不足！");
}

TEST(PropsRoad, TheBagOpensFromTheBottomBarAndAPropIsUsedWithItsResult) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player02", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player02", "secret99", "行囊满满"));
    a.te.advance(1000);
    ASSERT_TRUE(a.skipToHome());
    a.te.advance(100);

    // Prop 1 (148 held) is an item to use, first in the bag.
    client::UserModel& user = *a.c->userModel;
    client::PropModel* p = user.prop(1);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->number, 148);
    p->status = -1;
    p->sort = -1;

    // The bottom bar's bag button.
    ASSERT_TRUE(a.te.tap(a.te.findByName("imgBtn", a.te.findByName("gBtn2"))));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::PropsView::kModule; }));
    EXPECT_EQ(dev_test::count(s.cmds(), "050102"), 1u);
    a.te.advance(100);
    auto* bag = dynamic_cast<client::PropsView*>(a.te.e().scenes->loaded(client::PropsView::kModule));
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(user.sceneData.propSceneEnterData);
    EXPECT_EQ((*user.sceneData.propSceneEnterData)["decl"]["62"], "忠君爱国，造福一方");

    // The prop's cell, "使用", the amount dialog's "使用".
    auto* icon = a.te.findByName("propIcon1");
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(a.te.tap(icon->parent()));
    a.te.advance(20);
    ASSERT_EQ(bag->shown(), p);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("btnUse"))));
    a.te.advance(20);
    ASSERT_NE(a.te.findByName("gAmountDialog"), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("btnAmountUse"))));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("gResultIcons") != nullptr; }));
    const json sent = s.sent("050100");
    EXPECT_EQ(sent["propID"], 1);
    EXPECT_EQ(sent["num"], 1);
    EXPECT_EQ(sent["attach"], "");

    // The count of the record, the panel and the grid's cell.
    EXPECT_EQ(p->number, 147);
    auto* num = dynamic_cast<engine::Text*>(a.te.findByName("txtPropNum"));
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->text(), "(数量：147)");
    EXPECT_NE(a.te.findText("147", a.te.findByName("propIcon1")), nullptr);
    EXPECT_NE(a.te.findText("共使用1个" + p->name, a.te.findByName("gResultIcons")), nullptr);
}
