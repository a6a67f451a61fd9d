// The marriage model: the enter request after the child list, the enter mapping, the lists
// of adult children, the cost choices and fee texts, and what each command's
// acknowledgement writes into the player record.
#include <gtest/gtest.h>

#include "scene/home/marriage/marriageWorld.hpp"
#include "client/gamelib/gUI_smallDialogs.hpp"

namespace {

using json = nlohmann::json;
using marriage_test::canned;
using marriage_test::enterReply;
using marriage_test::idleChildren;
using marriage_test::cannedCode;
using marriage_test::withMarriage;

// A world that drives the model directly, without opening the hall. Replies are still fed through
// the fake connection, so each test controls when an acknowledgement arrives.
struct Model : marriage_test::MarriageWorld {
    std::shared_ptr<client::MarriageViewModel> m;
    Model() { m = std::dynamic_pointer_cast<client::MarriageViewModel>(w.c().gFunc->getModel("home.marriageView")); }
    // The child list applied through the model's enter request, then the enter reply.
    void enter(const json& list = idleChildren(), const json& reply = enterReply()) {
        // The request goes out only after the clock has moved, hence the advance before the first
        // reply. The second reply can be given only once the first has been handled, as the child
        // list triggers the enter request. An ASSERT that fails in here ends this helper but not
        // the test that called it.
        m->reqEnter({});
        w.advance(1);
        ASSERT_TRUE(w.reply("150100", list));
        ASSERT_TRUE(w.reply("150200", reply));
    }
    // Reduces a list to its child numbers and keeps the order, so one comparison checks both the
    // members and the sorting.
    std::vector<int64_t> ids(const std::vector<client::ChildModel*>& list) {
        std::vector<int64_t> out;
        for (auto* c : list) out.push_back(c->childID);
        return out;
    }
    // Arguments for child 1 paying 4000 gold. requestID stays 9002 whatever the index, which lets
    // the tests below tell whether an offer is removed by its position or by its request number.
    client::MarriageViewModel::ConsentArgs consent(size_t index, json cost = json::array({1, 4, 0, 4000})) {
        client::MarriageViewModel::ConsentArgs a;
        a.childID = 1;
        a.requestID = 9002;
        a.useType = 2;
        a.index = index;
        a.costFormat = std::move(cost);
        return a;
    }
};

TEST(MarriageModel, EnterSendsTheChildListFirstAndOnlyOncePerRun) {
    Model x;
    x.enter();
    EXPECT_EQ(x.w.sentCmds(), (std::vector<std::string>{"150100", "150200"}));
    // Both counts are optional, and reading an empty one is undefined, so the test stops here if
    // either is missing.
    ASSERT_TRUE(x.m->d.tMarryNum.waiting && x.m->d.tMarryNum.days);
    EXPECT_EQ(*x.m->d.tMarryNum.waiting, 2);
    EXPECT_EQ(*x.m->d.tMarryNum.days, 3);
    // A second entry in the same run goes straight to "150200".
    x.m->reqEnter({});
    x.w.advance(1);
    ASSERT_TRUE(x.w.reply("150200", enterReply()));
    // The child list was already loaded by the first entry, so its count stays at 1.
    EXPECT_EQ(x.count("150100"), 1u);
}

// The enter reply changes children in two ways: a notice marries a child and brings the spouse's
// row, and a child entry sets a status. Numbers that the record lacks, here 99 and 98, are passed
// over in both.
TEST(MarriageModel, TheEnterMappingMarriesNoticesSetsStatusesAndSkipsStrangers) {
    Model x;
    json reply = enterReply();
    reply["notice"] = json::array({json::array({3, json::array({40, "钱婉静", 4, 1000, 1000, 1000, 1000, 3.4e8, "钱老爷", 1, 30, 1, 1})}),
                                   json::array({99, json::array({41, "无名", 4})})});
    reply["child"] = json::array({json::array({5, 3}), json::array({98, 2})});
    x.enter(idleChildren(), reply);
    ASSERT_EQ(x.m->d.tInformMarryChild.size(), 1u) << "the notice of child 99 is skipped";
    EXPECT_EQ(x.m->d.tInformMarryChild[0].childID, 3);
    // The notice alone moves child 3 to status 6, and the father in the spouse's row becomes its
    // requestName.
    EXPECT_EQ(x.child(3).status, 6);
    EXPECT_EQ(x.child(3).family->nickName, "钱婉静");
    EXPECT_EQ(x.child(3).requestName, "钱老爷");
    EXPECT_EQ(x.child(5).status, 3);
    // Mapped a second time (as the screen does), the same state.
    x.m->mappingEnter(reply);
    EXPECT_EQ(x.m->d.tInformMarryChild.size(), 1u);
    EXPECT_EQ(x.child(3).status, 6);
    // Four attributes of 1000 each. The total would differ if the second pass had added them
    // again.
    EXPECT_EQ(x.child(3).family->getTotalAttr(), 4000);
}

// An absent count stays empty and does not turn into 0, so callers can tell "not known" from "none
// waiting".
TEST(MarriageModel, AMissingCountLeavesBothCountsEmpty) {
    Model x;
    json reply = enterReply();
    reply.erase("info");
    x.enter(idleChildren(), reply);
    EXPECT_FALSE(x.m->d.tMarryNum.waiting);
    EXPECT_FALSE(x.m->d.tMarryNum.days);
}

// The unmarried list is ordered by two keys, pending or refused proposals first and then strength.
// The married list goes by the time of the wedding, and statuses 5 and 6 both belong to it.
TEST(MarriageModel, TheListsPutProposalsFirstMarriedNewestFirstAndMinorsNowhere) {
    Model x;
    json list = idleChildren();
    list = withMarriage(list, 4, json::array({3, json::array()}));
    list = withMarriage(list, 7, json::array({1, json::array({100})}));
    list = withMarriage(list, 2, json::array({5, json::array({50, "甲", 4, 1, 1, 1, 1, 1000})}));
    // The eighth value of a spouse row is the time of the marriage: 2000 here against 1000 for
    // child 2, so child 8 comes first.
    list = withMarriage(list, 8, json::array({6, json::array({51, "乙", 4, 1, 1, 1, 1, 2000})}));
    list["child"][8][8] = 5000;  // child 9 the strongest idle one
    x.enter(list);
    auto [married, unmarried] = x.m->getadultChildList();
    EXPECT_EQ(x.ids(married), (std::vector<int64_t>{8, 2}));
    // Keeps the indexed reads below within the list.
    ASSERT_GE(unmarried.size(), 3u);
    // The two with a proposal (same total) ahead, then the idle ones, strongest first.
    EXPECT_TRUE((x.ids(unmarried)[0] == 4 && x.ids(unmarried)[1] == 7) ||
                (x.ids(unmarried)[0] == 7 && x.ids(unmarried)[1] == 4));
    EXPECT_EQ(unmarried[2]->childID, 9);
    EXPECT_EQ(unmarried.size(), 8u) << "10 adults, two married; minors 6 and 12 left out";
}

// sex and identity belong to the child looking for a match, with 1 for a boy and 2 for a girl.
// order 0 puts the strongest first, order 1 the weakest, and ids is the exact list expected.
struct NoMarryCase {
    const char* name;
    int order;
    int64_t sex, identity;
    std::vector<int64_t> ids;
};

class MarriageNoMarry : public testing::TestWithParam<NoMarryCase> {};

// All the cases share one record, in which children 3, 4, 5 and 7 have identity 3. A boy gets 5
// and 3, since child 7 was refused, a girl gets only child 4, and an identity that nobody has
// gives an empty list.
TEST_P(MarriageNoMarry, OnlyIdleAdultsOfTheOtherSexAndTheSameIdentity) {
    const NoMarryCase& k = GetParam();
    Model x;
    json list = idleChildren();
    list["child"][2][13] = 3;   // child 3, a girl, identity 3
    list["child"][4][13] = 3;   // child 5, a girl, identity 3, stronger
    list["child"][4][8] = 2000;
    list["child"][6][13] = 3;   // child 7, a girl, identity 3, refused: never a candidate
    list = withMarriage(list, 7, json::array({3, json::array()}));
    list["child"][3][13] = 3;   // child 4, a boy of identity 3
    x.enter(list);
    EXPECT_EQ(x.ids(x.m->getNoMarry(k.order, k.sex, k.identity)), k.ids);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarriageNoMarry,
                         testing::Values(NoMarryCase{"BoyOfThreeStrongestFirst", 0, 1, 3, {5, 3}},
                                         NoMarryCase{"BoyOfThreeWeakestFirst", 1, 1, 3, {3, 5}},
                                         NoMarryCase{"GirlOfThree", 0, 2, 3, {4}},
                                         NoMarryCase{"BoyOfSeven", 0, 1, 7, {}}),
                         wife_test::byName<NoMarryCase>);

// The order matters to the dialogs, whose first row is gold and whose second is the item. The fee
// text joins the gold amount and the item's name with a slash and leaves out the 10000.
TEST(MarriageModel, CostChoicesAreTheGoldThenTheItemsAndTheFeeNamesTheFirstItem) {
    Model x;
    x.enter();
    const json costs = x.m->getChildMarryCost(1);  // identity 4
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_EQ(costs[0], json::array({1, 4, 0, 4000}));
    EXPECT_EQ(costs[1], json::array({1, 3, 0, 10000}));
    EXPECT_EQ(x.m->getCostStr(4), "4000/" + x.user().getFormatName(json::array({1, 3, 0, 1})));
    // An identity without a row: no choice and an empty fee text.
    x.child(1).identityID = 42;
    EXPECT_TRUE(x.m->getChildMarryCost(1).empty());
    EXPECT_EQ(x.m->getCostStr(42), "");
    EXPECT_TRUE(x.m->rewardOf(42).empty());
    EXPECT_TRUE(x.m->getChildMarryCost(77).empty()) << "a child the record lacks";
}

// The cost is checked when the request is made but taken only when the reply comes, and the same
// reply brings the child's new state.
TEST(MarriageModel, AProposalPaysItsCostOnTheAcknowledgementAndTakesTheChildRow) {
    Model x;
    x.enter();
    x.user().data.gold = 5000;
    // goalUserID is left unset, and the request still carries 0 for it, the value that goes with
    // marryType 1.
    client::MarriageViewModel::MarryArgs a;
    a.childID = 1;
    a.useType = 2;
    a.marryType = 1;
    a.costFormat = json::array({1, 4, 0, 4000});
    bool done = false;
    ASSERT_TRUE(x.m->reqMarry(a, [&](const json&) { done = true; }));
    EXPECT_EQ(x.user().data.gold, 5000) << "nothing paid before the answer";
    json reply = canned("150201");
    // A distinctive time, so that requestTime below can only have come from this reply.
    reply["child"][19][1][0] = 12345;
    ASSERT_TRUE(x.w.reply("150201", reply));
    EXPECT_TRUE(done);
    EXPECT_EQ(x.user().data.gold, 1000);
    EXPECT_EQ(x.child(1).status, 1);
    EXPECT_EQ(x.child(1).requestTime, 12345);
    EXPECT_EQ(x.child(1).requestID, 501);
    const json sent = x.w.sent("150201");
    EXPECT_EQ(sent["childID"], 1);
    EXPECT_EQ(sent["useType"], 2);
    EXPECT_EQ(sent["marryType"], 1);
    EXPECT_EQ(sent["goalUserID"], 0);
}

// Both requests fill the same list of offers, but only the refresh is paid for: 750 stays 750
// after the first and becomes 650 after the second.
TEST(MarriageModel, ARefreshCostsExactlyAHundredGoldAndTheFreeListNothing) {
    Model x;
    x.enter();
    x.user().data.gold = 750;
    x.m->reqLookMarryObject(1, {});
    ASSERT_TRUE(x.w.reply("150202", canned("150202")));
    EXPECT_EQ(x.user().data.gold, 750);
    EXPECT_EQ(x.m->d.lookMarryChildInfo.sideInfo.size(), 3u);
    x.m->reqRefreshMarryObject(1, {});
    ASSERT_TRUE(x.w.reply("150203", canned("150203")));
    EXPECT_EQ(x.user().data.gold, 650);
    // The two new offers replace the three old ones.
    ASSERT_EQ(x.m->d.lookMarryChildInfo.sideInfo.size(), 2u);
    EXPECT_EQ(x.m->d.lookMarryChildInfo.sideInfo[0].requestID, 9004);
    EXPECT_EQ(x.w.sent("150203")["childID"], 1);
}

// Rows come from the server and may be short. A column that is not there reads as "" or 0, and a
// value that is not an array at all gives a completely empty row.
TEST(MarriageModel, ShortProposalRowsReadAsEmpty) {
    const auto p = client::MarriageViewModel::ProposalRow::from(json::array({1, "父"}));
    EXPECT_EQ(p.fatherName, "父");
    EXPECT_EQ(p.nickName, "");
    EXPECT_EQ(p.requestID, 0);
    const auto none = client::MarriageViewModel::ProposalRow::from(json("row"));
    EXPECT_EQ(none.fatherName, "");
}

// index is the position in the offers list, counted from 1, with 0 for a proposal that did not
// come from there. offersLeft lists the request numbers that must remain.
struct ConsentCase {
    const char* name;
    const char* file;  // "" the canned success
    size_t index;
    int64_t code;
    const char* toast;  // "" none
    std::vector<int64_t> offersLeft;
};

class MarriageConsent : public testing::TestWithParam<ConsentCase> {};

// Loads three offers, accepts one and answers with the case's result code. Code 4 marries the
// child, takes the fee and adds the reward; the other codes only show their toast. The chosen
// offer is dropped either way, since it can no longer be taken up.
TEST_P(MarriageConsent, OnlyCodeFourPaysAndTheOfferLeavesTheListWhateverTheCode) {
    const ConsentCase& k = GetParam();
    Model x;
    x.enter();
    x.m->reqLookMarryObject(1, {});
    ASSERT_TRUE(x.w.reply("150202", canned("150202")));
    x.user().data.gold = 10000;
    // Read before the reply, because the reward is added to whatever the record already holds.
    const double money = x.user().data.money;
    ASSERT_TRUE(x.m->reqConsentMarry(x.consent(k.index), {}));
    ASSERT_TRUE(x.w.reply("150204", *k.file ? cannedCode(k.file) : canned("150204")));
    EXPECT_EQ(x.m->d.tMarryResult.code, k.code);
    EXPECT_EQ(x.w.sent("150204")["index"], k.index);
    if (k.code == 4) {
        // 10000 less the 4000 given in the arguments.
        EXPECT_EQ(x.user().data.gold, 6000);
        EXPECT_EQ(x.user().data.money, money + 5000) << "the reward list";
        EXPECT_TRUE(x.child(1).getIsMarriage());
        EXPECT_EQ(x.child(1).family->nickName, "周婉柔");
    } else {
        EXPECT_EQ(x.user().data.gold, 10000);
        EXPECT_EQ(x.child(1).status, 0);
        EXPECT_TRUE(x.shows(k.toast));
    }
    std::vector<int64_t> left;
    for (const auto& o : x.m->d.lookMarryChildInfo.sideInfo) left.push_back(o.requestID);
    // Removal goes by position. With index 1 the offer 9001 disappears although the request names
    // 9002, and index 0 removes nothing.
    EXPECT_EQ(left, k.offersLeft);
}

// The three failing codes use different positions, so the first, the middle and the last offer are
// each removed once. The last case repeats code 2 with index 0, which leaves all three offers in
// place.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarriageConsent,
    testing::Values(ConsentCase{"Married", "", 2, 4, "", {9001, 9003}},
                    ConsentCase{"TimedOut", "150204_3.json", 1, 3, "联姻请求已超时", {9002, 9003}},
                    ConsentCase{"TakenByAnother", "150204_2.json", 3, 2, "对方已与别人联姻", {9001, 9002}},
                    ConsentCase{"Ended", "150204_1.json", 2, 1, "对方已终止联姻", {9001, 9003}},
                    ConsentCase{"AnIncomingOneDropsNoOffer", "150204_2.json", 0, 2, "对方已与别人联姻", {9001, 9002, 9003}}),
    wife_test::byName<ConsentCase>);

// Covers both kinds of payment, 10 gold against 4000 and 5 food against 10000. The call returns
// false, shows the matching toast and puts nothing on the connection.
TEST(MarriageModel, UncoveredCostsAreRefusedWithoutSending) {
    Model x;
    x.enter();
    x.user().data.gold = 10;
    x.user().data.food = 5;
    EXPECT_FALSE(x.m->reqConsentMarry(x.consent(0), {}));
    EXPECT_TRUE(x.shows(client::GUISmallDialogs::kNoGold));
    auto item = x.consent(0, json::array({1, 3, 0, 10000}));
    item.useType = 1;
    EXPECT_FALSE(x.m->reqConsentMarry(item, {}));
    EXPECT_TRUE(x.shows(x.user().getFormatName(json::array({1, 3, 0, 1})) + "数量不足！"));
    EXPECT_EQ(x.count("150204"), 0u);
}

// The 4000 gold come back on the acknowledgement, which turns 100 into 4100. The one exception is
// 150205_2.json, the reply for a proposal that has already been accepted, where the gold stays at
// 100.
TEST(MarriageModel, AWithdrawalRefundsWhateverTheCode) {
    for (const char* file : {"", "150205_2.json", "150205_3.json", "150205_4.json", "150205_5.json"}) {
        SCOPED_TRACE(file);
        Model x;
        x.enter(withMarriage(idleChildren(), 1, json::array({1, json::array({100})}), 501));
        x.user().data.gold = 100;
        // A start value that no reply is expected to carry, so a callback that is not called is
        // noticed below.
        int64_t code = -1;
        x.m->reqStopMarry(1, 501, [&](int64_t c, const json&) { code = c; });
        ASSERT_TRUE(x.w.reply("150205", *file ? cannedCode(file) : canned("150205")));
        EXPECT_EQ(x.user().data.gold, *file && std::string(file) == "150205_2.json" ? 100 : 4100);
        EXPECT_NE(code, -1);
        EXPECT_EQ(x.w.sent("150205")["requestID"], 501);
    }
}

// The acknowledgement is applied to the child only if its row is there and names that child. In
// both halves child 1 keeps its pending proposal, with status 2 and the addressee's name.
TEST(MarriageModel, AReplyWithoutItsChildRowLeavesTheChild) {
    Model x;
    x.enter(withMarriage(idleChildren(), 1, json::array({2, json::array({100, 2000555, "邻家"})}), 501));
    json reply = canned("150205");
    reply.erase("child");
    x.m->reqStopMarry(1, 501, {});
    ASSERT_TRUE(x.w.reply("150205", reply));
    EXPECT_EQ(x.child(1).status, 2);
    EXPECT_EQ(x.child(1).requestName, "邻家");
    // A row naming another child is not written over this one.
    reply = canned("150205");
    reply["child"][0] = 2;
    x.m->reqStopMarry(1, 501, {});
    ASSERT_TRUE(x.w.reply("150205", reply));
    EXPECT_EQ(x.child(1).childID, 1);
    EXPECT_EQ(x.child(1).status, 2);
}

// A row leaves the list only when the reply to its rejection arrives. The reply does not say which
// one was meant, as the same canned reply serves 9101 and then 0, so the model goes by the number
// it sent.
TEST(MarriageModel, RejectionsRemoveTheirRowsAndZeroRemovesAll) {
    Model x;
    x.enter();
    x.m->reqLookMarry({});
    ASSERT_TRUE(x.w.reply("150207", canned("150207")));
    ASSERT_EQ(x.m->d.tMarryInfo.size(), 2u);
    EXPECT_EQ(*x.m->d.tMarryNum.waiting, 2);
    x.m->reqTurnDownMarry(9101, {});
    ASSERT_TRUE(x.w.reply("150206", canned("150206")));
    ASSERT_EQ(x.m->d.tMarryInfo.size(), 1u);
    EXPECT_EQ(x.m->d.tMarryInfo[0].requestID, 9102);
    x.m->reqTurnDownMarry(0, {});
    ASSERT_TRUE(x.w.reply("150206", canned("150206")));
    EXPECT_TRUE(x.m->d.tMarryInfo.empty());
    EXPECT_EQ(x.w.sent("150206")["requestID"], 0);
}

}  // namespace
