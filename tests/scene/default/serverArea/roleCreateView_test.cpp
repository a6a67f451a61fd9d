// The role-creation panel on the screen world: the figure picker, the name checks, the
// creation with its events and reports, and a refused creation.
#include <gtest/gtest.h>

#include "client/scene/default/serverArea/roleCreateView.hpp"
#include "client/scene/default/serverArea/routeView.hpp"
#include "scene/default/common/entryWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RoleCreatePanel;
using entry_test::EntryWorld;

// The server-area scene with the panel open (no role on the area).
struct PanelWorld : EntryWorld {
    // The panel is reached the way a player reaches it: the enter button sends the role query, and
    // the reply's role flag 0 opens the creation panel. Log and HTTP records are cleared last,
    // after the entry has added its own events and request, so each test sees just what happens on
    // the panel.
    PanelWorld() {
        open("default.routeView");
        tapName("btnEnter");
        reply("010100", {{"info", {0, 5000}}});
        log.clear();
        http().clearRecords();
    }
    // Neither the cast nor the panel pointer is checked, so call this only while the server-area
    // scene is loaded with its panel open.
    RoleCreatePanel& panel() {
        auto* s = dynamic_cast<client::RouteView*>(te()->scenes->loaded(client::RouteView::kModule));
        return *s->rolePanel();
    }
    void setName(const std::string& name) { panel().nameField()->setText(name); }
};

TEST(RoleCreatePanel, OpensOnTheMaleTabWithARandomFigureAndName) {
    PanelWorld w;
    EXPECT_EQ(w.panel().tab(), 1);
    // The opening figure is random, so the test can fix only its range, 1 to 10 for the male
    // figures.
    EXPECT_GE(w.panel().figureID(), 1);
    EXPECT_LE(w.panel().figureID(), 10);
    EXPECT_FALSE(w.panel().nameField()->text().empty());
    EXPECT_NE(w.panel().bigFigure(), nullptr);
    EXPECT_EQ(w.te().findAllByName("btnHead1").size(), 1u);
}

TEST(RoleCreatePanel, TheFemaleTabChoosesAFemaleFigureAndBackAMaleOne) {
    PanelWorld w;
    ASSERT_TRUE(w.tapName("btnTabFemale"));
    EXPECT_EQ(w.panel().tab(), 2);
    EXPECT_GE(w.panel().figureID(), 1001);
    EXPECT_LE(w.panel().figureID(), 1010);
    // The head buttons carry the figure ID in their names, so finding btnHead1005 shows that the
    // cells were redrawn for the female range 1001 to 1010.
    EXPECT_NE(w.find("btnHead1005"), nullptr);
    ASSERT_TRUE(w.tapName("btnTabMale"));
    EXPECT_LE(w.panel().figureID(), 10);
}

TEST(RoleCreatePanel, ACellFurtherRightSendsTheOldFigureLeftAndTheNewFromTheRight) {
    PanelWorld w;
    // Starting from cell 0 removes the random opening figure from the test, and every other cell
    // then lies to the right. The 500 ms let a slide finish, so that x0 is the resting place.
    w.panel().pressCell(0);
    w.advance(500);
    auto old = w.panel().bigFigure();
    ASSERT_TRUE(old);
    const double x0 = old->x;
    w.panel().pressCell(3);
    // Cells count from 0 and male figures from 1, so cell 3 is figure 4.
    EXPECT_EQ(w.panel().figureID(), 4);
    auto incoming = w.panel().bigFigure();
    EXPECT_GT(incoming->x, x0) << "comes from the right";
    // 50 ms is in the middle of the slide. After 450 ms in all the old figure must be destroyed
    // and the new one must stand exactly at x0.
    w.advance(50);
    EXPECT_LT(old->x, x0) << "leaves to the left";
    w.advance(400);
    EXPECT_TRUE(old->isDead());
    EXPECT_DOUBLE_EQ(incoming->x, x0);
    // Back to a cell further left: the reverse.
    w.panel().pressCell(1);
    auto back = w.panel().bigFigure();
    EXPECT_LT(back->x, x0);
    // The selected cell again: nothing.
    w.panel().pressCell(1);
    // The same pointer means that no new figure was built for the repeated press.
    EXPECT_EQ(w.panel().bigFigure(), back);
}

struct NameCase {
    const char* name;
    std::string nick;
    std::string toast;
};

class RoleCreateNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RoleCreateNames, RefusedNamesToastAndSendNothing) {
    PanelWorld w;
    w.setName(GetParam().nick);
    ASSERT_TRUE(w.tapName("btnCreate"));
    EXPECT_TRUE(w.shows(GetParam().toast)) << GetParam().toast;
    EXPECT_TRUE(w.sentCmds().empty());
    // An accepted name logs e150 at the press, so an empty log shows that the name was refused
    // before that report.
    EXPECT_TRUE(w.log.empty());
}

// The limit counts characters, not bytes: the nine characters here take 27 bytes in UTF-8, while
// the eight of the next test take 24 and pass. A trailing space is refused, not trimmed away.
INSTANTIATE_TEST_SUITE_P(Cases, RoleCreateNames,
                         ::testing::Values(NameCase{"NineCharacters", "九个汉字九个汉字九", "长度不能超过8个字符！"},
                                           NameCase{"Empty", "", "不能为空！"},
                                           NameCase{"TrailingSpace", "张三 ", "不允许包含空格！"},
                                           NameCase{"Backslash", "张\\三", "不允许包含\\！"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoleCreatePanel, EightCharactersAreSentWithTheFigureAndTheStoryFollows) {
    PanelWorld w;
    w.setName("八个汉字八个汉字");
    // The figure is random, so it is read before the tap and compared with what was sent.
    const int64_t figure = w.panel().figureID();
    ASSERT_TRUE(w.tapName("btnCreate"));
    const json sent = w.sent("010101");
    EXPECT_EQ(sent.value("nickName", ""), "八个汉字八个汉字");
    EXPECT_EQ(sent.value("figureID", int64_t{0}), figure);
    // e150 belongs to the press and is there before any reply; r3 and r0 follow only after the
    // server has accepted the creation.
    EXPECT_EQ(w.log, (std::vector<std::string>{"e150"}));
    ASSERT_TRUE(w.reply("010101", w.fixture("login_reply.json")));
    w.advance(600);
    EXPECT_EQ(w.log, (std::vector<std::string>{"e150", "r3", "r0"}));
    EXPECT_EQ(w.currentScene(), "scene.default.storyView");
}

TEST(RoleCreatePanel, ARefusedCreationReportsItsMessageAndKeepsNameAndFigure) {
    PanelWorld w;
    w.setName("李四");
    const int64_t figure = w.panel().figureID();
    ASSERT_TRUE(w.tapName("btnCreate"));
    ASSERT_TRUE(w.reply("010101", {{"stat", 0}, {"msg", "名字已被使用"}}));
    // The report e154 with the server's message is checked once the message box has been
    // confirmed.
    w.pressBoxOk();
    EXPECT_EQ(w.log, (std::vector<std::string>{"e150", "e154 名字已被使用"}));
    EXPECT_EQ(w.panel().nameField()->text(), "李四");
    EXPECT_EQ(w.panel().figureID(), figure);
    EXPECT_EQ(w.currentScene(), "scene.default.routeView");
}

TEST(RoleCreatePanel, TheRandomNameButtonPutsANewName) {
    PanelWorld w;
    // The panel opens with a random name already in the field, so it is emptied first; otherwise
    // the check below would pass without the button.
    w.setName("");
    ASSERT_TRUE(w.tapName("btnRandomName"));
    EXPECT_FALSE(w.panel().nameField()->text().empty());
}

}  // namespace
