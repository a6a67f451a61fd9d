// The development server answers the campaign's commands from their canned replies, and
// the campaign model reads them: the chapter's enter, its first step won, a boss hit, the
// story mark and a servant's restore.
#include <gtest/gtest.h>

#include "client/gamelib/gReq.hpp"
#include "devserver/devWorld.hpp"
#include "scene/map/common/campaignWorld.hpp"

using json = nlohmann::json;

// Couples a server that is never started, its game() called as a plain function, with a campaign
// model in a CampaignWorld. Each step lets the model send its request first, then passes the
// server's answer for the same command to t.w.reply, which completes the request and runs its
// callback. The state one reply leaves in the model is what the next step begins from, except at
// the boss, which gets its position by hand.
TEST(DevServerCampaign, TheCampaignCommandsAnswerTheirCannedRepliesAndTheModelReadsThem) {
    testing_harness::TempDir dir;
    dev_test::Server s(dir.path() + "/state.json");
    const json reg = s.server->userCenter(
        {{"cmd", "Register"}, {"userName", "player26"}, {"firstPwd", "secret99"}, {"secondPwd", "secret99"}});
    const std::string guid = reg["info"][0].get<std::string>();
    // The guid from the registration creates the role, and the session in that answer goes with
    // every later command.
    const std::string session =
        s.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "征西"}, {"figureID", 1}})["session"];
    // A failed stat is only an EXPECT here, since a lambda that returns a value cannot use ASSERT.
    auto answer = [&](const char* cmd, json extra = json::object()) {
        extra["cmd"] = cmd;
        extra["session"] = session;
        json r = s.server->game("1", extra);
        EXPECT_EQ(r["stat"], 1) << cmd;
        return r;
    };

    campaign_test::CampaignWorld t;
    t.model->reqEnter([](const json&) {});
    ASSERT_TRUE(t.w.reply("100100", answer("100100")));
    EXPECT_EQ(t.model->d.npc, json({1, 2000, "00000"}));
    EXPECT_EQ(t.model->getServantStatus(1), client::SortieList::kRestorable);
    EXPECT_EQ(t.model->getServantStatus(2), client::SortieList::kSpent);
    EXPECT_TRUE(t.model->isStoryDue());

    bool marked = false;
    t.model->reqPassDrama([&] { marked = true; });
    ASSERT_TRUE(t.w.reply("100103", answer("100103")));
    EXPECT_TRUE(marked);
    EXPECT_FALSE(t.model->isStoryDue());

    int kind = 0;
    t.model->reqFight([&](int k, const json&) { kind = k; });
    ASSERT_TRUE(t.w.reply("100101", answer("100101")));
    EXPECT_EQ(kind, client::FightViewModel::kStep);
    EXPECT_EQ(t.model->progress(), 2);

    // Overwrites the position the won fight has left, so the boss hit does not depend on the steps
    // before it.
    t.user().data.map = json::array({"0010401", 1, 4, 1});
    t.model->d.npc = json::array({3, 60000, "00104"});
    double damage = 0;
    t.model->reqBoss(3, [&](int, const json&, double, double d) { damage = d; });
    ASSERT_TRUE(t.w.reply("100102", answer("100102", {{"servantID", 3}})));
    EXPECT_EQ(damage, 25000);

    ASSERT_NE(t.user().prop(71), nullptr);
    // One is left, so the restore must bring the number to exactly 0.
    t.user().prop(71)->number = 1;
    bool restored = false;
    t.w.c().gReq->reqRestoreServant({{"servantID", 1}, {"attackType", 1}, {"propID", 71}}, [&] { restored = true; });
    ASSERT_TRUE(t.w.reply("100000", answer("100000")));
    EXPECT_TRUE(restored);
    EXPECT_EQ(t.user().prop(71)->number, 0);
}
