// The alliance hall's requests: the keys each sends, and the client checks of the
// creation and the joins with their clock bounds.
#include <gtest/gtest.h>

#include <set>

#include "allianceWorld.hpp"
#include "client/model/servantModel.hpp"
#include "client/util/loose.hpp"

namespace {

using json = nlohmann::json;
using alliance_test::aBase;
using alliance_test::AllianceWorld;
using alliance_test::kDay;
using alliance_test::keysOf;
using Model = client::AllianceViewModel;


// One row of the table: a command, the model call that must send it, and the key names expected
// beside guid.
struct KeyCase {
    const char* cmd;
    std::function<void(Model&)> call;
    std::set<std::string> keys;
};

TEST(AllianceRequests, EachSendsExactlyItsKeys) {
    AllianceWorld t;
    // Balances this large keep a client check of gold, food or contribution from stopping a
    // request before it is sent.
    t.user().data.gold = t.user().data.money = t.user().data.food = t.user().data.soldier = 1e9;
    t.user().data.alliance.contribution = 1e9;
    t.user().data.alliance.wealth = 1e9;
    t.m.mappintAllianceBaseInfo(aBase(1001, "青云"));
    auto none = [](const json&) {};
    // reqPosition is handed a pointer to the row and reqOut a pointer to the whole list. Both
    // lambdas capture this variable by reference, so it has to outlive the loop that runs them.
    json member = json::array({{7, "甲", 0, 0, 0, 4}});
    const json exchangeRow = {{"exchangeID", 3}, {"lv", 2}, {"rewardFormat", {1, 2, 0, 100}}, {"contribution", 10}};
    const std::vector<KeyCase> cases = {
        {"180000", [&](Model& m) { m.reqEnter(none); }, {}},
        {"180100", [&](Model& m) { m.reqCreateAlliance({"青云", "vx", "123", "abc123", "言", 1}, none); },
         {"name", "VX", "qq", "pwd", "declaration", "isRandom"}},
        {"180101", [&](Model& m) { m.reqAllianceApply(none); }, {}},
        {"180102", [&](Model& m) { m.reqCheck(1001, 2, [](const json&, const json&) {}); }, {"allianceID", "queryType"}},
        {"180103", [&](Model& m) { m.reqApply(1001, none); }, {"allianceID"}},
        {"180104", [&](Model& m) { m.reqBuild(1, [] {}); }, {"buildID"}},
        {"180105", [&](Model& m) { m.reqNotice(none); }, {}},
        {"180200", [&](Model& m) { m.reqCheckApply(none); }, {}},
        {"180201", [&](Model& m) { m.reqApplyOption(7, 1, none); }, {"requestUserID", "opType"}},
        {"180202", [&](Model& m) { m.reqIsON(none); }, {}},
        {"180203", [&](Model& m) { m.reqChangeInfo("vx", "123", "告", "言", none); }, {"VX", "qq", "notice", "declaration"}},
        {"180204", [&](Model& m) { m.reqChangeName("新名", [] {}); }, {"name"}},
        {"180205", [&](Model& m) { m.reqClose("abc123", none); }, {"pwd"}},
        {"180206", [&](Model& m) { m.reqTransferList(none); }, {}},
        {"180207", [&](Model& m) { m.reqAllianceTransfer(7, "abc123", [](int64_t, const std::string&) {}); },
         {"goalUserID", "pwd"}},
        {"180208", [&](Model& m) { m.reqPassWordVerify("abc123", [](int64_t, const std::string&) {}); }, {"pwd"}},
        {"180209", [&](Model& m) { m.reqResetPassWord("abc123", [](int64_t, const std::string&) {}); }, {"pwd"}},
        {"180300", [&](Model& m) { m.reqMember(none); }, {}},
        {"180301", [&](Model& m) { m.reqPosition(7, 3, &member[0], none); }, {"goalUserID", "position"}},
        {"180302", [&](Model& m) { m.reqOut(7, &member, none); }, {"goalUserID"}},
        {"180303", [&](Model& m) { m.reqQuit(none); }, {}},
        {"180400", [&](Model& m) { m.reqExchange(exchangeRow, none); }, {"exchangeID"}},
        {"180800", [&](Model& m) { m.reqAllianceRank([](const json&, const json&, const json&) {}); }, {}},
        {"180801", [&](Model& m) { m.reqInfo(0, [](const json&, const json&) {}); }, {"allianceID"}},
        {"180500", [&](Model& m) { m.reqRaid([] {}); }, {}},
        {"180501", [&](Model& m) { m.reqOpenRaid(1, 1, none); }, {"bossLV", "openType"}},
        {"180502", [&](Model& m) { m.reqEnterRaid(1, none); }, {"bossLV"}},
        {"180503", [&](Model& m) { m.reqBossRank(1, none); }, {"bossLV"}},
        {"180504", [&](Model& m) { m.reqTranNotice(1, none); }, {"bossLV"}},
        {"180505", [&](Model& m) { m.reqFight(1, 1, [](double, double, int64_t, const json&) {}); },
         {"bossLV", "servantID"}},
    };
    // All cases share one world, and each request is answered before the next call, so none is
    // still pending when the following case starts. The order of the table therefore matters: a
    // case begins with whatever state the replies before it left.
    for (const KeyCase& c : cases) {
        c.call(t.m);
        std::set<std::string> want = c.keys;
        // guid goes with every command, so it is added here and not repeated in the table. keysOf
        // has already taken out the transport's own keys, and comparing whole sets catches an
        // extra key as well as a missing one.
        want.insert("guid");
        EXPECT_EQ(keysOf(t.w.sent(c.cmd)), want) << c.cmd;
        EXPECT_EQ(t.w.sent(c.cmd)["guid"], t.user().data.guid) << c.cmd;
        EXPECT_TRUE(t.w.reply(c.cmd, {{"aBase", aBase(1001, "青云")}, {"alliance", aBase(1001, "青云")}})) << c.cmd;
        t.w.advance(1);
    }
    // The sets above compare names alone, so two values are looked at separately: 7 is the user
    // given to reqOut and 1 the open type given to reqOpenRaid.
    EXPECT_EQ(t.w.sent("180302")["goalUserID"], 7);
    EXPECT_EQ(t.w.sent("180501")["openType"], 1);
}

TEST(AllianceCreate, TakesTheCostOnlyWhenTheAllianceWasMade) {
    AllianceWorld t;
    // The second element of the terms is the creation cost, here 500. Exit time and cool time are
    // both 0, so no wait after leaving an alliance comes into play.
    t.m.mappingEnter({{"base", {0, 500, 100, 0, json::array()}}});
    // 800 covers the cost of 500 now and the 600 that the last reply brings, so both attempts are
    // sent.
    t.user().data.gold = 800;
    json got;
    t.m.reqCreateAlliance({"青云", "", "", "abc123", "", 1}, [&](const json& r) { got = r; });
    // An alliance ID of 0 in a successful reply means nothing was founded. The gold stays at 800,
    // yet the callback still runs and receives the reply.
    ASSERT_TRUE(t.w.reply("180100", {{"aBase", aBase(0, "")}, {"base", {0, 500, 100, 0, json::array()}}}));
    EXPECT_EQ(t.user().data.gold, 800) << "refused: allianceID 0";
    EXPECT_TRUE(got.is_object());
    // A null callback is allowed, and isRandom 0 must be sent as a value, not left out.
    t.m.reqCreateAlliance({"青云", "", "", "abc123", "", 0}, nullptr);
    EXPECT_EQ(t.w.sent("180100")["isRandom"], 0);
    // The reply raises the cost from 500 to 600 and is mapped before the gold is taken, so 800 -
    // 600 leaves 200. Taking the gold before the mapping would leave 300.
    ASSERT_TRUE(t.w.reply("180100", {{"aBase", aBase(1001, "青云")}, {"info", {1, "", 1}},
                                     {"base", {0, 600, 100, 0, json::array()}}}));
    EXPECT_EQ(t.user().data.gold, 200) << "the cost as the reply's terms give it";
    EXPECT_EQ(t.m.d.allianceInfo.position, 1);
    EXPECT_EQ(t.user().data.alliance.allianceName, "青云");
}

TEST(AllianceRandomJoin, AFruitlessJoinWaitsTenSeconds) {
    struct Case {
        double after;
        bool sent;
    };
    // The clock stands at noon when the empty answer comes, so the wait ends at 12:00:10. At 9
    // seconds the second call is held back, at 10 it is sent: the end of the wait is already free.
    for (const Case& c : {Case{9, false}, Case{10, true}}) {
        AllianceWorld t;
        int calls = 0;
        t.m.reqAllianceApply([&](const json&) { ++calls; });
        ASSERT_TRUE(t.w.reply("180101", {{"aBase", aBase(0, "")}}));
        EXPECT_TRUE(t.shown("暂无联盟开启随机加入"));
        // A join that found no alliance never reaches the callback; the toast is its whole result.
        EXPECT_EQ(calls, 0);
        // The end of the wait is kept as an absolute game time on the user data, not as a
        // remaining number of seconds.
        EXPECT_EQ(t.user().data.randomAllianceCoolTime, kDay + 12 * 3600 + 10);
        // Clears the first toast. The held-back call shows the same words, so without this the
        // check below would find the old one.
        t.settle();
        t.at(12 * 3600 + c.after);
        t.m.reqAllianceApply([&](const json&) { ++calls; });
        // The count includes the first request, so 1 means the second call was stopped in the
        // client.
        EXPECT_EQ(t.sentCount("180101"), c.sent ? 2u : 1u) << c.after;
        EXPECT_EQ(t.shown("暂无联盟开启随机加入"), !c.sent) << c.after;
        if (!c.sent) continue;
        // With a real alliance ID the callback runs once, and message type 5 does not keep it from
        // running.
        ASSERT_TRUE(t.w.reply("180101", {{"aBase", aBase(1001, "青云")}, {"info", {0, "", 4}}, {"myMsg", {5}}}));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(t.m.d.myMsgType, 5);
    }
}

TEST(AllianceExitWait, JoiningWaitsForTheCoolTimeButASearchDoesNot) {
    struct Case {
        double at;  // after exitTime
        bool sent;
    };
    // The leave time is 06:00 and the cool time 86400 seconds, so the wait ends at 06:00 the next
    // day. One second earlier, at 86399, both joins are refused; at exactly 86400 both are sent.
    const double exitTime = kDay + 6 * 3600;
    for (const Case& c : {Case{86399, false}, Case{86400, true}}) {
        AllianceWorld t;
        t.m.mappingEnter({{"base", {exitTime, 0, 0, 86400, json::array()}}});
        // Sets the clock relative to the leave time; at() would count from the day boundary and
        // miss the bound by six hours.
        t.w.c().timelib->setCurTime(exitTime + c.at);
        t.m.reqAllianceApply(nullptr);
        EXPECT_EQ(t.sentCount("180101"), c.sent ? 1u : 0u) << c.at;
        EXPECT_EQ(t.shown("退出联盟后1天无法加入联盟"), !c.sent) << c.at;
        if (c.sent) {
            ASSERT_TRUE(t.w.reply("180101", {{"aBase", aBase(1001, "青云")}}));
        }
        // Both joins refuse with the same toast, so the first one has to go before the second is
        // tested.
        t.settle();
        t.m.reqApply(1001, nullptr);
        EXPECT_EQ(t.sentCount("180103"), c.sent ? 1u : 0u) << c.at;
        EXPECT_EQ(t.shown("退出联盟后1天无法加入联盟"), !c.sent) << c.at;
        if (c.sent) {
            ASSERT_TRUE(t.w.reply("180103", {{"info", json::array()}}));
        }
        // A search by ID has no such wait: it is sent on both sides of the bound, and a null
        // callback is accepted here too.
        t.m.reqCheck(1001, 2, nullptr);
        EXPECT_EQ(t.sentCount("180102"), 1u) << c.at;
    }
}

}  // namespace
