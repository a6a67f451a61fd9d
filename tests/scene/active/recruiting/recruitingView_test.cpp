// The recruiting screen on the screen world: one card per open row in row order with its
// countdown, the stamp of a recruited servant, the count colours and the refusal of a
// short count, the recruit with its stamp, reveal and rebuilt list, the card heights by
// books, the three families' looks, and rows that lack what a card reads.
#include <gtest/gtest.h>

#include "client/scene/active/recruiting/recruitingView.hpp"
#include "engine/scrollview.hpp"
#include "scene/active/common/activeWorld.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using namespace active_test;
using client::RecruitingView;

// Gives three servants the same known cost, locks them and holds exactly enough of prop 19 for one
// recruit. A test then adjusts what it needs, sets the family's rows and calls open(), in that
// order, because the cards show the state found when the screen is built.
struct Recruit : ActiveWorld {
    const double now = kMarch14 + 5000;
    Recruit() {
        c().gGuide->guideID = -1;
        setNow(now);
        for (int64_t id : {30, 31, 32}) {
            setCost(id, json::array({json::array({2, 19, 0, 3}), json::array({1, 2, 0, 100})}));
            // The login may lack one of these servants, so a missing record is passed over. A test
            // that needs the servant asserts on it.
            if (auto* s = user().servant(id)) s->isLock = 1;
        }
        hold(19, 3);
    }
    // The servants table may be an object keyed by the id as text or an array of rows, and both
    // are handled. In an object a missing id is created by the subscript. In an array a miss
    // returns a static null value, which only keeps the reference valid: what is written there
    // does not reach the table.
    json& servantRow(int64_t id) {
        json& t = server().data["servants"];
        if (t.is_object()) return t[std::to_string(id)];
        for (json& r : t)
            if (loose::integer(loose::get(r, "servantID")) == id) return r;
        static json none;
        return none;
    }
    void setCost(int64_t id, json cost) { servantRow(id)["unLockFormat"] = std::move(cost); }
    // Sets an absolute count by awarding the difference. With 3 held, hold(19, 2) awards -1 and
    // hold(19, 7) awards 4, so it can be called repeatedly in one test.
    void hold(int64_t prop, double n) {
        const double have = user().getCurNumber(json::array({2, prop, 0, 0}));
        user().award(json::array({json::array({2, prop, 0, n - have})}));
    }
    // Rows of the family: servant ids with their aEnd.
    void rows(int64_t family, std::vector<std::pair<int64_t, double>> list) {
        json r = json::array();
        for (auto [id, aEnd] : list) r.push_back(timeRow(id, now - 100, now - 50, aEnd, now + 10 * kDay));
        ActiveWorld::family(family, r);
    }
    void open(int64_t family = 4) {
        w.open(RecruitingView::kName, {{"openType", family}});
        w.advance(1);
    }
    // Null when the screen is not loaded or is of another type. card() uses the result without a
    // check, so a test that doubts the opening asserts on view() first.
    RecruitingView* view() { return dynamic_cast<RecruitingView*>(w.te()->scenes->loaded(RecruitingView::kModule)); }
    engine::DisplayObject* card(int n) { return w.find("card" + std::to_string(n), view()->list()); }
    std::string text(const std::string& name, engine::DisplayObject* root) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "<none>";
    }
    bool shows(const std::string& t) { return w.shows(t); }
};

TEST(RecruitingView, TwoOpenRowsGiveTwoCardsInRowOrderWithTheirCountdowns) {
    Recruit r;
    // The higher id comes first, so a list sorted by servant id would fail: cards follow the rows.
    r.rows(4, {{31, r.now + 3661}, {30, r.now - 1}});
    r.open();
    ASSERT_NE(r.view(), nullptr);
    ASSERT_NE(r.card(1), nullptr);
    ASSERT_NE(r.card(2), nullptr);
    EXPECT_EQ(r.card(3), nullptr);
    // One second passes: 3661 seconds would read 01:01:01, and one less gives 01:01:00.
    r.w.advance(1000);
    EXPECT_EQ(r.text("txtTimeLabel", r.card(1)), "倒计时：");
    EXPECT_EQ(r.text("txtTime", r.card(1)), "01:01:00");
    // Past its end but before iEnd: ended, and still offered.
    EXPECT_EQ(r.text("txtTimeLabel", r.card(2)), "活动已结束");
    EXPECT_EQ(r.text("txtTime", r.card(2)), "");
    EXPECT_NE(r.w.find("btnRecruit", r.card(2)), nullptr);
    EXPECT_NE(r.w.find("btnBack"), nullptr);
}

TEST(RecruitingView, ARecruitedServantShowsTheStampAndNoButton) {
    Recruit r;
    ASSERT_NE(r.user().servant(31), nullptr);
    // Unlocked before open(), so the card is built with the stamp from the start and never gets a
    // button.
    r.user().servant(31)->isLock = 0;
    r.rows(4, {{31, r.now + 100}});
    r.open();
    auto* stamp = dynamic_cast<engine::Image*>(r.w.find("imgStamp", r.card(1)));
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->path, "assets/image/tip/tip52.png");
    EXPECT_EQ(r.w.find("btnRecruit", r.card(1)), nullptr);
}

TEST(RecruitingView, CountsAreGreenFromTheNeededCountAndAShortOneIsRefused) {
    // The cost asks for 3 of prop 19. Holding 3 gives "3/3" in green and holding 2 gives "2/3" in
    // the other colour, so the limit itself counts as enough. Each pass builds a new world, as a
    // sent request would otherwise carry over.
    for (double held : {3.0, 2.0}) {
        Recruit r;
        r.hold(19, held);
        r.rows(4, {{30, r.now + 100}});
        r.open();
        auto* count = dynamic_cast<engine::Text*>(r.w.find("txtCount", r.card(1)));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text(), numText(held) + "/3");
        // Only the green channel is compared, which is enough to tell the two colours apart: 0xbe
        // when the count suffices, 0x32 when it is short.
        EXPECT_NEAR(count->fill.g, held >= 3 ? 0xbe / 255.0 : 0x32 / 255.0, 1e-9) << held;
        ASSERT_TRUE(r.w.tapName("btnRecruit", r.card(1)));
        r.w.advance(500);  // the dialog pops in
        ASSERT_TRUE(r.w.tapText("确定"));
        r.w.advance(500);
        if (held >= 3) {
            ASSERT_TRUE(r.w.sent("090600").is_object());
            EXPECT_EQ(r.w.sent("090600").value("servantID", 0), 30);
            EXPECT_EQ(r.w.sent("090600").value("recruitType", 0), 4);
        } else {
            // A short count still gets the button and the dialog. The refusal comes after the
            // confirming tap, as a message, and no request leaves the client.
            EXPECT_TRUE(r.w.sent("090600").is_null());
            EXPECT_TRUE(r.shows("招募道具不足"));
        }
    }
}

TEST(RecruitingView, ARecruitStampsRevealsAndRebuildsTheList) {
    Recruit r;
    // Seven are held so that a second recruit stays affordable: 7 - 3 leaves 4, which the other
    // card must show as "4/3" after the rebuild.
    r.hold(19, 7);
    // Emptied so that the reveal concerns only the servant recruited here.
    r.user().data.unLockServantList.clear();
    r.rows(4, {{30, r.now + 100}, {31, r.now + 100}});
    r.open();
    ASSERT_TRUE(r.w.tapName("btnRecruit", r.card(1)));
    const std::string name = r.user().prop(19) ? r.user().prop(19)->getPropName() : "";
    EXPECT_TRUE(r.shows("是否使用")) << "the dialog's line";
    EXPECT_TRUE(r.shows(name + "x3"));
    EXPECT_TRUE(r.shows("招募门客"));
    r.w.advance(500);
    ASSERT_TRUE(r.w.tapText("确定"));
    r.w.advance(500);
    // The list is held, then only its sideways scrolling stays locked.
    ASSERT_TRUE(r.w.reply("090600"));
    // The user's data is already changed when the reply has been handled, before any of the
    // animation has run.
    EXPECT_EQ(r.user().servant(30)->isLock, 0);
    EXPECT_EQ(r.user().getCurNumber(json::array({2, 19, 0, 0})), 4);
    // This stamp is put on the card that is already on screen; the list is rebuilt only after the
    // reveal has closed.
    EXPECT_NE(r.w.find("imgStamp", r.card(1)), nullptr);
    r.w.advance(450);
    auto* reveal = r.w.find("gUnLockServant");
    ASSERT_NE(reveal, nullptr);
    // The welcome lines, then the reveal, each ended by a tap.
    for (int i = 0; i < 12 && r.w.find("gUnLockServant"); ++i) {
        r.w.advance(2500);
        r.w.te().tapAt(375, 400);
        r.w.advance(120);
    }
    EXPECT_EQ(r.w.find("gUnLockServant"), nullptr);
    // Rebuilt: the stamp on the recruited card, the other's count lowered by the cost.
    EXPECT_NE(dynamic_cast<engine::Image*>(r.w.find("imgStamp", r.card(1))), nullptr);
    EXPECT_EQ(r.w.find("btnRecruit", r.card(1)), nullptr);
    EXPECT_EQ(r.text("txtCount", r.card(2)), "4/3");
}

TEST(RecruitingView, CardsGrowWithTheirRowsOfBooks) {
    // Books stand three to a row. The first row is part of the 525, and each further row adds 55:
    // 4 to 6 books make two rows and 580, 7 books make three and 635.
    EXPECT_DOUBLE_EQ(RecruitingView::cardHeight(3), 525);
    for (size_t n : {4u, 5u, 6u}) EXPECT_DOUBLE_EQ(RecruitingView::cardHeight(n), 580) << n;
    EXPECT_DOUBLE_EQ(RecruitingView::cardHeight(7), 635);
}

TEST(RecruitingView, EachFamilyHasItsLookAndItsBackButton) {
    struct Case {
        int64_t family;
        const char* back;
        int64_t item;
    };
    // Families 4 and 7 share the back button but not the item, so a look cannot be told from its
    // button alone.
    for (const Case& k : {Case{4, "assets/image/button/btn46", 19}, Case{6, "assets/image/button/btn58", 61},
                          Case{7, "assets/image/button/btn46", 60}}) {
        const RecruitingView::Look* look = RecruitingView::lookOf(k.family);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(std::string(look->back), k.back);
        EXPECT_EQ(look->item, k.item);
        Recruit r;
        r.rows(k.family, {{30, r.now + 100}});
        r.open(k.family);
        EXPECT_NE(r.card(1), nullptr) << k.family;
    }
    // A family without a look gives null, so callers have to check before reading it.
    EXPECT_EQ(RecruitingView::lookOf(5), nullptr);
}

TEST(RecruitingView, RowsAndServantsMissingWhatACardReads) {
    Recruit r;
    r.servantRow(32).erase("unLockFormat");
    r.servantRow(32).erase("books");
    // Servant 32 has lost its cost and books, and 9999 has no servant behind it. Neither row is
    // skipped: the missing cost reads as "0/0", and card2 is still built, which keeps one card per
    // open row.
    r.rows(4, {{32, r.now + 100}, {9999, r.now + 100}});
    r.open();
    ASSERT_NE(r.card(1), nullptr);
    EXPECT_EQ(r.text("txtCount", r.card(1)), "0/0");
    EXPECT_NE(r.card(2), nullptr);
    // A family with no open row any more: the empty list and the back button.
    Recruit e;
    e.rows(6, {});
    e.open(6);
    ASSERT_NE(e.view(), nullptr);
    EXPECT_EQ(e.card(1), nullptr);
    EXPECT_NE(e.w.find("btnBack"), nullptr);
}

}  // namespace
