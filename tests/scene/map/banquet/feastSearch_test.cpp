// The search by player number: numbers refused before anything is sent (the player's own,
// in any spelling, zero, letters and number-like texts), the three answers of "190105",
// the found banquet's lines and countdown, and "前往" into the hall or refused when the
// banquet is full or over.
#include <gtest/gtest.h>

#include "client/ui/module/inputField.hpp"
#include "harness/caseName.hpp"
#include "scene/map/banquet/feastWorld.hpp"

namespace {

using namespace feast_test;

// Opens the street and then the search dialog. No query is sent yet, so a test can count commands
// from here on.
struct SearchWorld : FeastWorld {
    SearchWorld() {
        EXPECT_TRUE(open(enterReply(json::array({5, 2}), 0, noSlots())));
        EXPECT_TRUE(w.tapName("btnSearch"));
        w.advance(300);
    }
    // The dialog is asked of the view, not looked up by name; null is how the tests below see that
    // it has closed.
    engine::Group* dialog() { return view()->search(); }
    // Returns nothing because ASSERT_NE needs a void function. A missing field fails the test but
    // ends just this helper, and query() goes on to its tap.
    void type(const std::string& s) {
        auto* field = dynamic_cast<ui::InputField*>(w.find("inputUserID", dialog()));
        ASSERT_NE(field, nullptr);
        field->setText(s);
    }
    // Replaces the field's text and presses the button; true means that the tap landed, even if
    // the number is then refused.
    bool query(const std::string& s) {
        type(s);
        return w.tapName("btn", w.find("btnQuery", dialog()));
    }
    // Asks for 1000201, which is not the player's own 1000123, so the command goes out and can be
    // answered. The reply is given just when the tap landed, and it may equally be one that finds
    // nothing.
    bool found(json reply) {
        return query("1000201") && w.reply("190105", std::move(reply));
    }
};

TEST(FeastSearch, TheDialog) {
    SearchWorld t;
    ASSERT_NE(t.dialog(), nullptr);
    for (const char* p : {"imgTitle", "imgTip3", "imgTip4", "imgInputBox", "inputUserID", "btnQuery", "imgResultPanel"})
        EXPECT_NE(t.w.find(p, t.dialog()), nullptr) << p;
    EXPECT_TRUE(t.shows("请输入玩家编号", t.dialog()));
    // The button exists from the start but stays hidden until a banquet is found.
    EXPECT_FALSE(t.shown("btnGo", t.dialog()));
}

// One refused text: the case name that ends the test's name, what is typed, and the toast it must
// bring.
struct Refusal {
    const char* name;
    const char* typed;
    const char* toast;
};
class FeastSearchRefusal : public ::testing::TestWithParam<Refusal> {};
TEST_P(FeastSearchRefusal, SendsNothing) {
    SearchWorld t;
    // Opening the street has already sent commands, so the total before the query is compared with
    // the total after it.
    const size_t sent = t.w.sentCmds().size();
    ASSERT_TRUE(t.query(GetParam().typed));
    EXPECT_TRUE(t.shows(GetParam().toast)) << GetParam().typed;
    EXPECT_EQ(t.w.sentCmds().size(), sent);
}
// The number counts by value: 001000123 is still the player's own 1000123. Exponent, hex, padded
// and decimal texts could pass a lenient number parser, yet must be refused. 2147483648 is one
// above the largest signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Texts, FeastSearchRefusal,
                         ::testing::Values(Refusal{"Own", "1000123", "不能查询自己宴会！"},
                                           Refusal{"OwnWithZeros", "001000123", "不能查询自己宴会！"},
                                           Refusal{"Zero", "0", "玩家编号错误！"},
                                           Refusal{"Letters", "abc", "玩家编号错误！"},
                                           Refusal{"Empty", "", "玩家编号错误！"},
                                           Refusal{"Exponent", "1e3", "玩家编号错误！"},
                                           Refusal{"Hex", "0x10", "玩家编号错误！"},
                                           Refusal{"Spaces", " 12 ", "玩家编号错误！"},
                                           Refusal{"Decimal", "12.5", "玩家编号错误！"},
                                           Refusal{"TooBig", "2147483648", "玩家编号错误！"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FeastSearch, SendsTheNumberAsAnInteger) {
    SearchWorld t;
    ASSERT_TRUE(t.query("0001000201"));
    const json sent = t.w.sent("190105");
    ASSERT_TRUE(sent.contains("userID"));
    // The type is checked apart from the value, because the json comparison also takes 1000201.0
    // as equal to 1000201.
    EXPECT_TRUE(sent["userID"].is_number_integer());
    EXPECT_EQ(sent["userID"], 1000201);
}

TEST(FeastSearch, AnEmptyInfoIsAWrongNumber) {
    SearchWorld t;
    // An empty info brings the same toast as a badly typed number, although here the command was
    // sent and answered.
    ASSERT_TRUE(t.found(fixture("190105_empty")));
    EXPECT_TRUE(t.shows("玩家编号错误！"));
    EXPECT_FALSE(t.shown("btnGo", t.dialog()));
}

TEST(FeastSearch, AKindWithoutARowHostsNoBanquet) {
    SearchWorld t;
    // Here the player exists but hosts nothing, which gets its own toast; the result lines are not
    // built at all.
    ASSERT_TRUE(t.found(fixture("190105_none")));
    EXPECT_TRUE(t.shows("该玩家没有举办宴会"));
    EXPECT_FALSE(t.shown("btnGo", t.dialog()));
    EXPECT_EQ(t.w.find("txtFoundHost", t.dialog()), nullptr);
}

TEST(FeastSearch, AFoundBanquetShowsItsLinesAndCountsDown) {
    SearchWorld t;
    // The info lists host, kind, taken seats and start time. Kind 1 has 5 seats, hence 3/5, and
    // lasts 3600 s; having begun 600 s ago it has 3000 s left, shown as 00:50:00.
    ASSERT_TRUE(t.found(json{{"info", json::array({"王府", 1, 3, kNow - 600})}}));
    EXPECT_TRUE(t.shown("btnGo", t.dialog()));
    EXPECT_EQ(t.text("txtFoundHost", t.dialog()), "王府");
    EXPECT_EQ(t.text("txtFoundKind", t.dialog()), "家宴");
    EXPECT_EQ(t.text("txtFoundSeats", t.dialog()), "3/5");
    EXPECT_EQ(t.text("txtFoundCountdown", t.dialog()), "00:50:00");
    for (const char* label : {"举办人：", "宴会类型：", "席位：", "宴会倒计时："}) EXPECT_TRUE(t.shows(label, t.dialog())) << label;
    EXPECT_TRUE(coloured(t.textObj("txtFoundHost", t.dialog()), "green"));
    EXPECT_TRUE(coloured(t.textObj("txtFoundLabel", t.dialog()), "green"));
    t.w.advance(2000);
    EXPECT_EQ(t.text("txtFoundCountdown", t.dialog()), "00:49:58");
    // A new query empties the result first.
    ASSERT_TRUE(t.query("abc"));
    EXPECT_EQ(t.w.find("txtFoundHost", t.dialog()), nullptr);
    EXPECT_FALSE(t.shown("btnGo", t.dialog()));
}

TEST(FeastSearch, GoOpensTheHallAndClosesTheSearch) {
    SearchWorld t;
    ASSERT_TRUE(t.found(json{{"info", json::array({"王府", 1, 3, kNow - 600})}}));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnGo", t.dialog())));
    const json sent = t.w.sent("190106");
    // The found info carries no player number, so the one sent here is the number that was
    // queried. The start time is passed on as the reply gave it.
    EXPECT_EQ(sent.value("userID", 0), 1000201);
    EXPECT_EQ(sent.value("holdTime", 0.0), kNow - 600);
    EXPECT_FALSE(sent.contains("seatID"));
    ASSERT_TRUE(t.w.reply("190106", hallReply(1, 1000201, json::array())));
    EXPECT_NE(t.view()->hall(), nullptr);
    EXPECT_EQ(t.view()->search(), nullptr);
}

TEST(FeastSearch, AFullOrEndedBanquetIsRefused) {
    struct Case {
        const char* name;
        json info;
        int64_t wait;
    };
    // Three ways to be refused with one toast: 5 of 5 seats taken; begun 4000 s ago with a length
    // of 3600 s; begun 3598 s ago, so that the last 2 s run out during the 3100 ms wait while the
    // result is on show.
    for (const Case& c : {Case{"full", json::array({"王府", 1, 5, kNow - 600}), 0},
                          Case{"past", json::array({"王府", 1, 1, kNow - 4000}), 0},
                          Case{"ends while open", json::array({"王府", 1, 1, kNow - 3598}), 3100}}) {
        SearchWorld t;
        ASSERT_TRUE(t.found(json{{"info", c.info}}));
        t.w.advance(c.wait);
        const size_t sent = t.w.sentCmds().size();
        // The button can still be tapped after the end, so the time is judged at the press and not
        // just when the result arrives.
        ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnGo", t.dialog()))) << c.name;
        EXPECT_TRUE(t.shows("当宴会已结束！")) << c.name;
        EXPECT_EQ(t.w.sentCmds().size(), sent) << c.name;
    }
}

TEST(FeastSearch, TheCloseButtonPopsTheDialogOut) {
    SearchWorld t;
    auto* close = t.w.find("btnClose", t.dialog());
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(t.w.tapName("btnClose", t.dialog()));
    t.w.advance(300);
    EXPECT_EQ(t.view()->search(), nullptr);
}

}  // namespace
