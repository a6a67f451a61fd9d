// The hall dialogs drawn to PNGs (placeholders stand in for the art), each checked for its
// parts first: the menu and every management dialog, the members and the position dialog,
// the build, the exchange, both ranking tabs and an effect popup.
#include <gtest/gtest.h>

#include "harness/snapshotFile.hpp"
#include "scene/map/alliance/dialogsWorld.hpp"

namespace {

using json = nlohmann::json;
using dialogs_test::enterAs;
using dialogs_test::ScreenWorld;

using dialogs_test::reply;

// Font measuring is switched on in the constructor, before a test opens the scene, so the texts
// laid out later are measured with it. The unnamed namespace keeps this type apart from the Drawn
// of hallSnapshot_test.cpp.
struct Drawn : dialogs_test::HallWorld {
    Drawn() { testing_harness::measureWithFonts(w.te().e()); }
    // Waits 400 ms before drawing, so a test may call it right after opening a dialog and still
    // get it at rest.
    void write(const char* name) {
        w.advance(400);
        testing_harness::writeSnapshot(w.te().e(), name);
    }
    // Opens the hall at position 1, the default of enterAs, and then the menu. The assign flag is
    // set before the scene opens. The tests below press the returned group's entries: 1
    // information, 2 applications, 3 handover, 4 dissolve.
    engine::Group* menu() {
        user().data.isOpenAllianceAssign = 1;
        enter();
        view()->manageView();
        w.advance(300);
        return dialog("allianceManage");
    }
};

TEST(AllianceSnapshot, TheMenu) {
    Drawn d;
    engine::Group* m = d.menu();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(d.w.find("btnEntry4", m), nullptr);
    d.write("alliance_menu.png");
}

TEST(AllianceSnapshot, TheInformation) {
    Drawn d;
    ASSERT_TRUE(d.press("btnEntry1", d.menu()));
    ASSERT_NE(d.dialog("allianceInfo"), nullptr);
    EXPECT_NE(d.w.find("inputDeclaration", d.dialog("allianceInfo")), nullptr);
    d.write("alliance_info.png");
}

TEST(AllianceSnapshot, TheApplications) {
    Drawn d;
    ASSERT_TRUE(d.press("btnEntry2", d.menu()));
    json r = reply("180200");
    // Adds one applicant to the canned reply, so the picture shows a longer list than the fixture
    // alone gives.
    r["request"].push_back({2002, "王小二", 3000, 0, 3, 0, 0, 1});
    ASSERT_TRUE(d.w.reply("180200", r));
    ASSERT_NE(d.w.find("applicant2", d.dialog("allianceApply")), nullptr);
    d.write("alliance_applications.png");
}

TEST(AllianceSnapshot, TheHandoverWithItsPasswordBox) {
    Drawn d;
    ASSERT_TRUE(d.press("btnEntry3", d.menu()));
    ASSERT_TRUE(d.w.reply("180206", reply("180206")));
    d.w.advance(300);
    engine::Group* t = d.dialog("allianceTransfer");
    ASSERT_NE(t, nullptr);
    d.write("alliance_transfer.png");
    // The password box opens inside the handover dialog, so it is looked up below the same group
    // and the second picture shows both.
    ASSERT_TRUE(d.press("btnTransfer", t));
    ASSERT_NE(d.w.find("transferPwd", t), nullptr);
    d.write("alliance_transfer_password.png");
}

TEST(AllianceSnapshot, TheDissolvePasswordBox) {
    Drawn d;
    ASSERT_TRUE(d.press("btnEntry4", d.menu()));
    // Dissolving asks a question first; the password box appears only once that is answered with
    // OK.
    ASSERT_TRUE(d.tapOk());
    ASSERT_NE(d.dialog("allianceClosePwd"), nullptr);
    d.write("alliance_dissolve_password.png");
}

TEST(AllianceSnapshot, TheResetPasswordBox) {
    Drawn d;
    d.enter();
    // Opened straight from the view, without going through the menu.
    d.view()->resetPasswordView();
    ASSERT_NE(d.dialog("allianceResetPwd"), nullptr);
    d.write("alliance_reset_password.png");
}

TEST(AllianceSnapshot, TheMembersAndThePositionDialog) {
    Drawn d;
    d.enter();
    d.view()->memberView();
    json r = reply("180300");
    // Gives the first member row the player's own id, so the list holds the player as a real one
    // would. It has to be done before the reply is delivered, as the rows are drawn from it.
    r["member"][0][0] = d.user().data.userID;
    ASSERT_TRUE(d.w.reply("180300", r));
    engine::Group* m = d.dialog("allianceMember");
    ASSERT_NE(m, nullptr);
    d.write("alliance_members.png");
    ASSERT_TRUE(d.press("btnPosition", m));
    ASSERT_NE(d.dialog("alliancePosition"), nullptr);
    d.write("alliance_position.png");
}

TEST(AllianceSnapshot, TheBuild) {
    Drawn d;
    d.enter();
    d.view()->buildView();
    // No table is put in here, unlike in build_test.cpp, so the five rows come from the table 9025
    // the world loads itself. The count includes hidden buttons.
    ASSERT_EQ(d.w.te().findAllByName("btnBuild", d.dialog("allianceBuild")).size(), 5u);
    d.write("alliance_build.png");
}

TEST(AllianceSnapshot, TheExchange) {
    Drawn d;
    // Position 4 in an alliance of level 1; the cells come from the world's own exchange table.
    d.enter(enterAs(4, 1));
    d.view()->exchangeView();
    ASSERT_NE(d.w.find("cell1", d.dialog("allianceExchange")), nullptr);
    d.write("alliance_exchange.png");
}

TEST(AllianceSnapshot, BothRankingTabs) {
    Drawn d;
    d.enter(reply("180000"));
    d.view()->allianceRankView();
    ASSERT_TRUE(d.w.reply("180800", reply("180800")));
    d.w.advance(100);
    engine::Group* r = d.dialog("allianceRank");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(d.w.te().findAllByName("btnApply", r).size(), 3u);
    d.write("alliance_rank_alliances.png");
    // The second tab needs no further answer: its three scores show with the one "180800" reply
    // already given.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTab2", r)));
    d.w.advance(100);
    EXPECT_EQ(d.w.te().findAllByName("txtScore", r).size(), 3u);
    d.write("alliance_rank_battles.png");
}

TEST(AllianceSnapshot, AnEffectPopup) {
    Drawn d;
    d.enter();
    // Kind 2 with an empty completion callback. The popup is then searched for in the whole tree,
    // not below the hall's content group as dialog() does.
    d.view()->allianceEffectView({2, {}});
    d.w.advance(300);
    ASSERT_NE(d.w.find("imgBanner", d.w.find("allianceEffect")), nullptr);
    d.write("alliance_effect.png");
}

}  // namespace
