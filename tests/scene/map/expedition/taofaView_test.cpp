// The expedition screen on the screen world: the cards of a wave, a fight from its press
// to the result popup and the redraw (slide-out and seal after a win, none after a loss),
// the sweep's unlock and its dialog, the ranking dialog, the daily reset notice, and
// replies with missing parts.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_slider.hpp"
#include "client/ui/module/progress.hpp"
#include "engine/scrollview.hpp"
#include "scene/map/expedition/taofaWorld.hpp"
#include "client/ui/consts.hpp"

namespace {

using json = nlohmann::json;
using client::TaofaView;
using client::TaofaViewModel;
using taofa_test::canned;
using taofa_test::shown;
using taofa_test::TaofaWorld;

// Starts from the canned enter reply and overwrites single entries of its info list. Positions
// count from 1, so {4, 20} writes info[3]; position 0 would wrap around as an unsigned index and
// must not be passed.
json enterWith(std::initializer_list<std::pair<size_t, json>> info) {
    json r = canned("100300");
    for (const auto& [i, v] : info) r["info"][i - 1] = v;
    return r;
}

// A fight reply at that wave (won when it differs from the one fought).
json fightReply(int64_t wave, int64_t his, json pkReward = nullptr) {
    json r = canned("100301");
    // Two entries of info change: the wave the player stands on after the fight and the count of
    // wins so far. The entry between them keeps its canned value. Fought on wave 5, a 6 here is a
    // win and a 5 a loss.
    r["info"][0] = wave;
    r["info"][2] = his;
    // Without the last argument the canned rewards stay in place. An empty array is not null, so
    // passing one would replace them.
    if (!pkReward.is_null()) r["pkReward"] = pkReward;
    return r;
}

struct Screen : TaofaWorld {
    // Fights the card at that place with the reply, plays the battle and shows the result.
    void fightWith(size_t place, const json& reply) {
        // The ASSERT macros return from the enclosing function, so this helper has to be void. A
        // failure here ends the helper but not the test that called it, which goes on to its next
        // line.
        ASSERT_TRUE(fight(place));
        ASSERT_TRUE(w.reply("100301", reply));
        w.advance(200);
        ASSERT_NE(w.find("taofaBattle"), nullptr);
        // Runs to the battle's time limit and past the popup's pop-in, so a caller finds the
        // result open and can go straight on to closeResult.
        playBattle();
        ASSERT_NE(w.find("taofaResult"), nullptr);
    }
    // A place without a card gives -1 instead of dereferencing null. Positions are read afresh on
    // each call because a redraw replaces the cards.
    double cardX(size_t place) {
        auto* c = scene()->card(place);
        return c ? c->x : -1;
    }
};

TEST(TaofaView, AWaveShowsItsImageAndOneCardPerEnemy) {
    Screen t;
    auto* v = t.open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.w.currentScene(), TaofaView::kModule);
    EXPECT_NE(t.w.find("numWave"), nullptr);
    // Places count from 1 and the wave has three cards, so 4 is the first place that yields null.
    EXPECT_EQ(v->card(4), nullptr);
    // A card has five reward slots, so items and empty add up to 5 in each row: 3 + 2, 1 + 4 and 0
    // + 5.
    struct Card {
        size_t place;
        const char* name;
        size_t items, empty;
    };
    for (const Card& c : {Card{1, "施志", 3, 2}, Card{2, "何山", 1, 4}, Card{3, "周静", 0, 5}}) {
        auto* card = v->card(c.place);
        ASSERT_NE(card, nullptr) << c.place;
        EXPECT_EQ(t.named("slotItem", card), c.items) << c.place;
        EXPECT_EQ(t.named("slotEmpty", card), c.empty) << c.place;
        // The light sits behind filled slots, so its count follows items and not the five slots.
        EXPECT_EQ(t.named("boxLight", card), c.items) << c.place;
        EXPECT_NE(t.w.te().findText(c.name, card), nullptr) << c.place;
        EXPECT_NE(t.w.te().findText("奖励：分数 +120、政绩 +3500", card), nullptr);
        EXPECT_NE(t.w.te().findText("有概率获得以下道具：", card), nullptr);
    }
    EXPECT_NE(t.w.te().findText("士兵：" + numlib::Y(450000), v->card(2)), nullptr);
    // The canned reply has enough wins for the sweep, so the button stands in for the hint. The
    // next test raises the needed number to get the opposite.
    EXPECT_TRUE(v->sweepShown());
    EXPECT_FALSE(shown(t.w.find("gOneKeyHint")));
    EXPECT_TRUE(t.hasText(numlib::Y(1500000)));
}

// Writing 20 into the fourth info entry puts the needed wins above the canned count. The hint
// quotes that same 20, so its text follows the reply and not a constant.
TEST(TaofaView, TheSweepHintShowsWhileTheWinsAreShort) {
    Screen t;
    auto* v = t.open(enterWith({{4, 20}}));
    EXPECT_FALSE(v->sweepShown());
    EXPECT_TRUE(t.hasText("*玩家累计胜场数达20场，即可开启一键讨伐"));
}

TEST(TaofaView, AFightOnTheSecondCardSendsItsPlace) {
    Screen t;
    t.open();
    ASSERT_TRUE(t.fight(2));
    EXPECT_EQ(t.w.sent("100301")["enemyId"], 2);
}

// The press itself lands, so fight returns true even here. The refusal is seen in the notice and
// in the zero count of fight commands.
TEST(TaofaView, WithoutSoldiersNothingIsSent) {
    Screen t;
    t.open();
    t.user().data.soldier = 0;
    ASSERT_TRUE(t.fight(1));
    EXPECT_TRUE(t.hasText(TaofaView::kNoSoldier));
    EXPECT_EQ(t.count("100301"), 0u);
}

TEST(TaofaView, AWonFightPlaysTheBattleShowsTheResultAndSlidesTheCardsOut) {
    Screen t;
    auto* v = t.open();
    ASSERT_TRUE(t.fight(2));
    ASSERT_TRUE(t.w.reply("100301", canned("100301")));
    t.w.advance(200);
    auto* b = v->battle();
    ASSERT_NE(b, nullptr);
    // The player's 1,500,000 against 450,000.
    const auto f = v->model().getRoleFigure(1500000, 450000);
    // getRoleFigure decides how many figures each side gets from the two soldier counts. The
    // battle must create exactly that many, both sides together.
    EXPECT_EQ(b->figures().size(), f.left.size() + f.right.size());
    EXPECT_TRUE(t.hasText("第5波"));
    t.playBattle();
    // The text names the wave that was fought, 5, although the reply has already moved the player
    // on to 6. The name is that of the second card, the one pressed.
    EXPECT_TRUE(t.hasText("成功讨伐第5波犯人 何山"));
    EXPECT_TRUE(t.hasText("讨伐分数+120"));
    EXPECT_TRUE(t.hasText("政绩+3500"));
    auto* result = t.w.find("taofaResult");
    EXPECT_EQ(t.named("txtAward", result), 3u);
    EXPECT_EQ(t.named("awardIcon", result), 5u);
    // Taken before the popup closes, because the redraw that follows moves the cards away from
    // this place.
    const double x1 = t.cardX(1);
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(t.w.find("taofaBattle"), nullptr);
    ASSERT_NE(t.w.find("slideMask"), nullptr);
    // closeResult returns when the pop-out ends, and the slide is timed from there. After 450 ms
    // the first card has gone its full width, while the third, which sets off later, is still
    // behind.
    t.w.advance(450);
    EXPECT_DOUBLE_EQ(t.cardX(1), x1 + TaofaView::kCardW);
    EXPECT_LT(t.cardX(3), x1 + TaofaView::kCardW);  // 300 ms late
    // At 950 ms the new wave's cards have replaced the old ones, so the first place is back at its
    // starting x and the second holds another enemy.
    t.w.advance(500);
    EXPECT_EQ(v->model().d.curWaveNum, 6);
    EXPECT_EQ(t.cardX(1), x1);
    EXPECT_NE(t.w.te().findText("韩俊", v->card(2)), nullptr);
    // The mask lies over the screen during the slide and the seal. By 1550 ms after the pop-out it
    // has to be gone, or input would stay blocked.
    t.w.advance(600);
    EXPECT_EQ(t.w.find("slideMask"), nullptr);
}

TEST(TaofaView, TheAwardTextsAreTheNonItemsFromTheEndTwoToARow) {
    Screen t;
    t.open();
    t.fightWith(1, canned("100301"));
    std::vector<std::pair<double, double>> at;
    // A std::function, because the lambda calls itself by name. It visits children in tree order,
    // so the positions come out in the order the texts were added.
    std::function<void(engine::DisplayObject*)> walk = [&](engine::DisplayObject* o) {
        if (o->name == "txtAward") at.emplace_back(o->x, o->y);
        if (auto* g = dynamic_cast<engine::Group*>(o))
            for (const auto& c : g->children()) walk(c.get());
    };
    walk(t.w.find("taofaResult"));
    ASSERT_EQ(at.size(), 3u);
    // Three texts fill two to a row: the first two share a y, and the third starts a new row under
    // the first, one row gap lower.
    EXPECT_LT(at[0].first, at[1].first);
    EXPECT_EQ(at[0].second, at[1].second);
    EXPECT_EQ(at[2].first, at[0].first);
    EXPECT_EQ(at[2].second, at[0].second + TaofaView::kAwardRowGap);
    // An award text is the reward's formatted name, a plus sign and the amount, which is the
    // fourth number of the entry, 400 here.
    auto* first = t.w.te().findText(t.user().getFormatName(json{3, 0, 10, 400}) + "+400");
    EXPECT_NE(first, nullptr);
}

// The player enters with 9 wins and the sweep locked; the first win brings 10 and unlocks it. The
// second brings 11, and the notice must stay away because it belongs to the step across the
// threshold, not to being above it.
TEST(TaofaView, AWinThatReachesTheThresholdOpensTheSweepOnce) {
    Screen t;
    auto* v = t.open(enterWith({{3, 9}}));
    EXPECT_FALSE(v->sweepShown());
    t.fightWith(1, fightReply(6, 10));
    ASSERT_TRUE(t.closeResult());
    EXPECT_TRUE(v->sweepShown());
    EXPECT_TRUE(t.hasText(TaofaView::kOneKeyOpened));
    // Lets the slide, the seal and the first notice run out, so that the second fight can be
    // pressed and a notice found later would be a new one.
    t.w.advance(2000);
    t.fightWith(1, fightReply(7, 11));
    ASSERT_TRUE(t.closeResult());
    EXPECT_FALSE(t.hasText(TaofaView::kOneKeyOpened));
    EXPECT_TRUE(v->sweepShown());
}

TEST(TaofaView, ALostFightRedrawsWithoutTheSlide) {
    Screen t;
    auto* v = t.open();
    // The reply stays on wave 5 and still carries an item reward, so the zero icons below show
    // that a loss draws none, whatever the reply holds.
    json lost = fightReply(5, 12, json{{2, 21, 0, 1}});
    // The canned fight reply brings the next wave's enemies. A lost fight stays on its wave, so
    // the list from the enter reply is put back.
    lost["list"] = canned("100300")["list"];
    lost["npcSoldier"] = {200000};
    t.fightWith(1, lost);
    EXPECT_TRUE(t.hasText("请官老爷再接再厉哦"));
    EXPECT_EQ(t.named("awardIcon", t.w.find("taofaResult")), 0u);
    EXPECT_FALSE(t.hasText("讨伐分数+0"));
    ASSERT_TRUE(t.closeResult());
    EXPECT_EQ(t.w.find("slideMask"), nullptr);
    EXPECT_EQ(v->model().d.curWaveNum, 5);
    ASSERT_NE(v->card(1), nullptr);
    // With no slide to wait for, the first card stands at its resting place as soon as the popup
    // has closed.
    EXPECT_EQ(v->card(1)->x, ui::_MW);
}

TEST(TaofaView, BeatingTheLastWaveClearsTheLadder) {
    Screen t;
    auto* v = t.open(enterWith({{1, 200}}));
    json won = fightReply(201, 13);
    // An empty list alone does not mean the ladder is done: the test of broken replies gets one at
    // wave 6 and keeps its wave number. Here wave 201, past the last one, is what clears the
    // screen.
    won["list"] = json::array();
    t.fightWith(1, won);
    ASSERT_TRUE(t.closeResult());
    t.w.advance(1000);
    EXPECT_TRUE(t.hasText("恭喜大人已通关讨伐战"));
    EXPECT_TRUE(t.hasText("请明日再战"));
    EXPECT_FALSE(v->sweepShown());
    EXPECT_EQ(v->card(1), nullptr);
    EXPECT_EQ(t.w.find("numWave"), nullptr);
}

// The name becomes the suffix of the generated test, so it must be unique and hold only letters,
// digits or underscores. The button is the node name to press.
struct AfterMidnight {
    const char* name;
    const char* button;
};

class TaofaAfterMidnight : public ::testing::TestWithParam<AfterMidnight> {};

TEST_P(TaofaAfterMidnight, AnyButtonShowsTheResetNoticeAndOkLeaves) {
    Screen t;
    auto* v = t.open();
    // The clock is set to the reset time itself, not past it, so the boundary already counts as
    // the new day.
    t.w.c().timelib->setCurTime(v->model().d.refTime);
    // Opening the screen sends commands of its own, so the count is taken here and compared after
    // the press.
    const size_t sent = t.w.sentCmds().size();
    const std::string button = GetParam().button;
    // Each card has its own btnFight, so that press goes through fight to pick the first card. The
    // other two buttons are found by name on the whole screen.
    ASSERT_TRUE(button == "btnFight" ? t.fight(1) : t.w.tapName(button));
    EXPECT_TRUE(t.hasText(TaofaView::kResetNotice));
    EXPECT_EQ(t.w.sentCmds().size(), sent);
    t.w.advance(300);  // the notice's pop-in
    t.user().sceneData.inHome = false;  // came from the city map
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(500);
    EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
}

INSTANTIATE_TEST_SUITE_P(Buttons, TaofaAfterMidnight,
                         ::testing::Values(AfterMidnight{"Fight", "btnFight"}, AfterMidnight{"Sweep", "btnOneKey"},
                                           AfterMidnight{"Ranking", "btnRank"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(TaofaView, TheSweepDialogAfterMidnightShowsTheNoticeToo) {
    Screen t;
    auto* v = t.open();
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    t.w.reply("100302", canned("100302"));
    t.w.advance(200);
    // The dialog was opened before the reset and the clock moves on while it is open, so the time
    // has to be compared again at the press and not just when the dialog opens.
    t.w.c().timelib->setCurTime(v->model().d.refTime + 1);
    ASSERT_TRUE(t.w.tapName("btnOneKeyFight"));
    EXPECT_TRUE(t.hasText(TaofaView::kResetNotice));
    EXPECT_EQ(t.count("100303"), 0u);
}

// The canned cost list has one entry, so the range runs from wave 5 to wave 5. With entries - 1
// equal to 0 there is no step to take, and neither button may move the wave, the value or the
// knob.
TEST(TaofaView, ASweepOfOneWaveKeepsTheKnobAtTheStart) {
    Screen t;
    auto* v = t.open();
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    ASSERT_TRUE(t.w.reply("100302", canned("100302")));
    t.w.advance(200);
    ASSERT_NE(t.w.find("taofaOneKey"), nullptr);
    auto* slider = v->oneKeySlider();
    ASSERT_NE(slider, nullptr);
    const double knob = slider->_imgCircle->x;
    for (const char* b : {"btnAdd", "btnSub", "btnAdd"}) {
        ASSERT_TRUE(t.w.tapName(b));
        EXPECT_EQ(v->oneKeyWave(), 5) << b;
        EXPECT_EQ(slider->value, 0) << b;
        EXPECT_EQ(slider->_imgCircle->x, knob) << b;
    }
    EXPECT_TRUE(t.hasText("消耗士兵：" + numlib::Y(300000) + "/" + numlib::Y(1500000)));
    ASSERT_TRUE(t.w.tapName("btnOneKeyFight"));
    // The command carries the number of the last wave to sweep, 5, and not how many waves that
    // makes. The result text further down gives the count, 1.
    EXPECT_EQ(t.w.sent("100303")["levelNum"], 5);
    ASSERT_TRUE(t.w.reply("100303", canned("100303")));
    EXPECT_EQ(t.w.find("taofaOneKey"), nullptr);
    t.w.advance(300);
    EXPECT_TRUE(t.hasText("成功一键讨伐1波犯人,获得以下奖励"));
    EXPECT_EQ(t.named("awardIcon", t.w.find("taofaResult")), 1u);
    ASSERT_TRUE(t.closeResult());
    // A sweep ends like a won fight: closing its result starts the same slide to the next wave.
    EXPECT_NE(t.w.find("slideMask"), nullptr);
    t.w.advance(1500);
    EXPECT_EQ(v->model().d.curWaveNum, 6);
}

TEST(TaofaView, TheSweepCostTurnsRedBeyondTheSoldiersAndIsRefused) {
    Screen t;
    auto* v = t.open();
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    // Three costs, for waves 5, 6 and 7. The entry of the chosen wave is shown as it stands, so
    // wave 7 costs 2,000,000 and not the sum of the three.
    ASSERT_TRUE(t.w.reply("100302", {{"info", {300000, 700000, 2000000}}}));
    t.w.advance(200);
    auto* cost = dynamic_cast<engine::Text*>(t.w.find("txtCost"));
    ASSERT_NE(cost, nullptr);
    // Read while the cost is 300,000 of 1,500,000 soldiers, so this is the colour of a cost that
    // can be paid.
    const auto green = cost->fill;
    ASSERT_TRUE(t.w.tapName("btnAdd"));
    ASSERT_TRUE(t.w.tapName("btnAdd"));
    // Two steps lead from 5 to 7, so the third press meets the end of the range and must leave the
    // wave at 7.
    ASSERT_TRUE(t.w.tapName("btnAdd"));
    EXPECT_EQ(v->oneKeyWave(), 7);
    EXPECT_EQ(v->oneKeySlider()->value, 1);
    EXPECT_EQ(cost->text(), "消耗士兵：" + numlib::Y(2000000) + "/" + numlib::Y(1500000));
    EXPECT_NE(cost->fill.r, green.r);
    ASSERT_TRUE(t.w.tapName("btnOneKeyFight"));
    EXPECT_TRUE(t.hasText(TaofaView::kOneKeyNoSoldier));
    EXPECT_EQ(t.count("100303"), 0u);
    ASSERT_TRUE(t.w.tapName("btnSub"));
    EXPECT_EQ(v->oneKeyWave(), 6);
    // The value is the step over entries - 1: wave 6 is step 1 of 2, so 0.5. Its cost of 700,000
    // can be paid, and the colour has to turn back.
    EXPECT_DOUBLE_EQ(v->oneKeySlider()->value, 0.5);
    EXPECT_EQ(cost->fill.r, green.r);
    // Dragging: the wave is the first plus the floor of value times (entries - 1).
    for (const auto& [value, wave] : {std::pair{0.49, 5}, {0.5, 6}, {0.99, 6}, {1.0, 7}}) {
        // With three entries the factor is 2: 0.49 gives 0.98 and stays on 5, 0.5 gives 1 and
        // reaches 6, 0.99 gives 1.98 and stays on 6, 1.0 gives 7. The listener is called by hand
        // to stand for the drag event.
        v->oneKeySlider()->setValue(value);
        v->oneKeySlider()->listener({"moved"});
        EXPECT_EQ(v->oneKeyWave(), wave) << value;
    }
    // The close button sends nothing.
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("taofaOneKey")));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("taofaOneKey"), nullptr);
    EXPECT_EQ(t.count("100303"), 0u);
}

// With no entries there is no wave to choose and no cost to show, so the notice comes in place of
// the dialog.
TEST(TaofaView, AnEmptyCostListOpensNoDialog) {
    Screen t;
    t.open();
    ASSERT_TRUE(t.w.tapName("btnOneKey"));
    ASSERT_TRUE(t.w.reply("100302", {{"info", json::array()}}));
    EXPECT_TRUE(t.hasText(TaofaViewModel::kNoOneKeySoldier));
    EXPECT_EQ(t.w.find("taofaOneKey"), nullptr);
}

TEST(TaofaView, TheRankingShowsItsRowsAndTheOwnPlaceAsSent) {
    Screen t;
    t.open();
    ASSERT_TRUE(t.w.tapName("btnRank"));
    json reply = canned("100304");
    // The own place can arrive as text instead of a number and must be shown unchanged.
    reply["rank"][0] = "未上榜";
    ASSERT_TRUE(t.w.reply("100304", reply));
    t.w.advance(300);
    auto* dialog = t.w.find("taofaRank");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(t.hasText("排名：未上榜"));
    EXPECT_TRUE(t.hasText("讨伐分数：4800"));
    EXPECT_TRUE(t.hasText("昵称：" + t.user().data.nickName));
    // The first three rows differ in text colour, and the red channel is enough to tell them
    // apart: 0xDF / 255 is about 0.87, 0xFE / 255 about 1.00 and 0x6C / 255 about 0.42.
    struct Shade {
        const char* name;
        double r;
    };
    for (const Shade& s : {Shade{"张三", 0xDF / 255.0}, Shade{"李四", 0xFE / 255.0}, Shade{"王五", 0x6C / 255.0}}) {
        auto* txt = dynamic_cast<engine::Text*>(t.w.te().findText(s.name, dialog));
        ASSERT_NE(txt, nullptr) << s.name;
        EXPECT_NEAR(txt->fill.r, s.r, 0.01) << s.name;
    }
    auto* fourth = dynamic_cast<engine::Text*>(t.w.te().findText("赵六", dialog));
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(t.hasText("4"));
    ASSERT_TRUE(t.w.tapName("btnClose", dialog));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("taofaRank"), nullptr);
}

TEST(TaofaView, AResultWithOnlyItemsShowsTheGainsAndTheIcons) {
    Screen t;
    auto* v = t.open();
    // Items 21 appears twice with different amounts, and five icons are expected, so equal items
    // are not merged. None of the five entries becomes a text.
    v->model().d.awardWin = {{2, 21, 0, 1}, {2, 30, 0, 1}, {2, 46, 0, 1}, {2, 92, 0, 1}, {2, 21, 0, 4}};
    v->model().d.awardExpAndScore = {0, 0};
    v->showResult({1, 5, "何山", {}});
    t.w.advance(300);
    auto* r = t.w.find("taofaResult");
    EXPECT_EQ(t.named("txtAward", r), 0u);
    EXPECT_EQ(t.named("awardIcon", r), 5u);
    // Zero gains are still written out here, while a lost fight leaves the score line away.
    EXPECT_TRUE(t.hasText("讨伐分数+0"));
    EXPECT_TRUE(t.hasText("政绩+0"));
    auto* sv = dynamic_cast<engine::ScrollView*>(t.w.find("resultScroll"));
    ASSERT_NE(sv, nullptr);
    EXPECT_TRUE(sv->verticalScrollDisabled);
}

TEST(TaofaView, MoreRewardsThanFitScroll) {
    Screen t;
    auto* v = t.open();
    json many = json::array();
    for (int i = 1; i <= 30; ++i) many.push_back({2, 20 + i, 0, 1});
    v->model().d.awardWin = many;
    v->showResult({3, 4, "", {}});
    t.w.advance(300);
    auto* sv = dynamic_cast<engine::ScrollView*>(t.w.find("resultScroll"));
    ASSERT_NE(sv, nullptr);
    EXPECT_FALSE(sv->verticalScrollDisabled);
    // Thirty rewards need more room than the popup allows, so the height stops at the limit and
    // scrolling is switched on. With five, as in the test before, it stays off.
    EXPECT_DOUBLE_EQ(sv->height(), TaofaView::kResultMaxH);
}

TEST(TaofaView, ThePlayersBarStartsFullAgainstAWeakerEnemy) {
    Screen t;
    auto* v = t.open();
    ASSERT_TRUE(t.fight(1));
    ASSERT_TRUE(t.w.reply("100301", canned("100301")));
    // Looked up inside the player's group, and before any time passes, so the value read is the
    // one the bar starts with.
    auto* bar = dynamic_cast<ui::Progress*>(t.w.find("imgProgress", t.w.find("gUser")));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->getValue(), 100);
    EXPECT_NE(v->battle(), nullptr);
}

TEST(TaofaView, TheEnemyWalksAsItsIdUpToSixElseTheSeventh) {
    // 6 is the last id with a walker of its own. From 7 on the result stays 7, however large the
    // id.
    for (const auto& [id, walker] : {std::pair{1, 1}, {6, 6}, {7, 7}, {9, 7}, {1200, 7}})
        EXPECT_EQ(TaofaView::enemyWalker(id), walker) << id;
}

TEST(TaofaView, EnemiesWithoutARowAndAnEmptyListDoNotBreakTheScreen) {
    Screen t;
    json r = canned("100300");
    // The first enemy has an id without a table row, its soldiers as text and a word where the
    // rewards belong; the second has nothing but an id. Both still get a card, with all five slots
    // empty on the first.
    r["list"] = {{99999, "5000", "none"}, {0}};
    auto* v = t.open(r);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->card(2), nullptr);
    EXPECT_EQ(t.named("slotEmpty", v->card(1)), 5u);
    ASSERT_TRUE(t.fight(1));
    json won = canned("100301");
    won.erase("pkReward");
    won["list"] = json::array();
    // Only the new wave is sent: no wins, no rewards and no next enemies. The fight must still
    // count as won, since 6 differs from 5.
    won["info"] = {6};
    ASSERT_TRUE(t.w.reply("100301", won));
    t.playBattle();
    // An enemy without a row has no name, so the text ends in a blank. hasText compares whole
    // texts, and the blank has to stay in the expected string.
    EXPECT_TRUE(t.hasText("成功讨伐第5波犯人 "));
    ASSERT_TRUE(t.closeResult());
    t.w.advance(1500);
    EXPECT_EQ(v->card(1), nullptr);
    EXPECT_NE(t.w.find("numWave"), nullptr);
}

}  // namespace
