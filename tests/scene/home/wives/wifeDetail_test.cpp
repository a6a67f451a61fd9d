// The wife detail panel: favour visits for gold with their result, gifts and their floats,
// skills with their texts, costs and the bonuses they lend the servants.
#include <gtest/gtest.h>

#include "scene/home/common/wifeWorld.hpp"
#include "client/gamelib/gUI_smallDialogs.hpp"

namespace {

using json = nlohmann::json;
using wife_test::canned;
using wife_test::WifeWorld;

// Both helpers return false instead of asserting, so each test wraps them in ASSERT_TRUE and stops
// before it reads a panel that never opened. They build on the world's own openWives, which must
// succeed before a row can be tapped.
struct Detail : WifeWorld {
    // The wives screen with wife 1's panel open.
    bool openPanel(int64_t wifeID = 1) {
        if (!openWives()) return false;
        if (!w.tapName("row" + std::to_string(wifeID))) return false;
        w.advance(300);
        return view()->detail() != nullptr;
    }
    bool pressIn(const char* group) {
        // The search starts at the detail panel, so a group of the same name elsewhere on the
        // screen is not hit. The tap target is the group's btn child, not the group itself.
        auto* g = w.find(group, view()->detail());
        if (!g || !w.te().tap(w.find("btn", g))) return false;
        w.advance(300);  // a dialog pops in
        return true;
    }
};

struct CostCase {
    const char* name;
    double favor;
    double cost;
};

class WifeVisitCost : public testing::TestWithParam<CostCase> {};

// The cost is ten times the favour with a ceiling: 37 gives 370, 100 reaches 1000 exactly, and 250
// would give 2500 but stays at 1000.
TEST_P(WifeVisitCost, TenGoldAFavourPointUpTo1000) {
    EXPECT_EQ(client::WifeViewModel::visitCost(GetParam().favor), GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(Cases, WifeVisitCost,
                         testing::Values(CostCase{"Favour37", 37, 370}, CostCase{"Favour100", 100, 1000},
                                         CostCase{"Favour250", 250, 1000}),
                         wife_test::byName<CostCase>);

struct GoldCase {
    // The name feeds byName, which labels the generated case. goldBelowCost is taken off the price
    // of 370, so 0 means exactly enough and 1 leaves 369.
    const char* name;
    double goldBelowCost;
    bool sends;
};

class WifeVisitGold : public testing::TestWithParam<GoldCase> {};

TEST_P(WifeVisitGold, GoldEqualToTheCostSendsOneLessAsksForTopUp) {
    Detail x;
    ASSERT_TRUE(x.openPanel());
    // Favour and gold change while the panel is already open, so the dialog has to price the visit
    // from the record as it stands at the press: 37 points make 370.
    x.user().wife(1)->favor = 37;
    x.user().data.gold = 370 - GetParam().goldBelowCost;
    ASSERT_TRUE(x.pressIn("gButton1"));
    ASSERT_NE(x.w.find("itemFrameNew"), nullptr);
    EXPECT_TRUE(x.shows("370", x.w.find("itemFrameNew")));
    ASSERT_TRUE(x.confirm());
    EXPECT_EQ(x.w.sent("060101").is_object(), GetParam().sends);
    // Just one of the two may happen after confirming: the request goes out or the shortage text
    // appears. Seeing both, or neither, fails the case.
    EXPECT_EQ(x.shows(client::GUISmallDialogs::kNoGold), !GetParam().sends);
    if (GetParam().sends) {
        EXPECT_EQ(x.w.sent("060101").value("wifeID", 0), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WifeVisitGold,
                         testing::Values(GoldCase{"Equal", 0, true}, GoldCase{"OneLess", 1, false}),
                         wife_test::byName<GoldCase>);

TEST(WifeVisit, AMiracleOfMultiple2SplitsAGainOf40IntoTwoFloats200MsApart) {
    Detail x;
    ASSERT_TRUE(x.openPanel());
    x.user().wife(1)->favor = 37;
    x.user().data.gold = 5000;
    // Kept before the reply, because the reply overwrites the record with new totals.
    const double exp = x.user().wife(1)->exp;
    ASSERT_TRUE(x.pressIn("gButton1"));
    ASSERT_TRUE(x.confirm());
    // The figures are totals, not gains: favour 40, gold 5000 - 370 = 4630, experience 40 above
    // the old value. The floats have to come from the differences, so the old values are needed
    // until those are worked out.
    ASSERT_TRUE(x.w.reply("060101", {{"info", {40, 4630, exp + 40, 1}}, {"child", json::array()}}));
    EXPECT_EQ(x.user().wife(1)->favor, 40);
    EXPECT_EQ(x.user().data.gold, 4630);
    ASSERT_NE(x.view()->result(), nullptr);
    EXPECT_NE(x.w.find("gMiracle"), nullptr);
    // Fade 1000, pop-in 170; the first float 200 ms later, the second 400 ms later.
    x.w.advance(client::WifeView::kFigureFadeMs + wife_test::kPopInMs + 150);
    // The checks stand 50 ms to either side of a due time. Counted from the end of the pop-in, the
    // clock is at 150 here, then 250 (first float, due at 200), 450 (second, due at 400) and 550
    // (favour, due at 500).
    EXPECT_TRUE(x.all("gExpFloat").empty());
    x.w.advance(100);
    ASSERT_EQ(x.all("gExpFloat").size(), 1u);
    x.w.advance(200);
    auto floats = x.all("gExpFloat");
    ASSERT_EQ(floats.size(), 2u);
    // The gain of 40 is shared evenly between the two floats, so each reads +20 and neither shows
    // the full sum. The favour float below reads 40 - 37 = 3.
    for (auto* f : floats) EXPECT_EQ(WifeWorld::numberShown(x.w.find("numFloat", f), 25), "+20");
    // The favour float, 500 ms after the pop-in.
    x.w.advance(100);
    auto favour = x.all("gFavorFloat");
    ASSERT_EQ(favour.size(), 1u);
    EXPECT_EQ(WifeWorld::numberShown(x.w.find("numFloat", favour[0]), 25), "+3");
}

TEST(WifeVisit, ATapSoonAfterThePopInDoesNotCloseAndTheCountRisesWithAChild) {
    Detail x;
    ASSERT_TRUE(x.openPanel());
    x.user().data.gold = 99999;
    const size_t children = x.user().wife(1)->childs.size();
    ASSERT_TRUE(x.pressIn("gButton1"));
    ASSERT_TRUE(x.confirm());
    json r = canned("060101");
    // The visit reply borrows its newborn from the summons reply, so both commands must use the
    // same row layout for a child.
    r["child"] = canned("060103")["child"];
    ASSERT_TRUE(x.w.reply("060101", r));
    x.w.advance(client::WifeView::kFigureFadeMs + wife_test::kPopInMs + 50);
    // The tap's own result is not asserted, since only its lack of effect matters. The clock is 50
    // ms past the pop-in here and 150 ms past it at the second tap, on either side of the 100 ms
    // guard.
    x.w.tapName("maskResult");
    EXPECT_NE(x.view()->result(), nullptr) << "taps wait 100 ms after the pop-in";
    x.w.advance(100);
    ASSERT_TRUE(x.w.tapName("maskResult"));
    EXPECT_EQ(x.view()->result(), nullptr);
    // The panel under the result must show the new number of children once the result closes,
    // without being reopened. The birth popup follows at the same moment.
    EXPECT_EQ(x.text("txtValue2", x.view()->detail()), std::to_string(children + 1));
    ASSERT_NE(x.view()->birth(), nullptr);
    ASSERT_TRUE(x.press("btnNo"));
    EXPECT_EQ(x.view()->birth(), nullptr);
}

TEST(WifeVisit, TwinsShowTheLastSexAndOpenTheLastChild) {
    Detail x;
    ASSERT_TRUE(x.openPanel());
    x.user().data.gold = 99999;
    ASSERT_TRUE(x.pressIn("gButton1"));
    ASSERT_TRUE(x.confirm());
    // Both rows start from the same canned child, so they differ only at indices 0, 3 and 5, which
    // are set below. Index 0 is the child's ID.
    json boy = canned("060103")["child"][0], girl = boy;
    boy[0] = 12;
    boy[3] = 1;
    boy[5] = 4;
    girl[0] = 13;
    girl[3] = 2;
    girl[5] = 2;
    json r = canned("060101");
    // The JSON library would read a braced list as an object if each entry were a pair starting
    // with a string. These rows are longer, so the value stays an array of two children.
    r["child"] = {boy, girl};
    ASSERT_TRUE(x.w.reply("060101", r));
    x.w.advance(client::WifeView::kFigureFadeMs + wife_test::kPopInMs + 150);
    ASSERT_TRUE(x.w.tapName("maskResult"));
    ASSERT_NE(x.view()->birth(), nullptr);
    EXPECT_EQ(static_cast<engine::Image*>(x.w.find("imgSexBanner"))->path, "assets/image/tip/tip87.png");
    // Only the first row holds 4 at index 5, so the talent picture does not come from the last
    // child, although the button below opens that one.
    EXPECT_EQ(static_cast<engine::Image*>(x.w.find("imgTalent"))->path, "assets/image/wives/child/4.png");
    ASSERT_TRUE(x.press("btnYes"));
    EXPECT_EQ(x.w.sentCmds().back(), "150100");
    ASSERT_TRUE(x.w.reply("150100", canned("150100")));
    x.w.advance(300);
    ASSERT_NE(x.childView(), nullptr);
    const auto& minors = x.childView()->minors();
    // selectIndex counts from 1 and minors from 0. The check for at least 1 keeps the subtraction
    // on the next line from reaching before the start of the list.
    ASSERT_GE(x.childView()->model().d.selectIndex, 1u);
    EXPECT_EQ(minors[x.childView()->model().d.selectIndex - 1]->childID, 13);
}

TEST(WifeVisit, TheStripSwitchCrossFadesTheAlternateBody) {
    // Each pass builds its own world, because the switch has to be set before the screen opens and
    // nothing may carry over from the other pass.
    for (int64_t strip : {0, 1}) {
        Detail x;
        x.user().data.isOpenStrip = strip;
        ASSERT_TRUE(x.openPanel());
        x.user().data.gold = 99999;
        ASSERT_TRUE(x.pressIn("gButton1"));
        ASSERT_TRUE(x.confirm());
        ASSERT_TRUE(x.w.reply("060101", canned("060101")));
        // The alphas below are compared with exactly 0 and 1, so every fade must have ended by
        // this time. A longer fade would need a longer wait here.
        x.w.advance(2600);
        auto* body = x.w.find("imgBody", x.view()->result());
        ASSERT_NE(body, nullptr);
        auto* alt = x.w.find("imgStripBody", x.view()->result());
        if (strip == 0) {
            EXPECT_EQ(alt, nullptr);
            EXPECT_EQ(body->alpha, 1);
        } else {
            ASSERT_NE(alt, nullptr);
            EXPECT_EQ(alt->alpha, 1);
            EXPECT_EQ(body->alpha, 0);
        }
    }
}

struct GiftCase {
    const char* name;
    double favorGain, charmGain;
    const char* shown;
};

class WifeGiftFloat : public testing::TestWithParam<GiftCase> {};

TEST_P(WifeGiftFloat, FavourWinsOverCharm) {
    Detail x;
    ASSERT_TRUE(x.openPanel());
    client::WifeModel& w = *x.user().wife(1);
    x.user().prop(22)->number = 3;
    ASSERT_TRUE(x.pressIn("gButton2"));
    ASSERT_NE(x.view()->gifts(), nullptr);
    ASSERT_TRUE(x.press("btnUse", x.w.find("gift22")));
    EXPECT_EQ(x.w.sent("060102").value("propID", 0), 22);
    // The reply gives the new favour, the number of props left and the new charm. The float text
    // comes from the differences: with 5 and 3 gained only the favour shows, and with 0 and 4 the
    // charm does.
    ASSERT_TRUE(x.w.reply("060102", {{"info", {w.favor + GetParam().favorGain, 2, w.charm + GetParam().charmGain}}}));
    EXPECT_TRUE(x.shows(GetParam().shown, x.w.find("gift22")));
    EXPECT_TRUE(x.shows("数量：2", x.w.find("gift22")));
    EXPECT_EQ(x.user().prop(22)->number, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, WifeGiftFloat,
                         testing::Values(GiftCase{"FavourAndCharm", 5, 3, "亲密度+5"},
                                         GiftCase{"CharmAlone", 0, 4, "魅力值+4"}),
                         wife_test::byName<GiftCase>);

TEST(WifeGift, APropAtZeroOnlyToastsAndAllAtZeroHideTheRedDot) {
    Detail x;
    for (int64_t id : {22, 29, 47, 48}) x.user().prop(id)->number = 0;
    ASSERT_TRUE(x.openPanel());
    // The dot's node exists in either state and is only hidden, so the test reads its visibility.
    // The four counts were set to zero before the panel was built.
    EXPECT_FALSE(x.w.find("imgRed2", x.view()->detail())->isVisible);
    ASSERT_TRUE(x.pressIn("gButton2"));
    ASSERT_TRUE(x.press("btnUse", x.w.find("gift29")));
    EXPECT_TRUE(x.shows("道具数量不足！"));
    EXPECT_TRUE(x.w.sent("060102").is_null());
}

// A wife whose first skill is flat 20 on set 1 for servant 3.
struct Skills : Detail {
    // Returns a reference into the live record, so later changes through it reach the data that
    // the screen reads. A panel already built does not change by itself.
    client::WifeModel::Skill& first() {
        client::WifeModel& w = *user().wife(1);
        client::WifeModel::Skill& s = w.skill[0];
        // As the text test below shows, index 1 is the servant, index 2 the attribute set, index 3
        // tells flat (1) from percent (2), and index 5 is the amount for each level.
        s.effectFormat = {1, 3, 1, 1, 0, 20};
        s.favor = 50;
        s.lv = 2;
        s.maxLV = 5;
        s.skillType = 1;
        s.skillID = 41;
        return s;
    }
};

TEST(WifeSkill, TheEffectTextNamesTheServantTheSetAndTheAmount) {
    Skills x;
    client::WifeModel::Skill& s = x.first();
    ASSERT_NE(x.user().servant(3), nullptr);
    client::WifeViewModel m(x.w.c());
    // The amount is multiplied by the level passed in, not by the skill's own: 20 at level 2 gives
    // 40. The later call passes 3 while the skill is still at 2, and 5 times 3 gives 15%.
    EXPECT_EQ(m.skillEffect(s, 2), x.user().servant(3)->name + "武力属性增加40");
    s.effectFormat = {1, 3, 5, 2, 0, 5};
    EXPECT_EQ(m.skillEffect(s, 3), x.user().servant(3)->name + "全部属性增加15%");
}

TEST(WifeSkill, BelowTheThresholdTheSkillIsLockedWithItsCondition) {
    Skills x;
    x.first();
    // One point under the skill's threshold of 50. In this state the button is left out of the
    // block altogether, not just hidden.
    x.user().wife(1)->favor = 49;
    ASSERT_TRUE(x.openPanel());
    ASSERT_TRUE(x.pressIn("gButton3"));
    auto* block = x.w.find("skill1", x.view()->skills());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(x.text("txtSkillCond", block), "解锁条件：亲密度≥50");
    EXPECT_EQ(x.w.find("btnSkillUp", block), nullptr);
}

TEST(WifeSkill, ALevelUpSendsItsIdTakesTheCostAndRaisesTheServantAtOnce) {
    Skills x;
    client::WifeModel::Skill& s = x.first();
    x.user().wife(1)->favor = 60;
    ASSERT_TRUE(x.openPanel());
    x.user().wife(1)->exp = 1000;  // after the enter reply wrote hers
    // The skill was changed by hand, so the servants' bonuses are worked out again before the
    // starting value is read. That value then holds the skill at level 2, and the rise measured
    // later is one level's worth.
    x.user().initWifeAdd();
    const double before = x.user().servant(3)->wifeForce;
    ASSERT_TRUE(x.pressIn("gButton3"));
    auto* block = x.w.find("skill1", x.view()->skills());
    ASSERT_NE(block, nullptr);
    client::WifeViewModel m(x.w.c());
    // The arguments are the skill type and the level to be reached, so a skill at level 2 asks for
    // 3. The dereference relies on the table having an entry for that pair.
    const double cost = *m.skillCost(1, 3);
    EXPECT_EQ(x.text("txtSkillCost", block), "升级所需：" + numText(cost) + " 红颜经验");
    ASSERT_TRUE(x.press("btnSkillUp", block));
    const json sent = x.w.sent("060105");
    EXPECT_EQ(sent.value("wifeID", 0), 1);
    EXPECT_EQ(sent.value("skillID", 0), 41);
    ASSERT_TRUE(x.w.reply("060105", canned("060105")));
    EXPECT_EQ(s.lv, 3);
    EXPECT_EQ(x.user().wife(1)->exp, 1000 - cost);
    // One more level of a flat 20 must reach the servant as soon as the reply is handled, with no
    // new enter request.
    EXPECT_EQ(x.user().servant(3)->wifeForce, before + 20);
    EXPECT_TRUE(x.shows("技能升级成功！"));
    EXPECT_TRUE(x.shows("红颜经验：" + numText(1000 - cost), x.view()->skills()));
}

TEST(WifeSkill, TooLittleExperienceToastsAndAMissingCostEntryShowsNoButton) {
    Skills x;
    client::WifeModel::Skill& s = x.first();
    x.user().wife(1)->favor = 60;
    x.user().wife(1)->exp = 0;
    ASSERT_TRUE(x.openPanel());
    ASSERT_TRUE(x.pressIn("gButton3"));
    ASSERT_TRUE(x.press("btnSkillUp", x.w.find("skill1", x.view()->skills())));
    EXPECT_TRUE(x.shows("红颜经验不足！"));
    EXPECT_TRUE(x.w.sent("060105").is_null());
    // The skills panel is removed by hand so that the next press builds a new one, which then
    // reads the changed skill type.
    x.view()->skills()->removeSelf();
    s.skillType = 99;  // no cost entry
    ASSERT_TRUE(x.pressIn("gButton3"));
    auto* block = x.w.find("skill1", x.view()->skills());
    EXPECT_EQ(x.w.find("txtSkillCost", block), nullptr);
    EXPECT_EQ(x.w.find("btnSkillUp", block), nullptr);
}

TEST(WifeSkill, TheRedDotFollowsAnAffordableUnlockedLevel) {
    Skills x;
    client::WifeModel& w = *x.user().wife(1);
    // All skills go to their maximum first, so only the first can light the dot. The order
    // matters: after first(), this loop would raise that skill to its maximum too.
    for (auto& s : w.skill) s.lv = s.maxLV;
    client::WifeModel::Skill& s = x.first();
    client::WifeViewModel m(x.w.c());
    w.favor = 60;
    w.exp = 0;
    // From here each check changes one condition and leaves the others satisfied: experience, then
    // favour against the threshold of 50, then the level against its maximum.
    EXPECT_FALSE(m.isAddSkillLv(1)) << "too dear";
    w.exp = 100000;
    EXPECT_TRUE(m.isAddSkillLv(1));
    w.favor = 40;
    EXPECT_FALSE(m.isAddSkillLv(1)) << "still locked";
    w.favor = 60;
    s.lv = s.maxLV;
    EXPECT_FALSE(m.isAddSkillLv(1)) << "at its maximum";
}

}  // namespace
