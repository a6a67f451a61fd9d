// The roster and the detail view: cards with their red dots, the blink and scroll of new
// servants, the tutorial lock, the close buttons; the upper panel's attributes, bar and
// button states, the tabs and the missing pictures.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/util/numlib.hpp"
#include "scene/home/servants/servantWorld.hpp"

namespace {

using json = nlohmann::json;
using servant_test::ServantWorld;

TEST(ServantRoster, ShowsOneCardPerUnlockedServantInSortOrderThreeARow) {
    ServantWorld t;
    ASSERT_TRUE(t.open());
    auto* v = t.view();
    ASSERT_NE(v, nullptr);
    const auto list = v->model().getUnLockServantsBySort();
    EXPECT_EQ(t.text("txtServantNum"), "门客数量：" + std::to_string(list.size()));
    // With three cards a row, a fourth is needed for the position check to reach the second row.
    ASSERT_GE(list.size(), 4u);
    for (size_t i = 0; i < list.size(); ++i) {
        engine::DisplayObject* c = t.card(list[i]->servantID);
        ASSERT_NE(c, nullptr) << i;
        // The index gives column and row. The fifth card has i = 4, so it stands in column 1 and
        // row 1, at y = 130 + 260 = 390. The division must stay in integers, since a fraction
        // would shift the cards within a row.
        EXPECT_EQ(c->x, client::ServantView::kCardX[i % 3]);
        EXPECT_EQ(c->y, 130 + 260 * static_cast<double>(i / 3));
    }
    // Locked servants are not shown at all.
    for (const auto& [id, s] : t.user().data.servants) {
        if (s->isLock == 1) {
            EXPECT_EQ(t.card(id), nullptr) << id;
        }
    }
    ASSERT_NE(v->roster(), nullptr);
    EXPECT_TRUE(v->roster()->horizontalScrollDisabled);
    EXPECT_FALSE(v->roster()->verticalScrollDisabled);
}

TEST(ServantRoster, ACardsRedDotFollowsItsPoolsNotLevelUpOrPromotion) {
    ServantWorld t;
    // All pools are emptied first, so a dot can only come from the ones filled below.
    for (const auto& [id, s] : t.user().data.servants) {
        s->skillExp = 0;
        s->bookExp = 0;
    }
    t.servant(2)->skillExp = 1e9;
    t.servant(3)->bookExp = 1e9;
    for (auto& b : t.servant(3)->books) b.bookLV = 1;
    // Servant 4 can be promoted: no dot for that.
    t.table("servantHonor")[0]["needFormat"] = json::array();
    // With empty cost lists no missing item can hold the promotion back, which leaves the dot rule
    // as the only reason for servant 4 to show none.
    t.table("servantHonor")[1]["needFormat"] = json::array();
    t.servant(4)->honorID = 1;
    t.servant(4)->lv = 150;
    ASSERT_TRUE(t.open());
    // Every card has its own "imgRed", so the search must start at the card in question.
    auto red = [&t](int64_t id) { return ServantWorld::visible(t.w.find("imgRed", t.card(id))); };
    EXPECT_TRUE(red(2));
    EXPECT_TRUE(red(3));
    EXPECT_FALSE(red(4));
    // Servant 1 got nothing after the reset and serves as the plain case.
    EXPECT_FALSE(red(1));
}

TEST(ServantRoster, NewServantsBlinkTheRosterScrollsToItsLastCardAndTheListEmpties) {
    ServantWorld t;
    t.user().data.needShowServantRed = {2, 60};
    ASSERT_TRUE(t.open());
    auto* v = t.view();
    ASSERT_NE(v, nullptr);
    // The ids are used up while the screen is built. The frames stay on the cards, but another
    // opening would have nothing left to blink.
    EXPECT_TRUE(t.user().data.needShowServantRed.empty());
    auto frame = [&t](int64_t id) { return t.w.find("imgNew", t.card(id)); };
    ASSERT_NE(frame(2), nullptr);
    ASSERT_NE(frame(60), nullptr);
    EXPECT_EQ(frame(1), nullptr);
    EXPECT_TRUE(ServantWorld::visible(frame(2)));
    EXPECT_EQ(frame(2)->alpha, 1);
    // The clock reaches 1000 ms here, then 1500 and finally 2100, just past the 2 s at which the
    // frame is hidden. The alpha checks allow 0.05 because the fade need not land exactly on its
    // end value.
    t.w.advance(500 + 500);  // shown, then faded out
    EXPECT_NEAR(frame(2)->alpha, 0, 0.05);
    t.w.advance(500);  // in again
    EXPECT_NEAR(frame(2)->alpha, 1, 0.05);
    t.w.advance(600);  // out, and hidden from 2 s on
    EXPECT_FALSE(frame(2)->isVisible);
    // The roster has scrolled so that the last card is in view.
    engine::ScrollView* sv = v->roster();
    const auto list = v->model().getUnLockServantsBySort();
    // The target is the last card in sort order, whichever servants are new.
    engine::DisplayObject* last = t.card(list.back()->servantID);
    EXPECT_DOUBLE_EQ(sv->getContentPosition().y, client::GFunc::scrollTarget(*sv, *last, false));
    // A negative y means that the content has really moved up. Without this check a target of 0
    // would also satisfy the comparison above.
    EXPECT_LT(sv->getContentPosition().y, 0);

    // Home again: the bottom bar's servant button has no red dot.
    ASSERT_TRUE(t.w.tapName("btnClose"));
    // The home screen waits for this reply, so its bottom bar can be searched only afterwards.
    ASSERT_TRUE(t.w.reply("030100", testing_harness::ScreenWorld::fixture("server/030100.json")));
    t.w.advance(50);
    engine::DisplayObject* btn = t.w.find("gBtn1");
    ASSERT_NE(btn, nullptr);
    EXPECT_FALSE(ServantWorld::visible(t.w.find("imgRed", btn)));
}

TEST(ServantRoster, WithoutNewServantsNothingBlinksOrScrolls) {
    ServantWorld t;
    ASSERT_TRUE(t.open());
    // This is long enough for a fade to have started, had there been a frame. The search below
    // covers the whole screen, not one card.
    t.w.advance(600);
    EXPECT_EQ(t.w.find("imgNew"), nullptr);
    EXPECT_EQ(t.view()->roster()->getContentPosition().y, 0);
}

TEST(ServantRoster, APressedCardShowsItsHighlightFrameUntilTheFingerLifts) {
    ServantWorld t;
    ASSERT_TRUE(t.open());
    engine::DisplayObject* card = t.card(2);
    ASSERT_NE(card, nullptr);
    engine::DisplayObject* frame = t.w.find("imgPress", card);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible);
    // The same point serves for press and lift. `frame` is read again after the lift, so the card
    // must still exist once the touch has been handled.
    const engine::Point at = testing_harness::centreOf(*card);
    t.w.te().down(at.x, at.y);
    EXPECT_TRUE(frame->isVisible);
    t.w.te().up(at.x, at.y);
    EXPECT_FALSE(frame->isVisible);
}

TEST(ServantRoster, AtTutorialStepFiveTheRosterCannotScroll) {
    ServantWorld t;
    // Set before opening, this replaces the -1 with which the test world keeps the tutorial out of
    // the way.
    t.w.c().gGuide->guideID = 5;
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.view()->roster()->verticalScrollDisabled);
}

TEST(ServantRoster, TheCloseButtonReturnsHomeOrToTheCityMap) {
    for (bool home : {true, false}) {
        ServantWorld t;
        // An unset `inHome` counts as not being at home, so the close button then leads to the
        // map.
        t.user().sceneData.inHome = home ? std::optional<bool>(true) : std::nullopt;
        ASSERT_TRUE(t.open());
        ASSERT_TRUE(t.w.tapName("btnClose"));
        t.w.advance(1);
        if (home) {
            // Home is recognised by its request, which stays unanswered here, while the map is
            // recognised by the scene itself.
            EXPECT_EQ(t.w.sentCmds().back(), "030100");
        } else {
            EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
        }
    }
}

TEST(ServantDetail, ACardOpensTheDetailWithTheVoiceAndItsCloseRebuildsTheCards) {
    ServantWorld t;
    engine::Group* d = t.openDetail(3);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.played("servant3"), 1u);
    EXPECT_EQ(t.text("txtName", d), t.servant(3)->getName());
    // The level changes behind the open detail view, so "Lv:77" can reach the card only if closing
    // builds the cards anew. The card is therefore looked up again after the close.
    t.servant(3)->lv = 77;
    ASSERT_TRUE(t.w.tapName("btnClose", d));
    t.w.advance(20);
    EXPECT_EQ(t.view()->detail(), nullptr);
    EXPECT_TRUE(t.shows("Lv:77", t.card(3)));
}

// A type-0 servant at level 3 with one force book (level 1, aptitude 10) and no pills.
void plainServant(ServantWorld& t, client::ServantModel& s) {
    s.servantType = 0;
    s.lv = 3;
    // Pills, halos and the record's own books are removed because each could add to the attributes
    // and blur the expected sums.
    s.props.clear();
    s.halos.clear();
    s.books.clear();
    client::BookModel b(&t.user().env);
    b.bookID = 1;
    b.specialtyID = 1;
    b.aptitude = 10;
    b.bookLV = 1;
    b.servantID = s.servantID;
    s.books.push_back(b);
    // The first four fields are flat bonuses and the `Add` fields are percentages. Both start at
    // zero so that a test can set the ones it needs.
    s.wifeForce = s.wifeBrains = s.wifePolitical = s.wifeCharm = 0;
    s.wifeForceAdd = s.wifeBrainsAdd = s.wifePoliticalAdd = s.wifeCharmAdd = 0;
}

TEST(ServantDetail, TheUpperPanelFollowsTheAttributeFormula) {
    struct Case {
        double flat, percent;
        const char* force;
    };
    // The percentage applies to the base of 110 only and the flat bonus is added afterwards: 110 +
    // 11 + 20 = 141. Raising the flat part by 10 percent as well would give 143.
    for (const Case& c : {Case{0, 0, "武力：110"}, Case{20, 10, "武力：141"}}) {
        ServantWorld t;
        client::ServantModel& s = *t.servant(1);
        plainServant(t, s);
        s.wifeForce = c.flat;
        s.wifeForceAdd = c.percent;
        engine::Group* d = t.openDetail(1);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(t.text("txtForce", d), c.force);
        // The only book belongs to force, so the other attributes have no base and stay at 0.
        EXPECT_EQ(t.text("txtBrains", d), "智力：0");
        EXPECT_EQ(t.text("txtLv", d), "等级：3");
        EXPECT_EQ(t.text("txtSpec", d), "特长：" + s.getSpecialtyName());
        const double sum = s.getAttr(1).total + s.getAttr(2).total + s.getAttr(3).total + s.getAttr(4).total;
        EXPECT_EQ(t.text("txtAttr", d), "属性：" + numText(sum));
    }
}

TEST(ServantDetail, BelowTheCapTheBarAndCostFollowTheNextLevel) {
    ServantWorld t;
    client::ServantModel& s = t.set(1, 1, 2, 100);
    // The row of level 3 holds the cost of going from level 2 to level 3.
    const double next = loose::num(s.getCurLvConfig(3), "exp", 0);
    // The cost must exceed the 100 already paid, or the remainder would not be positive and the
    // bar would already be full.
    ASSERT_GT(next, 100);
    engine::Group* d = t.openDetail(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.text("txtProgress", d), "升级所需：" + numText(next - 100) + "银两");
    // The bar runs from 0 to 100. With a cost of 400, for example, 300 would remain and the bar
    // would stand at 25.
    EXPECT_DOUBLE_EQ(t.barValue(), 100 / next * 100);
    EXPECT_TRUE(ServantWorld::visible(t.w.find("btnGet", d)));
    EXPECT_FALSE(ServantWorld::visible(t.w.find("btnTba", d)));
    EXPECT_FALSE(ServantWorld::visible(t.w.find("imgRedTba", d)));
    EXPECT_EQ(t.text("txtBtnTip", d), "升级");
    EXPECT_EQ(t.text("txtValue", t.w.find("money", d)), numlib::Y(t.user().data.money));
}

TEST(ServantDetail, ALevelPastTheTableShowsTheBarFullAndMaxAndTheServerAnswersThePress) {
    ServantWorld t;
    client::ServantModel& s = t.set(1, 1, 5, 40);
    json& lv = t.table("servantLV");
    lv.erase(lv.begin() + 5, lv.end());  // rows of levels 1 to 5 only; the cap is 150
    // The row of level n has index n - 1, so erasing from index 5 leaves level 5 without a
    // successor, although the rank would allow more.
    ASSERT_TRUE(s.getNextLvConfig().is_null());
    engine::Group* d = t.openDetail(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.text("txtProgress", d), "升级所需：MAX");
    EXPECT_EQ(t.barValue(), 100);
    ASSERT_TRUE(ServantWorld::visible(t.w.find("btnGet", d)));
    // Without a next row there is no cost to compare with, so the press must send the request even
    // with this little money.
    t.user().data.money = 10;
    ASSERT_TRUE(t.w.tapName("btnGet", d));
    EXPECT_EQ(t.w.sent("040101")["servantID"], 1);
    // The answer repeats the current level, experience and money. The text and the full bar must
    // survive that refresh, also after the wait below.
    ASSERT_TRUE(t.w.reply("040101", {{"info", json::array({5, 40, 10, 0})}}));
    t.w.advance(400);
    EXPECT_EQ(t.text("txtProgress", d), "升级所需：MAX");
    EXPECT_EQ(t.barValue(), 100);
}

TEST(ServantDetail, AtTheCapThePromoteButtonShowsWithItsRedDot) {
    for (bool held : {true, false}) {
        ServantWorld t;
        json& honor = t.table("servantHonor");
        // The cost is two of prop 57, and the two rounds hold exactly two or one short.
        honor[1]["needFormat"] = json::array({json::array({2, 57, 0, 2})});
        t.user().prop(57)->number = held ? 2 : 1;
        client::ServantModel& s = *t.servant(1);
        s.honorID = 1;
        s.lv = loose::integer(honor[0]["maxServantLV"]);
        engine::Group* d = t.openDetail(1);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(t.text("txtProgress", d), "升级所需：MAX");
        EXPECT_EQ(t.text("txtBtnTip", d), "提拔");
        EXPECT_FALSE(ServantWorld::visible(t.w.find("btnGet", d)));
        // The promote button appears in both rounds; the held items decide only about its dot.
        EXPECT_TRUE(ServantWorld::visible(t.w.find("btnTba", d)));
        EXPECT_EQ(ServantWorld::visible(t.w.find("imgRedTba", d)), held);
    }
}

TEST(ServantDetail, AtTheCapOfTheLastRankNoButtonAndTheCapTextInRed) {
    ServantWorld t;
    json& honor = t.table("servantHonor");
    client::ServantModel& s = *t.servant(1);
    // The rank equals the row count, so there is no further row to be promoted to.
    s.honorID = static_cast<int64_t>(honor.size());
    s.lv = loose::integer(honor.back()["maxServantLV"]);
    engine::Group* d = t.openDetail(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.text("txtProgress", d), "升级所需：MAX");
    EXPECT_FALSE(ServantWorld::visible(t.w.find("btnGet", d)));
    EXPECT_FALSE(ServantWorld::visible(t.w.find("btnTba", d)));
    // The cast gives access to the fill colour, which the `text` helper does not return.
    auto* tip = dynamic_cast<engine::Text*>(t.w.find("txtBtnTip", d));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), "等级已达上限");
    EXPECT_EQ(tip->fill.r, client::GColor::getColor("red")->r);
    EXPECT_EQ(tip->fill.g, client::GColor::getColor("red")->g);
}

TEST(ServantDetail, TheHaloTabShowsOnlyForServantsWithHalosOrAGroupType) {
    struct Case {
        int64_t type;
        bool halos;
        bool shown;
    };
    // Without halos, types 0 and 4 hide the tab while 6 and 2 show it. With a halo even type 0
    // shows it, so either condition is enough.
    for (const Case& c : {Case{0, false, false}, Case{4, false, false}, Case{0, true, true}, Case{6, false, true},
                          Case{2, false, true}}) {
        ServantWorld t;
        client::ServantModel& s = *t.servant(1);
        s.servantType = c.type;
        // The empty list is passed on purpose: it clears halos that the record may have given the
        // servant.
        s.initHalo(c.halos ? json::array({json::array({1, 1})}) : json::array());
        engine::Group* d = t.openDetail(1);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(ServantWorld::visible(t.w.find("gBtnHalo", d)), c.shown) << c.type << c.halos;
        EXPECT_TRUE(ServantWorld::visible(t.w.find("gBtnSkill", d)));
    }
}

TEST(ServantDetail, TabDotsFollowTheirPoolsAndTheHaloDotStaysOut) {
    ServantWorld t;
    client::ServantModel& s = *t.servant(2);
    s.skillExp = 1e9;
    s.bookExp = 0;
    // Type 6 makes the halo tab appear, so its missing dot cannot be explained by a hidden tab.
    s.servantType = 6;
    engine::Group* d = t.openDetail(2);
    ASSERT_NE(d, nullptr);
    auto dot = [&](const char* tab) { return ServantWorld::visible(t.w.find("imgRed", t.w.find(tab, d))); };
    EXPECT_FALSE(dot("gBtnAttr"));
    EXPECT_TRUE(dot("gBtnSkill"));
    EXPECT_FALSE(dot("gBtnHalo"));
    // The books tab is shown first; a tab press shows the skills.
    EXPECT_EQ(t.text("txtTitle", d), "综合资质：");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gBtnSkill", d)));
    EXPECT_EQ(t.text("txtTitle", d), "技能经验：");
    // The dot is looked up again because the press may have redrawn the tab. On the selected tab
    // it must lie beyond these bounds to the upper right.
    auto* selected = t.w.find("imgRed", t.w.find("gBtnSkill", d));
    EXPECT_GT(selected->x, 75);
    EXPECT_LT(selected->y, -25);
}

TEST(ServantDetail, MissingBadgeAndBackdropLeaveTheirSpotsEmpty) {
    ServantWorld t;
    // These two pictures decide the cases: the badge of rank 3 and the backdrop that type 6 uses.
    // Servant 1 therefore gets only the backdrop, servant 2 both and servant 3 neither.
    t.res.picture("assets/image/servant/honor/3.png");
    t.res.picture("assets/image/bg/bg286.jpg");
    struct Case {
        int64_t id, honor, type;
        bool badge, backdrop;
    };
    for (const Case& c : {Case{1, 1, 6, false, true}, Case{2, 3, 6, true, true}, Case{3, 2, 0, false, false}}) {
        client::ServantModel& s = *t.servant(c.id);
        s.honorID = c.honor;
        s.servantType = c.type;
    }
    // With the flag set the screen opens without its entry request, and one roster then serves all
    // three cases.
    t.user().setIsServantCallPort(1);
    ASSERT_TRUE(t.open());
    for (const Case& c : {Case{1, 1, 6, false, true}, Case{2, 3, 6, true, true}, Case{3, 2, 0, false, false}}) {
        ASSERT_TRUE(t.w.tapName("gCard_" + std::to_string(c.id)));
        engine::Group* d = t.view()->detail();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(t.w.find("imgHonor", d) != nullptr, c.badge) << c.id;
        EXPECT_EQ(t.w.find("imgBackdrop", d) != nullptr, c.backdrop) << c.id;
        // The detail view must be closed before the card of the next case is tapped in the roster.
        ASSERT_TRUE(t.w.tapName("btnClose", d));
    }
}

}  // namespace
