// The campaign screens on the screen world: the chapter map and its markers, the story,
// the stronghold popup through its result kinds, the lost fight and the lack of soldiers,
// the boss, the chapter intro and the prisoner card, and the bad inputs that must still
// open and play.
#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "scene/map/campaign/fightViewWorld.hpp"
#include "harness/caseName.hpp"

namespace {

using json = nlohmann::json;
using client::FightView;
using fightview_test::FightWorld;
using fightview_test::shown;

// The list holds everything sent since the world was built, so a result of 1 means once in the
// whole test, not once since the last tap.
long count(const std::vector<std::string>& cmds, const std::string& cmd) {
    return std::count(cmds.begin(), cmds.end(), cmd);
}

// Taps through the story dialogue until it is gone.
void finishStory(FightWorld& t) {
    // The limit of 20 taps keeps a dialogue that never closes from hanging the test; the caller's
    // next check on the popup fails instead.
    for (int i = 0; i < 20 && t.w.find("storyDialog"); ++i) t.w.tapName("storyMask");
    t.w.advance(300);  // the popup's pop-in
}

TEST(FightView, EnteringSendsTheEnterRequestAndDrawsTheChapterMap) {
    FightWorld t;
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    // open() has already answered this request, but an answered command stays in the list, so
    // later tests find it at the front of theirs too.
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"100100"});
    EXPECT_EQ(t.w.currentScene(), FightView::kModule);
    ASSERT_NE(v->mainView(), nullptr);
    // Stronghold 1 current and lit, the later ones hidden; the boss marker without knives.
    ASSERT_NE(t.marker(1), nullptr);
    EXPECT_TRUE(shown(t.w.find("imgLight", t.marker(1))));
    // Markers of later strongholds exist but are not shown, so finding one by name proves nothing
    // about what the player sees.
    for (int64_t id : {2, 3, 4}) EXPECT_FALSE(shown(t.marker(id))) << id;
    // Reads the group's own flag, because the whole marker is hidden at this point and shown()
    // would be false whatever the knives' state.
    EXPECT_FALSE(t.w.find("gKnife", t.marker(4))->isVisible);
    EXPECT_NE(t.w.find("imgBossHead", t.marker(4)), nullptr);
    // The markers stand at picture 1's layout.
    EXPECT_EQ(t.marker(1)->x, -246);
    EXPECT_EQ(t.marker(1)->y, 313);
    EXPECT_EQ(t.marker(3)->x, 115);
    // The bottom text: "<mapID>.<title>" and the synopsis after two U+3000.
    auto* title = dynamic_cast<engine::Text*>(ui::findPart(*v->mainView(), "gBottom.txtTitle"));
    auto* content = dynamic_cast<engine::Text*>(ui::findPart(*v->mainView(), "gBottom.txtContent"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(title->text(), "1.第一章 黑风寨");
    EXPECT_EQ(content->text(), "\u3000\u3000黑风寨主盘踞山中，劫掠往来客商。");
}

TEST(FightView, TheExperienceReadsTheNextOfficeOrMax) {
    // A new world for each case, since the office level and the experience have to be in the
    // user's data before the map is drawn.
    for (bool top : {false, true}) {
        FightWorld t;
        client::UserModel& u = t.user();
        if (top) {
            // Climbs from the user's level until no next office is configured, which finds the top
            // without tying the test to the size of the table.
            int64_t lv = u.data.officeLV;
            while (!u.getNextOfficeCfg(lv).is_null()) ++lv;
            u.data.officeLV = lv;
        }
        u.data.exp = 120;
        auto* v = t.open();
        ASSERT_NE(v, nullptr);
        auto* exp = dynamic_cast<engine::Text*>(ui::findPart(*v->mainView(), "gTop.gResource.exp.txtValue"));
        auto* bar = dynamic_cast<ui::Progress*>(ui::findPart(*v->mainView(), "gTop.gResource.exp.imgProgress"));
        ASSERT_NE(exp, nullptr);
        ASSERT_NE(bar, nullptr);
        // The expected figure comes from the same configuration the screen reads, so a changed
        // table does not break the test; at the top the text is "120/MAX".
        const std::string next = top ? "MAX" : numText(loose::num(u.getNextOfficeCfg(), "exp", 0));
        EXPECT_EQ(exp->text(), "120/" + next);
        // Only the full bar has a fixed value; below the top it depends on the configured
        // experience.
        if (top) {
            EXPECT_EQ(bar->getValue(), 100);
        }
    }
}

TEST(FightView, TheCurrentKnivesSwingTwiceThenRestAndTheOthersStandStill) {
    FightWorld t;
    // Makes stronghold 2 current, so one map has both a swinging pair on marker 2 and a still pair
    // on marker 1.
    t.user().data.map = json::array({"0010201", 1, 2, 1});
    t.open();
    auto* left = t.w.find("imgKnifeLeft", t.marker(2));
    auto* right = t.w.find("imgKnifeRight", t.marker(2));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Started with the scene's first frames: 200 ms out, 200 back, twice, then 300 of rest.
    const double start = left->rotation;
    // open() ends with a 20 ms advance, so 179 ms more brings the swing to about 199 ms, just
    // before it turns at 200. The 200 ms steps that follow keep sampling next to a turning point,
    // where 1.5 degrees of tolerance is enough.
    t.w.advance(200 - 21);
    EXPECT_NEAR(left->rotation, 50, 1.5) << start;
    EXPECT_NEAR(right->rotation, -50, 1.5);
    t.w.advance(200);
    EXPECT_NEAR(left->rotation, 0, 1.5);
    t.w.advance(200);
    EXPECT_NEAR(left->rotation, 50, 1.5);
    t.w.advance(200);
    EXPECT_NEAR(left->rotation, 0, 1.5);
    // Goes from about 799 ms to 1049 ms, inside the rest that lasts from 800 to 1100; a third
    // swing would show here as a rotation away from 0.
    t.w.advance(250);
    EXPECT_NEAR(left->rotation, 0, 1.5);  // resting
    // A taken marker's knives: still at ±45°, 5 further apart, scale 0.9.
    auto* takenLeft = t.w.find("imgKnifeLeft", t.marker(1));
    auto* takenRight = t.w.find("imgKnifeRight", t.marker(1));
    EXPECT_EQ(takenLeft->rotation, 45);
    EXPECT_EQ(takenRight->rotation, -45);
    EXPECT_EQ(takenLeft->x, -30);
    EXPECT_EQ(takenRight->x, 30);
    EXPECT_DOUBLE_EQ(t.w.find("gKnife", t.marker(1))->xScale, 0.9);
    EXPECT_TRUE(t.markerTaken(1));
}

TEST(FightView, TheStoryIsMarkedSeenFirstAndShownOnce) {
    FightWorld t;
    t.open();
    ASSERT_TRUE(t.w.tapName("marker1"));
    // The tap itself sends the mark; the dialogue has to wait for the answer, as the next check
    // shows.
    EXPECT_EQ(t.w.sentCmds(), (std::vector<std::string>{"100100", "100103"}));
    // The first line waits for the acknowledgement.
    EXPECT_EQ(t.w.find("storyDialog"), nullptr);
    ASSERT_TRUE(t.w.reply("100103"));
    ASSERT_NE(t.w.find("storyDialog"), nullptr);
    EXPECT_TRUE(t.hasText("城外山道，近来常有山贼出没。"));
    EXPECT_TRUE(t.hasText("【点击继续】"));
    // Line 3 is the player's ("我"): the figure at 1.5 with the turned mask.
    t.w.tapName("storyMask");
    t.w.tapName("storyMask");
    EXPECT_TRUE(t.hasText("我"));
    // Searched inside the speaker's group, so a figure of the same name elsewhere on the screen
    // cannot be picked up.
    auto* fig = t.w.find("imgFigure", t.w.find("gSpeaker"));
    ASSERT_NE(fig, nullptr);
    EXPECT_DOUBLE_EQ(fig->xScale, 1.5);
    EXPECT_EQ(fig->mask.path, "assets/image/other/mask.jpg");
    EXPECT_EQ(fig->mask.rotation, -90);
    auto* name = dynamic_cast<engine::Text*>(t.w.find("txtSpeaker"));
    auto* line = dynamic_cast<engine::Text*>(t.w.find("txtLine"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(name->fontSize, 28);
    EXPECT_EQ(line->fontSize, 24);
    finishStory(t);
    // No further tap was made after the last line: the end of the story opens the popup by itself.
    ASSERT_NE(t.scene()->stronghold(), nullptr);

    // Closed and tapped again: no second "100103", straight to the popup.
    ASSERT_TRUE(t.w.tapName("imgClose"));
    t.w.advance(300);
    EXPECT_EQ(t.scene()->stronghold(), nullptr);
    ASSERT_TRUE(t.w.tapName("marker1"));
    t.w.advance(300);
    // The count covers both visits, so the second tap relied on the client's own note that the
    // story was seen.
    EXPECT_EQ(count(t.w.sentCmds(), "100103"), 1);
    EXPECT_NE(t.scene()->stronghold(), nullptr);
}

TEST(FightView, AStrongholdWithoutStoryLinesGoesOnOnceMarkedSeen) {
    FightWorld t;
    t.user().data.map = json::array({"0010301", 1, 3, 1});
    json enter = t.chapter["enter"];
    // The record ends in 00102 while stronghold 3 is current, so its story still counts as unseen
    // and the tap sends "100103". Where the ending matches the current stronghold, as in the
    // openAt() calls, the popup opens directly.
    enter["info"] = {3, 4000, "00102"};
    t.open(enter);
    ASSERT_TRUE(t.w.tapName("marker3"));
    ASSERT_TRUE(t.w.reply("100103"));
    t.w.advance(300);
    // With no lines to show, the answer leads straight to the popup and no empty dialogue is left
    // over it.
    EXPECT_EQ(t.w.find("storyDialog"), nullptr);
    EXPECT_NE(t.scene()->stronghold(), nullptr);
}

TEST(FightView, TheStepsOfAStrongholdRedrawThePopupAndTheLastStampsTheMarker) {
    FightWorld t;
    auto* v = t.openAt(t.chapter["map"], {1, 2000, "00101"});
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->stronghold(), nullptr);
    EXPECT_EQ(t.filledCircles(), 0u);
    EXPECT_EQ(t.text("gBack.txtStrongholdName"), "1.山脚哨卡");
    EXPECT_EQ(t.text("gRole.gEnemy.txtOffice"), "无");
    // The count is the second value of the enemy record passed to openAt().
    EXPECT_EQ(t.text("gRole.gEnemy.txtProgress"), "士兵：2000");

    // Kind 2, twice: one more filled circle each time.
    for (size_t n = 1; n <= 2; ++n) {
        ASSERT_TRUE(t.w.tapName("btnStart"));
        ASSERT_TRUE(t.w.reply("100101", t.step(n)));
        // The button is hidden for the battle, not removed, so it can still be looked up by name;
        // closing the result shows it again.
        EXPECT_FALSE(t.w.find("btnStart")->isVisible);
        ASSERT_NE(v->battle(), nullptr);
        EXPECT_TRUE(v->battle()->running());
        t.playBattle();
        ASSERT_NE(t.w.find("fightResult"), nullptr);
        EXPECT_NE(t.w.find("gAwards"), nullptr);
        ASSERT_TRUE(t.closeResult());
        // Read after the result is closed: step 1 leaves one circle filled and step 2 leaves two.
        EXPECT_EQ(t.filledCircles(), n);
        EXPECT_TRUE(t.w.find("btnStart")->isVisible);
    }
    // Kind 3: the popup closes, the map blocks taps while the stamp lands on marker 1.
    ASSERT_TRUE(t.w.tapName("btnStart"));
    ASSERT_TRUE(t.w.reply("100101", t.step(3)));
    t.playBattle();
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(v->stronghold(), nullptr);
    ASSERT_NE(t.w.find("captureMask"), nullptr);
    // The reply has already moved the record on, but the map keeps its old look until the stamp
    // has landed: marker 1 lit, marker 2 hidden.
    EXPECT_TRUE(shown(t.w.find("imgLight", t.marker(1))));
    EXPECT_FALSE(shown(t.marker(2)));
    // The tap's return value is ignored on purpose; what counts is that neither a story request
    // nor a popup follows.
    t.w.tapName("marker2");
    t.w.advance(150);
    EXPECT_EQ(count(t.w.sentCmds(), "100103"), 0);
    EXPECT_EQ(v->stronghold(), nullptr);
    // Early in the animation the stamp may be absent or present but not shown, and both are
    // accepted; only a visible stamp would be too soon.
    EXPECT_FALSE(t.markerTaken(1) && shown(t.w.find("imgStamp", t.marker(1))));
    // Long enough for the whole capture, after which the mask is gone and the light has passed to
    // marker 2.
    t.w.advance(2000);
    EXPECT_EQ(t.w.find("captureMask"), nullptr);
    EXPECT_TRUE(t.markerTaken(1));
    EXPECT_TRUE(shown(t.marker(2)));
    EXPECT_TRUE(shown(t.w.find("imgLight", t.marker(2))));
    // One enter request and three fights: the capture and the move to the next stronghold are
    // drawn from the third reply, with no further request.
    EXPECT_EQ(t.w.sentCmds(), (std::vector<std::string>{"100100", "100101", "100101", "100101"}));
}

TEST(FightView, TheLastStepOfAChapterShowsTheCompletionAndTheNextChapter) {
    FightWorld t;
    auto* v = t.openAt(json::array({"0010303", 1, 3, 3}), {3, 6000, "00103"});
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->stronghold(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnStart"));
    // Works on a copy of the fixture's reply: the fight's outcome stays, while map and npc are
    // replaced so that the record jumps to chapter 2 and the step ends chapter 1.
    json reply = t.step(10);
    reply["map"] = {"0020101", 2, 1, 1};
    reply["npc"] = {4, 5000, "00103"};
    ASSERT_TRUE(t.w.reply("100101", reply));
    t.playBattle();
    // The completion: its banner and the prestige gain of chapter 1 (100 against nothing).
    ASSERT_NE(t.w.find("fightResult"), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Image*>(t.w.find("imgBanner"))->path, "assets/image/tip/tip26.png");
    EXPECT_TRUE(t.hasText("名望"));
    EXPECT_TRUE(t.hasText(",每日名望产出"));
    EXPECT_TRUE(t.hasText("+100"));
    // The gain is still that of the finished chapter, although the user's record already points at
    // chapter 2.
    EXPECT_EQ(v->chapterPrestige(), 100);
    ASSERT_TRUE(t.closeResult());
    // The next chapter's intro; its tap closes the popup onto chapter 2's map.
    ASSERT_NE(t.w.find("chapterIntro"), nullptr);
    // The intro ignores taps while it fades in, so an earlier tap would leave it open.
    t.w.advance(1100);
    ASSERT_TRUE(t.w.tapName("introMask"));
    EXPECT_EQ(t.w.find("chapterIntro"), nullptr);
    EXPECT_EQ(v->stronghold(), nullptr);
    auto* title = dynamic_cast<engine::Text*>(ui::findPart(*v->mainView(), "gBottom.txtTitle"));
    EXPECT_EQ(title->text(), "2.第二章 二龙山");
    EXPECT_EQ(t.marker(1)->x, -284);  // picture 2's layout
}

TEST(FightView, ALostFightEmptiesThePlayersBarAndShowsTheLossWithTheHint) {
    FightWorld t;
    auto* v = t.openAt(json::array({"0010202", 1, 2, 2}), {2, 3600, "00102"});
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->stronghold(), nullptr);
    // Both bars share this scale, so the enemy's 1800 remaining soldiers are expected as a share
    // of the player's full progress count and not of the enemy's own 3600.
    const double full = v->model().getCurProgressSoldier();
    ASSERT_TRUE(t.w.tapName("btnStart"));
    // Step 5 is the fixture's lost fight: the enemy keeps 1800 of its 3600 soldiers.
    ASSERT_TRUE(t.w.reply("100101", t.step(5)));
    t.playBattle();
    // The player's bar at 0; the enemy's only by its real loss (3600 to 1800).
    EXPECT_LE(t.barValue("gRole.gUser.imgProgress"), 0.01);
    EXPECT_NEAR(t.barValue("gRole.gEnemy.imgProgress"), 1800 / full * 100, 0.01);
    EXPECT_EQ(t.text("gRole.gEnemy.txtProgress"), "士兵：1800");
    EXPECT_TRUE(t.hasText("战斗失败"));
    EXPECT_TRUE(t.hasText("请官老爷再接再厉哦！"));
    // The hint panel stands above the result popup.
    auto* hint = t.w.find("hintPanel");
    auto* result = t.w.find("fightResult");
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(result, nullptr);
    // Child positions can be compared only within one parent, so this must hold before the order
    // is checked; the later child is drawn on top.
    ASSERT_EQ(hint->parent(), result->parent());
    const auto& kids = hint->parent()->children();
    auto pos = [&](engine::DisplayObject* o) {
        return std::find_if(kids.begin(), kids.end(), [o](const auto& k) { return k.get() == o; }) - kids.begin();
    };
    EXPECT_GT(pos(hint), pos(result));
    ASSERT_TRUE(t.w.tapText("前往经营"));
    t.w.advance(100);
    // Production opens on the answer of its enter request.
    ASSERT_TRUE(t.w.reply("030200", testing_harness::ScreenWorld::fixture("server/030200.json")));
    EXPECT_EQ(t.w.currentScene(), "scene.home.producingView");
}

TEST(FightView, WithoutSoldiersTheStartShowsTheToastAndTheHintAndSendsNothing) {
    FightWorld t;
    // Set before the scene opens, so that the popup is built for a player who has no soldiers at
    // all.
    t.user().data.soldier = 0;
    auto* v = t.openAt(t.chapter["map"], {1, 2000, "00101"});
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->stronghold(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnStart"));
    EXPECT_TRUE(t.hasText(FightView::kNoSoldier));
    EXPECT_NE(t.w.find("hintPanel"), nullptr);
    // The lack of soldiers is caught on the client before the fight request "100101" goes out.
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"100100"});
    // Touching the mask removes the hint.
    ASSERT_TRUE(t.w.tapName("hintMask"));
    EXPECT_EQ(t.w.find("hintPanel"), nullptr);
}

// The boss stronghold with 60,000 hit points and servants 1 to 3 free.
client::FightView* openBoss(FightWorld& t, double left = 60000) {
    // The second value of the enemy record is what the boss has left, so a test picks how close it
    // is to falling: 60000 is untouched, 10000 is one hit from defeat with step 13.
    return t.openAt(json::array({"0010401", 1, 4, 1}), {3, left, "00104"});
}

TEST(FightView, ABossHitThatLeavesItStandingShowsTheDamageAndOffersTheNextServant) {
    FightWorld t;
    auto* v = openBoss(t);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->boss(), nullptr);
    // The boss screen takes the map's place instead of covering it; closing it brings the map
    // back.
    EXPECT_EQ(v->mainView(), nullptr);
    const std::vector<int64_t> free = v->model().getNotCombat();
    // One servant is spent on the hit and another must remain for the slot, so fewer than two
    // would make the later checks meaningless.
    ASSERT_GE(free.size(), 2u);
    EXPECT_EQ(v->slotServant(), free[0]);
    EXPECT_TRUE(t.hasText("血量：100%"));
    ASSERT_TRUE(t.w.tapName("btnFight"));
    // The request carries the servant in the slot, which is the first free one as long as nobody
    // picked another.
    EXPECT_EQ(t.w.sent("100102")["servantID"], free[0]);
    json reply = t.step(11);
    ASSERT_TRUE(t.w.reply("100102", reply));
    // Covers the hit's animation and the result popup's arrival. The boss went from 60000 to
    // 35000, hence 25000 damage and 58.33%.
    t.w.advance(5000);
    EXPECT_TRUE(t.hasText("血量：58.33%"));
    EXPECT_TRUE(t.hasText("对 黑风寨主 造成 25000 伤害"));
    ASSERT_TRUE(t.closeResult());
    // The servant who fought has left the free list, so its new front is a different one, and the
    // slot follows it.
    EXPECT_EQ(v->slotServant(), v->model().getNotCombat().front());
    EXPECT_NE(v->slotServant(), free[0]);
    EXPECT_NE(t.w.find("btnFight"), nullptr);
}

TEST(FightView, TheSlotOpensThePickerAndTheCloseButtonGoesBackToTheMap) {
    FightWorld t;
    auto* v = openBoss(t);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->boss(), nullptr);
    const int64_t first = v->slotServant();
    ASSERT_TRUE(t.w.tapName("txtPick"));
    t.w.advance(300);
    auto* picker = t.w.find("servantPicker");
    ASSERT_NE(picker, nullptr);
    // The second row's "出战" puts its servant in the slot.
    const std::vector<engine::DisplayObject*> picks = t.w.te().findAllByName("btnRow", picker);
    ASSERT_GE(picks.size(), 2u);
    ASSERT_TRUE(t.w.te().tap(picks[1]));
    t.w.advance(100);
    EXPECT_EQ(t.w.find("servantPicker"), nullptr);
    // The slot began with the first free servant, so choosing the second row has to change it, and
    // 0 would mean an empty slot.
    EXPECT_NE(v->slotServant(), first);
    EXPECT_NE(v->slotServant(), 0);
    ASSERT_TRUE(t.w.tapName("btnBossClose"));
    t.w.advance(100);
    EXPECT_EQ(v->boss(), nullptr);
    EXPECT_NE(v->mainView(), nullptr);
    EXPECT_NE(t.marker(4), nullptr);
}

TEST(FightView, TheBossFallShowsTheCompletionThePrisonerTheIntroAndTheNewMap) {
    FightWorld t;
    // With 10000 hit points left, the fixture's step 13 brings the boss to 0 and ends the chapter.
    auto* v = openBoss(t, 10000);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->boss(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnFight"));
    ASSERT_TRUE(t.w.reply("100102", t.step(13)));
    t.w.advance(5000);
    EXPECT_TRUE(t.hasText("血量：0%"));
    EXPECT_EQ(dynamic_cast<engine::Image*>(t.w.find("imgBanner"))->path, "assets/image/tip/tip26.png");
    // From here each screen opens when the one before it closes: the result, the prisoner card,
    // the chapter intro, then the new map. The checks in between make sure that two of them never
    // overlap.
    ASSERT_TRUE(t.closeResult());
    // Chapter 1 has prisoner 1.
    ASSERT_NE(t.w.find("prisonerIntro"), nullptr);
    EXPECT_EQ(t.w.find("chapterIntro"), nullptr);
    t.w.advance(1400);
    ASSERT_TRUE(t.w.tapName("prisonerMask"));
    // Lets the card finish closing; the intro is opened from its completion, not from the tap
    // itself.
    t.w.advance(500);
    EXPECT_EQ(t.w.find("prisonerIntro"), nullptr);
    ASSERT_NE(t.w.find("chapterIntro"), nullptr);
    t.w.advance(1100);
    ASSERT_TRUE(t.w.tapName("introMask"));
    EXPECT_EQ(v->boss(), nullptr);
    ASSERT_NE(v->mainView(), nullptr);
    auto* title = dynamic_cast<engine::Text*>(ui::findPart(*v->mainView(), "gBottom.txtTitle"));
    EXPECT_EQ(title->text(), "2.第二章 二龙山");
}

TEST(FightView, TwoQuickTouchesOnThePrisonerCardCompleteItOnce) {
    FightWorld t;
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    t.user().data.map = json::array({"0020101", 2, 1, 1});
    int completed = 0;
    client::PrisonerIntroOptions o;
    // Names the chapter being entered, and the card shows the prisoner of the one before it: 2
    // gives chapter 1's prisoner. The call with 3 further down looks at chapter 2, which has none.
    o.mapID = 2;
    o.onComplete = [&] { ++completed; };
    v->showPrisonerIntro(o);
    t.w.advance(350);
    ASSERT_TRUE(t.w.tapName("prisonerMask"));
    // The mask is still there while the card closes and takes this tap as well, yet the completion
    // must not run a second time.
    ASSERT_TRUE(t.w.tapName("prisonerMask"));
    t.w.advance(1000);
    // Counted after the closing has run out, so a late second call would be noticed.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.w.find("prisonerIntro"), nullptr);
    // A chapter without a prisoner completes at once.
    v->showPrisonerIntro({3, 400, [&] { ++completed; }});
    // No time is advanced before this check, so the callback must have run inside the call itself.
    EXPECT_EQ(completed, 2);
}

TEST(FightView, TheBossPercentage) {
    struct Case {
        double left, full, percent;
    };
    // 1 of 60000 is about 0.0017% and is raised to 0.01, so a living boss never reads as 0%; 6 of
    // 60000 is exactly 0.01%. A full value of 0 gives 0 instead of a division by zero.
    for (const Case& c : std::vector<Case>{{60000, 60000, 100},
                                           {35000, 60000, 58.33},
                                           {1, 60000, 0.01},
                                           {6, 60000, 0.01},
                                           {0, 60000, 0},
                                           {10, 0, 0}})
        EXPECT_DOUBLE_EQ(FightView::bossPercent(c.left, c.full), c.percent) << c.left << "/" << c.full;
}

TEST(FightView, TheIntroIgnoresTapsWhileItFadesInAndCutsALongSynopsis) {
    FightWorld t;
    // Chapter 2 carries the long synopsis, and the intro reads the chapter from the user's record.
    t.user().data.map = json::array({"0020101", 2, 1, 1});
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    bool done = false;
    v->showChapterIntro([&] { done = true; });
    t.w.advance(500);
    // The tap does reach the mask, so its result is true; the intro just does not act on it after
    // 500 ms.
    ASSERT_TRUE(t.w.tapName("introMask"));
    EXPECT_FALSE(done);
    EXPECT_NE(t.w.find("chapterIntro"), nullptr);
    auto* synopsis = dynamic_cast<engine::Text*>(t.w.find("txtSynopsis"));
    ASSERT_NE(synopsis, nullptr);
    const std::string longText = fightview_test::kLongSynopsis;
    // Guards the test data: a synopsis within the limit would be shown whole and the cut would go
    // untested.
    ASSERT_GT(longText.size(), FightView::kSynopsisBytes);
    // The limit counts bytes, and these characters take three each in UTF-8, so 75 bytes keep 25
    // whole characters before the dots.
    EXPECT_EQ(synopsis->text(), common::cut(longText, 75).front() + "...");
    EXPECT_EQ(synopsis->text().substr(synopsis->text().size() - 3), "...");
    // Makes 1100 ms in total since the intro opened, past its fade-in.
    t.w.advance(600);
    ASSERT_TRUE(t.w.tapName("introMask"));
    EXPECT_TRUE(done);
    EXPECT_EQ(t.w.find("chapterIntro"), nullptr);
    // Exactly 135 bytes are shown whole.
    const std::string exact = std::string(45 * 3, 'a');
    EXPECT_EQ(FightView::introSynopsis(exact), exact);
    // One byte over the limit, 136, already cuts the text back to its first 75 bytes, not to 135.
    EXPECT_EQ(FightView::introSynopsis(exact + "a"), std::string(75, 'a') + "...");
}

TEST(FightView, WithEveryChapterPassedTheLastChapterIsAllStampedAndNothingOpens) {
    FightWorld t;
    // The record points at chapter 3, which is not configured, so the map falls back to chapter 2,
    // the last one there is.
    t.user().data.map = json::array({"0030101", 3, 1, 1});
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    // With nothing left to fight no enter request goes out, which is why open() looks for the
    // command before replying to it.
    EXPECT_TRUE(t.w.sentCmds().empty());
    auto* title = dynamic_cast<engine::Text*>(ui::findPart(*v->mainView(), "gBottom.txtTitle"));
    EXPECT_EQ(title->text(), "2.第二章 二龙山");
    for (int64_t id : {1, 2}) {
        ASSERT_NE(t.marker(id), nullptr);
        EXPECT_TRUE(t.markerTaken(id)) << id;
        EXPECT_TRUE(shown(t.marker(id)));
        // The marker is visible but finished, so only the absence of a popup and a story is
        // checked, not whether the tap landed.
        t.w.tapName("marker" + std::to_string(id));
        t.w.advance(300);
        EXPECT_EQ(t.scene()->stronghold(), nullptr);
        EXPECT_EQ(t.w.find("storyDialog"), nullptr);
    }
    bool done = false;
    v->showChapterIntro([&] { done = true; });
    // With no next chapter to introduce, the callback runs at once, so whatever waits for the
    // intro is not left hanging.
    EXPECT_TRUE(done);
    EXPECT_EQ(t.w.find("chapterIntro"), nullptr);
    EXPECT_TRUE(t.w.sentCmds().empty());
}

TEST(FightView, BadInputStillOpensAndPlays) {
    // A picture without a marker layout, a missing NPC row and a missing boss row.
    FightWorld t;
    // Starts from the fixture's own tables, without the second chapter; putting them under the
    // same names replaces what the world's constructor loaded.
    json tables = t.chapter["tables"];
    for (json& r : tables) {
        if (r[0] == "9006") r[2][0][2] = 99, r[2][0][7] = 99, r[2][0][3] = 999;
        if (r[0] == "9007") r[2] = json::array();
    }
    fightview_test::putTables(t.w.c(), tables);
    // Enemy 7 has no row to be found, as table 9007 was emptied above; the popup must open all the
    // same, with a blank name.
    auto* v = t.openAt(t.chapter["map"], {7, 2000, "00101"});
    ASSERT_NE(v, nullptr);
    // Without a layout for its picture the marker stays at 0 but can still be tapped, which
    // openAt() depends on.
    EXPECT_EQ(t.marker(1)->x, 0);
    ASSERT_NE(v->stronghold(), nullptr);
    EXPECT_EQ(t.text("gRole.gEnemy.txtName"), "");
    ASSERT_TRUE(t.w.tapName("btnStart"));
    ASSERT_TRUE(t.w.reply("100101", t.step(1)));
    t.playBattle();
    ASSERT_TRUE(t.closeResult());
    // The fight counts as usual: the missing rows affect what is displayed, not the progress.
    EXPECT_EQ(t.filledCircles(), 1u);
    // The boss screen without its boss row values.
    t.user().data.map = json::array({"0010401", 1, 4, 1});
    // Called directly with servant 0, meaning that none is chosen: the slot then asks for a pick
    // and no fight button is offered.
    v->showBoss(0);
    ASSERT_NE(v->boss(), nullptr);
    EXPECT_TRUE(t.hasText("点击选择门客"));
    EXPECT_EQ(t.w.find("btnFight"), nullptr);
}

}  // namespace
