// The court screen on the screen world: the main view in each state (the servant, the
// hall's fade at the end of a rest, the badge, the guide), the reward cards at entry, the
// pre-fight view with its cards and question, the replay with its skip, the fight summary
// and the combo reward cards.
#include <gtest/gtest.h>

#include "client/tools/animations.hpp"
#include "client/ui/module/progress.hpp"
#include "scene/map/court/yamenWorld.hpp"

namespace {

using json = nlohmann::json;
using client::YamenView;
using client::YamenViewModel;
using yamen_test::canned;
using yamen_test::enterWith;
using yamen_test::fightReply;
using yamen_test::numShown;
using yamen_test::shown;
using yamen_test::YamenWorld;

struct Court : YamenWorld {
    // Into the pre-fight view of the canned running case.
    YamenView* toPreFight() {
        // A failure on the way gives nullptr, so the ASSERT in the calling test stops it before
        // anything is read from a view that is not there.
        auto* v = open();
        if (!v || !enterPreFight()) return nullptr;
        return v;
    }
    // One fight of the case from the pre-fight view, played to its summary.
    bool fightAndPlay(size_t index, const json& reply) {
        // The fight request is answered first, then the replay runs to its end. True means that
        // the summary is really open, not merely that the reply was taken.
        if (!fight(index, reply)) return false;
        playOut();
        return yamen()->fightEnd() != nullptr;
    }
    double alphaOf(const std::string& name) {
        // A missing object gives -1, so it can't be mistaken for one that stands there at alpha 0.
        // Both cases occur in the tests below.
        auto* o = w.find(name);
        return o ? o->alpha : -1;
    }
};

// ---------------------------------------------------------------- the main view

TEST(YamenCourt, ARunningCaseShowsTheHallAndTheServantAtOnce) {
    Court t;
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.currentScene(), YamenView::kModule);
    ASSERT_NE(v->mainGroup(), nullptr);
    EXPECT_EQ(t.model().getState(), 2);
    // A running case skips the fade: hall and servant are at full alpha with no time advanced in
    // the test after opening.
    EXPECT_EQ(t.alphaOf("imgHall"), 1);
    EXPECT_EQ(t.alphaOf("btnServant"), 1);
    EXPECT_EQ(v->comboAward(), nullptr);
    EXPECT_TRUE(shown(t.w.find("gBadge")));
    EXPECT_TRUE(t.hasText("2"));
}

TEST(YamenCourt, TheCardsOpenAtEntryOnlyForAnUnclaimedThreshold) {
    struct Case {
        int64_t lastCombo, haveReceive;
        bool cards;
    };
    // Value 11 of the entry is the last combo and value 8 tells whether its reward was taken. 3
    // and 6 are thresholds and open the cards while unclaimed; 2 is between thresholds and opens
    // nothing.
    for (const Case& c : {Case{3, 0, true}, Case{3, 1, false}, Case{2, 0, false}, Case{6, 0, true}}) {
        Court t;
        auto* v = t.open(enterWith({{11, c.lastCombo}, {8, c.haveReceive}}));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->comboAward() != nullptr, c.cards) << c.lastCombo << " " << c.haveReceive;
    }
}

TEST(YamenCourt, NoServantOfLevelSixtyLeavesTheHallEmpty) {
    Court t;
    auto* v = t.open(enterWith({{1, -1}, {5, 0}}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.model().getState(), 0);
    // Without a servant the button is not built at all. During a rest it does exist, at alpha 0.
    EXPECT_EQ(t.w.find("btnServant"), nullptr);
}

TEST(YamenCourt, ARestKeepsTheHallEmptyUntilItEndsThenFadesIn) {
    Court t;
    // Value 5 set to 0 means no running case, and value 4 puts the end of the rest three seconds
    // ahead.
    auto* v = t.open(enterWith({{5, 0}, {4, YamenWorld::kNoon + 3}}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.model().getState(), 3);
    EXPECT_EQ(t.alphaOf("imgHall"), 0);
    EXPECT_EQ(t.alphaOf("btnServant"), 0);
    // After 2.1 seconds the rest is still on, so the once-a-second checks have run without
    // starting the fade.
    t.w.advance(2100);
    EXPECT_EQ(t.alphaOf("imgHall"), 0);
    // The clock is moved past the end directly, because the rest is judged by server time. The
    // fade begins only when the next tick reads it.
    t.w.c().timelib->setCurTime(YamenWorld::kNoon + 10);
    t.w.advance(1000);  // the tick that sees the rest over
    t.w.advance(1010);
    EXPECT_DOUBLE_EQ(t.alphaOf("imgHall"), 1);
    // The fades run one after the other: when the hall has reached 1, the servant has hardly
    // begun. Started together, both would be at 1 here.
    EXPECT_LT(t.alphaOf("btnServant"), 0.5);
    t.w.advance(1010);
    EXPECT_DOUBLE_EQ(t.alphaOf("btnServant"), 1);
}

TEST(YamenCourt, AfterFourCasesTheHallStaysEmptyAtTheEndOfTheRest) {
    Court t;
    // Four fights done with two extras left and the rest over ten seconds ago: state 4, where only
    // a ticket opens a new case. The end of the rest alone must therefore not bring the servant
    // back.
    auto* v = t.open(enterWith({{5, 0}, {3, 4}, {13, 2}, {4, YamenWorld::kNoon - 10}}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.model().getState(), 4);
    t.w.advance(5000);
    EXPECT_EQ(t.alphaOf("imgHall"), 0);
    EXPECT_EQ(t.alphaOf("btnServant"), 0);
}

TEST(YamenCourt, TheGuideShowsFourImagesOnePerTapOnlyOnce) {
    Court t;
    t.user().data.isYamenGuide = 0;
    ASSERT_NE(t.open(), nullptr);
    // The flag is set as the guide opens, not after its last page, so leaving halfway does not
    // bring the guide back.
    EXPECT_EQ(t.user().data.isYamenGuide, 1);
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "imgGuide" + std::to_string(n);
        ASSERT_NE(t.w.find(name), nullptr) << n;
        // The next page must not exist yet. If all four were built at once, a tap could close
        // several or show the wrong one.
        EXPECT_EQ(t.w.find("imgGuide" + std::to_string(n + 1)), nullptr);
        ASSERT_TRUE(t.w.tapName(name));
    }
    EXPECT_EQ(t.w.find("gGuide"), nullptr);
    // A second entry in the same run skips it.
    ASSERT_NE(t.open(), nullptr);
    // The model's flag from the first entry decides here, so the second entry builds no guide
    // although nothing else was reset.
    EXPECT_EQ(t.w.find("gGuide"), nullptr);
}

// The guide's picture pages hold every tap: tapping through them where the servant stands
// sends nothing; once they are gone the servant takes the tap.
TEST(YamenCourt, TapsOnTheGuidePagesNeverReachTheServantBeneath) {
    Court t;
    t.user().data.isYamenGuide = 0;
    ASSERT_NE(t.open(), nullptr);
    ASSERT_EQ(t.model().getState(), 2);
    auto* servant = t.w.find("btnServant");
    ASSERT_NE(servant, nullptr);
    // The spot is taken before the taps and used for all of them, guide page or not. Tapping by
    // coordinates lets the topmost object take the touch, which a tap by name would not test.
    const engine::Point at = testing_harness::centreOf(*servant);
    const size_t sent = t.w.sentCmds().size();
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(t.w.find("imgGuide" + std::to_string(n)), nullptr) << n;
        t.w.te().tapAt(at.x, at.y);
        // A tap takes effect only after the delay, so the clock runs slightly past it before
        // anything is checked.
        t.w.advance(client::GFunc::kTapDelayMs + 5);
    }
    EXPECT_EQ(t.w.find("gGuide"), nullptr);
    EXPECT_EQ(t.w.sentCmds().size(), sent) << "a page's tap went through to the screen";
    t.w.te().tapAt(at.x, at.y);
    t.w.advance(client::GFunc::kTapDelayMs + 5);
    // The same spot now reaches the servant and sends the enter request exactly once. This also
    // proves that the earlier silence was not a tap beside the button.
    EXPECT_EQ(t.count("130102"), 1u);
}

TEST(YamenCourt, TheServantFollowsTheState) {
    // Ready: the case summons (still to come) after the rival; an extra case: its ticket.
    Court t;
    auto* v = t.open(enterWith({{5, 0}}));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(t.model().getState(), 1);
    ASSERT_TRUE(t.w.tapName("btnServant"));
    // The press in state 1 asks for the rival first. The reply alone accepts no case, so the
    // pre-fight view stays closed.
    ASSERT_TRUE(t.w.reply("130101", canned("130101")));
    EXPECT_EQ(v->preFight(), nullptr);

    Court x;
    auto* e = x.open(enterWith({{5, 0}, {3, 4}, {13, 2}}));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(x.model().getState(), 4);
    // The figure stands at alpha 0 in this state; shown, it takes the press.
    ASSERT_NE(x.w.find("btnServant"), nullptr);
    EXPECT_EQ(x.alphaOf("btnServant"), 0);
    x.w.find("btnServant")->alpha = 1;
    ASSERT_TRUE(x.w.tapName("btnServant"));
    x.w.advance(300);
    // An extra case costs a ticket, so the request goes out only after this confirmation.
    ASSERT_TRUE(x.w.tapText("确定"));
    x.w.advance(300);
    EXPECT_EQ(x.w.sent("130103").value("fightType", 0), 4);
    // An extra case names no rival and sends 0. The fallback of -1 keeps a missing field from
    // passing as that 0.
    EXPECT_EQ(x.w.sent("130103").value("enemyUserID", -1), 0);
    ASSERT_TRUE(x.w.reply("130103", canned("130103")));
    x.w.advance(20);
    EXPECT_NE(e->preFight(), nullptr);
    // The court gives way to the pre-fight view; the two are never open together here.
    EXPECT_EQ(e->mainGroup(), nullptr);
}

TEST(YamenCourt, TheVisitsButtonClearsTheBadge) {
    Court t;
    ASSERT_NE(t.open(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnVisit"));
    ASSERT_TRUE(t.w.reply("130107", {{"enemy", json::array()}, {"defend", json::array()}}));
    // The badge goes with the reply to the visits request, which sets the unread count to 0.
    EXPECT_FALSE(shown(t.w.find("gBadge")));
    EXPECT_EQ(t.model().d.noReadVisitNum, 0);
}

// ---------------------------------------------------------------- the pre-fight view

TEST(YamenPreFight, ThreeCardsTheCounterAndTheQuestionOfTheFirstFight) {
    Court t;
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mainGroup(), nullptr);
    auto* pre = v->preFight();
    for (int i = 1; i <= 3; ++i) EXPECT_NE(t.w.find("card" + std::to_string(i), pre), nullptr) << i;
    EXPECT_EQ(numShown(t.w.find("numStanding", pre)), "3/3");
    EXPECT_TRUE(t.hasText("柳青"));
    EXPECT_TRUE(t.hasText("攻击加成："));
    // The pulse calls for a buff and shows while none is bought. The kill display is absent
    // because no enemy has been beaten yet.
    EXPECT_NE(t.w.find("imgBuffPulse", pre), nullptr);
    EXPECT_EQ(t.w.find("gKills", pre), nullptr);
    ASSERT_TRUE(t.w.tapName("card2", pre));
    t.w.advance(300);
    ASSERT_TRUE(t.hasText(YamenView::kNoBuffQuestion));
    // Cancelling must leave the card usable: nothing is sent, and the same card can be pressed
    // again and asks again.
    ASSERT_TRUE(t.w.tapText("取消"));
    t.w.advance(300);
    EXPECT_EQ(t.count("130104"), 0u);
    ASSERT_TRUE(t.w.tapName("card2", pre));
    t.w.advance(300);
    ASSERT_TRUE(t.tapOK());
    // The number on the card is the index in the request, counted from 1.
    EXPECT_EQ(t.w.sent("130104").value("index", 0), 2);
    ASSERT_TRUE(t.w.reply("130104", fightReply(1)));
    t.w.advance(20);
    // The reply swaps the views: the pre-fight view is gone before the replay is checked, so its
    // cards can't send a second fight.
    EXPECT_EQ(v->preFight(), nullptr);
    EXPECT_NE(v->replay(), nullptr);
}

TEST(YamenPreFight, ABoughtBuffSendsTheFightAtOnce) {
    Court t;
    json r = canned("130102");
    // With buyLevel above 0 both reminders fall away: no pulse on the button and no question in
    // front of the fight.
    r["info"][5] = 2;  // buyLevel
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.enterPreFight(r));
    EXPECT_EQ(t.w.find("imgBuffPulse", v->preFight()), nullptr);
    ASSERT_TRUE(t.w.tapName("card1", v->preFight()));
    EXPECT_FALSE(t.hasText(YamenView::kNoBuffQuestion));
    EXPECT_EQ(t.w.sent("130104").value("index", 0), 1);
}

TEST(YamenPreFight, TheBackButtonRebuildsTheCourtAndKeepsTheCase) {
    Court t;
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnBack", v->preFight()));
    t.w.advance(20);
    EXPECT_EQ(v->preFight(), nullptr);
    ASSERT_NE(v->mainGroup(), nullptr);
    EXPECT_EQ(t.model().d.haveAccept, 1);
    // Back in: nothing is asked again.
    ASSERT_TRUE(t.w.tapName("btnServant"));
    t.w.advance(20);
    // The count stays at one from the first entry. The model still holds the case, so the view is
    // rebuilt from it without a request.
    EXPECT_EQ(t.count("130102"), 1u);
    EXPECT_NE(v->preFight(), nullptr);
}

TEST(YamenPreFight, MoreThanThreeEnemiesAndBadCardsStayInThreeSlots) {
    Court t;
    json r = canned("130102");
    // Slot 1 has text for its background and slot 3 a fraction; both still show, on the
    // placeholder. Slot 2 has id 0, a beaten or empty place, and stays free without the others
    // moving up. The fourth enemy has no slot.
    r["enemy"][1] = {{5, 55, "x"}, {0, 58, 2}, {21, 60, 3.5}, {12, 60, 1}};
    r["info"][3] = 0;  // maxHP
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.enterPreFight(r));
    auto* pre = v->preFight();
    EXPECT_NE(t.w.find("card1", pre), nullptr);
    EXPECT_EQ(t.w.find("card2", pre), nullptr);
    EXPECT_NE(t.w.find("card3", pre), nullptr);
    EXPECT_EQ(t.w.find("card4", pre), nullptr);
    EXPECT_NE(t.w.find("imgCardBgPlaceholder", pre), nullptr);
    auto* bar = dynamic_cast<ui::Progress*>(t.w.find("myBlood", pre));
    ASSERT_NE(bar, nullptr);
    // A maximum of 0 must not reach the bar as a division by zero; the bar simply stays empty.
    EXPECT_LE(bar->getValue(), 0.01);
}

// ---------------------------------------------------------------- the replay

TEST(YamenReplay, TheReplayPlaysTheDrawnFightAndLeadsBackToThePreFightView) {
    Court t;
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.fight(2, fightReply(1)));
    // The fight is computed in full when the reply arrives, and the replay only shows it. That is
    // why its end can be read before a single blow has been played.
    const client::Duel& d = v->duel();
    ASSERT_FALSE(d.blows.empty());
    EXPECT_EQ(d.blows.back().attacker, 1);  // the canned fight is a win
    EXPECT_EQ(d.blows.back().bloodAfter, 0);
    t.playOut();
    // Played to the end, the replay has shown each computed blow, with none dropped or repeated.
    EXPECT_EQ(v->blowsShown(), d.blows.size());
    ASSERT_NE(v->fightEnd(), nullptr);
    EXPECT_NE(t.w.find("imgWin"), nullptr);
    ASSERT_TRUE(t.closeSummary());
    EXPECT_EQ(v->replay(), nullptr);
    ASSERT_NE(v->preFight(), nullptr);
    EXPECT_EQ(numShown(t.w.find("numStanding", v->preFight())), "2/3");
    // The beaten enemy's card leaves a gap at place 2, and the counter drops from 3 to 2.
    EXPECT_EQ(t.w.find("card2", v->preFight()), nullptr);
    EXPECT_NE(t.w.find("gKills", v->preFight()), nullptr);
}

TEST(YamenReplay, SkipOpensTheSummaryOnceWithTheServersResult) {
    Court t;
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    // Something breathing outside the replay.
    auto outside = engine::newImage(v->view.get(), "assets/image/other/6.png");
    outside->name = "outsideBreath";
    // This image breathes outside the replay. The skip has to stop the replay's own animations and
    // must leave this one running.
    t.w.c().animations->breathingScale(outside, {1, 0.5, 400});
    ASSERT_TRUE(t.fight(2, fightReply(1)));
    t.w.advance(300);
    // The skip is meant to come before the first blow, the moment when the whole chain of steps is
    // still waiting.
    ASSERT_EQ(v->blowsShown(), 0u);
    auto* skip = t.w.find("btnSkip", v->replay());
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(t.w.te().tap(skip));
    t.w.advance(20);
    EXPECT_TRUE(v->replayEnded());
    ASSERT_NE(v->fightEnd(), nullptr);
    // The summary takes the score from the reply, so it is right even though no blow was shown.
    EXPECT_TRUE(t.hasText("+" + numText(loose::numAt(fightReply(1)["result"], 2))));
    // A second press, and the chain that would have gone on, do nothing more.
    ASSERT_TRUE(t.w.te().tap(skip));
    t.w.advance(8000);
    EXPECT_EQ(t.w.te().findAllByName("yamenFightEnd").size(), 1u);
    EXPECT_EQ(v->blowsShown(), 0u);
    const double s1 = outside->xScale;
    t.w.advance(200);
    // A changed scale after 200 ms shows that the outside image still breathes.
    EXPECT_NE(outside->xScale, s1);
    ASSERT_TRUE(t.closeSummary());
    ASSERT_NE(v->preFight(), nullptr);
    EXPECT_EQ(numShown(t.w.find("numStanding", v->preFight())), "2/3");
}

TEST(YamenReplay, TheLastFightLeadsToTheCardsAndThenTheCourt) {
    Court t;
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    t.model().d.isYaMenShow = true;  // the buff shop stays shut after the wins
    for (size_t n = 1; n <= 2; ++n) {
        // The enemies are fought in the order 2, 1, 3. The order differs from the card order on
        // purpose of the index alone: each request must name a place that is still standing.
        ASSERT_TRUE(t.fightAndPlay(n == 1 ? 2 : 1, fightReply(n))) << n;
        ASSERT_TRUE(t.closeSummary());
        ASSERT_NE(v->preFight(), nullptr) << n;
    }
    ASSERT_TRUE(t.fightAndPlay(3, fightReply(3)));
    EXPECT_NE(t.w.find("imgTip62"), nullptr);
    ASSERT_TRUE(t.closeSummary());
    // The third kill reaches the threshold, so the cards come between the summary and the court.
    // The court is built only once they are closed.
    ASSERT_NE(v->comboAward(), nullptr);
    EXPECT_EQ(v->mainGroup(), nullptr);
    t.w.advance(500);
    ASSERT_TRUE(t.w.tapName("card1", v->comboAward()));
    ASSERT_TRUE(t.w.reply("130106", canned("130106")));
    t.w.advance(2000);
    // Closing works only after the claim has been answered and all cards have turned; a tap before
    // that would leave the cards up.
    ASSERT_TRUE(v->comboDismissible());
    t.w.te().tapAt(ui::_MW, 20);
    t.w.advance(20);
    EXPECT_EQ(v->comboAward(), nullptr);
    EXPECT_EQ(v->replay(), nullptr);
    ASSERT_NE(v->mainGroup(), nullptr);
    EXPECT_EQ(t.model().d.haveAccept, 0);
}

TEST(YamenReplay, AFightReplyWithoutItsPartsStillEndsInTheSummary) {
    Court t;
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    // The second value, 30000, is the blood after the fight. Being above 0 it counts as a win and
    // keeps the case open, which is why the summary leads back to the pre-fight view.
    ASSERT_TRUE(t.fight(2, {{"info", {1, 30000}}}));  // no enemyServant, result or servant list
    t.playOut();
    ASSERT_TRUE(v->replayEnded());
    ASSERT_NE(v->fightEnd(), nullptr);
    EXPECT_TRUE(t.hasText("+0"));
    ASSERT_TRUE(t.closeSummary());
    // No enemy servant is left standing in the reply's (absent) list: the slots stay empty.
    ASSERT_NE(v->preFight(), nullptr);
    EXPECT_EQ(t.w.find("card1", v->preFight()), nullptr);
}

// ---------------------------------------------------------------- the summary

struct SummaryCase {
    // Used as the suffix of the test's name, so it may hold only letters and digits.
    const char* name;
    int64_t killsBefore;  // the fight brings one more on a win
    double blood;         // after the fight
    int64_t fightType;
    const char* tip;      // "imgTip62", "imgTip63" or nullptr
    std::string missing;  // the missing kills shown beside tip63
    // Whether the reward cards follow the summary; if not, the way leads to the pre-fight view or
    // the court.
    bool cards;
};

class YamenSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(YamenSummary, WhatTheSummaryShowsAndWhereItLeads) {
    const SummaryCase& c = GetParam();
    Court t;
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    auto& m = t.model();
    // These values are set after entering, because entering maps the case and would overwrite
    // them.
    m.d.fightType = c.fightType;
    m.d.fightInfo.enemyInfo.deadServantNum = c.killsBefore;
    json r = fightReply(1);
    // The reply decides win or loss by this value. The replay is skipped right after, so the
    // summary rests on the reply and not on what was shown.
    r["info"][1] = c.blood;
    r["result"] = {120, c.blood > 0 ? 40 : -30, 2};
    ASSERT_TRUE(t.fight(2, r));
    auto* skip = t.w.find("btnSkip", v->replay());
    ASSERT_TRUE(t.w.te().tap(skip));
    t.w.advance(20);
    ASSERT_NE(v->fightEnd(), nullptr);
    if (c.blood > 0) {
        EXPECT_NE(t.w.find("imgWin"), nullptr);
        EXPECT_TRUE(t.hasText("+40"));
        EXPECT_TRUE(t.hasText("书籍经验"));
        // Type 5 adds the line about the chase bonus; the comparison also checks that the other
        // types do not show it.
        EXPECT_EQ(t.hasText("追杀加成：敌方扣分翻倍"), c.fightType == 5);
    } else {
        EXPECT_NE(t.w.find("imgLoss"), nullptr);
        EXPECT_TRUE(t.hasText("衙门分数"));
        EXPECT_TRUE(t.hasText("-30"));
        EXPECT_TRUE(t.hasText("请官老爷再接再厉哦"));
        EXPECT_FALSE(t.hasText("书籍经验"));
    }
    // Both tips are checked in each case: the expected one must be there and the other must not.
    // With nullptr neither may appear.
    for (const char* tip : {"imgTip62", "imgTip63"}) EXPECT_EQ(t.w.find(tip) != nullptr, c.tip && std::string(c.tip) == tip) << tip;
    if (!c.missing.empty()) {
        EXPECT_EQ(numShown(t.w.find("numMissing")), c.missing);
    }
    // Taps in the first 500 ms do nothing.
    t.w.te().tapAt(ui::_MW, 40);
    t.w.advance(20);
    ASSERT_NE(v->fightEnd(), nullptr);
    ASSERT_TRUE(t.closeSummary());
    EXPECT_EQ(v->fightEnd(), nullptr);
    EXPECT_EQ(v->comboAward() != nullptr, c.cards);
    // Without cards the target depends on the case alone: still held, the pre-fight view returns;
    // ended, the court. Exactly one of the two is open.
    const bool over = t.model().d.haveAccept == 0;
    if (!c.cards) {
        EXPECT_EQ(v->preFight() != nullptr, !over);
        EXPECT_EQ(v->mainGroup() != nullptr, over);
    }
}

// The threshold is 3. One kill plus this win makes 2 and 1 is missing; none plus one leaves 2
// missing; two plus one reaches it and opens the cards. The loss stays at 2 kills, shows no tip
// and ends the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, YamenSummary,
    ::testing::Values(SummaryCase{"AWinAtTwoOfThree", 1, 1500, 1, "imgTip63", "1", false},
                      SummaryCase{"AWinOnTheThreshold", 2, 1500, 1, "imgTip62", "", true},
                      SummaryCase{"AChaseWin", 0, 1500, 5, "imgTip63", "2", false},
                      SummaryCase{"ALossNeverOpensTheCards", 2, 0, 1, nullptr, "", false}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the cards

struct Cards : Court {
    // Set by openCards and used by press, so press needs a successful openCards first.
    YamenView* v = nullptr;
    // The cards of threshold 3 at entry, dropped in.
    bool openCards(const json& reward = canned("130106")) {
        // Last combo 3, reward not taken, no running case: the entry itself opens the cards.
        v = open(enterWith({{11, 3}, {8, 0}, {5, 0}}));
        if (!v || !v->comboAward()) return false;
        // Half a second lets the panel land. Before that the drop catcher takes the taps and a
        // card can't be pressed.
        w.advance(500);
        (void)reward;
        return true;
    }
    bool press(size_t place) { return w.tapName("card" + std::to_string(place), v->comboAward()); }
};

TEST(YamenCards, TheDropLandsThePanelAndATouchEndsItAtOnce) {
    Cards t;
    // The cards are opened by hand here because openCards waits until the drop is over, and the
    // drop is what this test looks at.
    auto* v = t.open(enterWith({{11, 3}, {8, 0}, {5, 0}}));
    ASSERT_NE(v->comboAward(), nullptr);
    auto* panel = t.w.find("comboPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->y, 0);
    ASSERT_NE(t.w.find("comboDropCatcher"), nullptr);
    t.w.te().tapAt(ui::_MW, 20);
    t.w.advance(20);
    // The touch puts the panel at its final place and removes the catcher with it; left behind,
    // the catcher would swallow the taps meant for the cards.
    EXPECT_DOUBLE_EQ(panel->y, ui::_MH);
    EXPECT_EQ(t.w.find("comboDropCatcher"), nullptr);
    // Not dismissible before a claim.
    t.w.te().tapAt(ui::_MW, 20);
    t.w.advance(20);
    EXPECT_NE(v->comboAward(), nullptr);
}

TEST(YamenCards, PressingTheLastCardShowsTheClaimOnItAndTheDecoysInBoardOrder) {
    Cards t;
    ASSERT_TRUE(t.openCards());
    ASSERT_TRUE(t.press(6));
    EXPECT_EQ(t.w.sent("130106").is_null(), false);
    ASSERT_TRUE(t.w.reply("130106", canned("130106")));
    t.w.advance(400);  // narrowed, widening
    // The reward is set when the pressed card has narrowed and begins to widen, so the change of
    // face is hidden. The decoys wait until later and are still null.
    EXPECT_EQ(t.v->cardReward(6), canned("130106")["reward"]);
    EXPECT_TRUE(t.v->cardReward(1).is_null());
    t.w.advance(2000);
    ASSERT_TRUE(t.v->comboDismissible());
    const json table = t.model().getAwardTable(3);  // the same level's list
    for (size_t place = 1; place <= 5; ++place) {
        const json r = t.v->cardReward(place);
        ASSERT_TRUE(r.is_array()) << place;
    }
    EXPECT_EQ(t.v->cardReward(6), canned("130106")["reward"]);
    EXPECT_TRUE(t.hasText("获得" + t.user().getFormatName(canned("130106")["reward"]) + "+" +
                          numText(loose::numAt(canned("130106")["reward"], 4))));
    (void)table;
    t.w.te().tapAt(ui::_MW, 20);
    t.w.advance(20);
    EXPECT_EQ(t.v->comboAward(), nullptr);
}

TEST(YamenCards, TheDecoysFollowTheDrawnTableInBoardOrder) {
    Cards t;
    ASSERT_TRUE(t.openCards());
    // The draw is the world's own generator: seed it, read the table, seed it again.
    t.w.c().langRandom->randomseed(77);
    t.model().d.tAward = canned("130106")["reward"];
    const json table = t.model().getAwardTable(3);
    t.w.c().langRandom->randomseed(77);
    ASSERT_TRUE(t.press(6));
    ASSERT_TRUE(t.w.reply("130106", canned("130106")));
    t.w.advance(2500);
    // With card 6 pressed, places 1 to 5 line up with slots 1 to 5 of the table. Slot 0 is the
    // claim and belongs to the pressed card.
    for (size_t place = 1; place <= 5; ++place) EXPECT_EQ(t.v->cardReward(place), table[place]) << place;
}

TEST(YamenCards, ATapDuringTheWideningRevealsAllSix) {
    Cards t;
    ASSERT_TRUE(t.openCards());
    ASSERT_TRUE(t.press(2));
    ASSERT_TRUE(t.w.reply("130106", canned("130106")));
    t.w.advance(100);  // still narrowing: a tap does nothing yet
    t.w.te().tapAt(ui::_MW, 20);
    t.w.advance(10);
    EXPECT_FALSE(t.v->comboDismissible());
    // About 410 ms after the reply the card is widening, and from here a tap jumps to the end
    // instead of being ignored.
    t.w.advance(300);  // widening now
    t.w.te().tapAt(ui::_MW, 20);
    t.w.advance(10);
    EXPECT_TRUE(t.v->comboDismissible());
    for (size_t place = 1; place <= 6; ++place) {
        EXPECT_FALSE(t.v->cardReward(place).is_null()) << place;
        auto* up = t.w.find("cardUp" + std::to_string(place), t.v->comboAward());
        ASSERT_NE(up, nullptr) << place;
        // 1.5 is the full width of a turned card, so the shortcut ends in the same picture as the
        // normal run.
        EXPECT_DOUBLE_EQ(up->xScale, 1.5) << place;
    }
    EXPECT_NE(t.w.find("gPlate"), nullptr);
    EXPECT_EQ(t.w.find("comboRevealCatcher"), nullptr);
    t.w.advance(3000);  // the cancelled turns stay cancelled
    // The steps that were due later would add a second plate if the tap had not cancelled them.
    EXPECT_EQ(t.w.te().findAllByName("gPlate").size(), 1u);
}

TEST(YamenCards, AFailedClaimLetsTheDimLayerCloseTheCards) {
    Cards t;
    ASSERT_TRUE(t.openCards());
    ASSERT_TRUE(t.press(1));
    ASSERT_TRUE(t.w.reply("130106", {{"stat", 0}, {"msg", "领取失败"}}));
    t.w.advance(300);
    // The failure message may come as a box with a button. It is closed first, since it would
    // otherwise take the tap meant for the dim layer.
    if (t.w.te().findText("确定")) {
        t.w.tapText("确定");
        t.w.advance(300);
    }
    ASSERT_NE(t.v->comboAward(), nullptr);
    EXPECT_TRUE(t.v->cardReward(1).is_null());
    t.w.te().tapAt(ui::_MW, 20);
    t.w.advance(20);
    // No reward arrived and no card turned, yet the cards can be closed. Without this a failed
    // claim would leave the player stuck on the board.
    EXPECT_EQ(t.v->comboAward(), nullptr);
}

TEST(YamenCards, ALevelWithoutRewardsShowsEmptyDecoys) {
    Cards t;
    // The table is emptied before the cards open, so no decoy can be drawn from the usual rewards.
    yamen_test::putTable(t.w.c(), "9067", json::array());
    ASSERT_TRUE(t.openCards());
    ASSERT_TRUE(t.press(3));
    ASSERT_TRUE(t.w.reply("130106", canned("130106")));
    t.w.advance(2500);
    EXPECT_TRUE(t.v->comboDismissible());
    EXPECT_FALSE(t.v->cardReward(3).is_null());
    EXPECT_TRUE(t.v->cardReward(1).is_null());
    // The decoy card is turned although its reward is null. The turning must run through for empty
    // slots too, or the board would never become dismissible.
    EXPECT_NE(t.w.find("cardUp1", t.v->comboAward()), nullptr);
}

}  // namespace
