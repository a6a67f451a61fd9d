// The props with dialogs of their own: the rename dialog, the figure picker, the servant
// picker of the servant items and the recruit props.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/ui/module/inputField.hpp"
#include "engine/scrollview.hpp"
#include "harness/caseName.hpp"
#include "scene/home/bag/propsWorld.hpp"

namespace {

using json = nlohmann::json;
using props_test::PropsWorld;

// Props that need a choice open their own dialog from the bag's use button, and the choice travels
// as the attach value of request 050100: a name, a figure id or a servant id. useFrom gives the
// prop, opens the bag, selects the prop and presses use, in that order, and returns false as soon
// as a step fails. The tests then work the dialog, answer the request and check the user's data
// along with what stays on screen. Recruit props skip the dialog and send an empty attach.
struct SpecialWorld : PropsWorld {
    // Opens the bag on the prop and presses its use button.
    bool useFrom(int64_t id, double number = 3) {
        give(id, number);
        if (!open()) return false;
        view()->showDetail(user().prop(id));
        if (!pressUse()) return false;
        w.advance(300);  // the dialog pops in
        return true;
    }
    // Gives null both when no object has the name and when the object is not an input field.
    ui::InputField* field(const char* name) { return dynamic_cast<ui::InputField*>(w.find(name)); }
};

// ---------------------------------------------------------------- rename

TEST(PropsRename, TheDialogHoldsTheCurrentNameAndTheSameNameSendsNothing) {
    SpecialWorld t;
    ASSERT_TRUE(t.useFrom(25));
    ASSERT_NE(t.w.find("gRenameDialog"), nullptr);
    for (const char* part : {"btnOk", "btnCancel"}) EXPECT_NE(t.w.find(part), nullptr) << part;
    ASSERT_NE(t.field("inputRename"), nullptr);
    EXPECT_EQ(t.field("inputRename")->text(), t.user().data.nickName);
    // The text is still the current name, so OK just closes the dialog and no prop is spent.
    ASSERT_TRUE(t.w.tapName("btnOk"));
    EXPECT_EQ(t.w.find("gRenameDialog"), nullptr);
    EXPECT_EQ(t.count("050100"), 0u);
}

TEST(PropsRename, ANameTooLongShowsItsErrorInAnOkOnlyDialogAndStaysOpen) {
    SpecialWorld t;
    ASSERT_TRUE(t.useFrom(25));
    // Nine characters, one over the limit of eight.
    t.field("inputRename")->setText("一二三四五六七八九");
    ASSERT_TRUE(t.w.tapName("btnOk"));
    EXPECT_TRUE(t.shows("长度不能超过8个字符！"));
    EXPECT_NE(t.w.find("gRenameDialog"), nullptr);
    EXPECT_EQ(t.count("050100"), 0u);
    // OK only: its cancel button is not shown.
    auto* cancel = t.w.find("gCancel");
    // Either form will do: the button may be missing from the dialog or be there but hidden.
    EXPECT_TRUE(cancel == nullptr || !t.visible(cancel));
}

TEST(PropsRename, ANewNameIsSentAndStoredWithItsToast) {
    SpecialWorld t;
    ASSERT_TRUE(t.useFrom(25));
    t.field("inputRename")->setText("新名字");
    ASSERT_TRUE(t.w.tapName("btnOk"));
    EXPECT_EQ(t.w.find("gRenameDialog"), nullptr);
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["propID"], 25);
    EXPECT_EQ(sent["num"], 1);
    EXPECT_EQ(sent["attach"], "新名字");
    ASSERT_TRUE(t.w.reply("050100", testing_harness::ScreenWorld::fixture("server/050100_25.json")));
    EXPECT_EQ(t.user().data.nickName, "新名字");
    EXPECT_TRUE(t.shows("改名成功！"));
    // Three were given and one was used, yet 150 is held afterwards: the count is set from the
    // reply and not worked out by subtraction.
    EXPECT_EQ(t.user().prop(25)->number, 150);
}

TEST(PropsRename, CancelClosesWithoutARequestAndAFailedRenameKeepsTheName) {
    SpecialWorld t;
    const std::string before = t.user().data.nickName;
    ASSERT_TRUE(t.useFrom(25));
    ASSERT_TRUE(t.w.tapName("btnCancel"));
    // The dialog needs time to close. The bag keeps the prop selected behind it, so use can be
    // pressed again without another showDetail.
    t.w.advance(400);
    EXPECT_EQ(t.w.find("gRenameDialog"), nullptr);
    ASSERT_TRUE(t.pressUse());
    t.w.advance(300);
    t.field("inputRename")->setText("别名");
    ASSERT_TRUE(t.w.tapName("btnOk"));
    // The request did go out this time; the failed reply alone keeps the old name and holds back
    // the success toast.
    ASSERT_TRUE(t.w.reply("050100", {{"stat", 0}, {"msg", "名字已被占用"}}));
    EXPECT_EQ(t.user().data.nickName, before);
    EXPECT_FALSE(t.shows("改名成功！"));
}

// ---------------------------------------------------------------- figure picker

TEST(PropsFigure, OpensWithARandomMaleFigureChosen) {
    SpecialWorld t;
    ASSERT_TRUE(t.useFrom(86));
    auto* picker = t.w.find("gFigurePicker");
    ASSERT_NE(picker, nullptr);
    auto* role = t.w.find("gRole", picker);
    ASSERT_NE(role, nullptr);
    // The chosen id is attached to the role object as a field, and the pointer is null if the
    // field is missing. As the choice is random, the range 1 to 10 is checked and not one id.
    const int64_t* id = role->field<int64_t>("figureID");
    ASSERT_NE(id, nullptr);
    EXPECT_GE(*id, 1);
    EXPECT_LE(*id, 10);
    EXPECT_NE(t.w.find("gPickerFigure", picker), nullptr);
    EXPECT_NE(t.w.find("imgPickerTitle", picker), nullptr);
    for (const char* hidden : {"btnCreate", "btnRandomName"}) {
        auto* o = t.w.find(hidden, picker);
        EXPECT_TRUE(o == nullptr || !t.visible(o)) << hidden;
    }
    // Ten cells, one frame shown.
    int frames = 0, cells = 0;
    // Cells are matched by prefix because their names end in the figure id, as in gFigureCell1001.
    // Each cell may own a selection frame, so only visible ones are counted.
    engine::walk(*t.w.find("gFigureGrid", picker), [&](engine::DisplayObject& o, int) {
        cells += o.name.rfind("gFigureCell", 0) == 0;
        frames += o.name == "imgSelect" && o.isVisible;
    });
    EXPECT_EQ(cells, 10);
    EXPECT_EQ(frames, 1);
}

TEST(PropsFigure, ThePlayersOwnFigureIsRefusedAndANewOneSentAndStored) {
    SpecialWorld t;
    ASSERT_TRUE(t.useFrom(86));
    auto* role = t.w.find("gRole", t.w.find("gFigurePicker"));
    // Copied by value, since the id is still compared after the picker has closed.
    const int64_t chosen = *role->field<int64_t>("figureID");
    // The choice can't be known beforehand, so the user's figure is set to match it. That forces
    // the refusal, which leaves the picker open for a second try.
    t.user().data.figureID = chosen;
    ASSERT_TRUE(t.w.tapName("btnPickerConfirm"));
    EXPECT_TRUE(t.shows("请大人选择其他形象！"));
    EXPECT_EQ(t.count("050100"), 0u);
    EXPECT_NE(t.w.find("gFigurePicker"), nullptr);
    // Picks an id that is sure to differ from the chosen one: 2 if that was 1, otherwise 1.
    t.user().data.figureID = chosen == 1 ? 2 : 1;
    ASSERT_TRUE(t.w.tapName("btnPickerConfirm"));
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["propID"], 86);
    EXPECT_EQ(sent["num"], 1);
    // The attach is a number here, whereas the rename sends a string.
    EXPECT_EQ(sent["attach"], chosen);
    ASSERT_TRUE(t.w.reply("050100", testing_harness::ScreenWorld::fixture("server/050100_86.json")));
    EXPECT_EQ(t.user().data.figureID, chosen);
    EXPECT_TRUE(t.shows("形象切换成功！"));
    EXPECT_EQ(t.w.find("gFigurePicker"), nullptr);
}

TEST(PropsFigure, TheFemaleTabChoosesAFemaleFigureAndTheLargeFigureSlides) {
    SpecialWorld t;
    ASSERT_TRUE(t.useFrom(86));
    auto* picker = t.w.find("gFigurePicker");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTabFemale", picker)));
    const int64_t id = *t.w.find("gRole", picker)->field<int64_t>("figureID");
    EXPECT_GE(id, 1001);
    EXPECT_LE(id, 1010);
    // Changing the tab replaces the cells and does not add to them, so the first male cell must be
    // gone.
    EXPECT_NE(t.w.find("gFigureCell1001", picker), nullptr);
    EXPECT_EQ(t.w.find("gFigureCell1", picker), nullptr);
    // Two large figures while the old one slides out; one after the slides.
    int big = 0;
    engine::walk(*picker, [&](engine::DisplayObject& o, int) { big += o.name == "gPickerFigure"; });
    EXPECT_EQ(big, 2);
    // Long enough for the slide to end. The count after it leaves out objects marked dead, so the
    // old figure no longer adds to it even if the walk still reaches it.
    t.w.advance(250);
    big = 0;
    engine::walk(*picker, [&](engine::DisplayObject& o, int) { big += o.name == "gPickerFigure" && !o.isDead(); });
    EXPECT_EQ(big, 1);
    ASSERT_TRUE(t.w.tapName("btnPickerClose"));
    EXPECT_EQ(t.w.find("gFigurePicker"), nullptr);
}

// ---------------------------------------------------------------- servant items

// On the shipped client tables: their servant items include 5 and the two experience props.
struct ServantWorld : SpecialWorld {
    // Needs an open bag and at least one unlocked servant, as front() on an empty list is
    // undefined.
    client::ServantModel* first() { return view()->model().getUnLockServantsBySort().front(); }
};

TEST(PropsServant, ThePickerListsTheUnlockedServantsWithTheHeader) {
    ServantWorld t;
    ASSERT_TRUE(t.useFrom(5, 3));
    auto* picker = t.w.find("gServantPicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(t.text("txtServantHeader"), t.user().prop(5)->name + "x3");
    const auto servants = t.view()->model().getUnLockServantsBySort();
    auto* list = dynamic_cast<engine::ScrollView*>(t.w.find("svServants", picker));
    ASSERT_NE(list, nullptr);
    // One row for each unlocked servant and no other children in the list, so a heading or filler
    // placed in the content would break this count.
    EXPECT_EQ(list->content().numChildren(), static_cast<int>(servants.size()));
    // Rows are named by servant id, so a row can be found whatever its place in the order.
    auto* row = t.w.find("gServantRow" + std::to_string(servants.front()->servantID), picker);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(t.shows(servants.front()->name, row));
    EXPECT_TRUE(t.shows("等级：" + numText(static_cast<double>(servants.front()->lv)), row));
    EXPECT_EQ(t.text("txtServantValue", row), "属性：" + numText(servants.front()->getTotalAttr()));
}

// One kind of experience prop: the label its row shows and, in sub, the third number of the award
// row that raises that experience.
struct ValueCase {
    const char* name;
    int64_t prop;
    const char* label;
    int64_t sub;
};
class PropsServantValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(PropsServantValue, TheRowCountsUpToTheNewValue) {
    const ValueCase& c = GetParam();
    ServantWorld t;
    ASSERT_TRUE(t.useFrom(c.prop, 3));
    client::ServantModel* s = t.first();
    auto* row = t.w.find("gServantRow" + std::to_string(s->servantID));
    ASSERT_NE(row, nullptr);
    // Read before the reply, because the award changes the servant that s points to. Prop 27 goes
    // with skillExp, and the other case with bookExp.
    const double before = c.prop == 27 ? s->skillExp : s->bookExp;
    EXPECT_EQ(t.text("txtServantValue", row), std::string(c.label) + numText(before));
    // Three held is below five, so the tap sends a single use without asking for an amount.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnServantUse", row)));
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["attach"], s->servantID);
    EXPECT_EQ(sent["num"], 1);
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(2, json::array({{3, s->servantID, c.sub, 300}}))));
    // The reply leaves two of the prop. Header and award mark change at once, while the number is
    // checked after 600 ms because it counts up to its new value.
    EXPECT_EQ(t.text("txtServantHeader"), t.user().prop(c.prop)->name + "x2");
    EXPECT_NE(t.w.find("gServantAward", row), nullptr);
    t.w.advance(600);
    EXPECT_EQ(t.text("txtServantValue", row), std::string(c.label) + numText(before + 300));
    EXPECT_NE(t.w.find("gServantPicker"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Props, PropsServantValue,
                         ::testing::Values(ValueCase{"skill", 27, "技能经验：", 12}, ValueCase{"book", 28, "书籍经验：", 11}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PropsServant, FiveOrMoreAskForTheAmountAndSendItWithTheServant) {
    ServantWorld t;
    ASSERT_TRUE(t.useFrom(5, 8));
    client::ServantModel* s = t.first();
    auto* row = t.w.find("gServantRow" + std::to_string(s->servantID));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnServantUse", row)));
    ASSERT_NE(t.w.find("gAmountDialog"), nullptr);
    // The dialog starts at one, so two presses make three. The servant picked before the dialog
    // opened must still be the one sent.
    ASSERT_TRUE(t.w.tapName("btnAdd"));
    ASSERT_TRUE(t.w.tapName("btnAdd"));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnAmountUse")));
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["num"], 3);
    EXPECT_EQ(sent["attach"], s->servantID);
    EXPECT_EQ(sent["propID"], 5);
}

TEST(PropsServant, NoUnlockedServantGivesAnEmptyPicker) {
    ServantWorld t;
    // All servants are locked before the picker is built from them. The picker still opens, with
    // an empty list and a working close button.
    for (auto& [id, s] : t.user().data.servants) s->isLock = 1;
    ASSERT_TRUE(t.useFrom(5, 3));
    auto* list = dynamic_cast<engine::ScrollView*>(t.w.find("svServants"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->content().numChildren(), 0);
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("gServantPicker")));
    t.w.advance(400);
    EXPECT_EQ(t.w.find("gServantPicker"), nullptr);
}

// ---------------------------------------------------------------- recruit props

TEST(PropsRecruit, AUseSendsAtOnceAndTheServantArrivesByItsAward) {
    PropsWorld t;
    client::ServantModel* s = t.user().servant(12);
    ASSERT_NE(s, nullptr);
    // The prop can be used as long as its servant is locked, so the lock is set before the bag
    // opens.
    s->isLock = 1;
    t.give(114, 1);
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.useShown());
    ASSERT_TRUE(t.pressUse());
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["propID"], 114);
    EXPECT_EQ(sent["num"], 1);
    EXPECT_EQ(sent["attach"], "");
    // Kind 3 is a servant, 12 its id and 17 the part that unlocks it. The same object that s
    // points to is changed.
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(0, json::array({{3, 12, 17, 1}}))));
    EXPECT_EQ(s->isLock, 0);
    // A servant award would otherwise bring up the figure window; this unlocking one shows neither
    // a window nor the floating line.
    for (const char* w : {"gResultIcons", "gResultFigures", "gAwardLine"}) EXPECT_EQ(t.w.find(w), nullptr) << w;
}

TEST(PropsRecruit, APropWhoseServantIsUnlockedShowsNoUseButton) {
    PropsWorld t;
    // The reverse of the case above: with the servant already there, the use button and the tip
    // button are both hidden.
    t.user().servant(12)->isLock = 0;
    t.give(114, 1);
    ASSERT_TRUE(t.open());
    EXPECT_FALSE(t.useShown());
    EXPECT_FALSE(t.visible(t.w.find("btnTip")));
}

}  // namespace
