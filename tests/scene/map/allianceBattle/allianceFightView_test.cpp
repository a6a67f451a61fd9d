// The battle overlay: the phase chosen at its build, the frame's bottom line, award button,
// notice strip and close button, and the preparation view with its bubble, the line-up
// dialog, the servant picker in both modes and the plan dialog.
#include <algorithm>

#include <gtest/gtest.h>

#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/util/loose.hpp"
#include "scene/map/allianceBattle/fightWorld.hpp"

namespace {

using namespace alliance_fight_test;
using client::AllianceFightView;

struct ViewWorld : FightWorld {
    ViewWorld() { w.c().runtimeData->data.canPrint = 1; }
    bool logged(const std::string& part) {
        for (const auto& l : w.te().logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Opens the overlay and the line-up dialog on the canned join list.
    AllianceFightView* lineUp(const std::string& join = "180903") {
        AllianceFightView* v = open();
        if (!v || !w.tapName("gBubble")) return nullptr;
        if (!w.reply("180903", canned(join))) return nullptr;
        settle();
        return v;
    }
    // "name:state" per picker row, in row order.
    std::vector<std::string> pickerRows() {
        std::vector<std::string> out;
        for (engine::DisplayObject* row : w.te().findAllByName("gPickerRow", view()->picker())) {
            std::string s = text("txtName", row) + ":";
            if (engine::DisplayObject* state = w.find("txtState", row)) s += static_cast<engine::Text*>(state)->text();
            // A stroked label is drawn several times: its first text names it.
            if (engine::DisplayObject* btn = w.find("btnRow", row); btn && !w.shownTexts(btn).empty())
                s += "[" + w.shownTexts(btn)[0] + "]";
            out.push_back(s);
        }
        return out;
    }
    std::string name(int64_t id) { return user().servant(id)->getName(); }
    // Only servants 1 to 4 unlocked: every picker row fits on the screen.
    void fewServants() {
        for (auto& [id, s] : user().data.servants) s->isLock = id <= 4 ? 0 : 1;
    }
    // The line-up with servant 1 dispatched, few servants unlocked.
    AllianceFightView* dispatched() {
        fewServants();
        AllianceFightView* v = lineUp("180904");
        if (v) v->model().d.myJoinServantID = 1;
        return v;
    }
    // The open picker's row of a servant; null when it has none.
    engine::DisplayObject* pickerRow(int64_t servantID) {
        for (engine::DisplayObject* row : w.te().findAllByName("gPickerRow", view()->picker()))
            if (text("txtName", row) == name(servantID)) return row;
        return nullptr;
    }
    // The line-up after the dispatch of servant 1, then the plan dialog's rows.
    std::vector<engine::DisplayObject*> planRows() {
        AllianceFightView* v = lineUp("180904");
        if (!v) return {};
        v->model().d.myJoinServantID = 1;
        if (!press("btnPlan", v->arrayDialog()) || !v->planDialog()) return {};
        settle();
        return w.te().findAllByName("gPlanRow", v->planDialog());
    }
};

// ---------------------------------------------------------------- phases

TEST(AllianceFightView, AtTheEndOfThePreparationThePreparationViewIsBuilt) {
    ViewWorld t;
    t.at(kPreOver);
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.te().e().scenes->overlayName(), AllianceFightView::kModule);
    EXPECT_NE(t.w.find("gPrepare", v->overlay()), nullptr);
    EXPECT_FALSE(t.logged("createBattleDayView"));
}

TEST(AllianceFightView, OneSecondLaterTheBattleDayView) {
    ViewWorld t;
    t.at(kPreOver + 1);
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.find("gPrepare", v->overlay()), nullptr);
    EXPECT_NE(v->battleDay(), nullptr);
    EXPECT_NE(t.w.find("txtTotalPower", v->overlay()), nullptr) << "the frame stands over either view";
}

TEST(AllianceFightView, TheOverlayWorksOnTheHallsModel) {
    ViewWorld t;
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->model().d.allianceModel, t.hall);
    EXPECT_EQ(t.w.sent("180900").value("guid", ""), t.user().data.guid);
    EXPECT_EQ(v->model().d.myAllianceLV, 3);
}

TEST(AllianceFightView, OverTheHallWithoutAHandOverItTakesTheHallsModel) {
    ViewWorld t;
    t.w.open(client::AllianceView::kName);
    ASSERT_TRUE(t.w.reply("180000", canned("180000")));
    auto* hallView = dynamic_cast<client::AllianceView*>(t.w.te().e().scenes->loaded(client::AllianceView::kModule));
    ASSERT_NE(hallView, nullptr);
    engine::SceneOptions o;
    o.functions["refreshExp"] = [&t] { ++t.refreshed; };
    t.w.c().gFunc->gotoScene(AllianceFightView::kName, o);
    t.w.advance(1);
    ASSERT_TRUE(t.w.reply("180900", canned("180900")));
    ASSERT_NE(t.view(), nullptr);
    EXPECT_EQ(t.view()->model().d.allianceModel, hallView->modelPtr());
    ASSERT_TRUE(t.w.tapName("btnClose", t.view()->overlay()));
    EXPECT_EQ(t.refreshed, 1);
    EXPECT_EQ(t.w.currentScene(), client::AllianceView::kModule);
}

// ---------------------------------------------------------------- the frame

TEST(AllianceFightView, TheBottomLineWithoutAServantAndInTheShortForm) {
    ViewWorld t;
    json enter = canned("180900");
    enter["info"][3] = 123456789;
    AllianceFightView* v = t.open(enter);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.text("txtTotalPower"), "参战总战斗力：1.234亿");
    EXPECT_EQ(t.text("txtServant"), "门客：无");
    EXPECT_EQ(t.text("txtServantPower"), "战斗力：0");
}

TEST(AllianceFightView, TheBottomLineWithTheDispatchedServant) {
    ViewWorld t;
    json enter = canned("180900");
    enter["info"][4] = 2;
    enter["info"][5] = 3286;
    ASSERT_NE(t.open(enter), nullptr);
    EXPECT_EQ(t.text("txtServant"), "门客：" + t.name(2));
    EXPECT_EQ(t.text("txtServantPower"), "战斗力：3286");
}

TEST(AllianceFightView, TheAwardButtonAndItsCountdown) {
    // Outside the claim window: the button (the rank is in the top 100) without a count.
    {
        ViewWorld t;
        json enter = canned("180900");
        enter["status"][3] = {{1, 4, 0, 5}};
        ASSERT_NE(t.open(enter), nullptr);
        EXPECT_NE(t.w.find("btnAward"), nullptr);
        EXPECT_EQ(t.w.find("txtAwardTime"), nullptr);
    }
    // Inside it: the count to the window's end.
    {
        ViewWorld t;
        json enter = canned("180900");
        enter["status"] = {kBattle - 86400, "", 0, {{1, 4, 0, 5}}, 1};
        t.at(kBattle - 86400 + 100);
        ASSERT_NE(t.open(enter), nullptr);
        EXPECT_EQ(t.text("txtAwardTime"), client::Timelib::format(129600 - kOffset - 100));
        // Pressing it asks for the award info and opens the panel.
        ASSERT_TRUE(t.w.tapName("btnAward"));
        ASSERT_TRUE(t.w.reply("180901", {{"status", enter["status"]}, {"reward", json::array()}}));
        EXPECT_NE(t.view()->awardPanel(), nullptr);
    }
    // Nothing to award: no button.
    {
        ViewWorld t;
        json enter = canned("180900");
        enter["status"][3] = json::array();
        ASSERT_NE(t.open(enter), nullptr);
        EXPECT_EQ(t.w.find("btnAward"), nullptr);
    }
}

TEST(AllianceFightView, NoticesReadWonOrTurnedTheTables) {
    ViewWorld t;
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    const json& notices = v->model().d.tNotice;
    // 青云 (42000000) beat 天狼 (50000000): the smaller side won.
    client::RecordItem first = v->createNoticeItem(loose::at(notices, 1));
    ASSERT_TRUE(first.display);
    EXPECT_EQ(t.text("txtWinner", first.display.get()), "【1区】青云");
    EXPECT_EQ(t.joined("txtNoticeLine", first.display.get()), "总战斗力 42000000，逆袭了【2区】天狼 所有门客");
    client::RecordItem second = v->createNoticeItem(loose::at(notices, 2));
    EXPECT_EQ(t.joined("txtNoticeLine", second.display.get()), "总战斗力 61000000，战胜了【1区】青云 所有门客");
    EXPECT_NE(second.btn, nullptr);
    // The top strip of an open list is empty.
    EXPECT_FALSE(v->createNoticeItem(loose::at(notices, 1), 480, true).display);
    // The strip shows the newest notice.
    ASSERT_NE(v->record(), nullptr);
    EXPECT_NE(t.w.find("txtWinner", t.w.find("gTop", v->record())), nullptr);
}

TEST(AllianceFightView, WithoutNoticesTheStripIsEmpty) {
    ViewWorld t;
    json enter = canned("180900");
    enter["notice"] = json::array();
    AllianceFightView* v = t.open(enter);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->record(), nullptr);
    EXPECT_TRUE(t.w.shownTexts(t.w.find("gTop", v->record())).empty());
}

TEST(AllianceFightView, TheFullNoticeListAndAPlayback) {
    ViewWorld t;
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnMore", v->record()));
    ASSERT_TRUE(t.answer("180907"));
    t.settle(500);
    EXPECT_EQ(loose::size(v->model().d.tNotice), 3u);
    engine::DisplayObject* list = t.w.find("svRecords", v->record());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(t.w.te().findAllByName("btnPlayback", list).size(), 3u);
    ASSERT_TRUE(t.press("btnPlayback", list));
    const json sent = t.w.sent("180908");
    EXPECT_EQ(sent.value("winAllianceID", 0), 1001);
    EXPECT_EQ(sent.value("failAllianceID", 0), 2002);
    EXPECT_EQ(sent.value("failAreaType", 0), 2);
    ASSERT_TRUE(t.w.reply("180908", {{"send", json::array()}}));
    ASSERT_NE(v->playback(), nullptr);
    EXPECT_TRUE(v->playback()->isSkip());
}

TEST(AllianceFightView, CloseHidesTheOverlayThenRefreshesTheHall) {
    ViewWorld t;
    ASSERT_NE(t.open(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnClose", t.view()->overlay()));
    t.w.advance(1);
    EXPECT_EQ(t.view(), nullptr);
    EXPECT_EQ(t.w.te().e().scenes->overlayName(), "");
    EXPECT_EQ(t.refreshed, 1);
}

// ---------------------------------------------------------------- the preparation view

TEST(AllianceFightView, TheWeekdaysAndTheDispatchCountdown) {
    ViewWorld t;
    ASSERT_NE(t.open(), nullptr);
    EXPECT_EQ(t.text("txtWeek"), "开战时间：（每周一，三，五开战）");
    EXPECT_EQ(t.text("txtCount"), "01:00:00");
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtCount"), "00:59:59");
    EXPECT_EQ(t.joined("gBubbleText"),
              " 本轮对手【2区】天狼，我方当前派遣人数不足10人，请尽快邀请各位大人派遣门客。");
}

TEST(AllianceFightView, WithNoTimeLeftTheBattleDayNoticeShowsAtOnceAndClosesTheOverlay) {
    ViewWorld t;
    t.at(kPreOver);
    ASSERT_NE(t.open(), nullptr);
    EXPECT_TRUE(t.shows("已达开战日..."));
    t.w.advance(300);
    engine::DisplayObject* box = t.w.find("textOption");
    ASSERT_NE(box, nullptr);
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
    t.w.advance(3100);
    EXPECT_TRUE(t.shows("已达开战日..."));
}

TEST(AllianceFightView, TheLineUpBySectionWithTheOwnRowFirstAndTheAmbushLine) {
    ViewWorld t;
    AllianceFightView* v = t.lineUp();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.sent("180903").value("guid", ""), t.user().data.guid);
    engine::Group* dlg = v->arrayDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(t.text("txtJoinNum", dlg), "参战人数：5");
    EXPECT_EQ(t.text("txtJoinPower", dlg), "总战斗力：31500000");
    std::vector<std::string> sections;
    for (auto& child : static_cast<engine::Group*>(t.w.find("gSections", dlg))->children()) sections.push_back(child->name);
    EXPECT_EQ(sections, (std::vector<std::string>{"gSection1", "gSection2", "gSection3", "gSection4"}));
    EXPECT_EQ(t.text("txtBonus", t.w.find("gSection1", dlg)), "3级联盟职位加成15%");
    // 孙二's ambush servant 7 on its own line, with its power.
    engine::DisplayObject* deputy = t.w.find("gSection2", dlg);
    EXPECT_EQ(t.text("txtAmbush", deputy), "伏兵：" + loose::str(t.user().env.configRow("servants", 7), "name"));
    EXPECT_EQ(t.text("txtAmbushPower", deputy), "战斗力：2100000");
    EXPECT_EQ(t.w.te().findAllByName("txtAmbush", dlg).size(), 1u);
    EXPECT_EQ(t.w.te().findAllByName("imgPlan", dlg).size(), 3u) << "plans 2, 1 and 8";
    EXPECT_NE(t.w.te().findText("派遣", dlg), nullptr);

    // After the dispatch the own row leads the members.
    ASSERT_TRUE(t.press("btnDispatch", dlg));
    ASSERT_NE(v->picker(), nullptr);
    t.settle();
    std::vector<std::string> rows = t.pickerRows();
    ASSERT_FALSE(rows.empty());
    const int64_t first = v->model().getServantOrder(0)[0];
    engine::DisplayObject* firstRow = t.w.te().findAllByName("gPickerRow", v->picker())[0];
    EXPECT_EQ(t.text("txtName", firstRow), t.name(first));
    ASSERT_TRUE(t.press("btnRow", firstRow));
    ASSERT_TRUE(t.answer("180904"));
    t.settle();
    EXPECT_TRUE(t.shows("派遣成功"));
    EXPECT_EQ(v->picker(), nullptr);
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
    ASSERT_TRUE(t.press("btnDispatch", v->arrayDialog()));
    t.settle();
    engine::DisplayObject* row2 = t.pickerRow(2);
    ASSERT_NE(row2, nullptr);
    ASSERT_TRUE(t.press("btnRow", row2));
    EXPECT_EQ(t.w.sent("180904").value("servantID", 0), 2);
    ASSERT_TRUE(t.answer("180904_change"));
    t.settle();
    EXPECT_TRUE(t.shows("变更成功"));
    EXPECT_EQ(v->model().d.myJoinServantID, 2);
    engine::DisplayObject* members = t.w.find("gSection4", v->arrayDialog());
    EXPECT_EQ(t.text("txtServant", t.w.te().findAllByName("gJoinRow", members)[0]), "门客：" + t.name(2));
    EXPECT_EQ(t.text("txtServant"), "门客：" + t.name(2));
}

TEST(AllianceFightView, WithoutAnOpponentTheBubbleSaysSo) {
    ViewWorld t;
    json enter = canned("180900_noEnemy");
    enter["info"][2] = 10;
    ASSERT_NE(t.open(enter), nullptr);
    EXPECT_EQ(t.joined("gBubbleText"), "我方已成功参战，请等待本轮盟战开战。");
}

TEST(AllianceFightView, OnTheBattleDayTheFrameShowsTheServantAndTheAward) {
    ViewWorld t;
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
    ASSERT_TRUE(t.w.reply("180903", {{"send", json::array()}, {"servant", json::array()}}));
    t.settle();
    ASSERT_NE(v->arrayDialog(), nullptr);
    EXPECT_TRUE(t.shows("暂无人派遣", v->arrayDialog()));
    EXPECT_EQ(t.text("txtJoinNum", v->arrayDialog()), "参战人数：0");
}

TEST(AllianceFightView, ThePlanButtonWantsADispatchAndOnlyOnePlan) {
    ViewWorld t;
    AllianceFightView* v = t.lineUp();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.press("btnPlan", v->arrayDialog()));
    EXPECT_TRUE(t.shows("请先派遣门客！"));
    EXPECT_EQ(v->planDialog(), nullptr);
    t.settle(1500);

    // With a plan used on the own row.
    v->model().d.joinList.push_back(json::array({kMe, 4, "赵文远", 1, 4739, {3, 0, 0, 0}}));
    v->model().d.myJoinIndex = v->model().d.joinList.size();
    v->model().d.myJoinServantID = 1;
    ASSERT_TRUE(t.press("btnPlan", v->arrayDialog()));
    EXPECT_TRUE(t.shows("锦囊使用后无法更换！"));
    EXPECT_EQ(v->planDialog(), nullptr);
}

TEST(AllianceFightView, APlanWithoutItsPropIsRefused) {
    ViewWorld t;
    auto rows = t.planRows();
    ASSERT_GE(rows.size(), 2u);
    // The second plan row is plan 2, whose prop 102 the player has none of now.
    t.user().prop(102)->number = 0;
    EXPECT_EQ(t.text("txtPlanName", rows[1]), "道具102");
    ASSERT_TRUE(t.press("btnUse", rows[1]));
    EXPECT_TRUE(t.shows("道具数量不足！"));
    EXPECT_EQ(t.w.sent("180905"), nullptr);
}

TEST(AllianceFightView, APlanOtherThanTheAmbushIsSentAtOnce) {
    ViewWorld t;
    const double before = t.user().prop(102)->number;
    auto rows = t.planRows();
    ASSERT_GE(rows.size(), 2u);
    AllianceFightView* v = t.view();
    EXPECT_TRUE(t.shows("每轮盟战只能使用一个锦囊", v->planDialog()));
    EXPECT_EQ(t.text("txtPlanCount", rows[1]), "数量：" + numText(before));
    ASSERT_TRUE(t.press("btnUse", rows[1]));
    const json sent = t.w.sent("180905");
    EXPECT_EQ(sent.value("planID", 0), 2);
    EXPECT_EQ(sent.value("servantID", -1), 0);
    ASSERT_TRUE(t.answer("180905"));
    t.settle();
    EXPECT_TRUE(t.shows("锦囊使用成功！"));
    EXPECT_EQ(v->planDialog(), nullptr);
    EXPECT_EQ(t.user().prop(102)->number, before - 1);
    ASSERT_NE(v->arrayDialog(), nullptr);
    EXPECT_EQ(v->model().myPlanID(), 2);
}

TEST(AllianceFightView, TheAmbushPlanPicksItsServantFirst) {
    ViewWorld t;
    t.fewServants();
    auto rows = t.planRows();
    ASSERT_FALSE(rows.empty());
    AllianceFightView* v = t.view();
    ASSERT_TRUE(t.press("btnUse", rows[0]));
    EXPECT_EQ(t.w.sent("180905"), nullptr);
    ASSERT_NE(v->picker(), nullptr);
    t.settle();
    // Servant 2 in the ambush picker.
    engine::DisplayObject* row2 = t.pickerRow(2);
    ASSERT_NE(row2, nullptr);
    ASSERT_TRUE(t.press("btnRow", row2));
    const json sent = t.w.sent("180905");
    EXPECT_EQ(sent.value("planID", 0), 1);
    EXPECT_EQ(sent.value("servantID", 0), 2);
    EXPECT_EQ(v->model().d.myJoinServantID, 1) << "the dispatched servant stays";
    ASSERT_TRUE(t.answer("180905_plan1"));
    t.settle();
    EXPECT_TRUE(t.shows("锦囊使用成功！"));
    EXPECT_EQ(v->picker(), nullptr);
    EXPECT_EQ(v->planDialog(), nullptr);
    engine::DisplayObject* members = t.w.find("gSection4", v->arrayDialog());
    EXPECT_EQ(t.text("txtAmbush", t.w.te().findAllByName("gJoinRow", members)[0]), "伏兵：" + t.name(2));
}

struct PickerCase {
    const char* name;
    int mode;
    bool ownRow;
    json plan;  // of the own row: servant 1 dispatched
    // Rows of servants 1, 2 and 3 (3 took part this month) and of servant 4.
    std::vector<std::string> states;
};

class AllianceFightPicker : public testing::TestWithParam<PickerCase> {};

TEST_P(AllianceFightPicker, StatesByCheckTypeAndMode) {
    ViewWorld t;
    t.fewServants();
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    auto& d = v->model().d;
    d.servantList = {3};
    if (GetParam().ownRow) {
        d.joinList = {json::array({kMe, 4, "赵文远", 1, 4739, GetParam().plan})};
        d.myJoinIndex = 1;
        d.myJoinServantID = 1;
    }
    v->showServantPicker([](int64_t) {}, GetParam().mode);
    t.settle();
    std::vector<std::string> rows = t.pickerRows();
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> want;
    for (size_t i = 0; i < 4; ++i) want.push_back(t.name(static_cast<int64_t>(i + 1)) + ":" + GetParam().states[i]);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(rows, want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AllianceFightPicker,
    testing::Values(
        PickerCase{"dispatchNoRow", AllianceFightView::kDispatch, false, nullptr, {"[派遣]", "[派遣]", "已派遣", "[派遣]"}},
        PickerCase{"dispatchNoPlan", AllianceFightView::kDispatch, true, {0, 0, 0, 0}, {"[撤销]", "[变更]", "已派遣", "[变更]"}},
        PickerCase{"dispatchAmbushUsed", AllianceFightView::kDispatch, true, {1, 0, 2, 50}, {"派遣中", "伏兵", "已派遣", "[变更]"}},
        PickerCase{"dispatchOtherPlan", AllianceFightView::kDispatch, true, {2, 0, 0, 0}, {"派遣中", "[变更]", "已派遣", "[变更]"}},
        PickerCase{"ambushNoPlan", AllianceFightView::kAmbush, true, {0, 0, 0, 0}, {"派遣中", "[派遣]", "已派遣", "[派遣]"}},
        PickerCase{"ambushPlanUsed", AllianceFightView::kAmbush, true, {1, 0, 2, 50}, {"[派遣]", "", "已派遣", "[派遣]"}}),
    [](const testing::TestParamInfo<PickerCase>& i) { return std::string(i.param.name); });

TEST(AllianceFightView, TheOrderButtonSwitchesThePickersOrder) {
    ViewWorld t;
    AllianceFightView* v = t.open();
    ASSERT_NE(v, nullptr);
    v->showServantPicker([](int64_t) {});
    t.settle();
    auto firstName = [&] { return t.text("txtName", t.w.te().findAllByName("gPickerRow", v->picker())[0]); };
    const auto down = v->model().getServantOrder(0);
    const auto up = v->model().getServantOrder(1);
    EXPECT_TRUE(t.shows("战力降序", v->picker()));
    EXPECT_EQ(firstName(), t.name(down[0]));
    ASSERT_TRUE(t.press("btnOrder", v->picker()));
    t.settle();
    EXPECT_TRUE(t.shows("战力升序", v->picker()));
    EXPECT_EQ(v->model().d.upDown, 1);
    EXPECT_EQ(firstName(), t.name(up[0]));
    ASSERT_TRUE(t.press("btnOrder", v->picker()));
    EXPECT_EQ(v->model().d.upDown, 0);
}

TEST(AllianceFightView, WithdrawingFromThePicker) {
    ViewWorld t;
    AllianceFightView* v = t.dispatched();
    ASSERT_NE(v, nullptr);
    int64_t picked = -1;
    v->showServantPicker([&](int64_t id) { picked = id; });
    t.settle();
    engine::DisplayObject* withdraw = t.w.te().findText("撤销", v->picker());
    ASSERT_NE(withdraw, nullptr);
    ASSERT_TRUE(t.w.te().tap(withdraw));
    t.settle(30);
    EXPECT_EQ(t.w.sent("180904").value("servantID", -1), 0);
    ASSERT_TRUE(t.answer("180904_withdraw"));
    t.settle();
    EXPECT_TRUE(t.shows("撤销成功"));
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(v->model().d.myJoinServantID, 0);
    EXPECT_EQ(t.hall->d.allianceInfo.isHintAllianceFight, 0);
}

}  // namespace
