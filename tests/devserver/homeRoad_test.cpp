// The home screen and the office promotion end to end over the real transport against the
// development server: the role reaches home through its enter request; the head portrait
// opens the profile, its promotion button the panel, "btnUp" promotes; the celebration ends
// on a tap with the next office in the panel, and back home the beauty stands in the
// courtyard.
#include <gtest/gtest.h>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/default/serverArea/roleCreateView.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/profile/userView.hpp"
#include "devserver/devWorld.hpp"
#include "harness/screenWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

using dev_test::count;
using dev_test::visible;

TEST(HomeRoad, TheRoleReachesHomeAndIsPromotedThroughTheProfile) {
    testing_harness::TempDir docs;
    // A new official: office 1 with the merit of office 2, wife 1 not yet at home.
    const std::string fixtures = dev_test::copyFixtures(docs.path() + "/fixtures");
    const json office2 = testing_harness::ScreenWorld::fixture("config_tables.json")["info"][0][2][1];
    dev_test::editLogin(fixtures, [&](json& login) {
        login["base"][4] = 1;
        login["base"][11] = office2[2];
        json wives = json::array();
        for (const json& w : login["wives"])
            if (w[0] != 1) wives.push_back(w);
        login["wives"] = wives;
    });
    Server s(docs.path() + "/server-state.json", fixtures);
    ASSERT_TRUE(s.started);
    s.registerAccount("player01", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player01", "secret99", "新科状元"));
    a.te.advance(1000);
    client::UserModel& user = *a.c->userModel;
    EXPECT_EQ(user.data.officeLV, 1);
    EXPECT_EQ(user.data.exp, loose::num(user.getOfficeCfg(2), "exp", 0));
    ASSERT_NE(user.wife(1), nullptr);
    EXPECT_EQ(user.wife(1)->isLock, 1);

    // Home opens on the answer of "030100".
    ASSERT_TRUE(a.skipToHome());
    EXPECT_EQ(count(s.cmds(), "030100"), 1u);
    a.te.advance(100);
    auto* home = dynamic_cast<client::HomeView*>(a.te.e().scenes->loaded(client::HomeView::kModule));
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->figure(client::HomeViewModel::kBeauty), nullptr);
    EXPECT_FALSE(visible(home->figure(client::HomeViewModel::kBeauty)));

    // The head portrait opens the profile; its button the panel; "btnUp" promotes.
    ASSERT_TRUE(a.te.tap(a.te.findByName("imgHead")));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::UserView::kModule; }));
    a.te.advance(100);
    auto* profile = dynamic_cast<client::UserView*>(a.te.e().scenes->loaded(client::UserView::kModule));
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("gTop"))));
    a.te.advance(20);
    engine::Group* panel = profile->upView();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnUp", panel)));
    ASSERT_TRUE(a.pump([&] { return profile->upEffect() != nullptr; }));
    EXPECT_EQ(count(s.cmds(), "030400"), 1u);
    EXPECT_EQ(user.data.officeLV, 2);
    EXPECT_EQ(user.wife(1)->isLock, 0);

    // The celebration listens once its gains are in; a tap ends it.
    a.te.advance(client::UserView::kEffectFadeMs + client::UserView::kEffectSlideMs + 100);
    ASSERT_TRUE(a.te.tap(a.te.findByName("maskEffect", profile->upEffect())));
    a.te.advance(20);
    EXPECT_EQ(profile->upEffect(), nullptr);
    ASSERT_NE(profile->upView(), nullptr);
    auto* left = dynamic_cast<engine::Text*>(a.te.findByName("txtLongName", a.te.findByName("gLeft", panel)));
    auto* right = dynamic_cast<engine::Text*>(a.te.findByName("txtLongName", a.te.findByName("gRight", panel)));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->text(), loose::str(user.getOfficeCfg(2), "name"));
    EXPECT_EQ(right->text(), loose::str(user.getOfficeCfg(3), "name"));

    // Back home the beauty stands in the courtyard.
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", panel)));
    a.te.advance(20);
    ASSERT_TRUE(a.tap("btnClose"));
    ASSERT_TRUE(a.pump([&] { return count(s.cmds(), "030100") == 2 && a.scene() == client::HomeView::kModule; }));
    a.te.advance(100);
    home = dynamic_cast<client::HomeView*>(a.te.e().scenes->loaded(client::HomeView::kModule));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(visible(home->figure(client::HomeViewModel::kBeauty)));
}
