// The palace on the screen world: its enter request and start page, the tab strip, the
// wrapping arrows and the slides, untaken and taken pages with the bubble, the holder
// card, the salary panel and its claim, the way out, and replies with missing parts.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/scene/map/palace/palaceViewModel.hpp"
#include "client/util/langRandom.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace {

using json = nlohmann::json;
using client::PalaceView;
using client::PalaceViewModel;
using map_test::MapWorld;

json enterReply() { return testing_harness::ScreenWorld::fixture("server/091200.json"); }
json noneTaken() {
    json r = enterReply();
    // Five empty rows, one for each title, stand for a palace in which nobody holds one.
    r["info"] = json::array({json::array(), json::array(), json::array(), json::array(), json::array()});
    return r;
}

// Drives the palace through its enter request. The scene is entered by the reply, so page and
// title give null and 0 until open has succeeded.
struct PalaceWorld : MapWorld {
    bool open(const json& reply = enterReply()) {
        w.open(PalaceView::kName);
        return w.reply(PalaceViewModel::kEnterCmd, reply);
    }
    engine::Group* page() { return palace() ? palace()->pageGroup() : nullptr; }
    // Gives 0 when there is no page or the page has no titleID. The any_cast demands exactly
    // int64_t: a field stored as a plain int would throw instead of converting.
    int64_t title() { return page() ? page()->fields.count("titleID") ? std::any_cast<int64_t>(page()->fields["titleID"]) : 0 : 0; }
    void arrow(const char* name) {
        ASSERT_TRUE(w.tapName(name));
        // Longer than the 400 ms for which an arrow blocks input, so calls of this helper can
        // follow one another without a press being swallowed.
        w.advance(500);
    }
};

TEST(Palace, OpensOnItsEnterReplyWithTheMusic) {
    PalaceWorld t;
    t.w.open(PalaceView::kName);
    EXPECT_EQ(t.w.sentCmds().back(), "091200");
    // The fallback "?" keeps a missing guid from comparing equal to a player's empty one.
    EXPECT_EQ(t.w.sent("091200").value("guid", "?"), t.user().data.guid);
    // Sending the request does not enter the scene. The name stays empty until the reply below
    // arrives.
    EXPECT_EQ(t.w.currentScene(), "");
    ASSERT_TRUE(t.w.reply("091200", enterReply()));
    EXPECT_EQ(t.w.currentScene(), PalaceView::kModule);
    EXPECT_EQ(t.w.c().gMusic->currentBGM(), "palace");
    EXPECT_TRUE(t.shows("皇宫"));
    for (const char* p : {"svTabs", "gTab1", "gTab5", "btnArrowLeft", "btnArrowRight", "gSalary", "btnExit"})
        EXPECT_NE(t.w.find(p), nullptr) << p;
}

TEST(Palace, WithNoTitleTakenItOpensOnPageOneWithTheShadow) {
    PalaceWorld t;
    ASSERT_TRUE(t.open(noneTaken()));
    EXPECT_EQ(t.palace()->page(), 1u);
    EXPECT_EQ(t.title(), 62);
    EXPECT_NE(t.w.find("imgShade", t.page()), nullptr);
    EXPECT_NE(t.w.find("imgName", t.page()), nullptr);
    // An untaken title has no holder area, so there is nothing to press and no card can be
    // requested from this page.
    EXPECT_EQ(t.w.find("rectHolder", t.page()), nullptr);
}

// Two titles are taken in the canned reply, 62 on page 1 and 64 on page 3, and the start page is
// drawn from those.
TEST(Palace, ItOpensOnARandomTakenTitle) {
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        PalaceWorld t;
        t.w.c().langRandom->randomseed(seed);
        // A second generator with the same seed predicts the draw: 1 means page 1, 2 means page 3.
        // This holds as long as choosing the title is the first draw after seeding; another draw
        // before it would shift the result.
        client::LangRandom expect(seed);
        const size_t pick = static_cast<size_t>(expect.random(2));
        ASSERT_TRUE(t.open());
        EXPECT_EQ(t.palace()->page(), pick == 1 ? 1u : 3u) << seed;
        EXPECT_NE(t.w.find("gBody", t.page()), nullptr);
    }
}

// Page numbers run from 1 to 5 with titles 62 to 66 in the default order. Left from 1 gives 5,
// right from 5 gives 1 again.
TEST(Palace, TheArrowsWrapAroundTheFivePages) {
    PalaceWorld t;
    ASSERT_TRUE(t.open(noneTaken()));
    t.arrow("btnArrowLeft");
    EXPECT_EQ(t.palace()->page(), 5u);
    EXPECT_EQ(t.title(), 66);
    t.arrow("btnArrowRight");
    EXPECT_EQ(t.palace()->page(), 1u);
    EXPECT_EQ(t.title(), 62);
    t.arrow("btnArrowRight");
    EXPECT_EQ(t.palace()->page(), 2u);
}

TEST(Palace, AnArrowBlocksInputFor400Ms) {
    PalaceWorld t;
    ASSERT_TRUE(t.open(noneTaken()));
    ASSERT_TRUE(t.w.tapName("btnArrowRight"));
    EXPECT_NE(t.w.find("maskBlock"), nullptr);
    // The mask is still there at 300 ms and gone at 450, which brackets the 400 ms from both sides
    // without depending on the exact frame.
    t.w.advance(300);
    EXPECT_NE(t.w.find("maskBlock"), nullptr);
    t.w.advance(150);
    EXPECT_EQ(t.w.find("maskBlock"), nullptr);
}

TEST(Palace, APageSlidesOutAndTheNextInWithin200Ms) {
    PalaceWorld t;
    ASSERT_TRUE(t.open(noneTaken()));
    t.palace()->switchPage(3);
    EXPECT_NE(t.w.find("maskSlide"), nullptr);
    // Just past the middle of the 200 ms: the old page has left and the new one is already current
    // but still moving. Its name stays hidden until it comes to rest at 375.
    t.w.advance(110);
    ASSERT_NE(t.page(), nullptr);
    EXPECT_EQ(t.title(), 64);
    EXPECT_FALSE(MapWorld::visible(t.w.find("imgName", t.page())));
    EXPECT_GT(t.page()->x, 375);  // a higher page comes in from the right
    t.w.advance(110);
    EXPECT_DOUBLE_EQ(t.page()->x, 375);
    EXPECT_TRUE(MapWorld::visible(t.w.find("imgName", t.page())));
    EXPECT_EQ(t.w.find("maskSlide"), nullptr);
    // A lower page comes in from the left.
    t.palace()->switchPage(2);
    // Now the move is from page 3 to page 2, and the side changes with the direction.
    t.w.advance(110);
    EXPECT_LT(t.page()->x, 375);
}

TEST(Palace, OnlyTheCurrentTabIsLitAndATabTurnsThePage) {
    PalaceWorld t;
    ASSERT_TRUE(t.open(noneTaken()));
    auto lit = [&](int n) -> bool {
        // Reads the lit image inside the given tab. The image is expected in all five tabs, shown
        // or hidden, so a tab without one would be a null dereference here.
        return t.w.find("imgLit", t.w.find("gTab" + std::to_string(n)))->isVisible;
    };
    EXPECT_TRUE(lit(1));
    for (int n = 2; n <= 5; ++n) EXPECT_FALSE(lit(n)) << n;
    ASSERT_TRUE(t.w.tapName("gTab4"));
    t.w.advance(300);
    EXPECT_EQ(t.palace()->page(), 4u);
    EXPECT_TRUE(lit(4));
    EXPECT_FALSE(lit(1));
    // The tabs start at 50 with 50 between them.
    engine::DisplayObject* t1 = t.w.find("gTab1");
    engine::DisplayObject* t2 = t.w.find("gTab2");
    // A tab's x is its centre, so half the width is taken off to get the left edge. Centres are
    // then one tab width plus the gap apart.
    EXPECT_DOUBLE_EQ(t1->x - PalaceView::kTabWidth / 2, 50);
    EXPECT_DOUBLE_EQ(t2->x - t1->x, PalaceView::kTabWidth + 50);
}

TEST(Palace, AHolderWithALineShowsTheBubbleFor5000MsThenItFades) {
    PalaceWorld t;
    t.w.c().langRandom->randomseed(1);
    ASSERT_TRUE(t.open(enterReply()));
    // The start page may be 1 or 3, so the page under test is chosen explicitly, with time for the
    // slide to end.
    t.palace()->switchPage(1);
    t.w.advance(300);
    if (t.palace()->page() != 1) {
        t.palace()->switchPage(1);
        t.w.advance(300);
    }
    ASSERT_EQ(t.title(), 62);
    engine::DisplayObject* bubble = t.w.find("gBubble", t.page());
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(t.shows("天下太平，百官安居", t.page()));
    EXPECT_TRUE(t.shows("李承乾", t.page()));
    // Counted from the switch, 4800 ms have passed here and the bubble is still full. At 5800 it
    // is fading and at 6400 it is gone, so the 5000 ms and the fade are both caught.
    t.w.advance(4500);
    EXPECT_DOUBLE_EQ(bubble->alpha, 1);
    t.w.advance(1000);
    EXPECT_LT(bubble->alpha, 1);
    EXPECT_GT(bubble->alpha, 0);
    t.w.advance(600);
    EXPECT_DOUBLE_EQ(bubble->alpha, 0);
    // A holder with an empty line shows none.
    t.palace()->switchPage(3);
    t.w.advance(300);
    EXPECT_EQ(t.title(), 64);
    // This holder has a name but an empty line, and no bubble node is created at all, rather than
    // an invisible or blank one.
    EXPECT_EQ(t.w.find("gBubble", t.page()), nullptr);
    EXPECT_TRUE(t.shows("王明远", t.page()));
}

TEST(Palace, TappingAHolderOpensTheirCard) {
    PalaceWorld t;
    ASSERT_TRUE(t.open());
    t.palace()->switchPage(1);
    t.w.advance(300);
    ASSERT_EQ(t.title(), 62);
    ASSERT_TRUE(t.w.tapName("rectHolder", t.page()));
    EXPECT_EQ(t.w.sent("120102").value("userID", 0), 1000200);
    // The press only sends the request. The card is built from the reply, so it must not exist
    // yet.
    EXPECT_EQ(t.palace()->card(), nullptr);
    ASSERT_TRUE(t.w.reply("120102", testing_harness::ScreenWorld::fixture("server/120102.json")));
    engine::Group* card = t.palace()->card();
    ASSERT_NE(card, nullptr);
    for (const char* text : {"李承乾", "编号：1000200", "势力：12000000", "武力：3000000", "智力：3100000", "政治：2900000",
                             "魅力：3000000", "官品：从三品", "亲密：560", "政绩：8800"})
        EXPECT_TRUE(t.shows(text, card)) << text;
    const auto texts = t.w.shownTexts(card);
    // rfind with position 0 is a starts-with comparison, so whatever follows the chapter number in
    // that text is left open.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& s) { return s.rfind("关卡：3.第3章", 0) == 0; }));
    EXPECT_NE(t.w.find("imgVip", card), nullptr);
    EXPECT_NE(t.w.find("gBody", card), nullptr);
    EXPECT_EQ(t.palace()->model().d.playerInfo.size(), 15u);
    t.w.advance(300);  // the pop-in's touch blocker goes
    ASSERT_TRUE(t.w.tapName("btnClose", card));
    t.w.advance(500);
    EXPECT_EQ(t.palace()->card(), nullptr);
}

TEST(Palace, AFailedCardRequestOpensNoCard) {
    PalaceWorld t;
    ASSERT_TRUE(t.open());
    t.palace()->switchPage(3);
    t.w.advance(300);
    // Either taken page will do, since both have a holder to press and the request is the same.
    if (t.title() != 64) {
        t.palace()->switchPage(1);
        t.w.advance(300);
    }
    ASSERT_TRUE(t.w.tapName("rectHolder", t.page()));
    // The reply is delivered, so reply returns true, but a stat of 0 marks it as failed and no
    // card may come of it.
    ASSERT_TRUE(t.w.reply("120102", {{"stat", 0}}));
    EXPECT_EQ(t.palace()->card(), nullptr);
}

TEST(Palace, ACardWithMissingFieldsShowsDefaultsAndPlaceholders) {
    PalaceWorld t;
    ASSERT_TRUE(t.open());
    // An empty list, a list with one wrong value, a list that breaks off with wrong kinds in it,
    // and something that is no list. The power line must fall back to 0 in all four.
    for (const json& info : {json::array(), json::array({"x"}), json::array({1, "名", "高", 2.5, nullptr}), json("bad")}) {
        t.palace()->showCard(info);
        engine::Group* card = t.palace()->card();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(t.shows("势力：0", card));
        // The VIP image needs a whole number in the fourth entry. The third list has 2.5 there and
        // the others have no such entry, so none of these four cards shows the image.
        const bool vipOk = info.is_array() && info.size() >= 4 && info[3].is_number_integer();
        EXPECT_EQ(t.w.find("imgVip", card) != nullptr, vipOk);
    }
}

// ---------------------------------------------------------------- salary

TEST(Palace, TheSalaryPanelNamesTheTitleOrTheOffice) {
    struct Case {
        int64_t honor;
        bool titled;
    };
    // 63 is one of the palace titles 62 to 66 and shows its image and the title's salary line. 0
    // and 84 lie outside that range, so the office name is used.
    for (const Case& c : {Case{63, true}, Case{0, false}, Case{84, false}}) {
        PalaceWorld t;
        json reply = enterReply();
        // The salary entry holds the list with the pay, whose last number is the 3000 shown,
        // followed by the player's title.
        reply["sly"] = json::array({json::array({1, 4, 0, 3000}), c.honor});
        ASSERT_TRUE(t.open(reply));
        EXPECT_EQ(t.user().data.honorID, c.honor);
        engine::DisplayObject* panel = t.w.find("gSalary");
        EXPECT_TRUE(t.shows("向诸位王爷请安，领取官品俸禄", panel));
        EXPECT_TRUE(t.shows("我的官品：", panel));
        if (c.titled) {
            EXPECT_NE(t.w.find("imgMyTitle", panel), nullptr);
            EXPECT_TRUE(t.shows("王爷俸禄：3000元宝", panel));
        } else {
            EXPECT_TRUE(t.shows(t.user().getOfficeName(), panel));
            EXPECT_TRUE(t.shows("俸禄：3000元宝", panel));
        }
    }
}

TEST(Palace, ClaimingSendsOnceSealsTheStampAndItStaysOnTheNextVisit) {
    PalaceWorld t;
    // Set before the scene opens, because the panel is built with either the button or the stamp
    // depending on it.
    t.user().sceneData.isGetSalary = 1;
    ASSERT_TRUE(t.open());
    ASSERT_NE(t.w.find("btnSalary"), nullptr);
    EXPECT_EQ(t.w.find("imgStamp"), nullptr);
    const double gold = t.user().data.gold;
    ASSERT_TRUE(t.w.tapText("请安"));
    // The button is hidden by the press itself, before a reply arrives, and that is what keeps a
    // second press from sending again.
    EXPECT_FALSE(t.w.find("btnSalary")->isVisible);
    // With the button hidden this tap may find no target, so its result is ignored. What counts is
    // the number of commands on the next line.
    ASSERT_TRUE(t.w.tapText("请安") || true);
    EXPECT_EQ(t.sentCount("030101"), 1u);
    ASSERT_TRUE(t.w.reply("030101", testing_harness::ScreenWorld::fixture("server/030101.json")));
    engine::DisplayObject* stamp = t.w.find("imgStamp");
    ASSERT_NE(stamp, nullptr);
    EXPECT_GT(stamp->xScale, 1);  // sealing in from five times its size
    // After the stamp has shrunk to its normal size the floating text is up, the flag is cleared
    // and the gold has grown by the 3000 from the reply.
    t.w.advance(450);
    EXPECT_DOUBLE_EQ(stamp->xScale, 1);
    EXPECT_NE(t.w.find("gSalaryFloat"), nullptr);
    EXPECT_EQ(t.user().sceneData.isGetSalary, 0);
    EXPECT_DOUBLE_EQ(t.user().data.gold, gold + 3000);
    t.w.advance(1600);
    EXPECT_EQ(t.w.find("gSalaryFloat"), nullptr);
    EXPECT_EQ(t.sentCount("030101"), 1u);

    // With no hub recorded the exit leads to the city map at once, which makes the second visit
    // below possible in the same world.
    t.user().sceneData.inHome = std::nullopt;
    ASSERT_TRUE(t.w.tapName("btnExit"));
    t.w.advance(5);
    EXPECT_EQ(t.w.currentScene(), client::MapView::kModule);
    ASSERT_TRUE(t.open());
    // The flag was cleared by the claim, so a newly built panel starts with the stamp and has no
    // button at all, not merely a hidden one.
    EXPECT_NE(t.w.find("imgStamp"), nullptr);
    EXPECT_EQ(t.w.find("btnSalary"), nullptr);
    EXPECT_FALSE(t.shows("请安"));
}

TEST(Palace, AFailedClaimLeavesTheButtonHidden) {
    PalaceWorld t;
    t.user().sceneData.isGetSalary = 1;
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.w.tapText("请安"));
    ASSERT_TRUE(t.w.reply("030101", {{"stat", 0}}));
    EXPECT_FALSE(t.w.find("btnSalary")->isVisible);
    EXPECT_EQ(t.w.find("imgStamp"), nullptr);
    // The flag is changed by a successful reply and not by the press, so after a failed claim it
    // still reads 1 and no stamp appears.
    EXPECT_EQ(t.user().sceneData.isGetSalary, 1);
}

// Coming from home, the exit sends a request of its own, seen here as the last command. With no
// hub recorded the map is entered directly.
TEST(Palace, TheExitReturnsToTheHubThePlayerCameFrom) {
    for (bool home : {true, false}) {
        PalaceWorld t;
        ASSERT_TRUE(t.open());
        if (home) {
            t.user().sceneData.inHome = true;
        } else {
            t.user().sceneData.inHome = std::nullopt;
        }
        ASSERT_TRUE(t.w.tapName("btnExit"));
        t.w.advance(5);
        if (home) {
            EXPECT_EQ(t.w.sentCmds().back(), "030100");
        } else {
            EXPECT_EQ(t.w.currentScene(), client::MapView::kModule);
        }
    }
}

// ---------------------------------------------------------------- bad input

TEST(Palace, EmptyRowsAShortSortAndBadIdsGetDefaultsAndPlaceholders) {
    // Sort is the page order the model must end with: the usable ids of the reply first, then the
    // missing titles in ascending order. For {65, 64} that gives 65, 64, 62, 63, 66; for the bad
    // ids 63 leads and appears once.
    struct Case {
        const char* name;
        json reply;
        std::vector<int64_t> sort;
    };
    const Case cases[] = {
        {"Nothing", json::object(), {62, 63, 64, 65, 66}},
        {"EmptyRows", {{"info", json::array()}, {"sort", json::array()}}, {62, 63, 64, 65, 66}},
        {"ShortSort", {{"info", json::array({json::array({64, 1, "甲", 2, "话"})})}, {"sort", {65, 64}}}, {65, 64, 62, 63, 66}},
        {"BadSortIds", {{"sort", {"x", 63.5, -1, "63", 63}}}, {63, 62, 64, 65, 66}},
        {"BadFigure", {{"info", json::array({json::array({62, 1, "甲", "../../x", ""})})}}, {62, 63, 64, 65, 66}},
        {"RowsOfOtherKinds", {{"info", {1, "x", json::object(), nullptr}}, {"sly", "x"}}, {62, 63, 64, 65, 66}},
    };
    for (const Case& c : cases) {
        PalaceWorld t;
        ASSERT_TRUE(t.open(c.reply)) << c.name;
        ASSERT_NE(t.palace(), nullptr) << c.name;
        EXPECT_EQ(t.palace()->model().d.palaceSort, c.sort) << c.name;
        EXPECT_NE(t.page(), nullptr) << c.name;
        EXPECT_TRUE(t.shows("俸禄：0元宝") || t.shows("王爷俸禄：0元宝") || std::string(c.name) == "ShortSort") << c.name;
        // Six presses go round all five pages and one further, so pages built from broken rows are
        // drawn as well and the wrap is passed.
        for (int i = 0; i < 6; ++i) t.arrow("btnArrowRight");
        EXPECT_NE(t.page(), nullptr) << c.name;
    }
    PalaceWorld t;
    // A figure that is no number cannot be drawn. The title still counts as held, so the page
    // shows the holder's shadow in place of a body.
    ASSERT_TRUE(t.open({{"info", json::array({json::array({62, 1, "甲", "../../x", ""})})}}));
    EXPECT_EQ(t.title(), 62);
    EXPECT_NE(t.w.find("imgShadeHolder", t.page()), nullptr);
    EXPECT_EQ(t.w.find("gBody", t.page()), nullptr);
}

TEST(PalaceModel, ChooseRoleGetIndexAndTheRandomTitle) {
    MapWorld t;
    PalaceViewModel m(t.w.c());
    // Feeds the reply to the model directly, so its lookups can be tried without a scene or a
    // request.
    m.mappingEnter(enterReply());
    ASSERT_TRUE(m.chooseRole(62));
    EXPECT_EQ(m.chooseRole(62)->nickName, "李承乾");
    EXPECT_FALSE(m.chooseRole(63));
    EXPECT_EQ(m.getIndex(64), 3u);
    // getIndex counts from 1, and an unknown id or none at all falls back to the first page, so a
    // caller always gets a page that exists.
    EXPECT_EQ(m.getIndex(99), 1u);
    EXPECT_EQ(m.getIndex(std::nullopt), 1u);
    // The draw is random, so the loop asks for membership and not for a value: 62 and 64 are the
    // titles taken in this reply.
    for (int i = 0; i < 20; ++i) {
        const auto id = m.getHonorID();
        ASSERT_TRUE(id);
        EXPECT_TRUE(*id == 62 || *id == 64);
    }
    // Mapping a second reply replaces the holders of the first. With none left there is no title
    // to draw, and the start page falls back to 1.
    m.mappingEnter(noneTaken());
    EXPECT_FALSE(m.getHonorID());
    EXPECT_EQ(m.startPage(), 1u);
}

}  // namespace
