// The court's servant picker, its ranking, the case dialog and the status bubble in every
// state on the screen world.
#include <gtest/gtest.h>
#include "scene/map/court/yamenDialogsWorld.hpp"

namespace {

using namespace yamen_dialogs_test;

// ---------------------------------------------------------------- servant picker

TEST(YamenPicker, RowsInOrderTheSentLastWithoutAButton) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    // Two servants of level 60, the better one sent today.
    auto& servants = t.user().data.servants;
    std::vector<int64_t> ids;
    for (auto& [id, s] : servants) {
        // The size is tested before the id is added, so the first two servants get level 60 and
        // are remembered, while the rest stay at 59, just under the limit.
        s->lv = ids.size() < 2 ? 60 : 59;
        if (ids.size() < 2) ids.push_back(id);
    }
    // The order is taken once with nobody sent, to learn who leads; marking that servant as sent
    // must then move him from first to last.
    const auto order = t.model().getServantOrder();
    ASSERT_EQ(order.size(), 2u);
    t.model().d.hadFightList = {order.front()};
    const auto sentLast = t.model().getServantOrder();
    ASSERT_EQ(sentLast.back(), order.front());
    auto picker = v->createServantSelectView([](int64_t) {}, 2);
    ASSERT_NE(picker, nullptr);
    t.w.advance(50);
    // Serves only to turn an id into the name the row should show.
    client::ServantModel names(&t.user().env);
    auto* row1 = t.w.find("txtName", picker.get());
    ASSERT_NE(row1, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Text*>(row1)->text(), names.getName(sentLast.front()));
    // Two rows are drawn but only one button: the servant already sent has a mark in its place.
    EXPECT_EQ(t.countNamed("btnPick", picker.get()), 1u);
    EXPECT_EQ(t.countNamed("txtSent", picker.get()), 1u);
    // The kind 2 passed above is what gives the button this label.
    EXPECT_TRUE(t.hasText("复仇"));
    EXPECT_TRUE(t.hasText("已出使"));
    EXPECT_TRUE(t.hasText("出使条件：门客等级达到60级"));
    picker->removeSelf();
}

TEST(YamenPicker, NoServantOfLevelSixtyNoRows) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    // One level below the limit for everybody, the closest case that must still give no rows.
    for (auto& [id, s] : t.user().data.servants) s->lv = 59;
    auto picker = v->createServantSelectView([](int64_t) {}, 1);
    ASSERT_NE(picker, nullptr);
    t.w.advance(50);
    // The picker opens all the same, without rows, and can be closed as usual.
    EXPECT_EQ(t.w.find("txtName", picker.get()), nullptr);
    EXPECT_EQ(t.w.find("btnPick", picker.get()), nullptr);
    t.w.advance(400);
    ASSERT_TRUE(t.w.tapName("btnClose", picker.get()));
    t.w.advance(300);
    // The test still holds the picker, so its state can be read after it has left the screen.
    EXPECT_TRUE(picker->isDead());
}

// ---------------------------------------------------------------- ranking

TEST(YamenRank, MedalsOfficesTitlesAndTheOwnLine) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnRank"));
    ASSERT_TRUE(t.w.reply("130109", canned("130109")));
    t.w.advance(300);
    auto* rank = v->rankView();
    ASSERT_NE(rank, nullptr);
    // On the stage, above the scene.
    bool inScene = false;
    // Walks from the ranking up through its parents; meeting the court's view on the way would
    // mean that it was drawn inside the scene.
    for (const engine::DisplayObject* o = rank; o; o = o->parent()) inScene = inScene || o == v->view.get();
    EXPECT_FALSE(inScene);
    EXPECT_EQ(t.countNamed("imgMedal", rank), 3u);
    // The first three rows carry medals in place of a number, so the first place text found is 4.
    EXPECT_EQ(t.textOf("txtPlace", rank), "4");
    // Honours 0 and 84 show the office; 63 and 65 their titles.
    EXPECT_EQ(t.countNamed("txtRankOffice", rank), 4u);
    std::vector<std::string> titles;
    for (auto* o : t.w.te().findAllByName("imgRankTitle", rank))
        titles.push_back(dynamic_cast<engine::Image*>(o)->path);
    // The order counts too: the titles must come in the order of their rows.
    EXPECT_EQ(titles, (std::vector<std::string>{"assets/image/user/title/63.png", "assets/image/user/title/65.png"}));
    for (const char* s :
         {"排名", "玩家昵称", "官品", "衙门分数", "昵称：", "排名：", "衙门分数：", "赵文远", "5", "1200"})
        EXPECT_TRUE(t.hasText(s)) << s;
    ASSERT_TRUE(t.w.tapName("btnClose", rank));
    t.w.advance(300);
    EXPECT_EQ(v->rankView(), nullptr);
}

TEST(YamenRank, AnEmptyListAndOddHonoursDrawNoCrash) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnRank"));
    // The first row has text for its honour, the second holds a name alone and the third is empty.
    // Each falls back to the same box picture, and none is left out.
    ASSERT_TRUE(t.w.reply("130109", {{"school", {{"甲", "3", "120", 0, "x"}, {"乙"}, json::array()}}}));
    t.w.advance(300);
    ASSERT_NE(v->rankView(), nullptr);
    std::vector<std::string> titles;
    for (auto* o : t.w.te().findAllByName("imgRankTitle", v->rankView()))
        titles.push_back(dynamic_cast<engine::Image*>(o)->path);
    EXPECT_EQ(titles, (std::vector<std::string>{"assets/image/box/box7.png", "assets/image/box/box7.png",
                                                "assets/image/box/box7.png"}));
    ASSERT_TRUE(t.w.tapName("btnClose", v->rankView()));
    // The first window has to be gone before the button is tapped again, so that the second reply
    // builds a new one.
    t.w.advance(300);
    ASSERT_TRUE(t.w.tapName("btnRank"));
    // A reply without the "school" list still opens the window, with no medals in it.
    ASSERT_TRUE(t.w.reply("130109", json::object()));
    t.w.advance(300);
    ASSERT_NE(v->rankView(), nullptr);
    EXPECT_EQ(t.w.find("imgMedal", v->rankView()), nullptr);
}

// ---------------------------------------------------------------- case dialog

TEST(YamenCase, TheSummonsAcceptsTheArrestIntoThePreFightView) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnServant"));
    ASSERT_TRUE(t.w.reply("130101", canned("130101")));
    ASSERT_NE(v->caseView(), nullptr);
    // The report's text and buttons are looked at only after 1100 ms, when the dialog has finished
    // appearing.
    t.w.advance(1100);
    EXPECT_EQ(t.joinedText(t.w.find("txtCase")), "启禀大人，是否要将柳青所属门客缉拿!");
    for (const char* s : {"1.准奏", "2.再议"}) EXPECT_TRUE(t.hasText(s)) << s;
    EXPECT_DOUBLE_EQ(t.w.find("imgCasePlate")->alpha, 0.8);
    ASSERT_TRUE(t.tapButton("btnCase1", v->caseView()));
    const json sent = t.w.sent("130103");
    // The fallback 0 differs from each expected value, so a field missing from the request fails
    // the check as well.
    EXPECT_EQ(sent.value("fightType", 0), 1);
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000456);
    EXPECT_EQ(sent.value("servantID", 0), 1);
    ASSERT_TRUE(t.accepted());
    // Accepting leads on into the fight: once the reply is in, the dialog is closed.
    EXPECT_EQ(v->caseView(), nullptr);
}

TEST(YamenCase, LaterClosesWithoutARequest) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnServant"));
    ASSERT_TRUE(t.w.reply("130101", canned("130101")));
    t.w.advance(1100);
    ASSERT_TRUE(t.tapButton("btnCase2", v->caseView()));
    EXPECT_EQ(v->caseView(), nullptr);
    // Putting the case off must cost nothing, so no fight request may have gone out.
    EXPECT_EQ(t.count("130103"), 0u);
}

struct OutcomeCase {
    const char* name;
    // The player's remaining health decides the report: 0 is a defeat, anything above it here a
    // win.
    double blood;
    // Defeated enemy servants matter after a defeat, where 2 and 0 give different texts.
    int64_t kills;
    std::string text, label;
};
class YamenCaseOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(YamenCaseOutcome, TheReportAndItsOneButton) {
    const OutcomeCase& c = GetParam();
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    // The outcome is written straight into the fight data before the dialog is built, so no replay
    // has to run.
    auto& f = t.model().d.fightInfo;
    f.enemyInfo.name = "柳青";
    f.myInfo.curHP = c.blood;
    f.enemyInfo.deadServantNum = c.kills;
    ASSERT_NE(v->createCaseView(1, true), nullptr);
    t.w.advance(1100);
    EXPECT_EQ(t.joinedText(t.w.find("txtCase")), c.text);
    EXPECT_TRUE(t.hasText(c.label));
    // A report offers nothing to decide, so the second button of the summons is absent.
    EXPECT_EQ(t.w.find("btnCase2"), nullptr);
    ASSERT_TRUE(t.tapButton("btnCase1", v->caseView()));
    EXPECT_EQ(v->caseView(), nullptr);
    // The one button only closes the dialog and starts no new fight.
    EXPECT_EQ(t.count("130103"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, YamenCaseOutcome,
    ::testing::Values(
        OutcomeCase{"LostWithKills", 0, 2, "属下虽无法全歼 柳青 所有门客，但也挫败其一二门客！", "1.辛苦了！"},
        OutcomeCase{"LostWithoutKills", 0, 0, "万万没想到 柳青 其下门客如此强悍，小人实在愧对大人，请大人恕罪！",
                    "1.要你何用！"},
        OutcomeCase{"Won", 1200, 3, "属下凭借三寸不烂之舌将 柳青 其下门客说的哑口无言！", "1.先生大才，实在大快人心！"}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- status bubble

struct BubbleCase {
    const char* name;
    // Changes to the enter reply as pairs of slot and value, with slots counted from 1.
    std::vector<std::pair<size_t, json>> info;
    int state;
    std::vector<std::string> texts;
};
class YamenBubble : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(YamenBubble, EveryStateHasItsTexts) {
    const BubbleCase& c = GetParam();
    Dialogs t;
    json r = canned("130100");
    // Slots count from 1 and the array from 0, hence the minus one: slot 5 is element 4.
    for (const auto& [i, v] : c.info) r["info"][i - 1] = v;
    auto* v = t.open(r);
    ASSERT_NE(v, nullptr);
    // The state is checked before the texts, so a wrong state is not mistaken for a wrong label.
    ASSERT_EQ(t.model().getState(), c.state);
    ASSERT_NE(v->stateBubble(), nullptr);
    for (const auto& s : c.texts) EXPECT_TRUE(t.hasText(s)) << s;
}

// Without changes the reply is in a case, so the other rows first set slot 5 to 0. A rest ending
// 3661 seconds after noon is one hour, one minute and one second, "01:01:01". With slot 13 at 2, a
// 5 in slot 3 shows "(1/2)", and a 6 leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    States, YamenBubble,
    ::testing::Values(
        BubbleCase{"Ready", {{5, 0}}, 1, {"大人门下", "前来参见!"}}, BubbleCase{"InACase", {}, 2, {"门客缉捕中"}},
        BubbleCase{"Resting", {{5, 0}, {4, YamenWorld::kNoon + 3661}}, 3, {"退堂休息中...", "冷却:", "01:01:01"}},
        BubbleCase{"DailyLimit", {{5, 0}, {3, 5}, {13, 2}}, 4, {"今日审案已达上限", "是否增加额外次数?", "(1/2)"}},
        BubbleCase{"NothingLeft", {{5, 0}, {3, 6}, {13, 2}}, 5, {"今日已无案件可审！"}},
        BubbleCase{"NoServant", {{5, 0}, {1, -1}}, 0, {"无60级的门客可出使"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(YamenBubble, TheCaseTextGainsADotEveryThreeHundredMs) {
    Dialogs t;
    json r = canned("130100");
    // This index counts from 0, so it is slot 7 in the numbering of the cases above.
    r["info"][6] = 3;  // a challenge runs
    ASSERT_NE(t.open(r), nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // The text is read before the clock moves, so the five readings fall at 0, 300, 600, 900
        // and 1200 ms: no dot, one, two, three, and none again.
        seen.push_back(t.textOf("txtBubbleCase"));
        t.w.advance(300);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"门客挑战中", "门客挑战中.", "门客挑战中..", "门客挑战中...", "门客挑战中"}));
}

TEST(YamenBubble, TheRestCountsDownAndRebuildsAtItsEnd) {
    Dialogs t;
    auto* v = t.open(enterWith({{5, 0}, {4, YamenWorld::kNoon + 2}}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.textOf("txtBubbleCooldown"), "00:00:02");
    t.w.advance(1000);
    EXPECT_EQ(t.textOf("txtBubbleCooldown"), "00:00:01");
    // The clock is put one second past the end of the rest at noon + 2, so when the countdown runs
    // out the rebuilt bubble finds the rest over and shows state 1.
    t.w.c().timelib->setCurTime(YamenWorld::kNoon + 3);
    t.w.advance(2100);
    EXPECT_EQ(t.model().getState(), 1);
    EXPECT_TRUE(t.hasText("前来参见!"));
    EXPECT_EQ(t.w.find("txtBubbleCooldown"), nullptr);
}

TEST(YamenBubble, ARestEndingThisSecondLooksAgainLater) {
    Dialogs t;
    auto* v = t.open(enterWith({{5, 0}, {4, YamenWorld::kNoon}}));
    ASSERT_NE(v, nullptr);
    // A rest that ends exactly now still counts as resting, with zero left on the display. The
    // bubble therefore has to look again a moment later, or it would stay at "00:00:00".
    ASSERT_EQ(t.model().getState(), 3);
    EXPECT_EQ(t.textOf("txtBubbleCooldown"), "00:00:00");
    t.w.advance(1100);
    EXPECT_EQ(t.model().getState(), 1);
    EXPECT_TRUE(t.hasText("前来参见!"));
}

TEST(YamenBubble, TheTapStartsTheNextStep) {
    // Ready: the rival and the summons.
    {
        // Each block builds its own world, so requests and open views of one state cannot pass for
        // those of the next.
        Dialogs t;
        auto* v = t.ready();
        ASSERT_TRUE(t.w.tapName("bubbleFace"));
        ASSERT_TRUE(t.w.reply("130101", canned("130101")));
        EXPECT_NE(v->caseView(), nullptr);
    }
    // In a case: the pre-fight view.
    {
        Dialogs t;
        auto* v = t.open();
        ASSERT_TRUE(t.w.tapName("bubbleFace"));
        // The same tap sends 130102 here instead of 130101, because the bubble acts on the state
        // it was drawn for.
        ASSERT_TRUE(t.w.reply("130102", canned("130102")));
        t.w.advance(20);
        EXPECT_NE(v->preFight(), nullptr);
    }
    // The daily limit: an extra case against nobody.
    {
        Dialogs t;
        // Slot 3 at 4 with slot 13 at 2 is already the daily limit, with extra cases still to be
        // had.
        auto* v = t.open(enterWith({{5, 0}, {3, 4}, {13, 2}}));
        ASSERT_TRUE(t.w.tapName("bubbleFace"));
        t.w.advance(300);
        // An extra case is asked about first; the request goes out only after the confirmation.
        ASSERT_TRUE(t.tapOK());
        const json sent = t.w.sent("130103");
        EXPECT_EQ(sent.value("fightType", 0), 4);
        // Here 0 is the expected value, so the fallback is -1; with 0 a missing field would pass
        // unnoticed.
        EXPECT_EQ(sent.value("enemyUserID", -1), 0);
        EXPECT_EQ(sent.value("servantID", 0), 1);
        ASSERT_TRUE(t.accepted());
        // The main group is gone once the extra case is accepted.
        EXPECT_EQ(v->mainGroup(), nullptr);
    }
    // Nothing left: nothing happens.
    {
        Dialogs t;
        ASSERT_NE(t.open(enterWith({{5, 0}, {3, 6}, {13, 2}})), nullptr);
        ASSERT_TRUE(t.w.tapName("bubbleFace"));
        t.w.advance(300);
        // The counts are unsigned, so a sum of 0 means that none of the three requests was sent.
        EXPECT_EQ(t.count("130101") + t.count("130102") + t.count("130103"), 0u);
    }
}

}  // namespace
