// The home model on the screen world: the enter reply fills the run's red-dot flags and
// main-quest record, says which figure shows which bubble and unlocks the wives it names;
// the quest claim applies the awards held before its reply.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeViewModel.hpp"
#include "harness/caseName.hpp"
#include "harness/screenWorld.hpp"

namespace {

using json = nlohmann::json;
using client::HomeViewModel;

// Members are built in declaration order, so the screen world exists before the model is handed
// its net and user model. The log callback captures this, so a World must stay where it was built;
// a copy's model would still write to the first one's log.
struct World {
    testing_harness::ScreenWorld w;
    std::vector<std::string> log;
    std::shared_ptr<HomeViewModel> model =
        std::make_shared<HomeViewModel>(*w.c().gNet, *w.c().userModel, [this](const std::string& l) { log.push_back(l); });
    client::UserModel& user() { return *w.c().userModel; }

    // Sends the enter request, answers it through the screen world and returns what the callback
    // received, or null JSON if it never ran. The callback writes to a local, so it has to run
    // inside w.reply. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    json enter(const json& reply) {
        json got;
        model->reqEnter([&got](const json& r) { got = r; });
        EXPECT_TRUE(w.reply("030100", reply));
        return got;
    }
    // A servant of the record that is still locked.
    int64_t lockedServant() {
        // An entry may hold a null pointer, so it is tested before its lock is read.
        for (const auto& [id, s] : user().data.servants)
            if (s && s->isLock != 0) return id;
        // 0 means that no locked servant was found; the caller asserts an id above 0 before using
        // it.
        return 0;
    }
};

// Builds a list of 20 zeros and sets the named entries to 1. Entries are counted from 1, so
// flags({3, 5}) sets indexes 2 and 4. Names must lie in 1 to 20, since a larger one would make the
// JSON array grow and pad itself with nulls.
json flags(std::initializer_list<size_t> on) {
    json f = json::array();
    for (int i = 0; i < 20; ++i) f.push_back(0);
    for (size_t n : on) f[n - 1] = 1;
    return f;
}

TEST(HomeModel, EnterSendsItsCommandAndCallsBackWithTheReply) {
    World t;
    const json reply = testing_harness::ScreenWorld::fixture("server/030100.json");
    const json got = t.enter(reply);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"030100"});
    EXPECT_EQ(t.w.sent("030100")["guid"], t.user().data.guid);
    EXPECT_EQ(got["mission"], reply["mission"]);
    // The quest record is stored exactly as it came, which later lets a claim read its awards from
    // it.
    EXPECT_EQ(t.user().sceneData.mainMission, reply["mission"]);
}

TEST(HomeModel, BubblesFollowTheirFlagsAndSalaryAndVipTiersAreCopied) {
    World t;
    json info = flags({1, 4, 6, 7, 2});
    // Index 18 is entry 19, which carries a list of tiers instead of a 0 or 1. The model has to
    // accept this mixed array and keep it unchanged.
    info[18] = json::array({1, 3});
    t.enter({{"info", info}, {"mission", json::array({1})}, {"wives", json::array()}});
    struct Case {
        int figure;
        bool show;
        const char* text;
    };
    // Entry 3 is left unset, so the advisor stays silent. Figure 2 stays silent although entry 2
    // is set: figure numbers and entry numbers are separate counts.
    const Case cases[] = {{HomeViewModel::kButler, true, "大人尚有资产可打理"},
                          {HomeViewModel::kAdvisor, false, ""},
                          {HomeViewModel::kBeauty, true, "相公，还不来看我？"},
                          {HomeViewModel::kChildren, true, "爹爹~~"},
                          {HomeViewModel::kMatchmaker, true, "老爷，有新消息啦~ "},
                          {2, false, ""}};
    for (const Case& c : cases) {
        const auto chat = t.model->getIsNeedShowChat(c.figure);
        EXPECT_EQ(chat.show, c.show) << c.figure;
        EXPECT_EQ(chat.text, c.text) << c.figure;
    }
    // Entry 2 is the salary flag, which is why it is set above without lighting a bubble.
    EXPECT_EQ(t.user().sceneData.isGetSalary, 1);
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({1, 3}));
    EXPECT_EQ(t.user().sceneData.isAddRed, info);
}

TEST(HomeModel, TheAdvisorFollowsFlagThreeAndEntryFiveLightsNoFigure) {
    World t;
    // Entry 5 is set beside entry 3 to show that it reaches none of the other figures checked
    // below.
    t.enter({{"info", flags({3, 5})}});
    EXPECT_TRUE(t.model->getIsNeedShowChat(HomeViewModel::kAdvisor).show);
    EXPECT_EQ(t.model->getIsNeedShowChat(HomeViewModel::kAdvisor).text, "有政务等大人审批");
    for (int f : {1, 4, 5, 6}) EXPECT_FALSE(t.model->getIsNeedShowChat(f).show) << f;
}

TEST(HomeModel, AWriteByTheMapIntoTheFlagsIsSeenByTheModel) {
    World t;
    t.enter({{"info", flags({})}});
    t.user().sceneData.isAddRed[7] = 1;  // the map's refresh of entry 8
    t.user().sceneData.isAddRed[6] = 1;  // and of the marriage news
    // flag counts from 1, so entry 8 is the index 7 written above. The writes come after the enter
    // reply, so this passes only if the model reads the shared scene data and not a copy taken
    // when the reply arrived.
    EXPECT_EQ(HomeViewModel::flag(t.model->centerButtonTip(), 8), 1);
    EXPECT_TRUE(t.model->getIsNeedShowChat(HomeViewModel::kMatchmaker).show);
}

TEST(HomeModel, WivesNamedByTheReplyAreUnlockedInOrderAndUnknownOnesSkippedWithALogLine) {
    World t;
    // The wives are dereferenced next, so a record without them must stop the test here.
    for (int64_t id : {20, 21}) ASSERT_NE(t.user().wife(id), nullptr);
    t.user().wife(20)->isLock = 1;
    t.user().wife(21)->isLock = 1;
    // The ids are out of numeric order, one is unknown and one is text. The result below must keep
    // the reply's order, drop 999 and read "20" as the number 20.
    t.enter({{"info", flags({})}, {"wives", json::array({21, 999, "20"})}});
    EXPECT_EQ(t.model->unLockWives(), (std::vector<int64_t>{21, 20}));
    EXPECT_EQ(t.user().wife(20)->isLock, 0);
    EXPECT_EQ(t.user().wife(21)->isLock, 0);
    ASSERT_EQ(t.log.size(), 1u);
    EXPECT_NE(t.log[0].find("999"), std::string::npos);
}

TEST(HomeModel, AnEmptyWifeListUnlocksNothing) {
    World t;
    // She is locked beforehand so that a wrong unlock would show; the record might otherwise hold
    // her unlocked already.
    t.user().wife(20)->isLock = 1;
    t.enter({{"info", flags({})}, {"wives", json::array()}});
    EXPECT_TRUE(t.model->unLockWives().empty());
    EXPECT_EQ(t.user().wife(20)->isLock, 1);
}

struct BadReply {
    const char* name;
    json reply;
};
class HomeModelBadReply : public ::testing::TestWithParam<BadReply> {};

TEST_P(HomeModelBadReply, MissingFlagsReadZeroAndNothingThrows) {
    World t;
    // The record starts as a list, and after each malformed reply it must still be one, because
    // its readers index into it.
    t.user().sceneData.mainMission = json::array({0, 1});
    EXPECT_NO_THROW(t.enter(GetParam().reply));
    for (int f : {1, 3, 4, 5, 6}) EXPECT_FALSE(t.model->getIsNeedShowChat(f).show) << f;
    EXPECT_EQ(t.user().sceneData.isGetSalary, 0);
    EXPECT_TRUE(t.user().sceneData.vipWelfare.is_array());
    EXPECT_TRUE(t.user().sceneData.isAddRed.is_array());
    EXPECT_TRUE(t.user().sceneData.mainMission.is_array());
    // Entry 20 lies past the end of the short lists, so this also covers a read out of range,
    // which must give 0.
    EXPECT_EQ(HomeViewModel::flag(t.model->centerButtonTip(), 20), 0);
}

// The replies cover a list that ends before most flags, absent keys, values that are no lists at
// all, and flags that are a list, a text, an object or null. In the last case entry 2 is the text
// "a", and the salary flag must still read 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomeModelBadReply,
    ::testing::Values(BadReply{"fewFlags", {{"info", {0, 0, 0}}, {"mission", json::array()}}},
                      BadReply{"noInfoNoMission", json::object()},
                      BadReply{"infoNotAList", {{"info", "x"}, {"mission", 3}, {"wives", "y"}}},
                      BadReply{"flagsOfOtherKinds", {{"info", {json::array(), "a", json::object(), nullptr}}}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(HomeModel, WithoutAMissionTheRecordIsEmptySoNoBannerShows) {
    World t;
    t.enter({{"info", flags({})}});
    EXPECT_EQ(t.user().sceneData.mainMission, json::array());
}

TEST(HomeModel, AClaimWithAServantUnlockCallsBackTrueAndUnlocksHim) {
    World t;
    // A servant who is still locked is needed, or the unlock checked at the end would prove
    // nothing.
    const int64_t servant = t.lockedServant();
    ASSERT_GT(servant, 0);
    // The award list is at index 6 of the record. Its single award starts with 3 and names the
    // servant in second place, the form that unlocks him and makes the callback report true.
    t.user().sceneData.mainMission = json::array({0, 3, 1, 0, "招贤", 1, {{3, servant, 17, 1}}, 1, "", {1, 1}, 0, 1});
    // The optional tells a callback that never ran from one that ran with false.
    std::optional<bool> result;
    t.model->reqMainMission([&](bool r) { result = r; });
    // The reply carries the next quest with an award of its own, which belongs to a later claim
    // and is only stored.
    const json next = {{"mission", {0, 4, 0, 0, "广纳贤才", 5, {{1, 2, 0, 3000}}, 1, "门客等级达到5级", {1, 11}, 0, 2}}};
    ASSERT_TRUE(t.w.reply("070200", next));
    EXPECT_EQ(t.w.sent("070200")["guid"], t.user().data.guid);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_EQ(t.user().servant(servant)->isLock, 0);
    EXPECT_EQ(t.user().sceneData.mainMission, next["mission"]);
}

TEST(HomeModel, AClaimOfResourcesAndPropsCallsBackFalseAndAppliesTheHeldList) {
    World t;
    const double money = t.user().data.money;
    // The record may not hold prop 20 at all, which counts as 0 here; it is looked up again after
    // the claim, when it must exist.
    const double held = t.user().prop(20) ? t.user().prop(20)->number : 0;
    // The first award adds 500 money and the second adds two of prop 20. Neither unlocks a
    // servant, so the callback gets false.
    t.user().sceneData.mainMission = json::array({0, 3, 1, 0, "经营", 1, {{1, 2, 0, 500}, {2, 20, 0, 2}}, 1, "", {1, 1}, 0, 1});
    std::optional<bool> result;
    t.model->reqMainMission([&](bool r) { result = r; });
    // The reply has a list under "info" that differs from the held awards, and the sums below show
    // that the held ones were applied.
    ASSERT_TRUE(t.w.reply("070200", {{"mission", {1}}, {"info", {{9, 9, 9, 9}}}}));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(t.user().data.money, money + 500);
    ASSERT_NE(t.user().prop(20), nullptr);
    EXPECT_EQ(t.user().prop(20)->number, held + 2);
    EXPECT_EQ(t.user().sceneData.mainMission, json::array({1}));
}

TEST(HomeModel, AFailedClaimChangesNothingAndNeverCallsBack) {
    World t;
    const json record = json::array({0, 3, 1, 0, "经营", 1, {{1, 2, 0, 500}}, 1, "", {1, 1}, 0, 1});
    t.user().sceneData.mainMission = record;
    const double money = t.user().data.money;
    bool called = false;
    t.model->reqMainMission([&](bool) { called = true; });
    // A stat of 0 marks the failure. The reply is still delivered, so w.reply returns true
    // although the callback stays silent.
    ASSERT_TRUE(t.w.reply("070200", {{"stat", 0}, {"msg", "未完成"}}));
    EXPECT_FALSE(called);
    EXPECT_EQ(t.user().data.money, money);
    EXPECT_EQ(t.user().sceneData.mainMission, record);
}

struct LightCase {
    json pair;
    int light;
};
class HomeModelIsLight : public ::testing::TestWithParam<LightCase> {};

TEST_P(HomeModelIsLight, OnlyPropsElevenTwelveAndTwentyNine) {
    EXPECT_EQ(HomeViewModel::isLight(GetParam().pair), GetParam().light);
}

// The first number must be 2 and the second 11, 12 or 29. So [2, 11] gives 1, [1, 11] and [2, 13]
// give 0, numbers written as text count the same, and an empty list or null gives 0.
INSTANTIATE_TEST_SUITE_P(Pairs, HomeModelIsLight,
                         ::testing::Values(LightCase{{2, 11}, 1}, LightCase{{2, 12}, 1}, LightCase{{2, 29}, 1},
                                           LightCase{{"2", "12"}, 1}, LightCase{{1, 11}, 0}, LightCase{{2, 13}, 0},
                                           LightCase{json::array(), 0}, LightCase{nullptr, 0}),
                         [](const auto& i) {
                             // The index keeps the names unique, as gtest requires; many cases
                             // share the same light value.
                             return testing_harness::caseName("case", static_cast<int>(i.index), "light", i.param.light);
                         });

}  // namespace
