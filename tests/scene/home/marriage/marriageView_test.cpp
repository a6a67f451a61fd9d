// The marriage hall: entry and its notices, the tabs and their empty prompts, the top
// panel with the countdown of a pending proposal, the rows, renaming, the withdrawal by
// result code and the incoming badge.
#include <gtest/gtest.h>

#include "scene/home/marriage/marriageWorld.hpp"

namespace {

using json = nlohmann::json;
using marriage_test::canned;
using marriage_test::enterReply;
using marriage_test::idleChildren;
using marriage_test::cannedCode;
using marriage_test::MarriageWorld;
using marriage_test::withMarriage;

// No child of the list grown up.
json noAdults() {
    json list = idleChildren();
    // Column 16 tells grown children from minors; with 0 in every row neither tab has anyone to
    // show.
    for (json& row : list["child"]) row[16] = 0;
    return list;
}

// A spouse as the server sends it. The names are built from id, so a test can tell two couples
// apart, and the attributes add up to 1000 + 3 * 500 = 2500, the bonus the hall shows. when is the
// time of the marriage, which decides the order on the married tab.
json spouseRow(int64_t id, double when) {
    return json::array({id, "配偶" + std::to_string(id), 4, 1000, 500, 500, 500, when, "亲家" + std::to_string(id), 1, 30, 1, 1});
}

// Checks the hall as first drawn. The first row is selected without a tap, so the top panel and
// the highlight both belong to child 1.
TEST(MarriageHall, OpensOnTheUnmarriedTabWithTheFirstChildOnTop) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    EXPECT_EQ(x.w.currentScene(), client::MarriageView::kModule);
    EXPECT_EQ(x.w.sentCmds(), (std::vector<std::string>{"150100", "150200"}));
    EXPECT_TRUE(x.shows("姻缘祠"));
    EXPECT_EQ(x.hall()->tab(), 1);
    ASSERT_EQ(x.hall()->shownList().size(), 10u);
    EXPECT_EQ(x.text("txtName", x.top()), "子嗣1");
    EXPECT_EQ(x.text("txtIdentity", x.top()), "身份：" + x.child(1).getIdentityName());
    EXPECT_EQ(x.text("txtTotal", x.top()), "属性：3000");
    EXPECT_EQ(x.text("txtForce", x.top()), "武力：900");
    EXPECT_EQ(x.text("txtMother", x.top()), "母亲：" + x.user().wife(1)->name);
    EXPECT_TRUE(x.shows("联姻", x.w.find("btnAction")));
    EXPECT_EQ(x.text("txtRowInfo", x.w.find("row1")), "身份:" + x.child(1).getIdentityName() + "    属性:3000");
    // An idle child has no icon; one appears only with a proposal.
    EXPECT_EQ(x.w.find("imgStatusIcon", x.w.find("row1")), nullptr);
    EXPECT_TRUE(x.visibleName("imgLight", x.w.find("row1")));
    EXPECT_FALSE(x.visibleName("imgLight", x.w.find("row2")));
    EXPECT_TRUE(x.shows("2", x.w.find("gBadge")));
}

TEST(MarriageHall, WithoutAdultsBothTabsShowTheirPrompts) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall(noAdults()));
    EXPECT_TRUE(x.shows("老爷还没有未婚成年子嗣"));
    EXPECT_TRUE(x.shows("我的子嗣"));
    EXPECT_EQ(x.top(), nullptr);
    // The buttons of both tabs are named "btn", so the lookup has to start from the tab's own
    // group.
    ASSERT_TRUE(x.w.tapName("btn", x.w.find("gTabMarried")));
    EXPECT_EQ(x.hall()->tab(), 2);
    EXPECT_TRUE(x.shows("老爷还没有已婚成年子嗣"));
    ASSERT_TRUE(x.w.tapName("btn", x.w.find("gTabUnmarried")));
    // The prompt on the unmarried tab is also a way out, leading to the scene where children are
    // raised.
    ASSERT_TRUE(x.w.tapText("我的子嗣"));
    x.w.advance(10);
    EXPECT_EQ(x.w.currentScene(), "scene.home.childView");
}

// Child 3 was refused and child 5 waits for one player's answer. Each needs its own icon in the
// row and its own text in the top panel.
TEST(MarriageHall, RowsCarryTheStatusIconsAndSelectingOneRedrawsTheTop) {
    MarriageWorld x;
    json list = withMarriage(idleChildren(), 3, json::array({3, json::array()}));
    list = withMarriage(list, 5, json::array({2, json::array({x.now(), 2000777, "隔壁王"})}), 600);
    ASSERT_TRUE(x.openHall(list));
    const auto& shown = x.hall()->shownList();
    ASSERT_GE(shown.size(), 2u);
    // The two with a proposal come first.
    for (size_t n = 1; n <= 2; ++n) {
        auto* row = x.w.find("row" + std::to_string(n));
        auto* icon = dynamic_cast<engine::Image*>(x.w.find("imgStatusIcon", row));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->path, shown[n - 1]->status == 3 ? "assets/image/other/refuse.png" : "assets/image/other/marry.png");
    }
    // The order between these two is not fixed, so the test looks up which row holds the refused
    // child and derives both taps from it.
    const size_t refused = shown[0]->childID == 3 ? 1 : 2;
    ASSERT_TRUE(x.w.tapName("row" + std::to_string(refused)));
    EXPECT_EQ(x.hall()->selected(), refused);
    EXPECT_EQ(x.text("txtStatus", x.top()), "（联姻请求被拒绝）");
    EXPECT_TRUE(x.shows("终止联姻", x.w.find("btnAction")));
    EXPECT_TRUE(x.visibleName("imgLight", x.w.find("row" + std::to_string(refused))));
    // Of rows 1 and 2 this is the other one: 3 - 1 = 2 and 3 - 2 = 1.
    ASSERT_TRUE(x.w.tapName("row" + std::to_string(3 - refused)));
    EXPECT_TRUE(x.shows("隔壁王", x.w.find("gBubble")));
    EXPECT_TRUE(x.shows("(编号：2000777)提亲中...", x.w.find("gBubble")));
}

// The timeout is decided on the client: no reply arrives, yet the status goes from 1 to 4. It
// takes two ticks, one that shows zeros and one that changes the child.
TEST(MarriageHall, APendingProposalCountsDownAndTimesOutLocally) {
    MarriageWorld x;
    // Three days of lifetime; the proposal ends 3 s from now.
    const double start = x.now() + 3 - 3 * 86400;
    ASSERT_TRUE(x.openHall(withMarriage(idleChildren(), 1, json::array({1, json::array({start})}), 501)));
    ASSERT_EQ(x.hall()->shownList().front()->childID, 1);
    EXPECT_TRUE(x.shows("全服", x.w.find("gBubble")));
    EXPECT_TRUE(x.shows("招亲中...", x.w.find("gBubble")));
    const double end = start + 3 * 86400;
    // The remaining time is taken from the clock as it stands after opening the hall. The two
    // steps together stop 100 ms past the end, so the tick that shows zeros has run and the
    // following one has not.
    x.w.advance(static_cast<int64_t>((end - x.now()) * 1000) - 300);  // onto the tick at the end
    x.w.advance(400);
    EXPECT_EQ(x.text("txtCountdown", x.top()), "(倒计时：00:00:00)");
    EXPECT_EQ(x.child(1).status, 1);
    x.w.advance(1000);
    EXPECT_EQ(x.child(1).status, 4);
    EXPECT_FALSE(x.visibleName("txtCountdown", x.top()));
    EXPECT_EQ(x.text("txtStatus", x.top()), "（联姻请求已超时）");
    // A proposal that has timed out still has to be withdrawn by the player, so the button does
    // not go back to "联姻".
    EXPECT_TRUE(x.shows("终止联姻", x.w.find("btnAction")));
}

// The proposal is 4 days old and lives for 3. The countdown stops at zero and does not go
// negative, and the first tick then marks it as timed out.
TEST(MarriageHall, AProposalPastItsEndShowsZerosForOneSecond) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall(withMarriage(idleChildren(), 1, json::array({1, json::array({x.now() - 4 * 86400})}), 501)));
    EXPECT_EQ(x.text("txtCountdown", x.top()), "(倒计时：00:00:00)");
    x.w.advance(1000);
    EXPECT_EQ(x.text("txtStatus", x.top()), "（联姻请求已超时）");
    EXPECT_EQ(x.child(1).status, 4);
}

// Without the info entry the lifetime of a proposal is unknown. Its start time of 100 lies far in
// the past, but the hall shows no countdown and leaves the status at 1 for the server to settle.
TEST(MarriageHall, WithoutTheCountsNoBadgeAndNoLocalTimeout) {
    MarriageWorld x;
    json enter = enterReply();
    enter.erase("info");
    ASSERT_TRUE(x.openHall(withMarriage(idleChildren(), 1, json::array({1, json::array({100})}), 501), enter));
    EXPECT_EQ(x.w.find("txtBadge"), nullptr);
    EXPECT_EQ(x.w.find("txtCountdown"), nullptr);
    x.w.advance(3000);
    EXPECT_EQ(x.child(1).status, 1);
}

// Here the count is known and is 0. The result on screen is the same as for a missing count: no
// badge.
TEST(MarriageHall, ABadgeOfZeroShowsNothing) {
    MarriageWorld x;
    json enter = enterReply();
    enter["info"] = {0, 3};
    ASSERT_TRUE(x.openHall(idleChildren(), enter));
    EXPECT_EQ(x.w.find("txtBadge"), nullptr);
}

// Statuses 5 and 6 appear side by side on this tab. Child 4 married at 2000 and child 2 at 1000,
// so child 4 is on top until the second row is tapped.
TEST(MarriageHall, TheMarriedTabShowsTheNewestCoupleWithItsInLaw) {
    MarriageWorld x;
    json list = withMarriage(idleChildren(), 2, json::array({5, spouseRow(30, 1000)}));
    list = withMarriage(list, 4, json::array({6, spouseRow(31, 2000)}));
    ASSERT_TRUE(x.openHall(list));
    ASSERT_TRUE(x.w.tapName("btn", x.w.find("gTabMarried")));
    ASSERT_EQ(x.hall()->shownList().size(), 2u);
    EXPECT_EQ(x.hall()->shownList().front()->childID, 4);
    EXPECT_EQ(x.text("txtInLaw", x.top()), "亲家：亲家31");
    EXPECT_EQ(x.text("txtBonus", x.top()), "联姻加成：2500");
    EXPECT_EQ(x.text("txtDate", x.top()), x.w.c().timelib->formatDate(2000));
    EXPECT_TRUE(x.shows("孩儿夫妇前来向父亲大人请安！"));
    EXPECT_EQ(x.text("txtSpouseName", x.w.find("row2")), "配偶30");
    ASSERT_TRUE(x.w.tapName("row2"));
    EXPECT_EQ(x.text("txtInLaw", x.top()), "亲家：亲家30");
}

// The new name must reach the top panel and the row without the hall being reopened, and the gold
// afterwards is the 80 given in the reply.
TEST(MarriageHall, RenamingRedrawsTheTopAndTheRow) {
    MarriageWorld x;
    ASSERT_TRUE(x.openHall());
    x.user().data.gold = 100;
    ASSERT_TRUE(x.w.tapName("nameArea", x.top()));
    x.w.advance(300);
    auto* field = dynamic_cast<ui::InputField*>(x.w.find("inputName"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "子嗣1");
    field->setText("新名字");
    // Searches from the dialog that holds the field, so that an OK button elsewhere is not
    // pressed.
    ASSERT_TRUE(x.press("btnOk", field->parent()->parent()));
    ASSERT_TRUE(x.w.reply("150101", {{"info", {80}}}));
    EXPECT_TRUE(x.shows("改名成功！"));
    EXPECT_EQ(x.w.sent("150101")["childID"], 1);
    EXPECT_EQ(x.text("txtName", x.top()), "新名字");
    EXPECT_EQ(x.text("txtRowName", x.w.find("row1")), "新名字");
    EXPECT_EQ(x.user().data.gold, 80);
}

// messages are the popups in the order in which they appear, and each has to be confirmed before
// the next one opens.
struct StopCase {
    const char* name;
    const char* file;  // "" the canned code 1
    std::vector<const char*> messages;
    bool success;  // the success popup after the messages
};

class MarriageWithdrawal : public testing::TestWithParam<StopCase> {};

// Withdraws a whole-server proposal made just now and goes through the popups of one result code.
// If the other side had already accepted, the withdrawal ends in a wedding with the success popup;
// otherwise child 1 is idle again.
TEST_P(MarriageWithdrawal, MessagesByResultCode) {
    const StopCase& k = GetParam();
    MarriageWorld x;
    ASSERT_TRUE(x.openHall(withMarriage(idleChildren(), 1, json::array({1, json::array({x.now()})}), 501)));
    x.user().data.gold = 0;
    ASSERT_TRUE(x.press("btnAction", x.top()));
    x.w.advance(300);
    EXPECT_TRUE(x.shows("是否终止联姻"));
    ASSERT_TRUE(x.ok());
    ASSERT_TRUE(x.w.reply("150205", *k.file ? cannedCode(k.file) : canned("150205")));
    EXPECT_EQ(x.w.sent("150205")["requestID"], 501);
    for (const char* m : k.messages) {
        x.w.advance(300);
        EXPECT_TRUE(x.shows(m)) << m;
        ASSERT_TRUE(x.ok());
    }
    x.w.advance(100);
    if (k.success) {
        EXPECT_NE(x.w.find("gSuccess"), nullptr);
        x.w.advance(client::MarriageView::kSuccessFadeMs + client::MarriageView::kSuccessAwardMs + 50);
        ASSERT_TRUE(x.w.tapName("tapSuccess"));
        EXPECT_EQ(x.hall()->tab(), 1) << "the completion rebuilds the unmarried tab";
        EXPECT_EQ(x.w.find("gSuccess"), nullptr);
        // The child is married now, which leaves nine of the ten on this tab.
        EXPECT_EQ(x.hall()->shownList().size(), 9u);
    } else {
        // The child becomes idle under each of the other codes, including the one where the
        // request no longer exists, so a new proposal can be made at once.
        EXPECT_EQ(x.child(1).status, 0);
        EXPECT_TRUE(x.shows("联姻", x.w.find("btnAction")));
        EXPECT_EQ(x.w.find("imgStatusIcon", x.w.find("row1")), nullptr) << "the selected row follows";
    }
}

// The amount is the gold fee of child 1's identity, so it changes with the cost entry or with the
// child used in the test.
const char* const kRefunded = "终止成功，已返还 元宝+4000";

INSTANTIATE_TEST_SUITE_P(
    Cases, MarriageWithdrawal,
    testing::Values(StopCase{"Withdrawn", "", {kRefunded}, false},
                    StopCase{"AlreadyAccepted", "150205_2.json", {"亲家已同意，无法终止！"}, true},
                    StopCase{"Refused", "150205_3.json", {"本次提亲被拒绝！", kRefunded}, false},
                    StopCase{"TimedOut", "150205_4.json", {"本次提亲已超时！", kRefunded}, false},
                    StopCase{"Missing", "150205_5.json", {"请求不存在！"}, false}),
    wife_test::byName<StopCase>);

// The notices are shown one after another, each giving its reward as its popup opens. Earlier
// popups stay in the tree under the newer ones, and the tap on the last one removes them all and
// moves the hall to the married tab.
TEST(MarriageHall, ThreeNoticesShowThreePopupsInTurnAndOnlyTheLastRebuildsTheHall) {
    MarriageWorld x;
    json list = idleChildren();
    // Gives the second notice another kind of reward, experience and not soldiers, so the checks
    // can tell which reward was applied at which step.
    list["child"][2][13] = 2;  // child 3 of identity 2
    json enter = enterReply();
    enter["notice"] = json::array({json::array({1, spouseRow(40, 3000)}), json::array({3, spouseRow(41, 3001)}),
                                   json::array({5, spouseRow(42, 3002)})});
    const double soldier = x.user().data.soldier;
    const double exp = x.user().data.exp;
    ASSERT_TRUE(x.openHall(list, enter));
    // Identity 4's reward holds 45000 soldiers, identity 2's 78000 experience.
    auto shownPopups = [&] { return x.all("gSuccess").size(); };
    EXPECT_EQ(shownPopups(), 1u);
    EXPECT_EQ(x.user().data.soldier, soldier + 45000) << "the first reward is applied as its popup opens";
    EXPECT_EQ(x.user().data.exp, exp);
    ASSERT_TRUE(x.w.tapName("tapSuccess"));
    EXPECT_EQ(shownPopups(), 1u) << "taps before 1600 ms do nothing";
    x.w.advance(client::MarriageView::kSuccessFadeMs + client::MarriageView::kSuccessAwardMs);
    // Expected totals after the second and the third popup. The second adds only experience, so
    // the soldiers stay at 45000 above the start; the third adds another 45000 soldiers and no
    // experience.
    const double soldiers[] = {soldier + 45000, soldier + 90000};
    const double exps[] = {exp + 78000, exp + 78000};
    for (size_t n = 1; n <= 2; ++n) {
        // Several popups share this name, so the newest has to be picked; it is the last one
        // found.
        auto popups = x.all("tapSuccess");
        ASSERT_TRUE(x.w.te().tap(popups.back()));
        x.w.advance(20);
        // After the first tap two popups exist, after the second three, while the hall behind them
        // stays on the unmarried tab.
        EXPECT_EQ(shownPopups(), n + 1);
        EXPECT_EQ(x.hall()->tab(), 1);
        EXPECT_EQ(x.user().data.soldier, soldiers[n - 1]);
        EXPECT_EQ(x.user().data.exp, exps[n - 1]);
        x.w.advance(client::MarriageView::kSuccessFadeMs + client::MarriageView::kSuccessAwardMs);
    }
    ASSERT_TRUE(x.w.te().tap(x.all("tapSuccess").back()));
    x.w.advance(20);
    EXPECT_EQ(shownPopups(), 0u);
    EXPECT_EQ(x.hall()->tab(), 2);
    EXPECT_EQ(x.hall()->shownList().size(), 3u);
    // Child 5 has the latest marriage time, 3002, and so leads the list.
    EXPECT_EQ(x.hall()->shownList().front()->childID, 5);
}

// The player's own child has the player as father, while the spouse's father comes from the
// notice.
TEST(MarriageHall, TheSuccessPopupShowsBothSpousesAndTheirFathers) {
    MarriageWorld x;
    json enter = enterReply();
    enter["notice"] = json::array({json::array({1, spouseRow(40, 3000)})});
    ASSERT_TRUE(x.openHall(idleChildren(), enter));
    auto* popup = x.w.find("gSuccessPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(x.text("txtChildName", popup), "子嗣1");
    EXPECT_EQ(x.text("txtChildFather", popup), "父亲：" + x.user().data.nickName);
    EXPECT_EQ(x.text("txtSpouseName", popup), "配偶40");
    EXPECT_EQ(x.text("txtSpouseFather", popup), "父亲：亲家40");
    EXPECT_EQ(x.text("txtSpouseTotal", popup), "属性：2500");
    // The bonus belongs to the second stage of the popup. It is in the tree from the start but
    // becomes visible only when the fade is over.
    EXPECT_FALSE(x.visibleName("gBonus", popup));
    x.w.advance(client::MarriageView::kSuccessFadeMs + 20);
    EXPECT_TRUE(x.visibleName("gBonus", popup));
}

}  // namespace
