// The meeting popup (its result line per meeting, the counter, the first tap completing
// the drawing and the second closing it, the floats) and the one-key feed (a line per
// entry in its colour, the touch blocker, the reveals and popups in order).
#include <gtest/gtest.h>

#include "client/gamelib/gUI_draw.hpp"
#include "scene/map/visits/findWorld.hpp"

namespace {

using namespace find_test;
using Options = FindView::FindPopupOptions;

// Opens the screen in its constructor, so a test body starts with view() ready for a popup or a
// feed. The check there is an EXPECT, which records a failed opening but lets the test run on. A
// test needing a second popup builds a second world, so counters, floats and timers never carry
// over.
struct PopupWorld : FindWorld {
    PopupWorld() { EXPECT_TRUE(open()); }
    // Opened, and past its pop-in (which blocks touches while it runs).
    void popup(Options o, int64_t place = 3) {
        // The options are this helper's own copy and are moved on, so a caller's Options stays
        // intact after popup(o). Popup time starts here: a test that then advances 200 ms stands
        // at 500 ms.
        view()->createFindPopup(place, std::move(o));
        w.advance(300);
    }
    engine::Text* result() { return dynamic_cast<engine::Text*>(w.find("txtResult", view()->popup())); }
    // False for a null object or one that is not a Text, so a missing line fails the expectation
    // instead of crashing. Red, green and blue are compared within 1e-6; alpha is left out.
    bool colour(engine::DisplayObject* o, const char* hex) {
        auto* t = dynamic_cast<engine::Text*>(o);
        const engine::Color c = client::draw::hexColor(hex);
        return t && std::abs(t->fill.r - c.r) < 1e-6 && std::abs(t->fill.g - c.g) < 1e-6 && std::abs(t->fill.b - c.b) < 1e-6;
    }
    // Returns void because ASSERT_TRUE needs that. A failed tap leaves only this helper, and the
    // calling test goes on to its next statement.
    void tapPopup() {
        ASSERT_TRUE(w.tapName("maskPopup"));
    }
};

// Builds a meeting with a wife. The award is the pair id and flag, and "before" and "after" are
// markers that show which of the two lines the popup chose. isMarry 0 stands for a popup raised
// from the feed, which changes the wording for an unlocked wife with flag 1.
Options wife(int64_t id, int64_t flag, int isMarry = 1) {
    Options o;
    o.fType = FindViewModel::kWife;
    o.roleIndex = id;
    o.award = json::array({id, flag});
    o.bMarry = "before";
    o.aMarry = "after";
    o.isMarry = isMarry;
    return o;
}

// Gives each row of the table a fresh world and compares the text and colour of its result line.
// The wording for a wife depends on the flag, on whether she is already unlocked and on isMarry.
TEST(FindPopup, ResultLines) {
    struct Case {
        const char* name;
        Options o;
        std::string text;  // "" : no result text
        const char* hex;
    };
    // Builds the options for a meeting without a wife. The award is a list of rows whose second
    // number picks the resource (1 soldiers, 2 money, 3 food) and whose last is the signed amount,
    // so 1, 2, 0, 5000 reads as money +5000.
    auto kind = [](int64_t k, json award) {
        Options o;
        o.fType = k;
        o.roleIndex = "51";
        o.award = std::move(award);
        return o;
    };
    // This world only supplies the wives' names for the table; the popups are drawn in the worlds
    // made inside the loop.
    PopupWorld names;
    const std::string wife3 = names.user().wife(3)->name, wife9 = names.user().wife(9)->name;
    const std::vector<Case> cases = {
        {"unlocked, flag 0", wife(3, 0), wife3 + "含情脉脉地看着你", "FFFFFF"},
        {"unlocked, flag 1", wife(3, 1), "亲密度+1", "6cff00"},
        {"unlocked, flag 1, from the feed", wife(3, 1, 0), wife3 + "愿以身相许", "6cff00"},
        {"locked, flag 1", wife(9, 1), wife9 + "愿以身相许", "6cff00"},
        {"gain", kind(2, json::array({json::array({1, 2, 0, 5000})})), "金钱+5000", "FFFFFF"},
        {"loss", kind(3, json::array({json::array({1, 3, 0, -3000})})), "粮草-3000", "df320a"},
        {"soldiers", kind(2, json::array({json::array({1, 1, 0, 70})})), "士兵+70", "FFFFFF"},
        {"nothing", kind(4, json::array()), "", ""},
        {"unknown kind", kind(9, json::array()), "", ""},
        {"empty award", kind(2, json::array()), "+0", "FFFFFF"},
    };
    for (const Case& c : cases) {
        PopupWorld t;
        t.popup(c.o);
        ASSERT_NE(t.view()->popup(), nullptr) << c.name;
        // An empty text means the result object must be absent, not merely blank. A gain with an
        // empty award differs: it still draws "+0".
        if (c.text.empty()) {
            EXPECT_EQ(t.result(), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(t.result(), nullptr) << c.name;
        EXPECT_EQ(t.result()->text(), c.text) << c.name;
        EXPECT_TRUE(t.colour(t.result(), c.hex)) << c.name;
    }
}

// Wife 3 is unlocked and wife 9 is locked. Wife 9 comes with flag 1, so the flag alone does not
// bring up the "after" line.
TEST(FindPopup, TheLineIsAfterMarriageOnlyForAnUnlockedWife) {
    PopupWorld t;
    t.popup(wife(3, 0));
    EXPECT_EQ(t.text("txtLine"), "after");
    PopupWorld u;
    u.popup(wife(9, 1));
    EXPECT_EQ(u.text("txtLine"), "before");
}

TEST(FindPopup, AFirstTapCompletesTheDrawingTheSecondCloses) {
    PopupWorld t;
    bool closed = false;
    Options o = wife(3, 0);
    o.onComplete = [&] { closed = true; };
    t.popup(o);
    t.w.advance(200);
    // 300 ms from popup() and 200 ms here make 500 ms, and the counter has reached 5. The person
    // is still fading in at this point.
    EXPECT_EQ(t.view()->popupCounter(), 5);
    auto* person = t.w.find("gPerson", t.view()->popup());
    ASSERT_NE(person, nullptr);
    EXPECT_LT(person->alpha, 1);
    t.tapPopup();
    // 31 is the counter's end value. The tap jumps from 5 straight to it, which is how the next
    // tap is known to be a closing one.
    EXPECT_EQ(t.view()->popupCounter(), 31);
    ASSERT_NE(t.view()->popup(), nullptr);
    EXPECT_DOUBLE_EQ(t.w.find("gPerson", t.view()->popup())->alpha, 1);
    // The redraw shows the same greeting again.
    EXPECT_EQ(t.result()->text(), t.user().wife(3)->name + "含情脉脉地看着你");
    // Completing the drawing must not report the meeting as done; onComplete belongs to the
    // closing alone.
    EXPECT_FALSE(closed);
    t.tapPopup();
    t.w.advance(300);
    EXPECT_TRUE(closed);
    EXPECT_EQ(t.view()->popup(), nullptr);
}

// By 3500 ms the counter has run to 31 unaided, so no tap is spent on completing the drawing.
TEST(FindPopup, AfterThreeSecondsOneTapCloses) {
    PopupWorld t;
    bool closed = false;
    Options o = wife(3, 0);
    o.onComplete = [&] { closed = true; };
    t.popup(o);
    t.w.advance(3200);
    EXPECT_EQ(t.view()->popupCounter(), 31);
    t.tapPopup();
    t.w.advance(300);
    EXPECT_TRUE(closed);
}

TEST(FindPopup, AGainFloatsItsAwardsAfter1000Ms) {
    PopupWorld t;
    Options o;
    o.fType = FindViewModel::kGain;
    o.roleIndex = "51";
    o.award = json::array({json::array({1, 2, 0, 5000})});
    t.popup(o);
    t.w.advance(600);
    EXPECT_EQ(t.w.find("gAwardFloat"), nullptr);
    // Popup time goes from 900 ms, before the float, to 1100 ms, just after it appears at its
    // enlarged scale of 1.3.
    t.w.advance(200);
    auto* f = t.w.find("gAwardFloat");
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->xScale, 1.3);
}

TEST(FindPopup, ClosingBeforeTheFloatCancelsIt) {
    PopupWorld t;
    t.popup(wife(3, 1));
    t.tapPopup();  // completes
    t.tapPopup();  // closes
    // Carries the clock well past the 1000 ms at which the float was due, so a timer that outlived
    // the popup would show here.
    t.w.advance(1500);
    EXPECT_EQ(t.w.find("gIntimacyFloat"), nullptr);
    EXPECT_EQ(t.view()->popup(), nullptr);
    // Left open, the notice floats after 1000 ms.
    PopupWorld u;
    u.popup(wife(3, 1));
    u.w.advance(750);
    EXPECT_NE(u.w.find("gIntimacyFloat"), nullptr);
}

// Replaces the award with null, an empty list, a list of the wrong type and an object. Each must
// still give a popup that completes on one tap and closes on the next.
TEST(FindPopup, OddPayloadsDrawWhatTheyCan) {
    for (const json& award : {json(nullptr), json::array(), json::array({"x"}), json::object()}) {
        PopupWorld t;
        Options o = wife(999, 0);
        o.award = award;
        o.roleIndex = award.is_null() ? json(nullptr) : json(999);
        t.popup(o, 0);
        EXPECT_NE(t.view()->popup(), nullptr);
        t.tapPopup();
        t.tapPopup();
        t.w.advance(300);
        EXPECT_EQ(t.view()->popup(), nullptr);
    }
}

TEST(FindFeed, OneLinePerEntryInItsColourThenTheRevealsAndPopups) {
    PopupWorld t;
    t.user().data.money = 100000;
    FindViewModel::UnlockList unlock;
    json results;
    // The callback fills the two locals when the reply below arrives, so the feed must be built
    // after it. The results give the lines, the unlock list the reveals and popups that follow
    // them.
    t.model().reqOneReward([&](const json& r, const FindViewModel::UnlockList& u) {
        results = r;
        unlock = u;
    });
    ASSERT_TRUE(t.w.reply("160104", FindWorld::now(fixture("160104"))));
    bool ended = false;
    FindView::FeedOptions o;
    o.tResult = results;
    o.tUnLockWife = unlock;
    o.onComplete = [&] { ended = true; };
    t.view()->createOneKeyFeed(o);
    // Wife entries block every touch until the lines have ended.
    EXPECT_NE(t.w.find("maskFeed"), nullptr);
    struct Line {
        std::string text;
        const char* hex;
    };
    const std::string w11 = t.user().wife(11)->name, w3 = t.user().wife(3)->name, w2 = t.user().wife(2)->name;
    const std::vector<Line> lines = {{w11 + " 对你以身相许！", "6cff00"}, {w3 + " 对你产生好感！", "FFFFFF"},
                                     {w2 + " 亲密度 + 1", "6cff00"},    {t.user().getFormatName(json::array({1, 2, 0, 5000})) + " + 5000", "ffeece"},
                                     {t.user().getFormatName(json::array({1, 3, 0, 3000})) + " - 3000", "df320a"},
                                     {"什么都没寻访到", "df320a"}};
    // The first line is there at once and each next one 200 ms later, so the sixth begins at 1000
    // ms.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) t.w.advance(200);
        engine::Text* line = t.w.te().findText(lines[i].text, t.view()->feed());
        ASSERT_NE(line, nullptr) << lines[i].text;
        EXPECT_TRUE(t.colour(line, lines[i].hex)) << lines[i].text;
    }
    // 2500 ms after the last line began: the reveal of wife 11.
    t.w.advance(2400);
    // Now at 3400 ms, short of 1000 + 2500. The next 150 ms pass that mark and lift the blocker.
    EXPECT_NE(t.w.find("maskFeed"), nullptr);
    t.w.advance(150);
    EXPECT_EQ(t.w.find("maskFeed"), nullptr);
    EXPECT_EQ(t.view()->popup(), nullptr);
    // The reveals and popups are still to come, so the feed may not report its end yet.
    EXPECT_FALSE(ended);
}

TEST(FindFeed, AFeedWithoutWivesBlocksNothingAndEnds) {
    PopupWorld t;
    bool ended = false;
    FindView::FeedOptions o;
    o.tResult = fixture("160104_plain")["reward"];
    o.onComplete = [&] { ended = true; };
    t.view()->createOneKeyFeed(o);
    EXPECT_EQ(t.w.find("maskFeed"), nullptr);
    // Leaves room for a last line begun at 200 ms, its 2500 ms and a margin of 10 ms.
    t.w.advance(200 + 2500 + 10);
    EXPECT_TRUE(ended);
    EXPECT_EQ(t.view()->feed(), nullptr);
}

TEST(FindFeed, ALikingWifeGetsHerMeetingPopupAndClosingItUnlocksNobody) {
    PopupWorld t;
    const int64_t before = t.model().d.findWife.size();
    bool ended = false;
    FindView::FeedOptions o;
    // A feed entry is a kind followed by its award; here kind 1, a wife, with the pair id 9 and
    // flag 0.
    o.tResult = json::array({json::array({1, json::array({9, 0})})});
    o.tUnLockWife = {{FindViewModel::kLiking, 9}};
    o.onComplete = [&] { ended = true; };
    t.view()->createOneKeyFeed(o);
    // A single line begins at 0 ms, so its 2500 ms are over and the popup follows.
    t.w.advance(2510);
    ASSERT_NE(t.view()->popup(), nullptr);
    t.w.advance(300);
    EXPECT_EQ(t.result()->text(), t.user().wife(9)->name + "客气地对你点了点头");
    // The liking wife is added to findWife by the time her popup stands, before it is closed.
    EXPECT_EQ(static_cast<int64_t>(t.model().d.findWife.size()), before + 1);
    t.tapPopup();
    t.tapPopup();
    t.w.advance(300);
    EXPECT_TRUE(ended);
    // Liking is not marriage: she stays locked after the feed has ended.
    EXPECT_EQ(t.user().wife(9)->isLock, 1);
}

// Feeds an entry without an award, a null, another bare kind and an unknown kind. The feed must
// get past them and still remove itself.
TEST(FindFeed, OddEntriesShowALineEach) {
    PopupWorld t;
    FindView::FeedOptions o;
    o.tResult = json::array({json::array({1}), json(nullptr), json::array({2}), json::array({7, json::array()})});
    t.view()->createOneKeyFeed(o);
    // The fourth line begins at 600 ms, so 700 ms covers them all; the 3000 ms below then pass the
    // end at 3100 ms.
    t.w.advance(700);
    EXPECT_NE(t.w.find("txtFeedLine", t.view()->feed()), nullptr);
    t.w.advance(3000);
    EXPECT_EQ(t.view()->feed(), nullptr);
}

}  // namespace
