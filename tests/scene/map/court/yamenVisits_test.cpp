// The court's visits on the screen world: the tabs, the defence log, revenge and the chase.
#include <gtest/gtest.h>

#include "client/ui/module/inputField.hpp"
#include "scene/map/court/yamenDialogsWorld.hpp"

namespace {

using namespace yamen_dialogs_test;

// ---------------------------------------------------------------- visits

struct Visits : Dialogs {
    // Set by openVisits, so it can be used only after that has returned true.
    YamenView* v = nullptr;
    // Opens the court, taps the visit button and answers its 130107 request. The reply can be
    // replaced to try other lists. It returns false as soon as a step fails, and the 300 of
    // advance let the view open before it is looked up.
    bool openVisits(const json& reply = canned("130107")) {
        v = ready();
        if (!v || !w.tapName("btnVisit")) return false;
        if (!w.reply("130107", reply)) return false;
        w.advance(300);
        return v->visitView() != nullptr;
    }
    // Tabs are numbered from 1. Each tab group holds a button named just "btn", so the search has
    // to start at the group and not at the view.
    bool tab(int n) { return w.tapName("btn", w.find("gVisitTab" + std::to_string(n), v->visitView())); }
    // Kept apart from query because ASSERT_NE returns without a value and so compiles only in a
    // void function. A failed assertion leaves this helper only; the caller goes on.
    void type(const std::string& s) {
        auto* field = dynamic_cast<ui::InputField*>(w.find("inputChase", v->visitView()));
        ASSERT_NE(field, nullptr);
        field->setText(s);
    }
    bool query(const std::string& s) {
        type(s);
        return tapButton("btnQuery", v->visitView());
    }
};

TEST(YamenVisits, ThreeTabsOrTwoWithoutChases) {
    // Each pass builds a fresh world, because the switch has to be set before the visits open.
    for (int64_t on : {1, 0}) {
        Visits t;
        t.user().data.isOpenYamenChase = on;
        ASSERT_TRUE(t.openVisits());
        EXPECT_NE(t.w.find("gVisitTab2", t.v->visitView()), nullptr);
        EXPECT_EQ(t.w.find("gVisitTab3", t.v->visitView()) != nullptr, on == 1) << on;
    }
}

TEST(YamenVisits, TheDefenceLogNewestFirst) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    auto* g = t.v->visitView();
    EXPECT_EQ(t.textOf("txtDefendHead", t.w.find("defendRow1", g)), "包拯 (衙门分数：3050)");
    EXPECT_EQ(t.textOf("txtDefendHead", t.w.find("defendRow5", g)), "王守仁 (衙门分数：1500)");
    // The story is drawn in several pieces, so it is joined before comparing. The servant's name
    // comes from the model by its id, 5, which keeps the test right when the configured name
    // changes.
    EXPECT_EQ(t.joinedText(t.w.find("txtDefendStory", t.w.find("defendRow4", g))),
              "属下门客 " + client::ServantModel(&t.user().env).getName(5) + " 前来复仇，被我方数落而回");
    EXPECT_TRUE(t.hasText("(损失双倍分数)"));
    EXPECT_TRUE(t.hasText("完成了5连杀"));
    EXPECT_TRUE(t.hasText("完成了3连杀"));
    EXPECT_TRUE(t.hasText("三天前"));
    // Two streak lines for the two streak texts above, 5 and 3: the other rows must not carry an
    // empty one.
    EXPECT_EQ(t.countNamed("txtDefendStreak", g), 2u);
    // Rows with a streak are taller.
    EXPECT_DOUBLE_EQ(t.w.find("defendRow2", g)->y - t.w.find("defendRow1", g)->y, 220);
    EXPECT_DOUBLE_EQ(t.w.find("defendRow3", g)->y - t.w.find("defendRow2", g)->y, 180);
}

TEST(YamenVisits, EmptyTabsSaySo) {
    Visits t;
    // Both lists are present but empty. The defence tab is the one shown on opening, so its notice
    // is there without a tap.
    ASSERT_TRUE(t.openVisits({{"enemy", json::array()}, {"defend", json::array()}}));
    EXPECT_TRUE(t.hasText("暂无防守信息"));
    ASSERT_TRUE(t.tab(2));
    EXPECT_TRUE(t.hasText("暂无仇人信息"));
    // The texts are read from the whole screen, so this proves that changing the tab removes the
    // former tab's content.
    EXPECT_FALSE(t.hasText("暂无防守信息"));
}

TEST(YamenVisits, RevengeGoesThroughThePicker) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(2));
    EXPECT_TRUE(t.hasText("柳青 (衙门分数：1410)"));  // newest first
    EXPECT_TRUE(t.hasText("势力：88000"));
    ASSERT_TRUE(t.tapButton("btnRevenge", t.v->visitView()));
    auto* picker = t.w.find("yamenPicker", t.v->visitView());
    ASSERT_NE(picker, nullptr);
    t.w.advance(400);
    EXPECT_TRUE(t.hasText("复仇"));
    const json sent = t.pickAndConfirm(picker);
    ASSERT_TRUE(sent.is_object());
    // The default 0 makes a missing field fail the check. Type 2 marks revenge; a chase sends 5
    // through the same picker.
    EXPECT_EQ(sent.value("fightType", 0), 2);
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000456);
    ASSERT_TRUE(t.accepted());
    // The accepted reply closes the visits, so pointers into that view, the picker among them,
    // must not be used from here on.
    EXPECT_EQ(t.v->visitView(), nullptr);
    // The servant who was sent is appended to the list of those who have fought.
    EXPECT_EQ(t.model().d.hadFightList.back(), sent.value("servantID", 0));
}

TEST(YamenVisits, RevengeWhileACaseRunsToasts) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    // Set after the visits have opened, so the refusal has to come from the model's present state
    // and not from the reply that filled the view.
    t.model().d.haveAccept = 1;
    ASSERT_TRUE(t.tab(2));
    ASSERT_TRUE(t.tapButton("btnRevenge", t.v->visitView()));
    EXPECT_TRUE(t.hasText("已有门客正在战斗中！"));
    EXPECT_EQ(t.w.find("yamenPicker"), nullptr);
}

// One refused input: the name becomes the test's suffix, so it has to be unique and made of
// letters and digits.
struct ChaseRefusal {
    const char* name;
    const char* typed;
    const char* toast;
};
class YamenChaseRefusal : public ::testing::TestWithParam<ChaseRefusal> {};

// The tap itself succeeds for each input. The refusal is made on the client, with a toast and
// without a 130110 request.
TEST_P(YamenChaseRefusal, SendsNothing) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(3));
    ASSERT_TRUE(t.query(GetParam().typed));
    EXPECT_TRUE(t.hasText(GetParam().toast)) << GetParam().typed;
    EXPECT_EQ(t.count("130110"), 0u);
}

// The player's own number is compared as a number, so leading zeros do not hide it. "1e3" and "
// 12" would pass a lenient number parser, so the text must be digits only. 2147483648 is one above
// the largest 32-bit signed integer.
INSTANTIATE_TEST_SUITE_P(Texts, YamenChaseRefusal,
                         ::testing::Values(ChaseRefusal{"Own", "1000123", "追杀对象不能为自己"},
                                           ChaseRefusal{"OwnWithZeros", "001000123", "追杀对象不能为自己"},
                                           ChaseRefusal{"Zero", "0", "玩家编号不存在"},
                                           ChaseRefusal{"Letters", "abc", "玩家编号不存在"},
                                           ChaseRefusal{"Exponent", "1e3", "玩家编号不存在"},
                                           ChaseRefusal{"Blank", " 12", "玩家编号不存在"},
                                           ChaseRefusal{"TooBig", "2147483648", "玩家编号不存在"},
                                           ChaseRefusal{"Empty", "", "玩家编号不存在"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(YamenChase, AFoundPlayerShowsTheCardAndTheSameNumberAsksOnce) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(3));
    EXPECT_TRUE(t.hasText("*被追杀者将被扣除双倍衙门分数"));
    ASSERT_TRUE(t.query("007"));
    // JSON comparison tells 7 from "7", so a number sent as text would fail here, as would a
    // missing field, which reads as null.
    EXPECT_EQ(t.w.sent("130110").value("goalUserID", json()), json(7));  // the integer
    ASSERT_TRUE(t.w.reply("130110", canned("130110")));
    auto* g = t.v->visitView();
    EXPECT_TRUE(t.hasText("王守仁"));
    for (const char* s : {"势力：", "门客数量：", "衙门分数：", "分数排行：", "72000", "18", "3900"})
        EXPECT_TRUE(t.hasText(s)) << s;
    auto* title = dynamic_cast<engine::Image*>(t.w.find("imgChaseTitle", g));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->path, "assets/image/user/palace/title/65.png");
    // The same number again: the card stays, nothing is sent, nothing is shown.
    ASSERT_TRUE(t.query("7"));
    t.w.advance(100);
    EXPECT_EQ(t.count("130110"), 1u);
    EXPECT_NE(t.w.find("txtChaseName", g), nullptr);
    EXPECT_FALSE(t.hasText("玩家编号不存在"));
    // Another number asks again; a bad one clears the card.
    ASSERT_TRUE(t.query("2000789"));
    EXPECT_EQ(t.count("130110"), 2u);
    ASSERT_TRUE(t.w.reply("130110", {{"enemy", {"李元芳", 0, 2, 5, 100, 9, 800, 20}}}));
    EXPECT_NE(t.w.find("imgChaseStamp", g), nullptr);  // no palace title: the office stamp
    ASSERT_TRUE(t.query("x"));
    EXPECT_EQ(t.w.find("txtChaseName", g), nullptr);
    EXPECT_TRUE(t.hasText("玩家编号不存在"));
}

TEST(YamenChase, AnEmptyOrOddReplyShowsNoCard) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(3));
    ASSERT_TRUE(t.query("2000789"));
    // An empty enemy list is how the server says that there is no such player; it gives the same
    // toast as a malformed number.
    ASSERT_TRUE(t.w.reply("130110", {{"enemy", json::array()}}));
    EXPECT_TRUE(t.hasText("玩家编号不存在"));
    EXPECT_EQ(t.w.find("txtChaseName", t.v->visitView()), nullptr);
    ASSERT_TRUE(t.query("2000790"));
    // Three fields, with text where numbers belong: the name is enough for a card, and the title
    // picture falls back to box7.png.
    ASSERT_TRUE(t.w.reply("130110", {{"enemy", {"甲", "6.5", "x"}}}));
    EXPECT_NE(t.w.find("txtChaseName", t.v->visitView()), nullptr);
    auto* title = dynamic_cast<engine::Image*>(t.w.find("imgChaseTitle", t.v->visitView()));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->path, "assets/image/box/box7.png");
}

TEST(YamenChase, ChasingNeedsAFoundPlayerAndAnOrder) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(3));
    // Nothing has been queried yet, so the button only asks for a number and opens no picker.
    ASSERT_TRUE(t.tapButton("btnChase", t.v->visitView()));
    EXPECT_TRUE(t.hasText("请输入玩家编号"));
    EXPECT_EQ(t.w.find("gChasePicker"), nullptr);
    ASSERT_TRUE(t.query("2000321"));
    ASSERT_TRUE(t.w.reply("130110", canned("130110")));
    ASSERT_TRUE(t.tapButton("btnChase", t.v->visitView()));
    t.w.advance(300);
    auto* picker = t.w.find("gChasePicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(t.hasText("追杀对象：王守仁"));
    EXPECT_TRUE(t.hasText("追杀令：131"));
    // Without an order the picker refuses.
    t.user().prop(115)->number = 0;
    ASSERT_TRUE(t.tapButton("btnPick", picker));
    EXPECT_TRUE(t.hasText("道具不足！"));
    EXPECT_EQ(t.count("130103"), 0u);
    t.user().prop(115)->number = 2;
    t.w.advance(1200);
    const json sent = t.pickAndConfirm(picker);
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("fightType", 0), 5);
    // The target is the number that was queried.
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000321);
    ASSERT_TRUE(t.accepted());
    EXPECT_EQ(t.v->visitView(), nullptr);
    // One order is spent on the accepted chase: 2 becomes 1.
    EXPECT_EQ(t.user().prop(115)->number, 1);
}

TEST(YamenVisits, ShortRowsAndNumbersAsTextDrawNoCrash) {
    Visits t;
    // An empty row, a two-field row and a bare string come before the one long row. Its streak
    // text must still appear, so a bad row may not stop those after it.
    ASSERT_TRUE(
        t.openVisits({{"defend", {json::array(), {"甲", "12"}, "x", {"乙", 3, 99999, "2", "100", "-5", "5", "1", "3"}}},
                      {"enemy", {json::array(), {"1", "丙"}, 7}}}));
    EXPECT_TRUE(t.hasText("完成了3连杀"));
    ASSERT_TRUE(t.tab(2));
    // The row has only two fields, the name being the second. The absent score is shown as 0.
    EXPECT_TRUE(t.hasText("丙 (衙门分数：0)"));
}

}  // namespace
