// The rank-growth detail page: its header and claim slot over the seconds of the periods,
// the dialog when the count runs out and the way back.
#include "scene/active/rankGrowth/atlistRankWorld.hpp"

namespace {

using namespace rankgrowth_test;

// ---- detail page over the seconds

struct SlotRow {
    // An absolute second. The rows of a case must be in rising order, and the first is the second
    // at which the page opens.
    double t;
    const char* header;
    const char* slot;  // "<none>" when the slot has no text
    bool hint, off, claim, stamp;
};
struct SlotCase {
    const char* name;
    // Kept as json and not as a number, because one case sends a text for the rank.
    json rank;
    int64_t state;
    double open;
    std::vector<SlotRow> rows;
};
class RankPageSlot : public ::testing::TestWithParam<SlotCase> {};

// Opens the page once per case and walks it through the rows, stepping only the difference between
// two of them. Each row therefore also checks that the changes of the earlier seconds were applied
// to the same page.
TEST_P(RankPageSlot, HeaderAndSlotOverTheSeconds) {
    const SlotCase& c = GetParam();
    RankScreen s;
    s.page(c.open, 1, c.rank, c.state);
    double at = c.open;
    for (const SlotRow& r : c.rows) {
        s.step(static_cast<int>(r.t - at));
        at = r.t;
        SCOPED_TRACE(testing::Message() << "at T+" << (r.t - kT));
        auto* page = s.pageRoot();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(s.text("txtStatus", page), r.header);
        EXPECT_EQ(s.slot(), r.slot);
        // The hint, the grey button and the stamp are checked by whether they exist. The claim
        // button is checked by being enabled, so false covers both a missing and a disabled one.
        EXPECT_EQ(s.w.find("imgSlotHint", page) != nullptr, r.hint);
        EXPECT_EQ(s.w.find("btnClaimOff", page) != nullptr, r.off);
        EXPECT_EQ(s.enabled("btnClaim", page), r.claim);
        EXPECT_EQ(s.w.find("imgStamp", page) != nullptr, r.stamp);
    }
}

const char* kRunning2 = "活动结束倒计时：00:00:02";
// The page's header and the dialog both use this text, so finding it does not by itself prove that
// a dialog is open.
const char* kOver = "活动已结束";

// The slot counts through two periods after kEnd: 5 seconds of computing, then 15 of claiming up
// to kIEnd. A rank inside the ladder sees both, and a claimed one has the stamp instead of the
// second. Rank 11 and a rank that is no number never see a countdown; they are told at kEnd that
// the requirement is not met.
INSTANTIATE_TEST_SUITE_P(
    Seconds, RankPageSlot,
    ::testing::Values(
        SlotCase{"InsideUnclaimed",
                 3,
                 0,
                 kEnd - 2,
                 {{kEnd - 2, kRunning2, "<none>", true, true, false, false},
                  {kEnd - 1, "活动结束倒计时：00:00:01", "<none>", true, true, false, false},
                  {kEnd, kOver, "统计倒计时：00:00:05", false, true, false, false},
                  {kEnd + kCompute - 1, kOver, "统计倒计时：00:00:01", false, true, false, false},
                  {kEnd + kCompute, kOver, "领奖倒计时：00:00:15", false, false, true, false},
                  {kIEnd - 2, kOver, "领奖倒计时：00:00:02", false, false, true, false},
                  // The page's own count runs out a tick before the page timer stops.
                  {kIEnd - 1, kOver, "领奖时间已过", false, false, false, false},
                  {kIEnd + 2, kOver, "领奖时间已过", false, false, false, false}}},
        SlotCase{"InsideClaimed",
                 3,
                 1,
                 kEnd + 3,
                 {{kEnd + 3, kOver, "统计倒计时：00:00:02", false, true, false, false},
                  {kEnd + kCompute, kOver, "<none>", false, false, false, true},
                  {kIEnd - 1, kOver, "领奖时间已过", false, false, false, true}}},
        SlotCase{"OutsideTheLadder",
                 11,
                 0,
                 kEnd - 2,
                 {{kEnd - 2, kRunning2, "<none>", true, true, false, false},
                  {kEnd, kOver, "未达到领奖要求", false, true, false, false},
                  {kEnd + kCompute + 3, kOver, "未达到领奖要求", false, true, false, false},
                  {kIEnd - 1, kOver, "领奖时间已过", false, true, false, false}}},
        SlotCase{"RankIsNoNumber",
                 "无",
                 0,
                 kEnd,
                 {{kEnd, kOver, "未达到领奖要求", false, true, false, false}}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(RankPage, TheCountRunningOutShowsTheDialogWhoseOkRebuildsTheList) {
    RankScreen s;
    s.page(kIEnd - 2, 1, 3, 0);
    // The header already shows the same text, so the dialog node is asked for as well.
    EXPECT_FALSE(s.shows(kOver) && s.w.find("dialog") != nullptr);
    s.step();
    EXPECT_EQ(s.slot(), "领奖时间已过");
    // Gives the dialog time to appear before its button is tapped.
    s.w.advance(200);
    ASSERT_TRUE(s.w.tapText("确定"));
    s.w.advance(5);
    EXPECT_EQ(s.pageRoot(), nullptr);
    EXPECT_NE(s.w.find("atlistRankList"), nullptr);
}

// Only 2 ms pass after the tap and no second is stepped, so the dialog has to come from opening
// the page and not from its timer.
TEST(RankPage, OpenedWithOneSecondLeftTheDialogComesAtOnce) {
    RankScreen s;
    auto overs = [&s] {
        size_t n = 0;
        for (const std::string& t : s.w.shownTexts()) n += t == kOver;
        return n;
    };
    s.list(kIEnd - 1, 1, 3, 0);
    // The list's card already shows the text once and stays behind the page, so only the increase
    // is compared.
    const size_t before = overs();  // the card's status
    ASSERT_TRUE(s.w.tapName("btnEnter"));
    s.w.advance(2);
    // The header and the dialog.
    EXPECT_EQ(overs(), before + 2);
    EXPECT_EQ(s.slot(), "领奖时间已过");
}

// The state changes on the step to kEnd with no reply in between, so the model settles it by
// itself. Without that change the claim button could not be checked five seconds later as it is
// here.
TEST(RankPage, AnAllianceOpenOverTheEndIsSettledAtThatSecond) {
    RankScreen s(5);
    s.page(kEnd - 1, 5, 3, 0);
    ASSERT_NE(s.scene(), nullptr);
    EXPECT_EQ(s.scene()->model().stateOf(5).state, 0);
    s.step();
    EXPECT_EQ(s.scene()->model().stateOf(5).state, AtlistRankViewModel::kAllianceSettled);
    EXPECT_EQ(s.slot(), "统计倒计时：00:00:05");
    s.step(static_cast<int>(kCompute));
    EXPECT_TRUE(s.enabled("btnClaim", s.pageRoot()));
}

TEST(RankPage, BackCallsTheListsRedDotRefresh) {
    RankScreen s;
    s.page(kEnd + kCompute, 1, 3, 0);
    ASSERT_NE(s.scene(), nullptr);
    // Written straight into the model, past the claim flow, so nothing redraws the list. The dot
    // is still there on the next line and goes only when the back button refreshes it.
    s.scene()->model().d.atListinfo[1].state = AtlistRankViewModel::kClaimed;
    EXPECT_TRUE(s.visible("imgRed"));
    ASSERT_TRUE(s.w.tapName("btnBack", s.pageRoot()));
    s.w.advance(5);
    EXPECT_EQ(s.pageRoot(), nullptr);
    EXPECT_FALSE(s.visible("imgRed"));
}

}  // namespace
