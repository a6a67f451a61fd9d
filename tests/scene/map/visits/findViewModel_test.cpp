// The visits model: its state from the enter reply and the relief settings kept in the
// scene data, regeneration on the game clock, the relief prices and the one-key estimate,
// the tests before a visit, the five commands and what their replies change, the
// greetings and the place of a meeting; short and odd replies.
#include <gtest/gtest.h>

#include "client/data/clientData.hpp"
#include "scene/map/visits/findWorld.hpp"

namespace {

using namespace find_test;
using client::UserModel;

// Puts a model straight onto the world's context and maps an enter reply into it, with no screen
// and no request. The base class builds w first, so w.c() is ready when m is made. A test then
// sets the points or the record it needs, calls the model, and answers a sent command through
// t.w.reply, which makes the model map the reply. The results are read from m.d, the user record
// and the toasts shown.
struct ModelWorld : FindWorld {
    FindViewModel m{w.c()};
    explicit ModelWorld(const json& enter = enterReply()) { m.mappingEnter(enter); }
    client::WifeModel& wife(int64_t id) { return *user().wife(id); }
    bool toasted(const std::string& text) { return shows(text); }
};

TEST(FindModel, TheEnterReplyFillsTheState) {
    ModelWorld t(enterReply(77, 4, 2, 1));
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 77);
    EXPECT_DOUBLE_EQ(t.m.d.luck.time, kNow);
    EXPECT_DOUBLE_EQ(t.m.d.power.points, 4);
    EXPECT_DOUBLE_EQ(t.m.d.dTimes, 2);
    EXPECT_DOUBLE_EQ(t.m.d.lTimes, 1);
    // info[4] is [food, money].
    EXPECT_DOUBLE_EQ(t.user().data.food, 3400000);
    EXPECT_DOUBLE_EQ(t.user().data.money, 1200000);
    // enterReply leaves these settings alone, so 80 and 0 are the values that the other tests
    // start from when they set no threshold or relief themselves.
    EXPECT_DOUBLE_EQ(t.m.d.autoLuck, 80);
    EXPECT_EQ(t.m.d.autoType, 0);
    ASSERT_EQ(t.m.d.findWife.size(), 2u);
    // A pair is a wife's id and the times she was met: wife 3, four meetings. The greeting tests
    // count on from these numbers.
    EXPECT_EQ(t.m.d.findWife[1], (std::pair<int64_t, int64_t>{3, 4}));
}

TEST(FindModel, TheEnterCommandCarriesTheGuidAndMapsItsReply) {
    FindWorld t;
    // This model has mapped nothing yet, so the 33 read below can come only from the mapping that
    // reqEnter does on its reply.
    FindViewModel m(t.w.c());
    json got;
    m.reqEnter([&](const json& r) { got = r; });
    EXPECT_EQ(t.w.sent("160100").value("guid", "?"), t.user().data.guid);
    ASSERT_TRUE(t.w.reply("160100", enterReply(33)));
    EXPECT_DOUBLE_EQ(m.d.luck.points, 33);
    EXPECT_TRUE(got.contains("info"));
}

TEST(FindModel, TheRecordsSettingsWinOverTheServersUntilTheNextVisit) {
    ModelWorld t;
    t.m.setAutoLuck(50);
    // Money ticked and food not gives type 2, the value expected in the second model and in the
    // command.
    t.m.setAutoType(true, false);
    // A new opening maps the enter reply again: the kept settings win.
    FindViewModel again(t.w.c());
    again.mappingEnter(enterReply());
    EXPECT_DOUBLE_EQ(again.d.autoLuck, 50);
    EXPECT_EQ(again.d.autoType, 2);
    // The command takes the settings from the second model, which got them from the scene data and
    // not from the 80 and 0 of the enter reply.
    again.reqReward({});
    EXPECT_DOUBLE_EQ(t.w.sent("160101").value("autoLuck", 0.0), 50);
    EXPECT_EQ(t.w.sent("160101").value("autoType", 0), 2);
    json r = FindWorld::now(fixture("160101_nothing"));
    // Counted from zero, entry 4 of this info is the pair of settings. It repeats the 50 and 2
    // that were sent, so the model keeps its threshold while the record is cleared.
    r["info"][4] = json::array({50, 2});
    ASSERT_TRUE(t.w.reply("160101", r));
    // -1 marks a setting as not kept. A successful visit has handed both to the server, so the
    // next enter reply decides again.
    EXPECT_DOUBLE_EQ(t.user().sceneData.findData.autoLuck, -1);
    EXPECT_DOUBLE_EQ(t.user().sceneData.findData.autoType, -1);
    EXPECT_DOUBLE_EQ(again.d.autoLuck, 50);
}

// Type 1 lets either resource pay, 2 takes money, 3 takes food and 0 turns the relief off. The
// model and the scene data must both get the value, since a later model reads the scene data.
TEST(FindModel, TheTickBoxesGiveTheAutomaticRelief) {
    struct Case {
        bool money, food;
        int64_t type;
    };
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 2}, Case{false, true, 3}, Case{false, false, 0}}) {
        ModelWorld t;
        t.m.setAutoType(c.money, c.food);
        EXPECT_EQ(t.m.d.autoType, c.type);
        EXPECT_DOUBLE_EQ(t.user().sceneData.findData.autoType, static_cast<double>(c.type));
    }
}

TEST(FindModel, AnEmptyOrShortVisitStateChangesWhatItCan) {
    ModelWorld t(enterReply(40, 2));
    // An empty array, a null and an object without info must leave the state as it was: luck stays
    // at 40 and both meeting pairs remain.
    t.m.mappintBaseInfo(json::array());
    t.m.mappintBaseInfo(nullptr);
    t.m.mappingEnter(json::object());
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 40);
    EXPECT_EQ(t.m.d.findWife.size(), 2u);
    const double money = t.user().data.money;
    // With the luck pair alone, the missing parts are not treated alike: energy drops from 2 to 0,
    // while money and the threshold keep their values.
    t.m.mappintBaseInfo(json::array({json::array({12, kNow})}));
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 12);
    EXPECT_DOUBLE_EQ(t.m.d.power.points, 0);
    EXPECT_DOUBLE_EQ(t.user().data.money, money);
    EXPECT_DOUBLE_EQ(t.m.d.autoLuck, 80);
}

TEST(FindModel, LuckAndEnergyComeBackOnTheGameClock) {
    ModelWorld t(enterReply(80, 0));
    const double cap = t.user().getPhysicalMax();
    // The cap must leave room for the energy point gained below, or the check would measure the
    // cap and not the clock.
    ASSERT_GT(cap, 2);
    // Luck gains a point per 900 s, so one second less gives nothing.
    t.w.c().timelib->setCurTime(kNow + 899);
    t.m.regenerate();
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 80);
    // 1805 s hold two luck steps of 900 and one energy step of 1800. Luck goes from 80 to 82 and
    // its time moves by 1800, not 1805, so the 5 s left over count towards the next point. The
    // next energy point is due at 3600.
    t.w.c().timelib->setCurTime(kNow + 1800 + 5);
    t.m.regenerate();
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 82);
    EXPECT_DOUBLE_EQ(t.m.d.luck.time, kNow + 1800);
    EXPECT_DOUBLE_EQ(t.m.d.power.points, 1);
    EXPECT_DOUBLE_EQ(t.m.nextPowerTime(), kNow + 3600);
    // Luck stops at 90 and energy at the VIP cap.
    t.w.c().timelib->setCurTime(kNow + 1e7);
    // 1e7 s would be worth over 11000 luck points, so both values are certain to reach their
    // limits.
    t.m.regenerate();
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 90);
    EXPECT_DOUBLE_EQ(t.m.d.power.points, cap);
    // Relief beyond 90 is left as it is.
    ModelWorld high(enterReply(96, 1));
    high.w.c().timelib->setCurTime(kNow + 1e5);
    high.m.regenerate();
    EXPECT_DOUBLE_EQ(high.m.d.luck.points, 96);
}

// The totals fit visits that take 2 luck, reliefs that give 2 back, and a price of 20000 times the
// day's relief number. Luck 80 with two visits ends 4 below the threshold of 80: two reliefs,
// 20000 + 40000. Luck 90 with five visits ends exactly on 80 and costs nothing. Luck 10 with one
// visit and threshold 14 needs three reliefs, and as one was already given today the prices start
// at 40000.
TEST(FindModel, TheOneKeyEstimate) {
    struct Case {
        double luck, power, threshold, dTimes, total;
    };
    for (const Case& c : {Case{80, 2, 80, 0, 60000}, Case{90, 5, 80, 0, 0}, Case{80, 1, 80, 0, 20000},
                          Case{10, 1, 14, 1, 40000 + 60000 + 80000}, Case{0, 0, 2, 0, 20000}}) {
        ModelWorld t(enterReply(c.luck, c.power, c.dTimes));
        t.m.setAutoLuck(c.threshold);
        EXPECT_DOUBLE_EQ(t.m.getNeedValueOne(), c.total) << c.luck << " " << c.power << " " << c.threshold;
    }
}

TEST(FindModel, ReliefPrices) {
    ModelWorld t(enterReply(80, 3, 2));
    // Two reliefs were given today, so the third costs 3 * 20000, the same in money and in food. A
    // call without a kind gives this price too.
    EXPECT_EQ(t.m.getNeedValue(2), 60000);
    EXPECT_EQ(t.m.getNeedValue(3), 60000);
    EXPECT_EQ(t.m.getNeedValue(), 60000);
    // Gold by the band of the luck: 80..89 costs 40.
    EXPECT_EQ(t.m.getNeedValue(4), 40);
    // A negative luck is raised to 0 and priced by the band holding 0.
    t.m.d.luck.points = -3;
    // The call itself writes the raised luck back to the model, which is why the points are read
    // after it.
    EXPECT_EQ(t.m.getNeedValue(4), 0);
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 0);
    // No band holds 100: no price.
    t.m.d.luck.points = 100;
    EXPECT_EQ(t.m.getNeedValue(4), std::nullopt);
}

// One visit attempt: luck, energy and resources before it, the automatic relief type, and whether
// it is a single or a one-key visit. An empty toast means that the command must go out.
struct Refusal {
    const char* name;
    double luck, power, money, food;
    int64_t autoType;
    bool oneKey;
    const char* toast;  // empty: sent
};

class FindRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(FindRefusals, TheTestsBeforeAVisitInTheirOrder) {
    const Refusal& c = GetParam();
    ModelWorld t(enterReply(c.luck, c.power));
    // Set directly on the model, so the scene data holds no kept setting. The threshold stays at
    // the 80 of the enter reply, and the prices in the cases rest on it.
    t.m.d.autoType = c.autoType;
    t.user().data.money = c.money;
    t.user().data.food = c.food;
    const std::string cmd = c.oneKey ? "160104" : "160101";
    if (c.oneKey)
        t.m.reqOneReward({});
    else
        t.m.reqReward({});
    // sent gives null for a command that never went out, so a refusal is checked twice: nothing
    // sent, and the right toast shown.
    const bool sent = !t.w.sent(cmd).is_null();
    if (*c.toast) {
        EXPECT_FALSE(sent);
        EXPECT_TRUE(t.toasted(c.toast)) << c.toast;
    } else {
        EXPECT_TRUE(sent);
    }
}

// A single visit from luck 80 falls to 78 and needs one relief of 20000: 50000 food covers it for
// type 1, and 19999 money is one short for type 2. Relief does not rescue a single visit below
// luck 2. One-key needs 2 luck per energy point when relief is off, so 5 fails for three. From
// luck 70 with two visits, seven reliefs cost 560000. From luck 0, 42 reliefs cost 18060000, which
// 1e9 covers. From 90 with five visits nothing is due, so empty stores pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindRefusals,
    testing::Values(Refusal{"LuckOneSingle", 1, 3, 1e6, 1e6, 0, false, "运势小于2，无法寻访"},
                    Refusal{"LuckZeroWithReliefSingle", 0, 3, 1e6, 1e6, 1, false, "运势小于2，无法寻访"},
                    Refusal{"LuckOneOneKey", 1, 1, 1e6, 1e6, 0, true, "运势小于2，无法一键寻访"},
                    Refusal{"LuckFiveOneKeyEnergyThree", 5, 3, 1e6, 1e6, 0, true, "运势小于6，无法一键寻访"},
                    Refusal{"EitherCoversTheSinglePrice", 80, 3, 10000, 50000, 1, false, ""},
                    Refusal{"NeitherCovers", 80, 3, 10000, 10000, 1, false, "资源不足，无法赈灾！"},
                    Refusal{"MoneyShort", 80, 3, 19999, 1e6, 2, false, "银两不足，无法赈灾！"},
                    Refusal{"FoodShort", 80, 3, 1e6, 100, 3, false, "粮食不足，无法赈灾！"},
                    Refusal{"MoneyShortOneKey", 70, 2, 10000, 1e6, 2, true, "银两不足，无法赈灾！"},
                    Refusal{"LuckZeroOneKeyCovered", 0, 2, 1e9, 0, 2, true, ""},
                    Refusal{"OneKeyNothingDue", 90, 5, 0, 0, 2, true, ""}),
    [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST(FindModel, ASingleVisitWithAnUnlockedWifeGivesAFavourWhateverTheFlag) {
    for (int flag : {0, 1}) {
        ModelWorld t;
        ASSERT_EQ(t.wife(3).isLock, 0);
        const double favor = t.wife(3).favor;
        t.m.reqReward({});
        json r = FindWorld::now(fixture("160101"));
        // The reward is the kind, here 1 for a wife, followed by her id and flag. The one-key
        // visit treats flag 0 differently: there an unlocked wife gains nothing.
        r["reward"] = json::array({1, json::array({3, flag})});
        ASSERT_TRUE(t.w.reply("160101", r));
        EXPECT_DOUBLE_EQ(t.wife(3).favor, favor + 1) << flag;
        EXPECT_EQ(t.m.d.fType, 1);
    }
}

TEST(FindModel, AWillingLockedWifeIsUnlockedWhenThePopupCloses) {
    ModelWorld t;
    ASSERT_EQ(t.wife(9).isLock, 1);
    bool called = false;
    t.m.reqReward([&](const json&) { called = true; });
    ASSERT_TRUE(t.w.reply("160101", FindWorld::now(fixture("160101"))));
    EXPECT_TRUE(called);
    // The reply has been mapped and the callback has run, yet the wife is still locked. The
    // unlocking waits for marryAnimation, and that acts only when both ids are the same.
    EXPECT_EQ(t.wife(9).isLock, 1);
    t.m.marryAnimation(9, 8);  // another wife: nothing
    EXPECT_EQ(t.wife(9).isLock, 1);
    t.m.marryAnimation(9, 9);
    EXPECT_EQ(t.wife(9).isLock, 0);
}

TEST(FindModel, GainsAndLossesOfASingleVisit) {
    ModelWorld t;
    t.user().data.soldier = 1000;
    t.m.reqReward({});
    json gain = FindWorld::now(fixture("160101_gain"));
    // The last number of a row is the count, 700 soldiers here. Starting from a set 1000 makes the
    // sum plain.
    gain["reward"][1] = json::array({json::array({1, 1, 0, 700})});
    ASSERT_TRUE(t.w.reply("160101", gain));
    EXPECT_DOUBLE_EQ(t.user().data.soldier, 1700);
    t.m.reqReward({});
    json loss = FindWorld::now(fixture("160101_loss"));
    // A loss arrives as a positive count too. 1700 - 2500 would be -800, so this also reaches the
    // floor at 0.
    loss["reward"][1] = json::array({json::array({1, 1, 0, 2500})});
    ASSERT_TRUE(t.w.reply("160101", loss));
    // Negated in place, and soldiers do not fall below 0.
    EXPECT_DOUBLE_EQ(t.m.d.award[0][3].get<double>(), -2500);
    EXPECT_DOUBLE_EQ(t.user().data.soldier, 0);
    // Money and food end as the server's amounts.
    EXPECT_DOUBLE_EQ(t.user().data.food, 3397000);
}

TEST(FindModel, AFailedVisitChangesNothing) {
    ModelWorld t(enterReply(50, 3));
    t.m.setAutoLuck(40);
    t.m.reqReward({});
    json refused = {{"stat", 0}, {"msg", "no"}};
    ASSERT_TRUE(t.w.reply("160101", refused));
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 50);
    // No kind is stored, and the kept threshold of 40 survives, whereas a successful reply would
    // have set it back to -1.
    EXPECT_EQ(t.m.d.fType, 0);
    EXPECT_DOUBLE_EQ(t.user().sceneData.findData.autoLuck, 40);
}

// Codes in the list: 0 for a locked wife who is unlocked at once, without waiting for a popup; 1
// for an unlocked wife with flag 0, who gains nothing; 2 for an unlocked wife who gains a favour.
TEST(FindModel, AOneKeyReplyBuildsTheUnlockList) {
    ModelWorld t;
    t.user().data.money = 100000;
    ASSERT_EQ(t.wife(11).isLock, 1);
    const double favor2 = t.wife(2).favor, favor3 = t.wife(3).favor;
    const double food = 3400000;
    t.user().data.food = food;
    FindViewModel::UnlockList got;
    json reward;
    t.m.reqOneReward([&](const json& r, const FindViewModel::UnlockList& u) {
        reward = r;
        got = u;
    });
    json r = FindWorld::now(fixture("160104"));
    // With the server's amounts emptied, money and food can move only by the reward rows: 100000 +
    // 5000 and 3400000 - 3000.
    r["info"][3] = json::array();  // keep the record's amounts to see the losses
    ASSERT_TRUE(t.w.reply("160104", r));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].code, 0);
    EXPECT_EQ(got[0].wifeID, 11);
    EXPECT_EQ(got[1].code, 1);
    EXPECT_EQ(got[1].wifeID, 3);
    EXPECT_EQ(got[2].code, 2);
    EXPECT_EQ(got[2].wifeID, 2);
    EXPECT_EQ(t.wife(11).isLock, 0);
    EXPECT_DOUBLE_EQ(t.wife(2).favor, favor2 + 1);
    // An unlocked wife with flag 0 gains nothing in a one-key visit.
    EXPECT_DOUBLE_EQ(t.wife(3).favor, favor3);
    EXPECT_DOUBLE_EQ(t.user().data.money, 105000);
    EXPECT_DOUBLE_EQ(t.user().data.food, food - 3000);
    // The payload keeps its positive counts.
    EXPECT_EQ(reward[4][1][0][3], 3000);
    EXPECT_EQ(t.m.d.findWife.size(), 2u);
}

TEST(FindModel, TheEnergyPill) {
    ModelWorld t(enterReply(80, 0));
    client::PropModel* pill = t.user().prop(54);
    ASSERT_NE(pill, nullptr);
    pill->number = 0;
    // With no pill left the model refuses by itself: a toast and no command.
    t.m.reqProp(54, {});
    EXPECT_TRUE(t.w.sent("160102").is_null());
    EXPECT_TRUE(t.toasted("体力丹不足"));
    pill->number = 3;
    t.m.reqProp(54, {});
    EXPECT_EQ(t.w.sent("160102").value("propID", 0), 54);
    ASSERT_TRUE(t.w.reply("160102", FindWorld::now(fixture("160102"))));
    // Using one of three would leave 2, so 19 shows that the count is taken from the reply and not
    // worked out here.
    EXPECT_DOUBLE_EQ(pill->number, 19);
    EXPECT_DOUBLE_EQ(t.m.d.power.points, 1);
    EXPECT_DOUBLE_EQ(t.m.d.power.time, kNow);
}

TEST(FindModel, AReliefGivesTheLuckGainedAndKeepsThePairsTimes) {
    ModelWorld t(enterReply(80, 3));
    // Moved off kNow so that a reply overwriting the time would be noticed. The fixture is also
    // passed without now(), which leaves its own times as they are.
    t.m.d.luck.time = kNow - 100;
    double delta = 0;
    t.m.reqRelieve(2, [&](double d) { delta = d; });
    EXPECT_EQ(t.w.sent("160103").value("reliefType", 0), 2);
    ASSERT_TRUE(t.w.reply("160103", fixture("160103")));
    // The callback gets the difference, 92 - 80, and not the new luck.
    EXPECT_DOUBLE_EQ(delta, 12);
    EXPECT_DOUBLE_EQ(t.m.d.luck.points, 92);
    EXPECT_DOUBLE_EQ(t.m.d.luck.time, kNow - 100);
    EXPECT_DOUBLE_EQ(t.m.d.power.points, 5);
    EXPECT_DOUBLE_EQ(t.m.d.dTimes, 1);
    EXPECT_DOUBLE_EQ(t.user().data.money, 1180000);
    EXPECT_DOUBLE_EQ(t.user().data.gold, 1000);
}

TEST(FindModel, GreetingsFollowTheMeetingCount) {
    ModelWorld t;
    // Wife 1 has met twice: the next meeting shows line 3, a redraw the same again.
    EXPECT_EQ(t.m.getChat(0, 1), "对你产生了好感");
    EXPECT_EQ(t.m.getChat(1, 1), "对你产生了好感");
    EXPECT_EQ(t.m.getChat(0, 1), "欣然地过来跟你攀谈起来");
    EXPECT_EQ(t.m.getChat(0, 1), "含情脉脉地看着你");
    EXPECT_EQ(t.m.getChat(0, 1), "含情脉脉地看着你");
    // A first meeting.
    EXPECT_EQ(t.m.getChat(0, 7), "客气地对你点了点头");
    EXPECT_EQ(t.m.getChat(0, 7), "回头对你微微一笑");
    // Counts outside 1..5 from the server.
    ModelWorld odd([] {
        json r = enterReply();
        r["wives"] = json::array({json::array({4, 9}), json::array({5, -2}), json::array({"x"})});
        return r;
    }());
    EXPECT_EQ(odd.m.getChat(1, 4), "含情脉脉地看着你");
    EXPECT_EQ(odd.m.getChat(1, 5), "客气地对你点了点头");
}

TEST(FindModel, ThePlaceAndPersonOfAMeeting) {
    ModelWorld t;
    const FindViewModel::Build wife = t.m.getFindbuild(1, 9);
    EXPECT_EQ(wife.place, 9);
    EXPECT_EQ(wife.person, 9);
    EXPECT_FALSE(wife.bMarry.empty());
    // The last single visit is the default.
    t.m.d.fType = 1;
    t.m.d.award = json::array({14, 1});
    // Called without arguments, it takes the kind and the award from the model, here wife 14,
    // whose place is 2.
    EXPECT_EQ(t.m.getFindbuild().place, 2);
    // A gain is drawn from its rows.
    const FindViewModel::Build gain = t.m.getFindbuild(2);
    // The place is drawn at random, so the test asks for a real place and not for a certain one.
    EXPECT_GE(gain.place, 1);
    EXPECT_TRUE(gain.person.is_string());
    // No row for the wife, an empty kind, an unknown kind: place 0.
    EXPECT_EQ(t.m.getFindbuild(1, 999).place, 0);
    // The person is still the id asked for, even when no place was found.
    EXPECT_EQ(t.m.getFindbuild(1, 999).person, 999);
    EXPECT_EQ(t.m.getFindbuild(7).place, 0);
    // This empties the world's own configuration, so it comes after the checks that need it.
    t.w.c().clientData->data["findType"]["3"] = json::array();
    EXPECT_EQ(t.m.getFindbuild(3).place, 0);
}

TEST(FindModel, TheGateIsTheOfficeLevel) {
    ModelWorld t;
    t.user().data.findOpenOfficeLV = 5;
    t.user().data.officeLV = 4;
    // Level 4 is below the required 5 and the gate stays shut; reaching the level exactly opens
    // it.
    EXPECT_FALSE(t.m.getIsOpen());
    t.user().data.officeLV = 5;
    EXPECT_TRUE(t.m.getIsOpen());
}

}  // namespace
