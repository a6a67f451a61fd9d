// The login scene on the screen world: opened by name, it keeps its parameters and keeps
// or drops the channel layer's route data (a dropped one is asked for again at once).
#include <gtest/gtest.h>

#include "client/scene/default/login/loginView.hpp"
#include "client/sdks/channelConfig.hpp"
#include "client/sdks/sdk.hpp"
#include "harness/screenWorld.hpp"

namespace {

using json = nlohmann::json;

struct RouteCase {
    const char* name;
    json params;
    bool keepsRoute;
};

class LoginViewRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(LoginViewRoute, KeepsTheRouteDataOnlyWhenAsked) {
    const RouteCase& rc = GetParam();
    testing_harness::ScreenWorld w;
    w.c().sdk->_routeData = {{"url", json::array()}};
    w.open("default.loginView", rc.params);
    EXPECT_EQ(w.currentScene(), "scene.default.loginView");
    auto* view = dynamic_cast<client::LoginView*>(w.te()->scenes->loaded(client::LoginView::kModule));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->params, rc.params.is_object() ? rc.params : json::object());
    EXPECT_EQ(view->opened, 1);
    EXPECT_EQ(w.c().sdk->_routeData.is_null(), !rc.keepsRoute);
    // No game command; only the route list when the held data was dropped.
    const auto& sent = w.http().requests();
    if (rc.keepsRoute) {
        EXPECT_TRUE(sent.empty());
    } else {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].url, client::channelConfig::getRouteUrl(*w.c().sdk));
        EXPECT_EQ(w.sentCmds(), std::vector<std::string>{"?"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Params, LoginViewRoute,
    ::testing::Values(RouteCase{"startUp", {{"isAutoLogin", true}, {"noGetRoute", true}}, true},
                      RouteCase{"resync", {{"isAutoLogin", true}, {"noGetRoute", false}}, false},
                      RouteCase{"logout", json::object(), false},
                      RouteCase{"notABoolean", {{"noGetRoute", 1}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenWorld, TheLoginFixtureIsInTheRecord) {
    testing_harness::ScreenWorld w;
    const auto& d = w.c().userModel->data;
    EXPECT_EQ(d.userID, 1000123);
    EXPECT_EQ(d.nickName, "赵文远");
    EXPECT_FALSE(d.servants.empty());
    EXPECT_FALSE(d.wives.empty());
    EXPECT_FALSE(d.childs.empty());
    EXPECT_TRUE(w.c().runtimeData->data.isInGame);
    EXPECT_TRUE(w.sentCmds().empty());
}

}  // namespace
