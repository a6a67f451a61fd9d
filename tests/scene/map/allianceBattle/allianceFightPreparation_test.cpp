// The battle overlay's preparation view: the weekdays and the countdowns, the bubble, the
// line-up dialog and the battle day's frame.
#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "scene/map/allianceBattle/allianceFightViewWorld.hpp"

namespace {

using namespace alliance_fight_view_test;

// ---------------------------------------------------------------- the preparation view

TEST(AllianceFightView, TheWeekdaysAndTheDispatchCountdown) {
    ViewWorld t;
    ASSERT_NE(t.open(), nullptr);
    EXPECT_EQ(t.text("txtWeek"), "开战时间：（每周一，三，五开战）");
    EXPECT_EQ(t.text("txtCount"), "01:00:00");
    // The clock advances in milliseconds, so 1000 takes one second off the countdown.
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtCount"), "00:59:59");
    EXPECT_EQ(t.joined("gBubbleText"),
              " 本轮对手【2区】天狼，我方当前派遣人数不足10人，请尽快邀请各位大人派遣门客。");
}

TEST(AllianceFightView, WithNoTimeLeftTheBattleDayNoticeShowsAtOnceAndClosesTheOverlay) {
    ViewWorld t;
    // Exactly at the end of the preparation nothing is left to count down, so the notice is
    // expected on opening without a tick.
    t.at(kPreOver);
    ASSERT_NE(t.open(), nullptr);
    EXPECT_TRUE(t.shows("已达开战日..."));
    t.w.advance(300);
    engine::DisplayObject* box = t.w.find("textOption");
    ASSERT_NE(box, nullptr);
    // Confirming the notice closes the whole overlay, not just the box.
    ASSERT_TRUE(t.w.te().tap(t.w.find("btn", t.w.find("gOk", box))));
    t.w.advance(400);
    EXPECT_EQ(t.view(), nullptr);
    EXPECT_EQ(t.refreshed, 0) << "only the close button refreshes the hall";
}

TEST(AllianceFightView, TheCountdownRunningOutShowsTheNotice) {
    ViewWorld t;
    t.at(kPreOver - 2);
    ASSERT_NE(t.open(), nullptr);
    EXPECT_FALSE(t.shows("已达开战日..."));
    // Two seconds were left; 3100 ms goes past the end with more than a second to spare for the
    // last tick.
    t.w.advance(3100);
    EXPECT_TRUE(t.shows("已达开战日..."));
}

TEST(AllianceFightView, TheLineUpBySectionWithTheOwnRowFirstAndTheAmbushLine) {
    ViewWorld t;
    AllianceFightView* v = t.lineUp();
    ASSERT_NE(v, nullptr);
    // Opening the line-up asks the server for the join list under the player's own guid.
    EXPECT_EQ(t.w.sent("180903").value("guid", ""), t.user().data.guid);
    engine::Group* dlg = v->arrayDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(t.text("txtJoinNum", dlg), "参战人数：5");
    // The sum of the five rows: 9800000 + 7600000 + 5200000 + 4100000 + 4800000.
    EXPECT_EQ(t.text("txtJoinPower", dlg), "总战斗力：31500000");
    std::vector<std::string> sections;
    // Comparing the names of all children checks the order of the sections and also that nothing
    // else is in the group.
    for (auto& child : static_cast<engine::Group*>(t.w.find("gSections", dlg))->children()) sections.push_back(child->name);
    EXPECT_EQ(sections, (std::vector<std::string>{"gSection1", "gSection2", "gSection3", "gSection4"}));
    EXPECT_EQ(t.text("txtBonus", t.w.find("gSection1", dlg)), "3级联盟职位加成15%");
    // 孙二's ambush servant 7 on its own line, with its power.
    engine::DisplayObject* deputy = t.w.find("gSection2", dlg);
    EXPECT_EQ(t.text("txtAmbush", deputy), "伏兵：" + loose::str(t.user().env.configRow("servants", 7), "name"));
    EXPECT_EQ(t.text("txtAmbushPower", deputy), "战斗力：2100000");
    // Three rows show a plan icon, but only plan 1 brings an ambush servant, so there is a single
    // ambush line.
    EXPECT_EQ(t.w.te().findAllByName("txtAmbush", dlg).size(), 1u);
    EXPECT_EQ(t.w.te().findAllByName("imgPlan", dlg).size(), 3u) << "plans 2, 1 and 8";
    EXPECT_NE(t.w.te().findText("派遣", dlg), nullptr);

    // After the dispatch the own row leads the members.
    ASSERT_TRUE(t.press("btnDispatch", dlg));
    ASSERT_NE(v->picker(), nullptr);
    t.settle();
    std::vector<std::string> rows = t.pickerRows();
    ASSERT_FALSE(rows.empty());
    // Order 0 puts the strongest servant first, apart from those that took part, so this is the ID
    // expected in the picker's top row.
    const int64_t first = v->model().getServantOrder(0)[0];
    engine::DisplayObject* firstRow = t.w.te().findAllByName("gPickerRow", v->picker())[0];
    EXPECT_EQ(t.text("txtName", firstRow), t.name(first));
    ASSERT_TRUE(t.press("btnRow", firstRow));
    ASSERT_TRUE(t.answer("180904"));
    t.settle();
    EXPECT_TRUE(t.shows("派遣成功"));
    EXPECT_EQ(v->picker(), nullptr);
    // The dialog is asked for again after the reply instead of relying on the pointer taken before
    // the dispatch.
    dlg = v->arrayDialog();
    ASSERT_NE(dlg, nullptr);
    engine::DisplayObject* members = t.w.find("gSection4", dlg);
    EXPECT_EQ(t.text("txtNick", t.w.te().findAllByName("gJoinRow", members)[0]), "赵文远");
    EXPECT_NE(t.w.te().findText("变更", dlg), nullptr);
    EXPECT_EQ(t.text("txtServant"), "门客：" + t.name(first)) << "the bottom line follows";
}

TEST(AllianceFightView, ChangingTheDispatchedServant) {
    ViewWorld t;
    AllianceFightView* v = t.dispatched();
    ASSERT_NE(v, nullptr);
    // With a servant already dispatched, the same button opens the picker for a change.
    ASSERT_TRUE(t.press("btnDispatch", v->arrayDialog()));
    t.settle();
    engine::DisplayObject* row2 = t.pickerRow(2);
    ASSERT_NE(row2, nullptr);
    ASSERT_TRUE(t.press("btnRow", row2));
    // A change is the same request as a first dispatch with the new ID in it; no withdrawal has to
    // come first. The difference shows in the message afterwards, 变更成功 instead of 派遣成功.
    EXPECT_EQ(t.w.sent("180904").value("servantID", 0), 2);
    ASSERT_TRUE(t.answer("180904_change"));
    t.settle();
    EXPECT_TRUE(t.shows("变更成功"));
    EXPECT_EQ(v->model().d.myJoinServantID, 2);
    engine::DisplayObject* members = t.w.find("gSection4", v->arrayDialog());
    // Both places that name the servant must follow the change: the own row in the dialog and the
    // bottom line of the overlay.
    EXPECT_EQ(t.text("txtServant", t.w.te().findAllByName("gJoinRow", members)[0]), "门客：" + t.name(2));
    EXPECT_EQ(t.text("txtServant"), "门客：" + t.name(2));
}

TEST(AllianceFightView, WithoutAnOpponentTheBubbleSaysSo) {
    ViewWorld t;
    json enter = canned("180900_noEnemy");
    // Ten is no longer below the 10 that the other bubble text asks for, so the call to dispatch
    // gives way to the waiting text.
    enter["info"][2] = 10;
    ASSERT_NE(t.open(enter), nullptr);
    EXPECT_EQ(t.joined("gBubbleText"), "我方已成功参战，请等待本轮盟战开战。");
}

TEST(AllianceFightView, OnTheBattleDayTheFrameShowsTheServantAndTheAward) {
    ViewWorld t;
    // An hour past the end of the preparation, so the overlay has to open on the battle day's
    // frame, without gPrepare.
    t.at(kPreOver + 3600);
    AllianceFightView* v = t.open(canned("180900_battleDay"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.find("gPrepare", v->overlay()), nullptr);
    EXPECT_EQ(t.text("txtServant"), "门客：" + t.name(1));
    EXPECT_EQ(t.text("txtServantPower"), "战斗力：4739");
    EXPECT_NE(t.w.find("btnAward"), nullptr);
    EXPECT_EQ(t.w.find("txtAwardTime"), nullptr) << "before the award time";
}

TEST(AllianceFightView, NobodyDispatched) {
    ViewWorld t;
    AllianceFightView* v = t.open();
    ASSERT_TRUE(t.w.tapName("gBubble"));
    // An empty list still opens the dialog, with a placeholder text and a count of 0.
    ASSERT_TRUE(t.w.reply("180903", {{"send", json::array()}, {"servant", json::array()}}));
    t.settle();
    ASSERT_NE(v->arrayDialog(), nullptr);
    EXPECT_TRUE(t.shows("暂无人派遣", v->arrayDialog()));
    EXPECT_EQ(t.text("txtJoinNum", v->arrayDialog()), "参战人数：0");
}

}  // namespace
