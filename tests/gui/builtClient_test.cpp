// The guide, the notices and the naming request in the built client: the login mapping's
// hooks, the layers in the display root and the real transport.
#include <gtest/gtest.h>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "harness/screenWorld.hpp"

namespace parts_test {
namespace {

using json = nlohmann::json;

// The guide and the notices are not set by the test; their state comes from the login that the
// world has already gone through.
TEST(BuiltClient, TheLoginSetsTheGuideAndTheNotices) {
    testing_harness::ScreenWorld w;
    EXPECT_EQ(w.c().gGuide->guideID, -1) << "the fixture's saved step 37 is no step";
    EXPECT_EQ(w.c().gHint->tIsFinish, (std::set<int64_t>{1, 2, 4, 5}));
    EXPECT_EQ(w.c().userModel->data.isFindGuide, 1);
    // The order of the layers matters here: the guide is the root's first child and the notices
    // are its second.
    EXPECT_EQ(w.c().gNet->mainGroup().root->child(1), w.c().gGuide->group.get());
    EXPECT_EQ(w.c().gNet->mainGroup().root->child(2), w.c().gHint->group.get());
}

TEST(BuiltClient, AGuideSaveGoesThroughTheQueue) {
    testing_harness::ScreenWorld w;
    client::GGuide& g = *w.c().gGuide;
    // With step 2 recorded as done, the check moves the guide on to step 3, which the later calls
    // rely on.
    g.setHadDoneGuideID(2);
    g.checkRun({1});
    ASSERT_EQ(g.guideID, 3);
    g.checkTrigger({3});
    EXPECT_NE(w.find("gCanTouchArea"), nullptr);
    bool ran = false;
    // The callback runs at once because the current step 3 is in the list; it does not wait for
    // the server.
    g.checkRun({2, 3, 4}, [&](bool ok) { ran = ok; });
    EXPECT_TRUE(ran);
    w.advance(1);
    EXPECT_EQ(w.sentCmds(), std::vector<std::string>{"010103"});
    EXPECT_EQ(w.sent("010103")["guideID"], 3);
    // Sending the save does not move the guide. It stays at 3 until the reply arrives and only
    // then becomes 4.
    EXPECT_EQ(g.guideID, 3);
    ASSERT_TRUE(w.reply("010103"));
    EXPECT_EQ(g.guideID, 4);
}

TEST(BuiltClient, NamingAChildThroughTheChildModel) {
    testing_harness::ScreenWorld w;
    auto& kids = w.c().userModel->data.childs;
    ASSERT_FALSE(kids.empty()) << "the login fixture has children";
    // Any child of the fixture will do, so the first key of the map is taken.
    const int64_t id = kids.begin()->first;
    std::string done;
    client::RenameOptions o;
    o.birth = 1;
    o.childID = static_cast<double>(id);
    o.defaultName = "新名字";
    o.onComplete = [&](const std::string& n, std::function<void()>) { done = n; };
    auto d = w.c().gUI->rename(o);
    w.advance(300);
    ASSERT_TRUE(w.tapName("btn", w.find("btnOk", d.get())));
    ASSERT_EQ(w.sentCmds(), std::vector<std::string>{"150101"});
    EXPECT_EQ(w.sent("150101")["nickName"], "新名字");
    // The reply's single number becomes the player's gold. The new name reaches the child model
    // and the callback after this reply.
    ASSERT_TRUE(w.reply("150101", {{"info", {777}}}));
    EXPECT_EQ(w.c().userModel->data.gold, 777);
    EXPECT_EQ(w.c().userModel->child(id)->nickName, "新名字");
    EXPECT_EQ(done, "新名字");
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

TEST(BuiltClient, TheAreaSceneEmptiesTheGuideAndTheLoginSceneBoth) {
    testing_harness::ScreenWorld w;
    client::GGuide& g = *w.c().gGuide;
    client::GHint& h = *w.c().gHint;
    g.setHadDoneGuideID(0);
    g.checkTrigger({1});
    // The login already marked notice 5 as finished, so the set is emptied first to let it show
    // again.
    h.tIsFinish.clear();
    w.c().userModel->data.officeLV = 99;
    h.checkTrigger({5});
    ASSERT_GT(g.group->numChildren(), 0);
    ASSERT_GT(h.group->numChildren(), 0);
    w.open("default.routeView");
    EXPECT_EQ(g.group->numChildren(), 0);
    EXPECT_GT(h.group->numChildren(), 0) << "the area scene leaves the notices";
    // The area scene has just emptied the guide, so it is filled again; otherwise the login scene
    // would have nothing to remove.
    g.checkTrigger({1});
    ASSERT_GT(g.group->numChildren(), 0);
    w.open("default.loginView");
    EXPECT_EQ(g.group->numChildren(), 0);
    EXPECT_EQ(h.group->numChildren(), 0);
}

}  // namespace
}  // namespace parts_test
