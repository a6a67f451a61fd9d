// The member list and the position dialog: the rows with their lines, leaving, the buttons
// by the player's rank and the counts, the rights and contribution refusals, appointing and
// expelling.
#include <gtest/gtest.h>

#include "client/gamelib/gColor.hpp"
#include "scene/map/alliance/dialogsWorld.hpp"

namespace {

using json = nlohmann::json;
using dialogs_test::enterAs;
using dialogs_test::HallWorld;
using dialogs_test::ScreenWorld;

using dialogs_test::reply;

// Opens the member list as a player of a chosen position and lets the tests work down from a row
// to the position dialog. The level must be set before open(), which puts it into the entry reply.
struct MemberWorld : HallWorld {
    int64_t level = 2;
    // The member list as the player of the position sees it, from the rows.
    engine::Group* open(int64_t position, const json& rows) {
        json r = enterAs(position, level);
        // Appointments need 100 to be an elite, 500 to be a deputy, nothing to be a member.
        r["base"][4] = {{0, 0}, {0, 500}, {0, 100}, {0, 0}};
        // The base table goes in with the entry reply, so it must be changed before this call. Its
        // pairs stand in the order of positions 1 to 4: leader, deputy, elite, member.
        enter(r);
        view()->memberView();
        json answer = reply("180300");
        // The list reply brings its own aBase; copying the one used on entry keeps the position
        // and level the test asked for.
        answer["aBase"] = r["aBase"];
        answer["member"] = rows;
        if (!w.reply("180300", answer)) return nullptr;
        w.advance(300);
        return dialog("allianceMember");
    }
    // Rows count from 1 in the order of the given data, not by user id: id 3 given second is row
    // 2.
    engine::Group* row(size_t n, engine::Group* d) {
        return dynamic_cast<engine::Group*>(w.find("member" + std::to_string(n), d));
    }
    engine::Group* positions() { return dialog("alliancePosition"); }
    // The state is read from the inner "btn", not from the named group. A button that is missing
    // gives false too, so its presence has to be checked separately.
    bool greyed(const std::string& name) {
        engine::DisplayObject* b = w.find(name, positions());
        engine::DisplayObject* inner = b ? w.find("btn", b) : nullptr;
        auto* btn = dynamic_cast<ui::Button*>(inner);
        return btn && !btn->isEnabled;
    }
};

// A member row: userID, name, position, total contribution, last login (game time).
json member(int64_t id, const std::string& name, int64_t position, double total = 1000, double login = 0,
            int64_t build = 0) {
    // The row is read by place. The 10 and the total after it make up the contribution line: a
    // total of 300 shows as 10/300.
    return {id, name, 50000, 3, 0, position, build, 10, total, login, 1};
}

// The own row is recognised by the player's user id, hence the real id in the first row. The other
// member logged in three hours and five seconds ago, which is rounded down to 3小时前. A build value
// of 2 brings the build image and the default 0 none.
TEST(AllianceMembers, ShowTheirLinesAndTheOwnRowInDeepYellow) {
    MemberWorld t;
    const double now = t.w.c().timelib->getCurTime();
    const int64_t me = t.user().data.userID;
    engine::Group* d = t.open(1, {member(me, "我", 1, 900, now - 60), member(2, "乙", 4, 300, now - 3 * 3600 - 5, 2)});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parent(), t.content());
    EXPECT_EQ(t.textOf("txtMemberNum", d), "联盟人数：12/22");
    EXPECT_TRUE(t.shows("*盟主超过15天未上线，联盟自动转让给历史贡献最高玩家", d));
    engine::Group* mine = t.row(1, d);
    auto* name = dynamic_cast<engine::Text*>(t.w.find("txtName", mine));
    EXPECT_EQ(name->text(), "我（盟主）");
    EXPECT_EQ(name->fill, *client::GColor::getColor("deepYellow"));
    EXPECT_EQ(t.textOf("txtVX", mine), "VX：vx1") << "the first row carries the VX";
    engine::Group* other = t.row(2, d);
    EXPECT_EQ(dynamic_cast<engine::Text*>(t.w.find("txtName", other))->fill, *client::GColor::getColor("blue1"));
    EXPECT_TRUE(t.shows("登录时间：", other));
    EXPECT_EQ(t.textOf("txtLogin", other), "3小时前");
    EXPECT_EQ(t.textOf("txtContribution", other), "10/300");
    EXPECT_EQ(t.w.find("txtVX", other), nullptr);
    EXPECT_NE(t.w.find("imgBuild", other), nullptr);
    EXPECT_EQ(t.w.find("imgBuild", mine), nullptr);
    EXPECT_EQ(t.w.find("btnPosition", mine), nullptr);
    EXPECT_NE(t.w.find("btnPosition", other), nullptr);
}

// Leaving needs the OK of the warning before 180303 goes out. The plain member also gets no
// position button on the leader's row.
TEST(AllianceMembers, TheLeaderHasNoQuitButtonTheOthersLeaveAfterTheWarning) {
    {
        MemberWorld t;
        engine::Group* d = t.open(1, {member(1, "甲", 1)});
        EXPECT_EQ(t.w.find("btnQuit", d), nullptr);
    }
    MemberWorld t;
    engine::Group* d = t.open(4, {member(1, "甲", 1)});
    EXPECT_EQ(t.w.find("btnPosition", d), nullptr) << "a member changes nobody";
    ASSERT_TRUE(t.press("btnQuit", d));
    EXPECT_TRUE(t.shows("是否退出联盟"));
    EXPECT_TRUE(t.shows("退出联盟将会扣除50%个人贡献"));
    ASSERT_TRUE(t.tapOk());
    ASSERT_TRUE(t.w.reply("180303", reply("180303")));
    EXPECT_EQ(t.model().d.allianceInfo.allianceID, 0);
    EXPECT_EQ(t.dialog("allianceMember"), nullptr) << "the no-alliance screen replaced the hall";
}

// The target is row 3, an ordinary member, so its member button is the grey one in both rounds.
// What changes with the own rank is whether the deputy button exists at all.
TEST(AlliancePositions, ADeputySeesTheEliteAndMemberButtonsOnlyTheLeaderAllThree) {
    for (int64_t own : {1, 2}) {
        SCOPED_TRACE(own);
        MemberWorld t;
        engine::Group* d = t.open(own, {member(1, "甲", 1), member(2, "乙", 2), member(3, "丙", 4)});
        ASSERT_TRUE(t.press("btnPosition", t.row(3, d)));
        t.w.advance(300);
        ASSERT_NE(t.positions(), nullptr);
        EXPECT_EQ(t.w.find("btnDeputy", t.positions()) != nullptr, own == 1);
        EXPECT_NE(t.w.find("btnElite", t.positions()), nullptr);
        EXPECT_NE(t.w.find("btnMember", t.positions()), nullptr);
        EXPECT_NE(t.w.find("btnExpel", t.positions()), nullptr);
        EXPECT_TRUE(t.greyed("btnMember")) << "the current position";
        EXPECT_TRUE(t.shows("当前职位", t.positions()));
        EXPECT_FALSE(t.greyed("btnElite"));
    }
}

// Row 2 already fills the single deputy place of level 2, shown as 1/1. The grey button still
// accepts the press, so the missing request is what proves the refusal.
TEST(AlliancePositions, FullDeputiesGreyTheDeputyButtonEvenForTheLeader) {
    MemberWorld t;
    // Level 2 has room for one deputy.
    engine::Group* d = t.open(1, {member(1, "甲", 1), member(2, "乙", 2), member(3, "丙", 4)});
    ASSERT_TRUE(t.press("btnPosition", t.row(3, d)));
    t.w.advance(300);
    EXPECT_TRUE(t.shows("副盟主(1/1)", t.positions()));
    EXPECT_TRUE(t.shows("精英(0/4)", t.positions()));
    EXPECT_TRUE(t.greyed("btnDeputy"));
    ASSERT_TRUE(t.press("btnDeputy", t.positions()));
    EXPECT_EQ(t.sent("180301"), 0u);
}

TEST(AlliancePositions, RefusesWithoutTheRankOrTheContribution) {
    MemberWorld t;
    // A total of 50 is below the 100 an elite needs.
    engine::Group* d = t.open(2, {member(1, "甲", 1), member(3, "丙", 4, 50)});
    ASSERT_TRUE(t.press("btnPosition", t.row(2, d)));
    t.w.advance(300);
    ASSERT_TRUE(t.press("btnElite", t.positions()));
    EXPECT_TRUE(t.shows("被变更者个人贡献需大于100"));
    EXPECT_EQ(t.sent("180301"), 0u);
    // A deputy cannot make a deputy: the rank check comes first.
    t.settle();
    // Position 3 is the very rank btnElite would give, and the row still has its 50. The toast
    // changes to the missing right, so the rank is compared before the contribution.
    t.model().d.allianceInfo.position = 3;
    ASSERT_TRUE(t.press("btnElite", t.positions()));
    EXPECT_TRUE(t.shows("您没有此权限"));
    EXPECT_EQ(t.sent("180301"), 0u);
}

// A total of 2000 clears the 100 needed. The open dialog follows the reply at once, with the elite
// count going from 0 to 1 of 4, while the row behind it is read after OK.
TEST(AlliancePositions, AppointingTellsTheNewPositionAndOkRedrawsTheList) {
    MemberWorld t;
    engine::Group* d = t.open(1, {member(1, "甲", 1), member(3, "丙", 4, 2000)});
    ASSERT_TRUE(t.press("btnPosition", t.row(2, d)));
    t.w.advance(300);
    ASSERT_TRUE(t.press("btnElite", t.positions()));
    const json sent = t.w.sent("180301");
    EXPECT_EQ(sent.value("goalUserID", 0), 3);
    EXPECT_EQ(sent.value("position", 0), 3);
    json answer = reply("180301");
    // Keeps the player the leader after the reply.
    answer["aBase"] = enterAs(1)["aBase"];
    ASSERT_TRUE(t.w.reply("180301", answer));
    EXPECT_TRUE(t.shows("已任命为精英"));
    EXPECT_TRUE(t.greyed("btnElite")) << "the buttons follow the new position";
    EXPECT_TRUE(t.shows("精英(1/4)", t.positions()));
    ASSERT_TRUE(t.tapOk());
    EXPECT_EQ(t.positions(), nullptr);
    EXPECT_EQ(t.textOf("txtName", t.row(2, d)), "丙（精英）");
}

// The elite has contributed nothing and the member rank asks for 0, so 0 against 0 is let through
// and position 4 is sent.
TEST(AlliancePositions, MakingAMemberNeedsOnlyTheMembersContribution) {
    MemberWorld t;
    engine::Group* d = t.open(1, {member(1, "甲", 1), member(3, "丙", 3, 0)});
    ASSERT_TRUE(t.press("btnPosition", t.row(2, d)));
    t.w.advance(300);
    ASSERT_TRUE(t.press("btnMember", t.positions()));
    EXPECT_EQ(t.w.sent("180301").value("position", 0), 4);
}

// Pressing expel just asks; 180302 goes out after OK. The reply then closes the dialog and removes
// row 2, leaving the leader's.
TEST(AlliancePositions, ExpellingAsksThenDropsTheRow) {
    MemberWorld t;
    engine::Group* d = t.open(1, {member(1, "甲", 1), member(3, "丙", 4)});
    ASSERT_TRUE(t.press("btnPosition", t.row(2, d)));
    t.w.advance(300);
    ASSERT_TRUE(t.press("btnExpel", t.positions()));
    EXPECT_TRUE(t.shows("是否将其逐出联盟？"));
    EXPECT_EQ(t.sent("180302"), 0u);
    ASSERT_TRUE(t.tapOk());
    EXPECT_EQ(t.w.sent("180302").value("goalUserID", 0), 3);
    ASSERT_TRUE(t.w.reply("180302", reply("180302")));
    t.w.advance(400);
    EXPECT_EQ(t.positions(), nullptr);
    EXPECT_EQ(t.row(2, d), nullptr);
    EXPECT_NE(t.row(1, d), nullptr);
}

TEST(AlliancePositions, ExpellingAnEqualRankIsRefused) {
    MemberWorld t;
    engine::Group* d = t.open(1, {member(1, "甲", 1), member(3, "丙", 4)});
    ASSERT_TRUE(t.press("btnPosition", t.row(2, d)));
    t.w.advance(300);
    // The rank is lowered with the dialog already open, because a plain member would get no button
    // to open it. Now 4 stands against 4, and the refusal comes before the question.
    t.model().d.allianceInfo.position = 4;
    ASSERT_TRUE(t.press("btnExpel", t.positions()));
    EXPECT_TRUE(t.shows("您没有此权限"));
    EXPECT_EQ(t.questionBox(), nullptr);
}

// The string in third place still gets a row.
TEST(AllianceMembers, ShortRowsShowDefaults) {
    MemberWorld t;
    engine::Group* d = t.open(1, {{7}, json::array(), "x"});
    ASSERT_NE(d, nullptr);
    EXPECT_NE(t.row(3, d), nullptr);
}

// Level 30 has no entry in the table of places, so the room counts as 0. Deputy and elite are then
// full from the start, while expelling does not depend on room and stays possible.
TEST(AllianceMembers, ALevelWithoutARowCountsNoRoom) {
    MemberWorld t;
    t.level = 30;
    engine::Group* d = t.open(1, {member(1, "甲", 1), member(3, "丙", 4)});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.textOf("txtMemberNum", d), "联盟人数：12/0");
    ASSERT_TRUE(t.press("btnPosition", t.row(2, d)));
    t.w.advance(300);
    EXPECT_TRUE(t.greyed("btnDeputy"));
    EXPECT_TRUE(t.greyed("btnElite"));
    EXPECT_FALSE(t.greyed("btnExpel"));
}

}  // namespace
