// The alliance model end to end over the real transport against the development server:
// the enter without an alliance, the creation of alliance 1001 with its gold, the member
// list, the daily build and the contribution exchange with their balances.
#include <gtest/gtest.h>

#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/util/loose.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

// Takes one AllianceViewModel through a new role's life in an alliance, awaiting every request
// with idle(), which pumps until gNet is no longer busy. The steps build on each other: the
// creation gives the alliance and the position that the right check reads, and the build and the
// exchange follow in that alliance. Results are checked both in the model's own data (m.d) and in
// the shared u.data, because a reply can change both.
TEST(AllianceRoad, EnterCreateMembersBuildAndExchangeThroughTheRealTransport) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player35", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player35", "secret99", "结盟之士"));
    a.te.advance(1000);
    a.quietHome();
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };
    ASSERT_TRUE(idle());
    client::UserModel& u = *a.c->userModel;

    client::AllianceViewModel m(*a.c);
    // Stays null until the reply is handled, so the is_object check also shows that the callback
    // ran.
    json enter;
    m.reqEnter([&](const json& r) { enter = r; });
    ASSERT_TRUE(idle());
    ASSERT_TRUE(enter.is_object());
    EXPECT_EQ(m.d.allianceInfo.allianceID, 0);
    EXPECT_EQ(m.d.createCost, 500);
    EXPECT_EQ(u.data.alliance.allianceID, 0);

    // Written into the client's model just before the check, so the balance is known: 800 less the
    // createCost of 500 leaves the 300 expected below.
    u.data.gold = 800;
    ASSERT_EQ(m.isCreate({"青云", "", "", "abc123", ""}), true);
    bool created = false;
    m.reqCreateAlliance({"青云", "", "", "abc123", "", 1}, [&](const json&) { created = true; });
    ASSERT_TRUE(idle());
    ASSERT_TRUE(created);
    EXPECT_EQ(s.sent("180100").value("name", ""), "青云");
    EXPECT_EQ(u.data.gold, 300);
    EXPECT_EQ(u.data.alliance.allianceID, 1001);
    EXPECT_EQ(u.data.alliance.allianceName, "青云");
    EXPECT_EQ(u.data.alliance.position, 1) << "from uBase";
    EXPECT_EQ(m.d.allianceInfo.position, 1);
    EXPECT_TRUE(m.hasRight("isAllianceClose"));

    json members;
    m.reqMember([&](const json& rows) { members = rows; });
    ASSERT_TRUE(idle());
    EXPECT_EQ(loose::size(members), 2u);
    EXPECT_EQ(m.d.allianceInfo.curMemberNum, 2);

    const json build = a.c->serverData->row("allianceBuild", 1);
    const json cost = loose::get(build, "costFormat");
    const double held = u.getCurNumber(cost);
    ASSERT_GE(held, loose::numAt(cost, 4));
    bool built = false;
    m.reqBuild(1, [&] { built = true; });
    ASSERT_TRUE(idle());
    ASSERT_TRUE(built);
    EXPECT_EQ(s.sent("180104").value("buildID", 0), 1);
    EXPECT_EQ(m.d.allianceInfo.buildID, 1);
    EXPECT_EQ(u.data.alliance.wealth, 5100) << "the reply's base record";
    EXPECT_FALSE(m.d.tRecord.empty());

    // The price equals the contribution set next, so the exchange must leave exactly 0, and the 10
    // in rewardFormat comes back as gold.
    json row = {{"exchangeID", 1}, {"lv", 1}, {"rewardFormat", {1, 4, 0, 10}}, {"contribution", 40}};
    u.data.alliance.contribution = 40;
    // Read afresh instead of assuming 300, so the check holds whatever the build has cost.
    const double gold = u.data.gold;
    m.reqExchange(row, nullptr);
    ASSERT_TRUE(idle());
    EXPECT_EQ(s.sent("180400").value("exchangeID", 0), 1);
    EXPECT_EQ(u.data.alliance.contribution, 0);
    EXPECT_EQ(u.data.gold, gold + 10);
    EXPECT_EQ(m.exchangeTimes(1), 1);
}
