// The battle overlay's plan dialog and the servant picker in both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include "scene/map/allianceBattle/allianceFightViewWorld.hpp"

namespace {

using namespace alliance_fight_view_test;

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
    // myJoinIndex counts from 1, so the size after the push_back is the number of the new row.
    // Row, index and servant are set together, as after a real dispatch, so that the press gets
    // past the dispatch check and reaches the used plan.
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
    // The prop count fell to 0 after the dialog had built its rows, so the refusal must come from
    // the count at the moment of the press.
    ASSERT_TRUE(t.press("btnUse", rows[1]));
    EXPECT_TRUE(t.shows("道具数量不足！"));
    // A null result means that no such request went out: the check runs before sending.
    EXPECT_EQ(t.w.sent("180905"), nullptr);
}

TEST(AllianceFightView, APlanOtherThanTheAmbushIsSentAtOnce) {
    ViewWorld t;
    // Read before the plan is used, because the count label and the deduction below are both
    // compared with it.
    const double before = t.user().prop(102)->number;
    auto rows = t.planRows();
    ASSERT_GE(rows.size(), 2u);
    AllianceFightView* v = t.view();
    EXPECT_TRUE(t.shows("每轮盟战只能使用一个锦囊", v->planDialog()));
    EXPECT_EQ(t.text("txtPlanCount", rows[1]), "数量：" + numText(before));
    ASSERT_TRUE(t.press("btnUse", rows[1]));
    const json sent = t.w.sent("180905");
    EXPECT_EQ(sent.value("planID", 0), 2);
    // The default of -1 tells a missing field from a real 0. Plan 2 needs no servant of its own,
    // so 0 is sent explicitly.
    EXPECT_EQ(sent.value("servantID", -1), 0);
    ASSERT_TRUE(t.answer("180905"));
    t.settle();
    EXPECT_TRUE(t.shows("锦囊使用成功！"));
    EXPECT_EQ(v->planDialog(), nullptr);
    // The count drops once the reply has arrived; the press alone only sends the request.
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
    // For plan 1 the press opens the picker and sends nothing yet. The request leaves when a row
    // is chosen and carries plan and servant together.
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
    // The own row leads its section, so index 0 of the position 4 section is the player's row,
    // which now names the ambush servant.
    EXPECT_EQ(t.text("txtAmbush", t.w.te().findAllByName("gJoinRow", members)[0]), "伏兵：" + t.name(2));
}

// One line of the table: the picker's mode, the own row's state and the text expected for servants
// 1 to 4, in the order of their IDs.
struct PickerCase {
    const char* name;
    int mode;
    // When false, the plan is not read and the join list stays as open() left it.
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
    // Servant 3 counts as having taken part, which is why its text is 已派遣 in all six cases,
    // whatever the mode or the plan.
    d.servantList = {3};
    if (GetParam().ownRow) {
        d.joinList = {json::array({kMe, 4, "赵文远", 1, 4739, GetParam().plan})};
        d.myJoinIndex = 1;
        d.myJoinServantID = 1;
    }
    v->showServantPicker([](int64_t) {}, GetParam().mode);
    t.settle();
    std::vector<std::string> rows = t.pickerRows();
    // The picker lists servants by power while the table goes by ID, so both sides are sorted
    // before comparing. The order itself has its own test below.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> want;
    for (size_t i = 0; i < 4; ++i) want.push_back(t.name(static_cast<int64_t>(i + 1)) + ":" + GetParam().states[i]);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(rows, want);
}

// The same row reads differently by mode. With no plan used, servant 1 offers 撤销 in the dispatch
// mode but shows 派遣中 in the ambush mode. Once plan 1 has used servant 2, the dispatch mode shows
// servant 1 as 派遣中 and servant 2 as 伏兵, while servant 4 can still be swapped in.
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
    // The row is looked up on every call, so after the switch this reads the new first row and not
    // the one from before.
    auto firstName = [&] { return t.text("txtName", t.w.te().findAllByName("gPickerRow", v->picker())[0]); };
    // Both orders come from the model, so the picker is checked against getServantOrder and not
    // against fixed IDs.
    const auto down = v->model().getServantOrder(0);
    const auto up = v->model().getServantOrder(1);
    EXPECT_TRUE(t.shows("战力降序", v->picker()));
    EXPECT_EQ(firstName(), t.name(down[0]));
    ASSERT_TRUE(t.press("btnOrder", v->picker()));
    t.settle();
    EXPECT_TRUE(t.shows("战力升序", v->picker()));
    EXPECT_EQ(v->model().d.upDown, 1);
    EXPECT_EQ(firstName(), t.name(up[0]));
    // The second press goes back to 0: the button toggles between the two orders.
    ASSERT_TRUE(t.press("btnOrder", v->picker()));
    EXPECT_EQ(v->model().d.upDown, 0);
}

TEST(AllianceFightView, WithdrawingFromThePicker) {
    ViewWorld t;
    AllianceFightView* v = t.dispatched();
    ASSERT_NE(v, nullptr);
    // Starts at -1 because 0 is the value the callback receives for a withdrawal; -1 would mean
    // that it never ran.
    int64_t picked = -1;
    v->showServantPicker([&](int64_t id) { picked = id; });
    t.settle();
    engine::DisplayObject* withdraw = t.w.te().findText("撤销", v->picker());
    ASSERT_NE(withdraw, nullptr);
    ASSERT_TRUE(t.w.te().tap(withdraw));
    t.settle(30);
    // Withdrawing is the dispatch request with servant 0, not a request of its own.
    EXPECT_EQ(t.w.sent("180904").value("servantID", -1), 0);
    ASSERT_TRUE(t.answer("180904_withdraw"));
    t.settle();
    EXPECT_TRUE(t.shows("撤销成功"));
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(v->model().d.myJoinServantID, 0);
    EXPECT_EQ(t.hall->d.allianceInfo.isHintAllianceFight, 0);
}

}  // namespace
