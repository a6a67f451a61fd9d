// The hall's dialogs: the proposal dialog with its local refusals and notice, the offers
// list with its hourly free or paid refresh, the incoming proposals with rejection, the
// child picker and the cost chooser of an acceptance.
#include <gtest/gtest.h>

#include "scene/home/marriage/marriageWorld.hpp"
#include "client/gamelib/gUI_smallDialogs.hpp"

namespace {

using json = nlohmann::json;
using marriage_test::canned;
using marriage_test::enterReply;
using marriage_test::idleChildren;
using marriage_test::cannedCode;
using marriage_test::MarriageWorld;
using marriage_test::withMarriage;

// Builds the display name from an item array with count 1. The expected texts below put their own
// words around it, such as "消耗" before it or "数量不足！" after it, so no name is hard-coded here.
std::string foodName(MarriageWorld& x) { return x.user().getFormatName(json::array({1, 3, 0, 1})); }

// ---------------------------------------------------------------- proposal dialog

TEST(MarriageProposal, OpensOnOnePlayerWithTheCostRows) {
    // Nothing is sent in this test. It checks the state right after opening, with "指定提亲" ticked
    // and the number field present, and then what switching between the two options does to that
    // field.
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    ASSERT_TRUE(x.openProposal());
    auto* dialog = x.w.find("gPropose");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(x.w.find("imgTick", x.w.find("gOptOne")), nullptr);
    EXPECT_NE(x.w.find("imgUntick", x.w.find("gOptAll")), nullptr);
    EXPECT_NE(x.w.find("inputUserID"), nullptr);
    EXPECT_TRUE(x.shows("编号:"));
    EXPECT_TRUE(x.shows("请选择联姻道具"));
    // The gold row puts the amount in front of the name, here the 4000 that child 1's marriage
    // costs, while the item row below shows the name alone.
    EXPECT_EQ(x.text("txtCost", x.w.find("cost1")), "消耗4000" + x.user().getFormatName(json::array({1, 4, 0, 1})));
    EXPECT_EQ(x.text("txtCost", x.w.find("cost2")), "消耗" + foodName(x)) << "the second choice reads without its count";
    EXPECT_EQ(x.text("txtHeld", x.w.find("cost1")), "现有数量：" + numText(x.user().data.gold));
    auto* shadow = dynamic_cast<engine::Image*>(x.w.find("imgShadow", dialog));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->path, "assets/image/wives/childshadow/1.png") << "child 1 is a girl";
    // Ticking "全服提亲" drops the field; ticking "指定提亲" again brings an empty one.
    ASSERT_TRUE(x.w.tapName("gOptAll"));
    // The tick moves and the field leaves the tree entirely. It is not just hidden, so a lookup by
    // name must return null.
    EXPECT_EQ(x.w.find("inputUserID"), nullptr);
    EXPECT_NE(x.w.find("imgTick", x.w.find("gOptAll")), nullptr);
    ASSERT_TRUE(x.w.tapName("gOptOne"));
    ASSERT_TRUE(x.type("123"));
    // This option is already ticked when it is tapped. The field holds "123" before the tap and ""
    // after it, so a repeated tap also rebuilds the field and drops the typed number.
    ASSERT_TRUE(x.w.tapName("gOptOne"));
    auto* field = dynamic_cast<ui::InputField*>(x.w.find("inputUserID"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "");
}

// One refusal that the dialog makes by itself. typed and costRow drive the input, gold and food
// set the purse, and shown is the message expected.
struct RefusalCase {
    const char* name;
    const char* typed;  // nullptr: to the whole server
    size_t costRow;
    double gold, food;
    const char* shown;  // "" the food toast
};

class MarriageProposalRefusal : public testing::TestWithParam<RefusalCase> {};

// Each case opens the hall, sets the purse, fills in the dialog and chooses a cost row. A refusal
// must show its message and leave three things alone: no "150201" goes out, the dialog stays open,
// and child 1 keeps status 0.
TEST_P(MarriageProposalRefusal, NothingIsSent) {
    const RefusalCase& k = GetParam();
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    // The OwnNumber case types exactly this number, so the two must be changed together. The other
    // typed numbers must differ from it, or they would hit the refusal for proposing to oneself.
    x.user().data.userID = 2000001;
    x.user().data.gold = k.gold;
    x.user().data.food = k.food;
    ASSERT_TRUE(x.openProposal());
    // A null pointer and an empty string mean different things here: null ticks "全服提亲", while ""
    // types an empty number and must be refused.
    if (k.typed)
        ASSERT_TRUE(x.type(k.typed));
    else
        ASSERT_TRUE(x.w.tapName("gOptAll"));
    ASSERT_TRUE(x.press("btnChoose", x.w.find("cost" + std::to_string(k.costRow))));
    // The food toast holds an item name that is only known once the world exists, so the case
    // table marks it with "" and the text is put together here.
    const std::string shown = *k.shown ? std::string(k.shown) : foodName(x) + "数量不足！";
    EXPECT_TRUE(x.shows(shown)) << shown;
    EXPECT_EQ(x.count("150201"), 0u);
    EXPECT_NE(x.w.find("gPropose"), nullptr) << "the dialog stays";
    EXPECT_EQ(x.child(1).status, 0);
}

// Each case breaks one condition. The bad numbers come with 99999 of both currencies, so only the
// number can cause the refusal. The short purses come with 2000002, a valid number, and sit one
// below the price: 3999 against 4000 gold, 9999 against 10000 food. 2147483648 is one more than a
// signed 32-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarriageProposalRefusal,
    testing::Values(RefusalCase{"OwnNumber", "2000001", 1, 99999, 99999, "不能向自己提亲！"},
                    RefusalCase{"Zero", "0", 1, 99999, 99999, "请输入正确玩家编号"},
                    RefusalCase{"Empty", "", 1, 99999, 99999, "请输入正确玩家编号"},
                    RefusalCase{"AWord", "abc", 1, 99999, 99999, "请输入正确玩家编号"},
                    RefusalCase{"TwoToTheThirtyFirst", "2147483648", 1, 99999, 99999, "请输入正确玩家编号"},
                    RefusalCase{"GoldShort", "2000002", 1, 3999, 99999, client::GUISmallDialogs::kNoGold},
                    RefusalCase{"GoldShortToAll", nullptr, 1, 3999, 99999, client::GUISmallDialogs::kNoGold},
                    RefusalCase{"ItemShort", "2000002", 2, 99999, 9999, ""}),
    wife_test::byName<RefusalCase>);

// Follows a whole-server proposal from the tap to the notice: the fields sent, the payment on the
// reply, the closing of both dialogs, the redrawn hall and the notice that removes itself.
TEST(MarriageProposal, ToTheWholeServerSendsTypeOneAndGoalZeroAndShowsTheNotice) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    x.user().data.gold = 5000;
    ASSERT_TRUE(x.openProposal());
    // This text would be refused as a number, as the AWord case shows. The proposal still goes
    // out, so the field plays no part once "全服提亲" is ticked.
    ASSERT_TRUE(x.type("not read"));
    ASSERT_TRUE(x.w.tapName("gOptAll"));
    ASSERT_TRUE(x.press("btnChoose", x.w.find("cost1")));
    const json sent = x.w.sent("150201");
    EXPECT_EQ(sent["marryType"], 1);
    EXPECT_EQ(sent["goalUserID"], 0);
    // useType does not follow the row order: the first row, gold, sends 2, and the second row, the
    // item, sends 1.
    EXPECT_EQ(sent["useType"], 2);
    EXPECT_EQ(sent["childID"], 1);
    json reply = canned("150201");
    // Element 19 of a child row holds the marriage state as [status, details], and the details
    // begin with the time of the proposal. Setting that to the current time makes the countdown
    // below start at its full length.
    reply["child"][19][1][0] = x.now();
    ASSERT_TRUE(x.w.reply("150201", reply));
    // 5000 held less the fee of 4000.
    EXPECT_EQ(x.user().data.gold, 1000);
    EXPECT_EQ(x.w.find("gPropose"), nullptr);
    EXPECT_EQ(x.w.find("gChooser"), nullptr);
    auto* notice = x.w.find("gProposeNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(x.w.shownTexts(notice), (std::vector<std::string>{"成功向", "全服", "进行提亲！"}));
    EXPECT_TRUE(x.shows("终止联姻", x.w.find("btnAction")));
    // The enter reply gives a proposal 3 days, and 3 * 24 hours is 72:00:00. The clock must not
    // move between the reply and this line, or the text would already read less.
    EXPECT_TRUE(x.shows("(倒计时：72:00:00)", x.top()));
    EXPECT_NE(x.w.find("imgStatusIcon", x.w.find("row1")), nullptr);
    // Looks at the notice 50 ms before its time is up and again 50 ms after it, so a changed
    // duration fails on one side or the other.
    x.w.advance(client::MarriageView::kNoticeMs - 50);
    EXPECT_NE(x.w.find("gProposeNotice"), nullptr);
    x.w.advance(100);
    EXPECT_EQ(x.w.find("gProposeNotice"), nullptr);
}

// The same path with a named addressee, paid with the item. The number typed goes into the
// request, but the name on the notice can only come from the reply.
TEST(MarriageProposal, ToOnePlayerTheNoticeNamesTheAddresseeTheServerReturned) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    x.user().data.food = 20000;
    ASSERT_TRUE(x.openProposal());
    ASSERT_TRUE(x.type("2000555"));
    ASSERT_TRUE(x.press("btnChoose", x.w.find("cost2")));
    const json sent = x.w.sent("150201");
    EXPECT_EQ(sent["marryType"], 2);
    EXPECT_EQ(sent["goalUserID"], 2000555);
    EXPECT_EQ(sent["useType"], 1);
    json reply = canned("150201");
    // Status 2 is a proposal to one player, and its details carry the time, the addressee's number
    // and the name. The whole-server form has only the time.
    reply["child"][19] = json::array({2, json::array({x.now(), 2000555, "邻家"})});
    ASSERT_TRUE(x.w.reply("150201", reply));
    // 20000 held less 10000, the item price for this child.
    EXPECT_EQ(x.user().data.food, 10000);
    EXPECT_EQ(x.w.shownTexts(x.w.find("gProposeNotice")), (std::vector<std::string>{"成功向", "邻家", "提亲！"}));
    EXPECT_TRUE(x.shows("(编号：2000555)提亲中...", x.w.find("gBubble")));
}

// ---------------------------------------------------------------- offers list

TEST(MarriageOffers, RowsAndTheirTexts) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    json offers = canned("150202");
    // This becomes the fourth offer. It has one column only, so the name and the father are
    // missing, and the row must still be drawn, with blanks in their place.
    offers["info"][1].push_back(json::array({1}));  // a short row
    ASSERT_TRUE(x.openOffers(offers));
    EXPECT_EQ(x.w.sent("150202")["childID"], 1);
    auto* row = x.w.find("offer2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(x.text("txtOfferName", row), "王俊峰");
    EXPECT_EQ(x.text("txtOfferFather", row), "父亲：王志清");
    EXPECT_EQ(x.text("txtOfferTotal", row), "属性：3500");
    auto* body = dynamic_cast<engine::Image*>(x.w.find("imgOfferBody", row));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->path, "assets/image/wives/child/adult/boy/4.png");
    EXPECT_EQ(x.text("txtOfferName", x.w.find("offer4")), "");
    // The label is kept although the value behind it is empty.
    EXPECT_EQ(x.text("txtOfferFather", x.w.find("offer4")), "父亲：");
}

TEST(MarriageOffers, NoOffersSaysSo) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    // The reply's info is [time of the last refresh, rows]. The inner braces start with a number,
    // so nlohmann::json builds an array from them, while the outer pair that starts with a string
    // becomes an object.
    ASSERT_TRUE(x.openOffers({{"info", {x.now(), json::array()}}}));
    EXPECT_TRUE(x.shows("暂无招亲对象"));
}

// Goes through one paid and one free refresh in the same dialog. A paid one asks first and sends
// "150203"; a free one asks nothing and sends "150202", the same request that opened the list.
TEST(MarriageOffers, AFreeRefreshChangesNoGoldAndAPaidOneTakesAHundred) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    x.user().data.gold = 1000;
    // The last refresh 10 s short of an hour ago.
    ASSERT_TRUE(x.openOffers({{"info", {x.now() - 3590, canned("150202")["info"][1]}}}));
    // A refresh is free 3600 s after the last one; 3590 s have passed, which leaves 10.
    EXPECT_EQ(x.text("txtRefreshCountdown"), "刷新倒计时：00:00:10");
    x.w.advance(5000);
    EXPECT_EQ(x.text("txtRefreshCountdown"), "刷新倒计时：00:00:05");
    // Not yet free: the confirmation for 100 gold.
    ASSERT_TRUE(x.press("btnRefresh"));
    EXPECT_NE(x.w.find("itemFrameNew"), nullptr);
    ASSERT_TRUE(x.confirm());
    // The reply again carries a time 3590 s back, so the countdown starts over at 10 s from the
    // new reply and does not run on from the 5 s that were left.
    ASSERT_TRUE(x.w.reply("150203", {{"info", {x.now() - 3590, canned("150203")["info"][1]}}}));
    EXPECT_EQ(x.user().data.gold, 900);
    EXPECT_EQ(x.text("txtGold", x.w.find("gOffers")), "900");
    // The new list has two rows and replaces the old three, so the third row must be gone.
    EXPECT_EQ(x.w.find("offer3"), nullptr);
    EXPECT_EQ(x.text("txtOfferName", x.w.find("offer1")), "赵英杰");
    EXPECT_EQ(x.text("txtRefreshCountdown"), "刷新倒计时：00:00:10") << "paid again until the new countdown ends";
    x.w.advance(10 * 1000);
    EXPECT_EQ(x.text("txtRefreshCountdown"), "刷新倒计时：00:00:00");
    ASSERT_TRUE(x.press("btnRefresh"));
    // With the countdown at zero the press goes straight to the request, without the confirmation
    // that held this item frame.
    EXPECT_EQ(x.w.find("itemFrameNew"), nullptr);
    ASSERT_TRUE(x.w.reply("150202", {{"info", {x.now(), canned("150202")["info"][1]}}}));
    EXPECT_EQ(x.user().data.gold, 900);
    // One "150202" from opening the list and one from the free refresh; the single "150203" is the
    // paid one.
    EXPECT_EQ(x.count("150202"), 2u);
    EXPECT_EQ(x.count("150203"), 1u);
    EXPECT_NE(x.w.find("offer3"), nullptr);
}

// Being free is a state that the timer sets and not something worked out on the press. Two hours
// after the last refresh the countdown shows zeros at once, yet a press before the first tick
// still asks for 100 gold.
TEST(MarriageOffers, OpenedAfterTheHourIsFreeOnlyFromTheFirstTick) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    x.user().data.gold = 50;
    ASSERT_TRUE(x.openOffers({{"info", {x.now() - 7200, canned("150202")["info"][1]}}}));
    EXPECT_EQ(x.text("txtRefreshCountdown"), "刷新倒计时：00:00:00");
    ASSERT_TRUE(x.press("btnRefresh"));
    ASSERT_TRUE(x.confirm());
    EXPECT_TRUE(x.shows(client::GUISmallDialogs::kNoGold)) << "100 gold asked, 50 held";
    // The shortage is found locally, so the paid request never leaves.
    EXPECT_EQ(x.count("150203"), 0u);
    x.w.advance(300);  // the question pops in
    ASSERT_TRUE(x.press("gCancel", x.w.find("textOption")));
    EXPECT_EQ(x.w.find("textOption"), nullptr);
    // With the 300 ms above this makes a full second, enough for the first tick. The next press
    // then sends the free request and the 50 gold stay untouched.
    x.w.advance(700);
    ASSERT_TRUE(x.press("btnRefresh"));
    ASSERT_TRUE(x.w.reply("150202", canned("150202")));
    EXPECT_EQ(x.user().data.gold, 50);
}

TEST(MarriageOffers, ClosingStopsTheTimerAndUncoversTheChooser) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    ASSERT_TRUE(x.openOffers());
    ASSERT_TRUE(x.press("btnClose", x.w.find("gOffers")));
    x.w.advance(300);
    EXPECT_EQ(x.w.find("gOffers"), nullptr);
    EXPECT_NE(x.w.find("gChooser"), nullptr);
    // No expectation follows. The five seconds give a countdown that is still running the chance
    // to act on the closed dialog, which would show up as a failure here.
    x.w.advance(5000);
}

// file names the stored reply, with "" for the canned success, and married says which of the two
// endings to expect.
struct OfferConsentCase {
    const char* name;
    const char* file;
    bool married;
};

class MarriageOfferConsent : public testing::TestWithParam<OfferConsentCase> {};

// Takes the second offer, chooses gold and answers the request. Married or not, the offer leaves
// the model's list, all the dialogs close and the hall is back on the unmarried tab; only the
// payment, the popup and the length of the list differ.
TEST_P(MarriageOfferConsent, AnAcceptedOfferEndsInTheUnmarriedTab) {
    const OfferConsentCase& k = GetParam();
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    x.user().data.gold = 10000;
    ASSERT_TRUE(x.openOffers());
    ASSERT_TRUE(x.pressIn("btnMarry", x.w.find("offer2")));
    EXPECT_TRUE(x.shows("请选择合适的联姻消耗方式："));
    // Rows named cost1 are looked up inside gCost, so that a row of the same name in another
    // dialog cannot be hit.
    ASSERT_TRUE(x.press("btnChoose", x.w.find("cost1", x.w.find("gCost"))));
    const json sent = x.w.sent("150204");
    // The index counts from 1: the second offer sends 2 along with its own request number 9002.
    EXPECT_EQ(sent["index"], 2);
    EXPECT_EQ(sent["requestID"], 9002);
    EXPECT_EQ(sent["useType"], 2);
    ASSERT_TRUE(x.w.reply("150204", *k.file ? cannedCode(k.file) : canned("150204")));
    std::vector<int64_t> left;
    for (const auto& o : x.model().d.lookMarryChildInfo.sideInfo) left.push_back(o.requestID);
    EXPECT_EQ(left, (std::vector<int64_t>{9001, 9003}));
    if (k.married) {
        EXPECT_NE(x.w.find("gSuccess"), nullptr);
        EXPECT_EQ(x.user().data.gold, 6000);
        // The popup ignores taps until its fade and its award stage are both over, so the clock
        // has to pass the sum of the two before the tap counts.
        x.w.advance(client::MarriageView::kSuccessFadeMs + client::MarriageView::kSuccessAwardMs + 20);
        ASSERT_TRUE(x.w.tapName("tapSuccess"));
    } else {
        EXPECT_TRUE(x.shows("对方已与别人联姻"));
        EXPECT_EQ(x.user().data.gold, 10000);
    }
    EXPECT_EQ(x.hall()->tab(), 1);
    EXPECT_EQ(x.w.find("gOffers"), nullptr);
    EXPECT_EQ(x.w.find("gChooser"), nullptr);
    EXPECT_EQ(x.w.find("gCost"), nullptr);
    // Ten grown children start out unmarried. A marriage takes one of them off this tab; a failed
    // one leaves all ten.
    EXPECT_EQ(x.hall()->shownList().size(), k.married ? 9u : 10u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarriageOfferConsent,
                         testing::Values(OfferConsentCase{"Married", "", true},
                                         OfferConsentCase{"TakenMeanwhile", "150204_2.json", false}),
                         wife_test::byName<OfferConsentCase>);

// ---------------------------------------------------------------- incoming proposals

TEST(MarriageIncoming, RowsRejectionOneByOneAndTheBadgeOnClose) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    ASSERT_TRUE(x.openIncoming());
    auto* row = x.w.find("incoming2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(x.text("txtIncomingName", row), "郑婉静");
    EXPECT_EQ(x.text("txtIncomingCost", row), x.model().getCostStr(4));
    auto* body = dynamic_cast<engine::Image*>(x.w.find("imgIncomingBody", row));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->path, "assets/image/wives/child/adult/girl/4.png");
    // Both rounds press the first row. Once 9101 is rejected the other proposal moves up into its
    // place, so the second round rejects 9102.
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(x.press("btnReject", x.w.find("incoming1")));
        ASSERT_TRUE(x.w.reply("150206", canned("150206")));
    }
    EXPECT_EQ(x.w.sent("150206")["requestID"], 9102);
    EXPECT_TRUE(x.shows("暂无提亲请求"));
    EXPECT_TRUE(x.visibleName("btnRejectAll"));
    // After rejections one by one the button stays visible over an empty list. Pressing it then
    // only shows a toast, which ends in "!" unlike the text in the list, and the request count
    // stays at 2.
    ASSERT_TRUE(x.press("btnRejectAll"));
    EXPECT_TRUE(x.shows("暂无提亲请求!"));
    EXPECT_EQ(x.count("150206"), 2u);
    // The hall behind the dialog still shows the old number; the badge is redrawn when the dialog
    // closes.
    EXPECT_EQ(x.text("txtBadge"), "2");
    ASSERT_TRUE(x.press("btnClose", x.w.find("gIncomingDialog")));
    x.w.advance(300);
    EXPECT_EQ(x.w.find("txtBadge"), nullptr) << "no proposals waiting: no badge";
}

// Request number 0 stands for all proposals. One reply empties the list, sets the waiting count to
// 0 and hides the button, unlike the rejections one by one above.
TEST(MarriageIncoming, RejectingAllSendsZeroAndHidesTheButton) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    ASSERT_TRUE(x.openIncoming());
    ASSERT_TRUE(x.press("btnRejectAll"));
    ASSERT_TRUE(x.w.reply("150206", canned("150206")));
    EXPECT_EQ(x.w.sent("150206")["requestID"], 0);
    EXPECT_TRUE(x.shows("暂无提亲请求"));
    EXPECT_FALSE(x.visibleName("btnRejectAll"));
    EXPECT_EQ(*x.model().d.tMarryNum.waiting, 0);
}

// The sixth column is the identity. 42 has no cost entry, and the row must still be drawn, with a
// blank fee.
TEST(MarriageIncoming, AnIdentityWithoutARowHasAnEmptyFee) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    ASSERT_TRUE(x.openIncoming({{"info", {{1, "某人", 0, "某子", 1, 42, 100, 1, 7}}}}));
    EXPECT_EQ(x.text("txtIncomingCost", x.w.find("incoming1")), "");
}

// ---------------------------------------------------------------- picker and cost chooser

struct PickerWorld : MarriageWorld {
    // Girls 3 and 5 (5 the stronger) and boy 4 of identity 3; girl 7 of identity 3 refused.
    json list() {
        json l = idleChildren();
        // The indexes count from 0, so these are children 3, 4, 5 and 7. Column 13 is the
        // identity.
        for (int idx : {2, 3, 4, 6}) l["child"][idx][13] = 3;
        // Raises one attribute of child 5, which fixes the order between the two girls who
        // qualify.
        l["child"][4][8] = 2000;
        return withMarriage(l, 7, json::array({3, json::array()}));
    }
    // Opens the hall, then the incoming list with a single proposal, then its picker. The && chain
    // stops at the first step that fails. sex and identity describe the proposer's child, so the
    // candidates are of the other sex.
    bool openPicker(int64_t sex, int64_t identity) {
        json in = {{"info", {{2000301, "冯老爷", 0, "冯公子", sex, identity, 3000, 1, 9201}}}};
        return openHall(list()) && openIncoming(in) && pressIn("btnPick", w.find("incoming1"));
    }
    // Reads pick1, pick2 and so on until a name is missing. The result is therefore in display
    // order, and the rows must be numbered from 1 without gaps.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int n = 1; w.find("pick" + std::to_string(n)); ++n) out.push_back(text("txtPickName", w.find("pick" + std::to_string(n))));
        return out;
    }
};

// Child 4 has the right identity but is a boy, and child 7 was refused, so two girls remain. They
// are listed strongest first until the sort button turns the order round; its label names the
// order in use.
TEST(MarriagePicker, ABoyOfIdentityThreeListsOnlyTheIdleGirlsOfThree) {
    PickerWorld x;
    ASSERT_TRUE(x.openPicker(1, 3));
    EXPECT_EQ(x.names(), (std::vector<std::string>{"子嗣5", "子嗣3"}));
    EXPECT_TRUE(x.shows("属性降序", x.w.find("btnSort")));
    ASSERT_TRUE(x.press("btnSort"));
    EXPECT_EQ(x.names(), (std::vector<std::string>{"子嗣3", "子嗣5"}));
    EXPECT_TRUE(x.shows("属性升序", x.w.find("btnSort")));
}

TEST(MarriagePicker, NoCandidateSaysSo) {
    PickerWorld x;
    ASSERT_TRUE(x.openPicker(1, 6));
    EXPECT_TRUE(x.shows("无满足要求的子嗣"));
    EXPECT_EQ(x.w.find("pick1"), nullptr);
}

// Accepts the same proposal once with success and once with a reply that the other side has ended
// it. Only the success costs anything, but both close the picker and the incoming list and take
// the proposal off the count.
TEST(MarriagePicker, AcceptingLowersTheBadgeWhateverTheCode) {
    for (bool married : {true, false}) {
        SCOPED_TRACE(married);
        PickerWorld x;
        ASSERT_TRUE(x.openPicker(1, 3));
        x.user().data.food = 50000;
        ASSERT_TRUE(x.pressIn("btnMarry", x.w.find("pick1")));
        // Identity 3 costs 3000 gold or 41000 food.
        ASSERT_TRUE(x.press("btnChoose", x.w.find("cost2", x.w.find("gCost"))));
        const json sent = x.w.sent("150204");
        // The first row is child 5, the stronger of the two girls.
        EXPECT_EQ(sent["childID"], 5);
        // Index 0 says that the marriage does not come from the offers list, where positions start
        // at 1.
        EXPECT_EQ(sent["index"], 0);
        EXPECT_EQ(sent["useType"], 1);
        EXPECT_EQ(sent["requestID"], 9201);
        json reply = married ? canned("150204") : cannedCode("150204_1.json");
        // Makes the reply's child row name the child who accepts here.
        reply["child"][0] = 5;
        ASSERT_TRUE(x.w.reply("150204", reply));
        if (married) {
            x.w.advance(client::MarriageView::kSuccessFadeMs + client::MarriageView::kSuccessAwardMs + 20);
            ASSERT_TRUE(x.w.tapName("tapSuccess"));
        }
        // 50000 less 41000 leaves 9000; without a marriage nothing is taken.
        EXPECT_EQ(x.user().data.food, married ? 9000 : 50000);
        EXPECT_EQ(x.hall()->tab(), 1);
        EXPECT_EQ(x.w.find("gPicker"), nullptr);
        EXPECT_EQ(x.w.find("gIncomingDialog"), nullptr);
        EXPECT_EQ(*x.model().d.tMarryNum.waiting, 0) << "one incoming proposal, one lowered";
        EXPECT_EQ(x.w.find("txtBadge"), nullptr);
    }
}

}  // namespace
