// The award panel: its header, the rows filled to four slots, the status by the award
// record, the claims by position and participation, the stamp and the reveal.
#include <gtest/gtest.h>

#include "scene/map/allianceBattle/playWorld.hpp"

namespace {

using namespace alliance_play_test;
using client::AllianceFightView;

// Award time in game seconds. The tests stand 60 seconds before or after it to get the closed and
// the open state of the claims.
constexpr double kAwardTime = 400000300;

// Sounds is the first base, so it is complete by the time options() is evaluated for FightWorld.
// Swapping the bases would change that order, whatever the initialiser list says.
struct AwardWorld : Sounds, FightWorld {
    // Borrowed from the scene and set by panelAt(). The helpers below go through it, so panelAt()
    // has to succeed before they are used.
    AllianceFightView* v = nullptr;
    AwardWorld() : Sounds(), FightWorld(options()) {}
    engine::NullSound& sound() { return static_cast<engine::NullSound&>(*w.te()->sound); }
    size_t played(const std::string& name) {
        size_t n = 0;
        // Counts exact names, so "raid" and "raidFight" would not be mixed up.
        for (const auto& s : testing_harness::playedNames(sound())) n += s == name;
        return n;
    }
    // The overlay at the game time, the player at the position, the award button pressed
    // and answered with the canned award record.
    engine::Group* panelAt(double t, int64_t position, const std::string& reply = "180901", json patch = nullptr) {
        // Position and clock are set before the overlay opens, so the panel is built for them.
        // Positions 1 and 2 may claim the alliance award, 3 and 4 may not.
        user().data.alliance.position = position;
        at(t);
        json enter = canned("180900_battleDay");
        v = open(enter);
        if (!v || !w.tapName("btnAward")) return nullptr;
        json r = canned(reply);
        // The default patch is a JSON null and is skipped here. An object replaces whole top-level
        // keys, so a patched list has to be given in full.
        if (patch.is_object()) r.update(patch);
        if (!w.reply("180901", r)) return nullptr;
        settle(300);
        return v->awardPanel();
    }
    // Searches inside the award panel alone, so an object of the same name elsewhere in the
    // overlay cannot answer for it.
    engine::DisplayObject* in(const std::string& name) { return w.find(name, v->awardPanel()); }
    bool visible(const std::string& name) { return testing_harness::isShown(in(name)); }
    bool shown(const std::string& s) { return w.shows(s); }
    bool claim(const std::string& button) { return press(button, v->awardPanel()); }
};

TEST(AllianceAwardPanel, TheHeaderTheRowsAndTheRules) {
    AwardWorld t;
    engine::Group* p = t.panelAt(kAwardTime + 60, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(t.text("txtOpponent", p), "本轮对手：【2区】天狼（3级）");
    // Three alliance awards and two personal ones: each row fills up to four slots.
    EXPECT_EQ(t.w.te().findAllByName("iconAward", t.in("gAllianceAward")).size(), 3u);
    // Three awards leave 4 - 3 = 1 empty slot, and the two personal ones below leave 2.
    EXPECT_EQ(t.w.te().findAllByName("iconEmpty", t.in("gAllianceAward")).size(), 1u);
    EXPECT_EQ(t.w.te().findAllByName("iconAward", t.in("gPersonalAward")).size(), 2u);
    EXPECT_EQ(t.w.te().findAllByName("iconEmpty", t.in("gPersonalAward")).size(), 2u);
    EXPECT_TRUE(t.shown("2.战败奖励：100个人贡献"));
    EXPECT_TRUE(t.shown("联盟奖励由盟主/副盟主领取"));
    EXPECT_TRUE(t.visible("btnClaimAlliance"));
    EXPECT_FALSE(t.visible("imgStampAlliance"));
    EXPECT_TRUE(t.visible("btnClaimPersonal"));
}

TEST(AllianceAwardPanel, WithoutAnOpponentTheLineAndTheTitleSaySo) {
    AwardWorld t;
    // The braces become an object because the inner pair starts with a text. Within the enemy
    // list, -999 stands at the id's place and marks the missing opponent.
    json patch = {{"enemy", {0, -999, "", 0, 0, 0, 0}}};
    ASSERT_NE(t.panelAt(kAwardTime + 60, 1, "180901", patch), nullptr);
    EXPECT_EQ(t.text("txtOpponent"), "无联盟敢来迎战，本轮盟战不战而胜！");
    EXPECT_FALSE(t.visible("gLevelLine"));
    EXPECT_NE(t.in("imgNoEnemy"), nullptr);
}

TEST(AllianceAwardPanel, AnEliteIsToldToWaitThenThatOnlyLeadersClaim) {
    {
        AwardWorld t;
        ASSERT_NE(t.panelAt(kAwardTime - 60, 3), nullptr);
        // Counted just before the press, so the commands from opening the panel do not matter and
        // any new one would come from the claim.
        const size_t sent = t.w.sentCmds().size();
        ASSERT_TRUE(t.claim("btnClaimAlliance"));
        EXPECT_TRUE(t.shown("盟战尚未开始"));
        EXPECT_EQ(t.w.sentCmds().size(), sent);
    }
    {
        AwardWorld t;
        // The refusal depends on the time first: before it the player is told the battle has not
        // begun, after it that the claim belongs to the leaders.
        ASSERT_NE(t.panelAt(kAwardTime + 60, 4), nullptr);
        const size_t sent = t.w.sentCmds().size();
        ASSERT_TRUE(t.claim("btnClaimAlliance"));
        EXPECT_TRUE(t.shown("联盟奖励仅由盟主/副盟主领取"));
        EXPECT_EQ(t.w.sentCmds().size(), sent);
    }
}

TEST(AllianceAwardPanel, ALeaderBeforeTheTimeGetsTheModelsRefusal) {
    AwardWorld t;
    ASSERT_NE(t.panelAt(kAwardTime - 60, 1), nullptr);
    const size_t sent = t.w.sentCmds().size();
    ASSERT_TRUE(t.claim("btnClaimAlliance"));
    // This text ends in an exclamation mark and the one for other members does not, which tells
    // the two refusals apart.
    EXPECT_TRUE(t.shown("盟战尚未开始！"));
    EXPECT_EQ(t.w.sentCmds().size(), sent);
    // Before the time both buttons are grey.
    auto* b = t.in("btnClaimPersonal");
    ASSERT_NE(b, nullptr);
    // The grey shows on the button's first child, not on the group that takes the tap. A grey
    // button still reacts, as the refusal above proves.
    EXPECT_TRUE(static_cast<engine::Group*>(b)->children().front()->grayscale);
}

TEST(AllianceAwardPanel, ANonParticipantCannotClaimThePersonalAward) {
    AwardWorld t;
    // The absent record is opened before the award time, when the button is still there and
    // answers with a refusal.
    ASSERT_NE(t.panelAt(kAwardTime - 60, 4, "180901_absent"), nullptr);
    const size_t sent = t.w.sentCmds().size();
    ASSERT_TRUE(t.claim("btnClaimPersonal"));
    EXPECT_TRUE(t.shown("未达领取要求！"));
    EXPECT_EQ(t.w.sentCmds().size(), sent);
    // After the time the button gives way to the note.
    AwardWorld late;
    // A fresh world opens the panel anew at the later time, so nothing from the first panel
    // carries over.
    ASSERT_NE(late.panelAt(kAwardTime + 60, 4, "180901_absent"), nullptr);
    EXPECT_FALSE(late.visible("btnClaimPersonal"));
    EXPECT_TRUE(late.shown("未参加本轮盟战"));
}

TEST(AllianceAwardPanel, ClaimedByTheDeputy) {
    AwardWorld t;
    ASSERT_NE(t.panelAt(kAwardTime + 60, 1, "180901_deputy"), nullptr);
    // Position 1 could claim, but the record already names a claimer, so the stamp takes the
    // button's place from the start.
    EXPECT_TRUE(t.visible("imgStampAlliance"));
    EXPECT_FALSE(t.visible("btnClaimAlliance"));
    EXPECT_EQ(t.text("txtClaimer"), "领取者:孙二");
}

TEST(AllianceAwardPanel, AClaimStampsHidesTheLightsAndOpensTheReveal) {
    AwardWorld t;
    ASSERT_NE(t.panelAt(kAwardTime + 60, 2), nullptr);
    ASSERT_TRUE(t.claim("btnClaimAlliance"));
    // Type 1 asks for the alliance award; the personal claim sends type 2.
    EXPECT_EQ(t.w.sent("180902").value("receiveType", 0), 1);
    // Read before the reply arrives, so the check below sees just what the claim itself changed.
    const double gold = t.user().data.gold;
    ASSERT_TRUE(t.answer("180902"));
    EXPECT_EQ(t.user().data.gold, gold) << "alliance experience and wealth stay the alliance's";
    EXPECT_FALSE(t.visible("btnClaimAlliance"));
    EXPECT_TRUE(t.visible("imgStampAlliance"));
    for (engine::DisplayObject* l : t.w.te().findAllByName("fxLight", t.in("gAllianceAward"))) EXPECT_FALSE(l->isVisible);
    EXPECT_EQ(t.text("txtClaimer"), "领取者:盟战之士");
    ASSERT_NE(t.v->reveal(), nullptr);
    t.settle(1000);
    EXPECT_EQ(t.text("txtRevealCaption", t.v->reveal()), "恭喜大人获得胜利");
    // Three icons and two empty places fill one row of five.
    EXPECT_EQ(t.w.te().findAllByName("iconReveal", t.v->reveal()).size(), 3u);
    EXPECT_EQ(t.w.te().findAllByName("iconRevealEmpty", t.v->reveal()).size(), 2u);
    EXPECT_EQ(t.played("seal"), 2u) << "the stamp, then the reveal's title";
}

TEST(AllianceAwardPanel, ThePersonalClaimAndItsReveal) {
    AwardWorld t;
    ASSERT_NE(t.panelAt(kAwardTime + 60, 4), nullptr);
    ASSERT_TRUE(t.claim("btnClaimPersonal"));
    EXPECT_EQ(t.w.sent("180902").value("receiveType", 0), 2);
    const double gold = t.user().data.gold;
    ASSERT_TRUE(t.answer("180902_personal"));
    // Unlike the alliance's award, the personal one is booked to the player: 500 gold on top of
    // the amount read before the reply.
    EXPECT_EQ(t.user().data.gold, gold + 500);
    EXPECT_TRUE(t.visible("imgStampPersonal"));
    EXPECT_FALSE(t.visible("btnClaimPersonal"));
    t.settle(1000);
    EXPECT_EQ(t.text("txtRevealCaption", t.v->reveal()), "参战奖励");
}

TEST(AllianceAwardPanel, SevenAwardsRevealInTwoRowsOfFive) {
    AwardWorld t;
    ASSERT_NE(t.panelAt(kAwardTime + 60, 1), nullptr);
    json seven = json::array();
    for (int i = 0; i < 7; ++i) seven.push_back(json::array({1, 4, 0, 100 + i}));
    // The reveal is opened directly, without a claim, so that the list can have any length.
    t.v->showAwardReveal(seven, 2);
    t.settle(1000);
    engine::Group* r = t.v->reveal();
    ASSERT_NE(r, nullptr);
    auto icons = t.w.te().findAllByName("iconReveal", r);
    auto empty = t.w.te().findAllByName("iconRevealEmpty", r);
    ASSERT_EQ(icons.size(), 7u);
    // Seven awards need two rows, 2 * 5 = 10 places, of which 3 stay empty.
    EXPECT_EQ(empty.size(), 3u);
    // Index 5 is the first icon of the second row. Index 4 ends the first row, four steps of 120
    // px from its start, hence 480.
    EXPECT_EQ(icons[5]->y - icons[0]->y, 140.0) << "the second row 120 px lower and 20 more";
    EXPECT_EQ(icons[4]->x - icons[0]->x, 480.0);
}

TEST(AllianceAwardPanel, ATouchThatEndsStopsTheMusicAndTheRevealGoes100MsLater) {
    AwardWorld t;
    ASSERT_NE(t.panelAt(kAwardTime + 60, 1), nullptr);
    t.v->showAwardReveal(json::array({json::array({1, 4, 0, 100})}), 1);
    EXPECT_EQ(t.played("up_bgm"), 1u);
    t.settle(1000);
    ASSERT_NE(t.v->reveal(), nullptr);
    t.w.te().down(375, 200);
    t.w.te().up(375, 200);
    bool playing = false;
    // Looks through all 32 channels, since the test does not know which one the music was given.
    for (int ch = 1; ch <= 32; ++ch) playing |= t.sound().playingPath(ch).find("up_bgm") != std::string::npos;
    EXPECT_FALSE(playing);
    // The music is already silent at the release, but the reveal stays a little: after 50 ms it
    // still stands, after 50 + 60 = 110 ms it is gone.
    t.settle(50);
    EXPECT_NE(t.v->reveal(), nullptr);
    t.settle(60);
    EXPECT_EQ(t.v->reveal(), nullptr);
}

TEST(AllianceAwardPanel, AbsentListsAndAnEmptyRevealDrawNothingToCrashOn) {
    AwardWorld t;
    json patch = {{"reward", nullptr}, {"status", "x"}};
    engine::Group* p = t.panelAt(kAwardTime + 60, 1, "180901", patch);
    ASSERT_NE(p, nullptr);
    // With no readable rewards both rows are drawn from empty slots, 2 * 4 = 8.
    EXPECT_EQ(t.w.te().findAllByName("iconEmpty", p).size(), 8u);
    t.v->showAwardReveal(json::array(), 1);
    // An empty list builds no reveal at all, so callers have to expect null here.
    EXPECT_EQ(t.v->reveal(), nullptr);
}

}  // namespace
