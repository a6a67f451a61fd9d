// The servant screen's view model on the screen world: the entry request once per login,
// the roster order, the red-dot and promotion tests, and the local changes of the replies
// of "040101" to "040106", short and odd replies included.
#include <algorithm>
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "scene/home/servants/servantWorld.hpp"

namespace {

using json = nlohmann::json;
using client::ServantViewModel;
using servant_test::ServantWorld;

// The model is looked up by its scene key, so a test can call its requests without opening the
// screen. The cast gives null when no model of this type comes back.
std::shared_ptr<ServantViewModel> modelOf(ServantWorld& t) {
    return std::dynamic_pointer_cast<ServantViewModel>(t.w.c().gFunc->getModel(ServantViewModel::kScene));
}

TEST(ServantEnter, TwoOpeningsAfterOneLoginSendTheRequestOnceAndItsRowsSetTheExperience) {
    ServantWorld t;
    ASSERT_EQ(t.user().getIsServantCallPort(), 0);
    // The second experience is the text "88" and must be stored as the number 88.
    const json reply = {{"servant", json::array({json::array({1, 77}), json::array({2, "88"})})}};
    ASSERT_TRUE(t.open(reply));
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"040100"});
    EXPECT_EQ(t.w.sent("040100")["guid"], t.user().data.guid);
    EXPECT_EQ(t.servant(1)->exp, 77);
    EXPECT_EQ(t.servant(2)->exp, 88);
    EXPECT_EQ(t.user().getIsServantCallPort(), 1);
    // Leave and come back: no second request, the record's experience stays.
    t.servant(1)->exp = 5;
    // Only the scene changes here, the login stays the same. The marker 5 differs from the 77 of
    // the first reply, so applying those rows again would show.
    t.w.c().gFunc->gotoScene("map.mapView");
    t.w.advance(10);
    // `open()` returns before answering anything when the screen is already current, so its
    // default reply plays no part here.
    ASSERT_TRUE(t.open());
    const auto sent = t.w.sentCmds();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "040100"), 1);
    EXPECT_EQ(t.servant(1)->exp, 5);
}

TEST(ServantEnter, RowsOfServantsTheRecordLacksAndOddRowsAreSkipped) {
    ServantWorld t;
    ASSERT_EQ(t.servant(999), nullptr);
    const double before = t.servant(3)->exp;
    // The rows are an unknown id, a text, an empty row, an id without experience and a good one.
    // The good row stands last, so a bad row must be passed over without ending the loop, and
    // servant 3 must keep its value instead of falling to 0.
    const json reply = {{"servant", json::array({json::array({999, 5}), "x", json::array(), json::array({3}),
                                                 json::array({2, 41})})}};
    ASSERT_TRUE(t.open(reply));
    EXPECT_EQ(t.servant(3)->exp, before);
    EXPECT_EQ(t.servant(2)->exp, 41);
}

TEST(ServantEnter, AFailedRequestKeepsTheScreenShutAndAsksAgainNextTime) {
    ServantWorld t;
    // The request is sent and answered by hand because `ServantWorld::open` counts only a shown
    // screen as success.
    t.w.open(client::ServantView::kName);
    ASSERT_TRUE(t.w.reply("040100", {{"stat", 0}, {"msg", "系统繁忙"}}));
    EXPECT_NE(t.w.currentScene(), client::ServantView::kModule);
    // The flag is set by a good reply only. Left at 0, it lets the next opening send "040100"
    // again.
    EXPECT_EQ(t.user().getIsServantCallPort(), 0);
}

TEST(ServantRoster, OrderIsAscendingSort) {
    ServantWorld t;
    auto m = modelOf(t);
    ASSERT_NE(m, nullptr);
    const auto list = m->getUnLockServantsBySort();
    // Sorting must neither drop nor repeat a servant. Equal `sort` values are allowed, hence the
    // `<=` in the loop.
    ASSERT_EQ(list.size(), t.user().getUnLockServant().size());
    for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1]->sort, list[i]->sort);
    // A servant given the smallest sort comes first.
    t.servant(60)->sort = -5;
    // The list is asked for again after the change, so the order has to follow the current `sort`
    // and not the earlier result.
    EXPECT_EQ(m->getUnLockServantsBySort().front()->servantID, 60);
}

// A servant whose skills and books can or cannot be raised from the pools.
struct RedCase {
    const char* name;
    bool skillPool, bookPool;
    // Expected to be true as soon as one of the two pools is enough.
    bool red;
};
class ServantRed : public ::testing::TestWithParam<RedCase> {};

TEST_P(ServantRed, TheCardDotFollowsSkillOrBookExperienceOnly) {
    ServantWorld t;
    auto m = modelOf(t);
    client::ServantModel* s = t.servant(5);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->books.empty());
    // Books and rank start at 1, so the result depends on the pools and not on the levels the
    // record happens to hold.
    for (auto& b : s->books) b.bookLV = 1;
    s->honorID = 1;
    // The pools are either empty or far larger than an upgrade at these low levels should take,
    // which keeps the test independent of the exact costs in the tables.
    s->skillExp = GetParam().skillPool ? 1e9 : 0;
    s->bookExp = GetParam().bookPool ? 1e9 : 0;
    EXPECT_EQ(m->isCanUpSkill(5), GetParam().skillPool);
    EXPECT_EQ(m->isCanUpBookByExp(5), GetParam().bookPool);
    EXPECT_EQ(m->isCanShowRed(5), GetParam().red);
}

INSTANTIATE_TEST_SUITE_P(Pools, ServantRed,
                         ::testing::Values(RedCase{"none", false, false, false}, RedCase{"skill", true, false, true},
                                           RedCase{"book", false, true, true}, RedCase{"both", true, true, true}),
                         servant_test::byName);

TEST(ServantPromotion, IsPossibleAtTheCapWithANextRankAndEveryItemHeld) {
    ServantWorld t;
    auto m = modelOf(t);
    json& honor = t.table("servantHonor");
    // Ranks count from 1 and rows from 0: `honor[0]` gives the level cap of rank 1, and `honor[1]`
    // gives what the step to rank 2 costs.
    honor[0]["maxServantLV"] = 10;
    // The last number of an item is its amount: 3 of prop 57 and 100 of money. The holdings below
    // match both exactly, so having just enough must pass.
    honor[1]["needFormat"] = json::array({json::array({2, 57, 0, 3}), json::array({1, 2, 0, 100})});
    client::ServantModel* s = t.servant(2);
    s->honorID = 1;
    s->lv = 10;
    t.user().prop(57)->number = 3;
    t.user().data.money = 100;
    EXPECT_TRUE(m->isCanUpHonnor(2));
    t.user().prop(57)->number = 2;  // one short
    EXPECT_FALSE(m->isCanUpHonnor(2));
    // The prop count is restored first, so the level alone can refuse the promotion.
    t.user().prop(57)->number = 3;
    s->lv = 9;  // below the cap
    EXPECT_FALSE(m->isCanUpHonnor(2));
    s->lv = 10;
    // A rank equal to the row count has no row after it. Its cap is lowered to 10 as well, so
    // level 10 is at the cap and the missing next rank is the only reason for the refusal.
    s->honorID = static_cast<int64_t>(honor.size());  // the last rank
    honor.back()["maxServantLV"] = 10;
    EXPECT_FALSE(m->isCanUpHonnor(2));
}

// Replies of the level-up: short ones keep what they lack.
struct LevelCase {
    const char* name;
    // A null here means that the reply carries no "info" key at all.
    json info;
    int64_t lv;
    double exp, money, miracle;
};
class ServantLevelReply : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ServantLevelReply, StoresWhatTheReplyGives) {
    ServantWorld t;
    auto m = modelOf(t);
    client::ServantModel* s = t.servant(1);
    // These starting values are what a short reply must leave alone: [5, 1] sets level 5 and
    // experience 1, while money stays at 500.
    s->lv = 4;
    s->exp = 9;
    t.user().data.money = 500;
    bool done = false;
    m->reqUpServantLV(1, [&done] { done = true; });
    t.w.advance(1);
    const json& sent = t.w.sent("040101");
    EXPECT_EQ(sent["servantID"], 1);
    json reply = json::object();
    if (!GetParam().info.is_null()) reply["info"] = GetParam().info;
    ASSERT_TRUE(t.w.reply("040101", reply));
    // The callback has to run for the reply without "info" too.
    EXPECT_TRUE(done);
    EXPECT_EQ(s->lv, GetParam().lv);
    EXPECT_EQ(s->exp, GetParam().exp);
    EXPECT_EQ(t.user().data.money, GetParam().money);
    EXPECT_EQ(m->d().miracle, GetParam().miracle);
}

// The order inside "info" is level, experience, money, miracle. The case "texts" sends all four as
// strings, which must be read as numbers.
INSTANTIATE_TEST_SUITE_P(
    Replies, ServantLevelReply,
    ::testing::Values(LevelCase{"full", json::array({6, 30, 120, 2}), 6, 30, 120, 2},
                      LevelCase{"two", json::array({5, 1}), 5, 1, 500, 0},
                      LevelCase{"none", nullptr, 4, 9, 500, 0},
                      LevelCase{"texts", json::array({"7", "8", "9", "0"}), 7, 8, 9, 0}),
    servant_test::byName);

TEST(ServantBookReplies, APropTryRisesOnlyOnAHigherLevelAndAlwaysTakesTheCount) {
    ServantWorld t;
    auto m = modelOf(t);
    client::ServantModel* s = t.servant(1);
    // This reference is used after each reply, so the replies must change the book in place and
    // not rebuild the list.
    client::BookModel& b = s->books.front();
    b.bookLV = 3;
    t.user().prop(57)->number = 5;
    struct Step {
        json info;
        bool rose;
        int64_t lv;
        double count;
    };
    // The steps build on each other from level 3 and count 5. [3, 4] repeats the level and only
    // lowers the count to 4; [4, 3] raises both results; [2] is below level 4 and is ignored; the
    // empty info changes nothing.
    for (const Step& st : {Step{json::array({3, 4}), false, 3, 4}, Step{json::array({4, 3}), true, 4, 3},
                           Step{json::array({2}), false, 4, 3}, Step{json::array(), false, 4, 3}}) {
        // The optional stays empty if the callback never runs, so a missing call fails even in the
        // steps that expect false.
        std::optional<bool> got;
        m->reqUpBookLv(1, b.bookID, 57, [&got](bool r) { got = r; });
        t.w.advance(1);
        EXPECT_EQ(t.w.sent("040102")["propID"], 57);
        EXPECT_EQ(t.w.sent("040102")["bookID"], b.bookID);
        ASSERT_TRUE(t.w.reply("040102", {{"info", st.info}}));
        EXPECT_EQ(got, st.rose) << st.info;
        EXPECT_EQ(b.bookLV, st.lv) << st.info;
        EXPECT_EQ(t.user().prop(57)->number, st.count) << st.info;
    }
}

TEST(ServantBookReplies, TheExperienceUpgradeTakesLevelAndExperience) {
    ServantWorld t;
    auto m = modelOf(t);
    client::ServantModel* s = t.servant(1);
    client::BookModel& b = s->books.front();
    b.bookLV = 3;
    s->bookExp = 900;
    std::optional<bool> changed;
    m->reqBookUPByExp(1, b.bookID, [&changed](bool c) { changed = c; });
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("040103", {{"info", json::array({4, 600})}}));
    EXPECT_EQ(changed, true);
    EXPECT_EQ(b.bookLV, 4);
    EXPECT_EQ(s->bookExp, 600);
    // `changed` still holds true from the first reply, so false proves that the callback ran
    // again. The level repeats 4 and the pool is not given, so 600 stays.
    m->reqBookUPByExp(1, b.bookID, [&changed](bool c) { changed = c; });
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("040103", {{"info", json::array({4})}}));
    EXPECT_EQ(changed, false);
    EXPECT_EQ(s->bookExp, 600);
}

TEST(ServantPromoteReply, TakesTheNeededItemsRaisesTheRankAndAppliesTheReward) {
    ServantWorld t;
    auto m = modelOf(t);
    client::ServantModel* s = t.servant(1);
    s->honorID = 1;
    t.user().prop(57)->number = 5;
    t.user().data.money = 1000;
    t.user().data.gold = 10;
    // The caller hands over the cost, and the same list is taken off when the reply arrives: 5 - 3
    // = 2 props and 1000 - 400 = 600 money.
    const json need = json::array({json::array({2, 57, 0, 3}), json::array({1, 2, 0, 400})});
    bool done = false;
    m->reqPromote(1, need, [&done] { done = true; });
    t.w.advance(1);
    EXPECT_EQ(t.w.sent("040104")["servantID"], 1);
    // The reply names no rank, so the step from 1 to 2 is made locally. Its reward adds 7 to the
    // 10 gold.
    ASSERT_TRUE(t.w.reply("040104", {{"reward", json::array({json::array({1, 4, 0, 7})})}}));
    EXPECT_TRUE(done);
    EXPECT_EQ(s->honorID, 2);
    EXPECT_EQ(t.user().prop(57)->number, 2);
    EXPECT_EQ(t.user().data.money, 600);
    EXPECT_EQ(t.user().data.gold, 17);
}

TEST(ServantSkillReply, TakesTheExperienceRebuildsKnownSkillsAndGivesTheGain) {
    ServantWorld t;
    auto m = modelOf(t);
    client::ServantModel* s = t.servant(1);
    // Each row is a skill id and its level, so skill 1 starts at level 3.
    s->initSkills(json::array({json::array({1, 3}), json::array({2, 1})}));
    s->skillExp = 900;
    struct Step {
        json info;
        int64_t gain;
        double exp;
        int64_t lv1;
        size_t skills;
    };
    // The gain is the new level of skill 1 minus its level before the reply: 3 to 4 gives 1, 4 to
    // 4 gives 0, 4 to 5 gives 1. The steps share one servant, so their order matters.
    for (const Step& st : {Step{json::array({700, json::array({json::array({1, 4}), json::array({2, 1})})}), 1, 700, 4, 2},
                           Step{json::array({650, json::array({json::array({1, 4}), json::array({2, 1})})}), 0, 650, 4, 2},
                           // An unknown skill id is left out; the known ones stay.
                           Step{json::array({600, json::array({json::array({1, 5}), json::array({77, 3}),
                                                               json::array({2, 1})})}), 1, 600, 5, 2},
                           // A short info keeps the skills.
                           Step{json::array({550}), 0, 550, 5, 2}}) {
        std::optional<int64_t> gain;
        m->reqUpSkill(1, 1, [&gain](int64_t g) { gain = g; });
        t.w.advance(1);
        EXPECT_EQ(t.w.sent("040105")["skillType"], 1);
        ASSERT_TRUE(t.w.reply("040105", {{"info", st.info}}));
        EXPECT_EQ(gain, st.gain) << st.info;
        EXPECT_EQ(s->skillExp, st.exp);
        ASSERT_TRUE(s->skills.count(1));
        EXPECT_EQ(s->skills.at(1).skillLV, st.lv1);
        EXPECT_EQ(s->skills.size(), st.skills);
        EXPECT_FALSE(s->skills.count(77));
    }
}

TEST(ServantHaloReply, RaisesTheHaloAndTakesItsCostEvenGivenAsAList) {
    ServantWorld t;
    auto m = modelOf(t);
    client::ServantModel* s = t.servant(2);
    s->initHalo(json::array({json::array({3, 2})}));
    t.user().prop(57)->number = 9;
    // The cost comes once as a bare item and once as a list of items. Both must be taken: 9 - 2 -
    // 3 = 4 props.
    for (const json& award : {json::array({2, 57, 0, 2}), json::array({json::array({2, 57, 0, 3})})}) {
        bool done = false;
        m->reqUpHaloLV(2, 3, award, [&done] { done = true; });
        t.w.advance(1);
        EXPECT_EQ(t.w.sent("040106")["haloID"], 3);
        // No level is passed with the reply. Each one raises the halo by one, from 2 to 4 over the
        // two rounds.
        ASSERT_TRUE(t.w.reply("040106"));
        EXPECT_TRUE(done);
    }
    EXPECT_EQ(s->halos.front().haloLV, 4);
    EXPECT_EQ(t.user().prop(57)->number, 4);
}

TEST(ServantVoice, PlaysTheServantsOwnSound) {
    ServantWorld t;
    auto m = modelOf(t);
    EXPECT_TRUE(m->getVoice(3).has_value());
    // `plays()` joins folder and file name, so "servant3" stands for file 3 in the folder
    // "servant". One call must play it exactly once.
    EXPECT_EQ(t.played("servant3"), 1u);
    EXPECT_EQ(m->getWarmHintText(), std::vector<std::string>{"经营商产可以获得大量银两哦！"});
}

}  // namespace
