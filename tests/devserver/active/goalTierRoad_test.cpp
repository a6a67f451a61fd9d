// A goal-tier claim end to end over the real transport against the development server: a
// new role enters the goal-tier event ("090500") and claims a tier ("090502"); the reward of
// the canned reply reaches the player record.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/gamelib/gFunc.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/goalTiers/limitAwardViewModel.hpp"
#include "client/util/loose.hpp"
#include "devserver/devWorld.hpp"
#include "engine/files.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

TEST(GoalTierRoad, EnterThenClaimAppliesTheRepliesRewardToThePlayerRecord) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player02", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player02", "secret99", "榜上有名"));

    client::UserModel& user = *a.c->userModel;
    // The model is driven directly, without opening its scene. A model of another type under this
    // name casts to null and stops the test at the next line.
    auto m = std::dynamic_pointer_cast<client::LimitAwardViewModel>(a.c->gFunc->getModel("active.limitAwardView"));
    ASSERT_NE(m, nullptr);
    bool entered = false;
    m->reqEnter([&entered](const json&) { entered = true; });
    ASSERT_TRUE(a.pump([&] { return entered; }));
    // A progress of 350 covers the goal of 300 claimed below, and the tier must still be unclaimed
    // for the later check to mean anything.
    EXPECT_EQ(m->progressOf(1).value, 350);
    EXPECT_FALSE(m->getIsGetAward(1, 3));

    // The expected amounts come from the fixture itself, so new amounts there need no change here.
    // Its first reward row is gold, the second a prop, with the id at index 1 and the amount at
    // index 3.
    const json reply = json::parse(*engine::files::readFile(std::string(DEVSERVER_FIXTURES_DIR) + "/090502.json"));
    const double gold = user.data.gold;
    const int64_t propID = reply["reward"][1][1];
    ASSERT_NE(user.prop(propID), nullptr);
    const double held = user.prop(propID)->number;
    // The request names its tier by goal, not by index. A missing entry would give 0 and fail the
    // check for 300.
    const double goal = loose::num(loose::at(loose::get(m->getLimitActiveConfig(1), "reward"), 3), "goal", 0);
    json reward;
    m->reqGetLimitAward(1, goal, [&reward](const json& r) { reward = r; });
    // reward stays null until the callback fills it, so it doubles as the sign that the reply has
    // come.
    ASSERT_TRUE(a.pump([&] { return !reward.is_null(); }));

    const json sent = s.sent("090502");
    EXPECT_EQ(sent["limitType"], 1);
    EXPECT_EQ(sent["goal"], 300);
    EXPECT_EQ(sent["guid"], user.data.guid);
    EXPECT_EQ(reward, reply["reward"]);
    EXPECT_EQ(user.data.gold, gold + reply["reward"][0][3].get<double>());
    EXPECT_EQ(user.prop(propID)->number, held + reply["reward"][1][3].get<double>());
    EXPECT_TRUE(m->getIsGetAward(1, 3));
    const auto cmds = s.cmds();
    const auto enter = std::find(cmds.begin(), cmds.end(), "090500");
    ASSERT_NE(enter, cmds.end());
    // The search starts at the enter command, so a claim recorded only before it would not count.
    EXPECT_NE(std::find(enter, cmds.end(), "090502"), cmds.end());
}
