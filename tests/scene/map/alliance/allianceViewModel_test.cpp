// The alliance model without its screens: the records and their mappings, the request
// wrapper's membership messages, the input checks and rights, the hall's and the boss
// raid's requests with their client checks and balances, and the sortie list.
#include <gtest/gtest.h>

#include <set>

#include "allianceWorld.hpp"
#include "client/data/storageData.hpp"
#include "client/model/servantModel.hpp"
#include "client/util/loose.hpp"

namespace {

using json = nlohmann::json;
using alliance_test::aBase;
using alliance_test::AllianceWorld;
using alliance_test::kDay;
using alliance_test::keysOf;
using Model = client::AllianceViewModel;

// Everything the mappings write, for comparing two states.
json state(AllianceWorld& t) {
    // The mappings write to two places, the model's own record and the alliance part of the user
    // data. Both are listed, so a change in either shows up in the comparison; a new mapped field
    // has to be added here or it goes unnoticed.
    const auto& a = t.m.d.allianceInfo;
    const auto& mir = t.user().data.alliance;
    const auto& d = t.m.d;
    return {a.allianceID, a.name, a.lv, a.ownerNickName, a.curMemberNum, a.totalInfluence, a.declaration,
            a.notice, a.VX, a.qq, a.isOpenBoss, a.enterNum, a.isRandom, a.position, a.buildID,
            a.isHintAllianceFight, d.positionLimit, d.exitTime, d.createCost, d.renameCost, d.coolTime,
            d.needContribution, d.allianceFightOpenLv, d.isAssign, d.myMsgType, d.exchange, d.tRecord,
            mir.contribution, mir.contributionAll, mir.exp, mir.wealth, mir.allianceID, mir.allianceName};
}


// The keys are easily confused: "aBase" is the alliance's record, while "base" holds the terms,
// such as costs and waits.
json enterOf(json info, json base, json terms) {
    return {{"info", std::move(info)}, {"aBase", std::move(base)}, {"base", std::move(terms)}};
}
// By index: leave time 100, creation cost 500, rename cost 200, cool time 86400, the contribution
// rows, and the level 5 from which alliance battles open. needContributionFor counts the rows from
// 1 and reads their second number, so 2 gives 9000.
const json kTerms = {100, 500, 200, 86400, json::array({json::array({0, 0}), json::array({0, 9000}),
                                                        json::array({0, 5000}), json::array({0, 1000})}), 5};

TEST(AllianceModel, StartsFromItsDefaults) {
    AllianceWorld t;
    const auto& a = t.m.d.allianceInfo;
    EXPECT_EQ(a.allianceID, 0);
    EXPECT_EQ(a.name, "");
    EXPECT_EQ(a.lv, 1);
    EXPECT_EQ(a.curMemberNum, 1);
    EXPECT_EQ(a.position, 4);
    EXPECT_EQ(a.isHintAllianceFight, 1);
    // The rights stay null until a membership record is mapped, although the position already
    // reads 4.
    EXPECT_TRUE(t.m.d.positionLimit.is_null());
    EXPECT_EQ(t.m.d.allianceFightOpenLv, 0);
    EXPECT_EQ(t.m.d.upDown, client::SortieList::kDescending);
    EXPECT_TRUE(t.m.hasReqEnter());
    EXPECT_FALSE(t.m.isPop);
}

TEST(AllianceModel, TheUpDownStartsFromTheRaidPickersSavedOrder) {
    AllianceWorld t;
    // The saved order is read when a model is constructed. The world's own model was built before
    // this write, so the check needs a fresh one.
    t.w.c().storageData->data["UserData"]["raidViewUpDown"] = 1;
    EXPECT_EQ(Model(t.w.c()).d.upDown, client::SortieList::kAscending);
}

TEST(AllianceMapping, AnEmptyMembershipRecordGivesAMemberWithoutContribution) {
    AllianceWorld t;
    t.user().data.alliance.contribution = 50;
    t.user().data.alliance.contributionAll = 80;
    // Position 2 with contributions 10 and 20, so the empty record that follows has something to
    // clear, both in the model and in the user data.
    t.m.mappingAllianceInfo(json::array({1, "n", 2, 10, 20, 3, 1, 0}));
    EXPECT_EQ(t.m.d.allianceInfo.position, 2);
    EXPECT_TRUE(t.m.hasRight("isChangeInfo"));
    // An empty record is not ignored. It resets the position to 4 and the contributions to 0, puts
    // the battle hint back to its default 1, and works out the rights again, so the right to
    // change the info is lost.
    t.m.mappingAllianceInfo(json::array());
    const auto& a = t.m.d.allianceInfo;
    EXPECT_EQ(a.position, 4);
    EXPECT_EQ(a.isRandom, 0);
    EXPECT_EQ(a.buildID, 0);
    EXPECT_EQ(a.isHintAllianceFight, 1);
    EXPECT_EQ(t.user().data.alliance.contribution, 0);
    EXPECT_EQ(t.user().data.alliance.contributionAll, 0);
    EXPECT_FALSE(t.m.hasRight("isChangeInfo"));
    EXPECT_TRUE(t.m.hasRight("isAllianceQuit"));
}

TEST(AllianceMapping, TheRightsFollowThePositionTable) {
    struct Case {
        int64_t position;
        bool gold, wealth, change, close, quit;
    };
    // Each case gets its own world, so rights left by one position can't hide a missing update for
    // the next. Position 1 may close the alliance but not quit it; the other rows are the reverse.
    for (const Case& c : {Case{1, true, true, true, true, false}, Case{2, true, true, true, false, true},
                          Case{3, true, false, false, false, true}, Case{4, false, false, false, false, true},
                          // Not tabled: a member's rights.
                          Case{7, false, false, false, false, true}}) {
        AllianceWorld t;
        t.m.mappingAllianceInfo(json::array({0, "", c.position}));
        EXPECT_EQ(t.m.hasRight("isOpenBossGold"), c.gold) << c.position;
        EXPECT_EQ(t.m.hasRight("isOpenBossWealth"), c.wealth) << c.position;
        EXPECT_EQ(t.m.hasRight("isChangeInfo"), c.change) << c.position;
        EXPECT_EQ(t.m.hasRight("isAllianceClose"), c.close) << c.position;
        EXPECT_EQ(t.m.hasRight("isAllianceQuit"), c.quit) << c.position;
    }
}

// Position 0 is stored but skips the rights, so position and positionLimit can disagree
// afterwards. The leader's rights from the first record are still there.
TEST(AllianceMapping, PositionZeroLeavesTheRightsAsTheyWere) {
    AllianceWorld t;
    t.m.mappingAllianceInfo(json::array({0, "", 1}));
    const json before = t.m.d.positionLimit;
    t.m.mappingAllianceInfo(json::array({0, "", 0}));
    EXPECT_EQ(t.m.d.allianceInfo.position, 0);
    EXPECT_EQ(t.m.d.positionLimit, before);
}

TEST(AllianceMapping, ABaseRecordWithoutInfoKeepsPositionAndRights) {
    AllianceWorld t;
    t.m.mappingEnter(enterOf({1, "内部", 2, 30, 40, 0, 0, 1}, aBase(1001, "青云"), kTerms));
    const json rights = t.m.d.positionLimit;
    // Here info is absent, not empty. An absent record leaves position, rights and contributions
    // alone, while an empty one resets them. The new base values are split: name and level go to
    // the model, experience and wealth to the user data, which gets the name and ID as well.
    t.m.mappingEnter({{"aBase", aBase(1001, "青云改", 3, 700, 1200)}});
    const auto& a = t.m.d.allianceInfo;
    EXPECT_EQ(a.position, 2);
    EXPECT_EQ(t.m.d.positionLimit, rights);
    EXPECT_EQ(t.user().data.alliance.contribution, 30);
    EXPECT_EQ(t.user().data.alliance.contributionAll, 40);
    EXPECT_EQ(a.name, "青云改");
    EXPECT_EQ(a.lv, 3);
    EXPECT_EQ(t.user().data.alliance.exp, 700);
    EXPECT_EQ(t.user().data.alliance.wealth, 1200);
    EXPECT_EQ(t.user().data.alliance.allianceName, "青云改");
    EXPECT_EQ(t.user().data.alliance.allianceID, 1001);
}

TEST(AllianceMapping, TheEnterMappingTakesEveryRecordAndTheBaseNoticeWins) {
    AllianceWorld t;
    json r = enterOf({1, "内部", 3, 30, 40, 2, 1, 0}, aBase(1001, "青云"), kTerms);
    // Pairs of exchange ID and times used, so exchangeTimes(5) finds 2.
    r["exchange"] = {{5, 2}, {7, 1}};
    // This top-level notice is a list of log rows and ends up in tRecord. It is unrelated to the
    // notice text, which the info and base records both carry and for which the base record's
    // wins.
    r["notice"] = {{0, {"张三"}, "2016-01-01 00:00:00"}};
    r["myMsg"] = {5, json::array()};
    r["isAssign"] = 1;
    t.m.mappingEnter(r);
    const auto& d = t.m.d;
    EXPECT_EQ(d.allianceInfo.notice, "公告");
    EXPECT_EQ(d.allianceInfo.isRandom, 1);
    EXPECT_EQ(d.allianceInfo.buildID, 2);
    // The message counts elements from 1. The 7th of info is 1 and the 13th of aBase is 0, so the
    // result 0 proves that the base record is mapped last.
    EXPECT_EQ(d.allianceInfo.isOpenBoss, 0) << "aBase[13] is mapped after info[7]";
    EXPECT_EQ(d.allianceInfo.enterNum, 3);
    EXPECT_EQ(d.exitTime, 100);
    EXPECT_EQ(d.createCost, 500);
    EXPECT_EQ(d.renameCost, 200);
    EXPECT_EQ(d.coolTime, 86400);
    EXPECT_EQ(d.allianceFightOpenLv, 5);
    EXPECT_EQ(t.m.needContributionFor(2), 9000);
    EXPECT_EQ(t.m.exchangeTimes(5), 2);
    EXPECT_EQ(d.tRecord.size(), 1u);
    EXPECT_EQ(d.myMsgType, 5);
    EXPECT_EQ(d.isAssign, 1);
    // Twice gives the same data.
    const json once = state(t);
    // Mapping the same reply again must not add up: lists are replaced, not appended to, and
    // contributions are set, not increased.
    t.m.mappingEnter(r);
    EXPECT_EQ(state(t), once);
}

TEST(AllianceMapping, FiveTermsGiveBattlesFromLevelThreeAndNoIsAssignClearsIt) {
    AllianceWorld t;
    // With five terms the sixth, the battle level, is absent and 3 is used.
    t.m.mappingEnter({{"base", {1, 2, 3, 4, json::array()}}, {"isAssign", 1}});
    EXPECT_EQ(t.m.d.allianceFightOpenLv, 3);
    EXPECT_EQ(t.m.d.isAssign, 1);
    // An empty reply still rewrites isAssign, since an absent value counts as 0, while the battle
    // level from the earlier terms stays.
    t.m.mappingEnter(json::object());
    EXPECT_EQ(t.m.d.isAssign, 0);
    EXPECT_EQ(t.m.d.allianceFightOpenLv, 3);
}

TEST(AllianceMapping, AMissingBaseRecordIsTheNoAllianceState) {
    AllianceWorld t;
    t.m.mappintAllianceBaseInfo(aBase(1001, "青云", 4));
    // Called without a record, the mapping clears the alliance of the line above. Level and member
    // count return to 1, not 0, and the copy in the user data is cleared with them.
    t.m.mappintAllianceBaseInfo();
    const auto& a = t.m.d.allianceInfo;
    EXPECT_EQ(a.allianceID, 0);
    EXPECT_EQ(a.name, "");
    EXPECT_EQ(a.lv, 1);
    EXPECT_EQ(a.curMemberNum, 1);
    const auto& mir = t.user().data.alliance;
    EXPECT_EQ(mir.exp, 0);
    EXPECT_EQ(mir.wealth, 0);
    EXPECT_EQ(mir.allianceID, 0);
    EXPECT_EQ(mir.allianceName, "");
}

TEST(AllianceMapping, ShortOrMistypedRecordsTakeTheDefaults) {
    AllianceWorld t;
    // Numbers as text are converted, a number as a name becomes text, and containers of the wrong
    // type are treated as empty. In exchange the bare 5 is skipped, but the pair after it still
    // counts, so ID 9 gives 2.
    t.m.mappingEnter({{"info", "x"}, {"aBase", {"1001", 7, "3"}}, {"base", 12}, {"exchange", {5, {"9", "2"}}},
                      {"notice", 3}, {"myMsg", json::array()}, {"isAssign", "1"}});
    const auto& a = t.m.d.allianceInfo;
    EXPECT_EQ(a.allianceID, 1001) << "ids as text";
    EXPECT_EQ(a.name, "7");
    EXPECT_EQ(a.lv, 3);
    EXPECT_EQ(a.position, 4);
    EXPECT_EQ(t.m.d.allianceFightOpenLv, 3);
    EXPECT_EQ(t.m.exchangeTimes(9), 2);
    EXPECT_TRUE(t.m.d.tRecord.empty());
    EXPECT_EQ(t.m.d.myMsgType, 0);
    EXPECT_EQ(t.m.d.isAssign, 1);
}

TEST(AlliancePositions, NamesComeFromThePositionTable) {
    AllianceWorld t;
    EXPECT_EQ(t.m.getPositionName(1), "盟主");
    EXPECT_EQ(t.m.getPositionName(2), "副盟主");
    EXPECT_EQ(t.m.getPositionName(3), "精英");
    // Without an argument the plain member's name comes back; the values outside the table, 0 and
    // 9, give an empty text.
    EXPECT_EQ(t.m.getPositionName(), "成员");
    EXPECT_EQ(t.m.getPositionName(0), "");
    EXPECT_EQ(t.m.getPositionName(9), "");
}

// --- the request wrapper ---

struct MsgCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores,
    // and must be unique within the suite.
    const char* name;
    // Null stands for a reply without the key, which is a different case from an empty array.
    json myMsg;
    std::string line;  // "" for no dialog
    // True when the reply is mapped and the request's own callback runs; false when the message
    // ends the request.
    bool ownAck;
    bool toHub;
};

class AllianceMyMsg : public testing::TestWithParam<MsgCase> {};

TEST_P(AllianceMyMsg, ShowsItsLineAndEndsTheRequestForTypesOneToFour) {
    const MsgCase& c = GetParam();
    AllianceWorld t;
    // The model starts in alliance 1001 and the reply names 2002, so the ID read afterwards tells
    // whether the reply was mapped.
    t.m.mappintAllianceBaseInfo(aBase(1001, "青云"));
    // The player is out on the map, so the OK of a message that ends the request leads to the map
    // view.
    t.user().sceneData.inHome = false;
    int calls = 0;
    t.m.reqMember([&](const json&) { ++calls; });
    json reply = {{"aBase", aBase(2002, "别盟")}, {"member", json::array()}};
    if (!c.myMsg.is_null()) reply["myMsg"] = c.myMsg;
    ASSERT_TRUE(t.w.reply("180300", reply));
    t.w.advance(1);
    EXPECT_EQ(calls, c.ownAck ? 1 : 0);
    EXPECT_EQ(t.m.d.allianceInfo.allianceID, c.ownAck ? 2002 : 1001);
    if (c.line.empty()) {
        EXPECT_EQ(t.dialog(), nullptr);
        return;
    }
    EXPECT_EQ(t.dialogLine(), c.line);
    auto* cancel = t.w.find("gCancel", t.dialog());
    ASSERT_NE(cancel, nullptr);
    // A dialog with a visible cancel would let the player stay on a screen whose membership has
    // changed.
    EXPECT_FALSE(cancel->isVisible) << "OK only";
    ASSERT_TRUE(t.tapOk());
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(t.w.currentScene() == "scene.map.mapView", c.toHub) << t.w.currentScene();
}

// Types 1 to 4 end the request, 5 and 6 let it go on. An argument may be missing, which leaves a
// gap in the line, or be a number as text. For type 4 the person comes first in the arguments, but
// the alliance comes first in the line.
INSTANTIATE_TEST_SUITE_P(
    Types, AllianceMyMsg,
    testing::Values(MsgCase{"Joined", {1, json::array()}, "大人已加入联盟！", false, true},
                    MsgCase{"Expelled", {2, {"张三"}}, "大人已被 张三 逐出联盟！", false, true},
                    MsgCase{"Expelled_without_arguments", {2}, "大人已被  逐出联盟！", false, true},
                    MsgCase{"Enter_again", {3, {3}}, "大人被任命为 精英 请重进联盟!", false, true},
                    MsgCase{"Dissolved", {4, {"李四", "青云"}}, "青云 已被 李四 解散！", false, true},
                    MsgCase{"Just_joined", {5}, "", true, false},
                    MsgCase{"Appointed", {6, {2}}, "大人被任命为 副盟主", true, false},
                    MsgCase{"Appointed_as_text", {6, {"2"}}, "大人被任命为 副盟主", true, false},
                    MsgCase{"Empty", json::array(), "", true, false},
                    MsgCase{"Absent", nullptr, "", true, false}),
    [](const testing::TestParamInfo<MsgCase>& i) { return std::string(i.param.name); });

TEST(AllianceWrapper, TheEnterRequestMapsAndHandsOnTheReply) {
    AllianceWorld t;
    json got;
    t.m.reqEnter([&](const json& r) { got = r; });
    EXPECT_EQ(keysOf(t.w.sent("180000")), (std::set<std::string>{"guid"}));
    EXPECT_EQ(t.w.sent("180000")["guid"], t.user().data.guid);
    json reply = enterOf({0, "", 1, 5, 6}, aBase(1001, "青云"), kTerms);
    reply["myMsg"] = {5};
    ASSERT_TRUE(t.w.reply("180000", reply));
    EXPECT_EQ(got["aBase"], aBase(1001, "青云"));
    EXPECT_EQ(t.m.d.allianceInfo.position, 1);
    EXPECT_EQ(t.m.d.myMsgType, 5);
    EXPECT_EQ(t.user().data.alliance.allianceName, "青云");
}

TEST(AllianceWrapper, AnExpulsionOnEntryKeepsTheHallShut) {
    AllianceWorld t;
    // Decides where the OK leads: to the home screen here, to the map in the cases above.
    t.user().sceneData.inHome = true;
    t.w.open(Model::kScene);
    // The enter request is answered before the hall is shown. Message type 2 ends it, so the scene
    // never changes to the hall, although the reply also holds a valid base record.
    ASSERT_TRUE(t.w.reply("180000", {{"myMsg", {2, {"张三"}}}, {"aBase", aBase(1001, "青云")}}));
    t.w.advance(50);
    EXPECT_NE(t.w.currentScene(), "scene.map.allianceView");
    EXPECT_EQ(t.dialogLine(), "大人已被 张三 逐出联盟！");
    ASSERT_TRUE(t.tapOk());
    // The home screen's own enter request.
    ASSERT_TRUE(t.w.reply("030100", t.w.fixture("server/030100.json")));
    t.w.advance(50);
    EXPECT_EQ(t.w.currentScene(), "scene.home.homeView");
}

TEST(AllianceWrapper, AFailedRequestChangesNothing) {
    AllianceWorld t;
    int calls = 0;
    t.m.reqMember([&](const json&) { ++calls; });
    // A stat of 0 marks the failure. Neither the callback nor the mapping runs, so the base record
    // sent along must not reach the model.
    ASSERT_TRUE(t.w.reply("180300", {{"stat", 0}, {"aBase", aBase(1001, "青云")}}));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t.m.d.allianceInfo.allianceID, 0);
}

TEST(AllianceWrapper, WorksOnAnyCopyWithARequestOfItsOwn) {
    AllianceWorld t;
    Model other(t.w.c());
    client::NetRequest r;
    r.data = {{"cmd", "180900"}, {"guid", t.user().data.guid}};
    json got;
    r.ackFunc = [&](const json& reply) { got = reply; };
    // The wrapper takes a request that is none of the model's own and puts the mapping before the
    // caller's callback. The record lands in the copy that made the call, while the user data is
    // shared by all copies.
    other.baseCall(std::move(r));
    ASSERT_TRUE(t.w.reply("180900", {{"aBase", aBase(1001, "青云")}, {"x", 1}}));
    EXPECT_EQ(got["x"], 1);
    EXPECT_EQ(other.d.allianceInfo.allianceID, 1001);
    EXPECT_EQ(t.user().data.alliance.allianceID, 1001);
}

}  // namespace
