// The boss event model's commands: their keys and what each reply stores, awards and takes
// before the callback.
#include "scene/active/bossEvents/bossWorld.hpp"

namespace {

using namespace boss_test;

// Each command sends exactly its keys; a refused one stores nothing and calls nothing back.
struct CommandCase {
    const char* name;
    const char* cmd;
    // Keys the command sends beyond cmd, guid and activityID, which the test adds itself. An empty
    // set means that those three are all it may send.
    std::set<std::string> keys;
    // Gives the cases one shape: a callback without arguments. Where the model's method hands the
    // reply to its callback, the case wraps cb in a lambda that drops it.
    std::function<void(MultiActiveViewModel&, std::function<void()>)> send;
};
class BossCommandKeys : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BossCommandKeys, KeysAndTheCallbackOnlyOnSuccess) {
    const CommandCase& c = GetParam();
    BossWorld w;
    auto m = w.bossModel();
    int calls = 0;
    // Sent twice in this test: this request is refused, and the one further down is answered. A
    // refusal must therefore leave the model able to send the same command again.
    c.send(*m, [&] { ++calls; });
    // The sets are compared for equality, so a surplus key fails as surely as a missing one. For
    // Use the expected set is cmd, guid, activityID and propID.
    std::set<std::string> keys = {"cmd", "guid", "activityID"};
    keys.insert(c.keys.begin(), c.keys.end());
    const json sent = w.w.sent(c.cmd);
    EXPECT_EQ(keysOf(sent), keys);
    EXPECT_EQ(sent["activityID"], kEvent);
    EXPECT_EQ(sent["guid"], w.user().data.guid);
    ASSERT_TRUE(w.refuse(c.cmd));
    // Lets the clock run on, so that a callback put off by a timer would also be counted before
    // the check for zero.
    w.w.advance(10);
    EXPECT_EQ(calls, 0);
    c.send(*m, [&] { ++calls; });
    // The fixture's name is built from the command: 091302 is answered with server/091302.json. A
    // new case needs a fixture under its own number.
    ASSERT_TRUE(w.w.reply(c.cmd, testing_harness::ScreenWorld::fixture(std::string("server/") + c.cmd + ".json")));
    EXPECT_EQ(calls, 1);
}

const json kArgs = {{"activityID", kEvent}};

// The name of the case becomes part of the test's name, so it must be unique in the list and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, BossCommandKeys,
    ::testing::Values(
        CommandCase{"Enter", "091300", {}, [](auto& m, auto cb) { m.reqPowerfulEnter(kArgs, [cb](const json&) { cb(); }); }},
        CommandCase{"Into", "091301", {}, [](auto& m, auto cb) { m.reqIntoActive(kArgs, cb); }},
        CommandCase{"Use", "091302", {"propID"},
                    [](auto& m, auto cb) { m.reqPropAck({{"activityID", kEvent}, {"propID", kPaid}}, cb); }},
        CommandCase{"MyInfo", "091303", {}, [](auto& m, auto cb) { m.reqMyInfo(kArgs, cb); }},
        CommandCase{"RankList", "091304", {"rankType"},
                    [](auto& m, auto cb) {
                        m.reqlookRankListDetails({{"activityID", kEvent}, {"rankType", 2}}, [cb](const json&) { cb(); });
                    }},
        CommandCase{"OnceAward", "091305", {}, [](auto& m, auto cb) { m.reqOnceAward(kArgs, cb); }},
        CommandCase{"AllianceAward", "091306", {}, [](auto& m, auto cb) { m.reqAllianceAward(kArgs, cb); }},
        CommandCase{"Chest", "091307", {}, [](auto& m, auto cb) { m.reqAllclothingAward(kArgs, cb); }},
        CommandCase{"Buy", "091308", {"propID"},
                    [](auto& m, auto cb) {
                        // The format is the cost the model charges locally. It is missing from the
                        // expected keys, so this case also proves that it is not sent.
                        m.reqBuyItem({{"activityID", kEvent}, {"propID", kFree}, {"format", json::array()}},
                                     [cb](const json&) { cb(); });
                    }},
        CommandCase{"Exchange", "091309", {"exchangeID"},
                    [](auto& m, auto cb) { m.reqExchangeItem({{"activityID", kEvent}, {"exchangeID", 1}}, cb); }}),
    [](const auto& i) { return std::string(i.param.name); });

// One model takes the replies in turn, and the later checks build on the earlier ones: the rank
// goes from 3 to 4, then the claim changes the state that the first reply had stored.
TEST(BossCommands, TheRankingsTheClaimsAndTheChestStoreTheirReplies) {
    BossWorld w;
    auto m = w.bossModel();
    // No callback is given here or in the requests below, so storing a reply may not depend on
    // having one.
    m->reqMyInfo(kArgs, {});
    ASSERT_TRUE(w.w.reply("091303", testing_harness::ScreenWorld::fixture("server/091303.json")));
    EXPECT_EQ(m->d.myInfo[0].rank, 3);
    EXPECT_EQ(m->d.myInfo[1].state, MultiActiveViewModel::kClaimable);
    m->reqlookRankListDetails({{"activityID", kEvent}, {"rankType", 1}}, {});
    ASSERT_TRUE(w.w.reply("091304", testing_harness::ScreenWorld::fixture("server/091304.json")));
    // A request with rankType 1 rewrites the rank at index 0, from 3 to 4. Index 1 is checked as
    // well, so that a write to the wrong entry shows.
    EXPECT_EQ(m->d.myInfo[0].rank, 4);
    EXPECT_EQ(m->d.myInfo[1].rank, 2);
    EXPECT_EQ(m->d.myRankInfo.name, "");
    EXPECT_EQ(m->d.rankList.size(), 4u);
    // Read before the claim, so that the check is on the gain of 600 and not on the amount the
    // test user starts with.
    const double gold = w.user().data.gold;
    m->reqOnceAward(kArgs, {});
    ASSERT_TRUE(w.w.reply("091305", testing_harness::ScreenWorld::fixture("server/091305.json")));
    EXPECT_EQ(m->d.myInfo[0].state, MultiActiveViewModel::kClaimed);
    // The claim covers the personal reward alone; the entry at index 1 must stay claimable.
    EXPECT_EQ(m->d.myInfo[1].state, MultiActiveViewModel::kClaimable);
    EXPECT_EQ(m->d.tReward.size(), 3u);
    EXPECT_EQ(w.user().data.gold, gold + 600);
    m->reqAllclothingAward(kArgs, {});
    ASSERT_TRUE(w.w.reply("091307", testing_harness::ScreenWorld::fixture("server/091307.json")));
    EXPECT_EQ(m->d.isPrize, 1);
    EXPECT_EQ(m->getBossStatus(kEvent), MultiActiveViewModel::kPrized);
    m->reqExchangeItem({{"activityID", kEvent}, {"exchangeID", 1}}, {});
    // Read after the request but before the reply: the item has to arrive with the reply.
    const double held = w.held(1);
    ASSERT_TRUE(w.w.reply("091309", testing_harness::ScreenWorld::fixture("server/091309.json")));
    EXPECT_EQ(m->d.surIntegral, 200);
    EXPECT_EQ(m->getExchangeNum(1), 1);
    EXPECT_EQ(w.held(1), held + 1);
}

TEST(BossCommands, ShortOrTextRepliesGiveDefaults) {
    BossWorld w;
    auto m = w.bossModel();
    m->reqMyInfo(kArgs, {});
    // The reply holds one entry with nothing but a rank, and that rank is text. The text is kept
    // as it is, the absent state becomes 0, and the absent second entry has a null rank.
    ASSERT_TRUE(w.w.reply("091303", {{"my", json::array({json::array({"十名外"})})}}));
    EXPECT_EQ(m->d.myInfo[0].rank, "十名外");
    EXPECT_EQ(m->d.myInfo[0].state, 0);
    EXPECT_TRUE(m->d.myInfo[1].rank.is_null());
    m->reqIntoActive(kArgs, {});
    // Text where an array belongs must read as an empty reply, with hit points of 0 and no
    // ranking, and must not throw.
    ASSERT_TRUE(w.w.reply("091301", {{"info", "bad"}}));
    EXPECT_EQ(m->d.txtBloodValue, 0);
    EXPECT_TRUE(m->d.rankOneTopTen.empty());
    m->reqPropAck({{"activityID", kEvent}, {"propID", kFree}}, {});
    // The only element is the hit points, sent as text: "12" is stored as the number 12. The score
    // and the kill text lie beyond the end and fall back to 0 and an empty string.
    ASSERT_TRUE(w.w.reply("091302", {{"info", json::array({"12"})}}));
    EXPECT_EQ(m->d.txtBloodValue, 12);
    EXPECT_EQ(m->d.surIntegral, 0);
    EXPECT_EQ(m->d.killText, "");
    m->reqlookRankListDetails({{"activityID", kEvent}, {"rankType", "2"}}, {});
    ASSERT_TRUE(w.w.reply("091304", {{"my", json::array()}}));
    EXPECT_TRUE(m->d.myRankInfo.rank.is_null());
    EXPECT_TRUE(m->d.rankList.empty());
    m->reqExchangeItem({{"activityID", kEvent}, {"exchangeID", 3}}, {});
    // The reply names no exchange, so the count for 3 can only come from the exchangeID of the
    // request.
    ASSERT_TRUE(w.w.reply("091309", {{"info", json::array()}}));
    EXPECT_EQ(m->getExchangeNum(3), 1);
}

}  // namespace
