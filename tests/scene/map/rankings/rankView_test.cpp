// The rankings hall: its doors (the lower one locked while the cross-server switch is 0),
// the local dialog with its three lazily built lists, own block and worship, the
// cross-server dialog with its power table, alliance cards and entry conditions, and the
// worship popup from its fades to the close tap.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI_awardEffect.hpp"
#include "client/tools/common.hpp"
#include "client/util/langRandom.hpp"
#include "engine/tableview.hpp"
#include "scene/map/rankings/rankWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RankView;
using client::RankViewModel;
using rank_test::RankWorld;
using testing_harness::ScreenWorld;

// Both doors hold parts with the same names, so the search has to start at one door. The hall must
// be open first, because view() is used without a null check.
engine::DisplayObject* leaf(RankWorld& t, bool upper, const char* name) {
    return t.w.find(name, upper ? t.view()->upperDoor() : t.view()->lowerDoor());
}

// The table of the open list's row view; null when the list is not a table.
engine::TableView* tableOf(RankWorld& t, engine::Group* dialog) {
    // A missing "rankList" and one that is not a group both give a null rv here, since
    // dynamic_cast passes null through.
    auto* rv = dynamic_cast<engine::Group*>(t.w.find("rankList", dialog));
    // Children are numbered from 1 up to and including numChildren(). Testing rv in the loop
    // condition sends a missing list straight to the null return.
    for (int i = 1; rv && i <= rv->numChildren(); ++i)
        if (auto* table = dynamic_cast<engine::TableView*>(rv->child(i))) return table;
    return nullptr;
}

// The rendered row of that place in the open list.
engine::Group* renderedRow(RankWorld& t, engine::Group* dialog, int place) {
    // Places count from 1, as the medals do. The result is null when the open list is not a table,
    // so tests assert the first row they fetch before reading its parts.
    engine::TableView* table = tableOf(t, dialog);
    return table ? table->renderedRow(place) : nullptr;
}

// A null object and one that is not a Text both read as "". A comparison with "" therefore holds
// for a missing text as well as for an empty one.
std::string textOf(engine::DisplayObject* o) {
    auto* t = dynamic_cast<engine::Text*>(o);
    return t ? t->text() : "";
}

// As with textOf, "" stands for a missing object, for one that is not an Image and for an image
// without a path.
std::string pathOf(engine::DisplayObject* o) {
    auto* i = dynamic_cast<engine::Image*>(o);
    return i ? i->path : "";
}

TEST(RankHall, TwoShutDoorsAndTheWayBack) {
    RankWorld t;
    t.user().data.isOpenCrossRealmRank = 1;
    t.openHall();
    ASSERT_NE(t.view(), nullptr);
    EXPECT_EQ(t.w.currentScene(), RankView::kModule);
    // Opening the hall asks the server for nothing; the rankings are requested by the tap on a
    // door.
    EXPECT_TRUE(t.w.sentCmds().empty());
    for (bool upper : {true, false}) {
        engine::Group* door = upper ? t.view()->upperDoor() : t.view()->lowerDoor();
        ASSERT_NE(door, nullptr);
        EXPECT_DOUBLE_EQ(door->y, upper ? RankView::kUpperY : RankView::kLowerY);
        auto* frame = dynamic_cast<engine::Container*>(t.w.find("cDoor", door));
        ASSERT_NE(frame, nullptr);
        EXPECT_DOUBLE_EQ(frame->width(), RankView::kFrameW);
        EXPECT_DOUBLE_EQ(frame->height(), RankView::kFrameH);
        // Both leaves sit at the same x and differ in their anchor: the left one hangs by its
        // right edge (1), the right one by its left edge (0). That makes them meet at the seam
        // without overlapping.
        EXPECT_DOUBLE_EQ(leaf(t, upper, "imgLeafLeft")->x, RankView::kSeam);
        EXPECT_DOUBLE_EQ(leaf(t, upper, "imgLeafLeft")->anchorX, 1);
        EXPECT_DOUBLE_EQ(leaf(t, upper, "imgLeafRight")->x, RankView::kSeam);
        EXPECT_DOUBLE_EQ(leaf(t, upper, "imgLeafRight")->anchorX, 0);
        EXPECT_DOUBLE_EQ(t.w.find("btnDoor", door)->x, 375 + RankView::kSeam);
        EXPECT_FALSE(leaf(t, upper, "imgLeafLeft")->grayscale);
    }
    // The target of the back button is checked with inHome empty, so it has to be cleared before
    // the tap.
    t.user().sceneData.inHome = std::nullopt;
    ASSERT_TRUE(t.w.tapName("btnBack"));
    t.w.advance(1);
    EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
}

TEST(RankHall, TheUpperDoorFetchesOpensAndPopsTheDialogOnTabOne) {
    RankWorld t;
    t.openHall();
    ASSERT_TRUE(t.tapDoor(true));
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"120100"});
    // The tap alone moves nothing. The leaves wait for the reply, which is what lets a failed
    // fetch leave the door shut.
    EXPECT_DOUBLE_EQ(leaf(t, true, "imgLeafLeft")->x, RankView::kSeam);
    ASSERT_TRUE(t.w.reply("120100", ScreenWorld::fixture("server/120100.json")));
    // From the reply until the leaves have stopped, a mask lies over the hall and the door's
    // button is hidden.
    EXPECT_NE(t.w.find("maskDoor"), nullptr);
    EXPECT_FALSE(RankWorld::visible(t.w.find("btnDoor", t.view()->upperDoor())));
    t.w.advance(350);
    // The left leaf travels from kSeam down to -kOpenOffset, so being greater than the end value
    // means it is still on its way. The dialog must not exist yet at this point.
    EXPECT_GT(leaf(t, true, "imgLeafLeft")->x, -RankView::kOpenOffset);
    EXPECT_EQ(t.view()->localDialog(), nullptr);
    // Together with the 350 ms above this makes exactly kDoorMs. In that same step the leaves
    // reach their ends, the mask goes and the dialog is created.
    t.w.advance(RankView::kDoorMs - 350);
    EXPECT_DOUBLE_EQ(leaf(t, true, "imgLeafLeft")->x, -RankView::kOpenOffset);
    EXPECT_DOUBLE_EQ(leaf(t, true, "imgLeafRight")->x, RankView::kOpenOffset);
    EXPECT_EQ(t.w.find("maskDoor"), nullptr);
    engine::Group* dlg = t.view()->localDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_DOUBLE_EQ(dlg->y, RankView::kUpperY);
    // The pop-in is given two spans of kPopMs; the scale is read after both, when it has settled
    // at 1.
    t.w.advance(RankView::kPopMs * 2);
    EXPECT_DOUBLE_EQ(dlg->xScale, 1);
    EXPECT_EQ(t.view()->localTab(), 1);
    for (const char* head : {"排名", "玩家昵称", "官品", "势力"}) EXPECT_TRUE(t.shows(head, dlg)) << head;
    EXPECT_TRUE(t.shows("膜拜榜单可获得元宝奖励，每天一次", dlg));
    // Still one request: the dialog is filled from the reply that opened the door.
    EXPECT_EQ(t.sentCount("120100"), 1u);
}

TEST(RankHall, ClosingTheDialogShutsTheDoorAndStampsItsButton) {
    RankWorld t;
    t.openLocal();
    ASSERT_TRUE(t.w.tapName("btnClose", t.view()->localDialog()));
    // The dialog has to be gone within 300 ms. The leaves then get a further kDoorMs to return to
    // the seam, and the button is stamped in after that.
    t.w.advance(300);
    EXPECT_EQ(t.view()->localDialog(), nullptr);
    t.w.advance(RankView::kDoorMs);
    EXPECT_DOUBLE_EQ(leaf(t, true, "imgLeafLeft")->x, RankView::kSeam);
    EXPECT_DOUBLE_EQ(leaf(t, true, "imgLeafRight")->x, RankView::kSeam);
    engine::DisplayObject* btn = t.w.find("btnDoor", t.view()->upperDoor());
    EXPECT_TRUE(RankWorld::visible(btn));
    EXPECT_GT(btn->xScale, 1);  // stamping in from five times its size
    t.w.advance(450);
    EXPECT_DOUBLE_EQ(btn->xScale, 1);
    const auto sounds = t.played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "seal"), sounds.end());
    // Each opening fetches again.
    ASSERT_TRUE(t.tapDoor(true));
    EXPECT_EQ(t.sentCount("120100"), 2u);
}

TEST(RankHall, TheLowerDoorIsGreyAndLockedWhileTheSwitchIsOff) {
    RankWorld t;
    t.user().data.isOpenCrossRealmRank = 0;
    t.openHall();
    for (const char* part : {"imgLeafLeft", "imgLeafRight", "imgDoorBack"}) EXPECT_TRUE(leaf(t, false, part)->grayscale) << part;
    // The switch concerns the lower door alone; the upper one keeps its colours.
    EXPECT_FALSE(leaf(t, true, "imgLeafLeft")->grayscale);
    ASSERT_TRUE(t.tapDoor(false));
    t.w.advance(20);
    EXPECT_TRUE(t.shows(RankView::kLockedText));
    EXPECT_TRUE(t.w.sentCmds().empty());
    // The wait is longer than a whole opening, so a door that had started to move, even late,
    // would show here.
    t.w.advance(RankView::kDoorMs + 500);
    EXPECT_DOUBLE_EQ(leaf(t, false, "imgLeafLeft")->x, RankView::kSeam);
    EXPECT_EQ(t.view()->crossDialog(), nullptr);
    // The upper door still works.
    ASSERT_TRUE(t.tapDoor(true));
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"120100"});
}

TEST(RankHall, AFailedFetchLeavesTheDoorShut) {
    RankWorld t;
    t.openHall();
    ASSERT_TRUE(t.tapDoor(true));
    // A stat of 0 marks the reply as failed. The wait that follows outlasts an opening, so both
    // the leaves and the dialog had time to appear if the failure were ignored.
    ASSERT_TRUE(t.w.reply("120100", {{"stat", 0}, {"msg", "服务器繁忙"}}));
    t.w.advance(RankView::kDoorMs + 100);
    EXPECT_DOUBLE_EQ(leaf(t, true, "imgLeafLeft")->x, RankView::kSeam);
    EXPECT_EQ(t.view()->localDialog(), nullptr);
}

TEST(RankLocal, ThePowerListShowsMedalsTitlesAndValues) {
    RankWorld t;
    t.openLocal();
    engine::Group* dlg = t.view()->localDialog();
    engine::Group* first = renderedRow(t, dlg, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pathOf(t.w.find("imgMedal", first)), "assets/image/other/rank1.png");
    EXPECT_EQ(textOf(t.w.find("txtName", first)), "李承乾");
    // The colour of a name follows its place: red for the first, deepYellow for the second and the
    // default colour for the fourth.
    EXPECT_EQ(static_cast<engine::Text*>(t.w.find("txtName", first))->fill, *client::GColor::getColor("red"));
    EXPECT_EQ(pathOf(t.w.find("imgTitle", first)), "assets/image/user/title/62.png");
    EXPECT_EQ(textOf(t.w.find("txtValue", first)), "1.234亿");
    // Honour 84 is an outfit: the office name of [2] shows.
    engine::Group* second = renderedRow(t, dlg, 2);
    EXPECT_EQ(textOf(t.w.find("txtOffice", second)), t.user().getOfficeName(11));
    // 99999999 is one below 亿 (100000000), so it is still written out in full, while the first
    // row, above that limit, is shortened to 1.234亿.
    EXPECT_EQ(textOf(t.w.find("txtValue", second)), "99999999");
    EXPECT_EQ(static_cast<engine::Text*>(t.w.find("txtName", second))->fill, *client::GColor::getColor("deepYellow"));
    EXPECT_EQ(pathOf(t.w.find("imgMedal", renderedRow(t, dlg, 3))), "assets/image/other/rank3.png");
    engine::Group* fourth = renderedRow(t, dlg, 4);
    // Places with a medal show an image of their own; the fourth place has a common badge with the
    // number written on it.
    EXPECT_EQ(pathOf(t.w.find("imgBadge", fourth)), "assets/image/bg/bg68.png");
    EXPECT_EQ(textOf(t.w.find("txtPlace", fourth)), "4");
    EXPECT_EQ(static_cast<engine::Text*>(t.w.find("txtName", fourth))->fill, engine::Color{});
    EXPECT_NE(t.w.find("imgRule", fourth), nullptr);
    // The own block: the player's values, the place as sent.
    engine::Group* own = static_cast<engine::Group*>(t.w.find("gOwn", dlg));
    EXPECT_EQ(textOf(t.w.find("txtOwnName", own)), t.user().data.nickName);
    EXPECT_EQ(textOf(t.w.find("txtOwnOffice", own)), t.user().getOfficeName());
    EXPECT_EQ(textOf(t.w.find("txtOwnPlace", own)), "3");
    EXPECT_EQ(textOf(t.w.find("txtOwnValueLabel", own)), "势力：");
    EXPECT_EQ(textOf(t.w.find("txtOwnValue", own)), numText(t.user().getInfluence()));
}

struct Honour {
    const char* name;
    // Kept as json, not as an int, so that a case can also send null, a string or a fraction in
    // the honour's position.
    json honour;
    const char* image;  // the title image; "" for the office name
};

class RankLocalHonour : public testing::TestWithParam<Honour> {};

TEST_P(RankLocalHonour, OnlyAWholeNumberNamesATitle) {
    RankWorld t;
    // A row of the power list holds the name, the office, the power, the user id and the honour,
    // in that order. Office 5 is thus what the cases without a title must show.
    t.openLocal({{"influence", {{"甲", 5, 100, 7, GetParam().honour}}}, {"rank", {1, 1, 1}}});
    engine::Group* row = renderedRow(t, t.view()->localDialog(), 1);
    ASSERT_NE(row, nullptr);
    const std::string image = GetParam().image;
    if (image.empty()) {
        EXPECT_EQ(textOf(t.w.find("txtOffice", row)), t.user().getOfficeName(5));
    } else {
        engine::DisplayObject* img = t.w.find("imgTitle", row);
        // A valid title and the placeholder are drawn under different names. Either one is
        // accepted here and the path decides, so a title taken for a placeholder, or the reverse,
        // still fails.
        if (!img) img = t.w.find("imgTitleUnknown", row);
        EXPECT_EQ(pathOf(img), image);
    }
}

// 0, null and an outfit such as 84 fall back to the office. A whole number names a title even when
// sent as digits, so "64" gives 64.png. Any other text, a fraction or a negative gives the
// placeholder and is not built into an image path. The last argument names each test after its
// case; gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Honours, RankLocalHonour,
    testing::Values(Honour{"NoneShowsTheOffice", 0, ""}, Honour{"OutfitShowsTheOffice", 84, ""},
                    Honour{"AbsentShowsTheOffice", nullptr, ""},
                    Honour{"ATitle", 63, "assets/image/user/title/63.png"},
                    Honour{"ATitleAsDigits", "64", "assets/image/user/title/64.png"},
                    Honour{"APathIsAPlaceholder", "../../secret", "assets/image/other/unknown.png"},
                    Honour{"AFractionIsAPlaceholder", 62.5, "assets/image/other/unknown.png"},
                    Honour{"ANegativeIsAPlaceholder", -3, "assets/image/other/unknown.png"}),
    [](const testing::TestParamInfo<Honour>& i) { return std::string(i.param.name); });

TEST(RankLocal, TabsBuildTheirListsWithoutFetching) {
    RankWorld t;
    t.openLocal();
    engine::Group* dlg = t.view()->localDialog();
    // Each tab has a button called "btn", so the tap has to be limited to the group of the wanted
    // tab.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    EXPECT_EQ(t.view()->localTab(), 2);
    EXPECT_TRUE(t.shows("关卡", dlg));
    EXPECT_FALSE(t.shows("官品", dlg));
    engine::Group* first = renderedRow(t, dlg, 1);
    ASSERT_NE(first, nullptr);
    auto* stage = static_cast<engine::Text*>(t.w.find("txtValue", first));
    // The stage comes as a string with a leading zero. The expected text is worked out from the
    // same two configuration tables, so it follows a change of their contents.
    EXPECT_EQ(stage->text(), gfunc::getPointName("0120305", t.w.c().serverData->table("map"),
                                                         t.w.c().serverData->table("mapStronghold")));
    EXPECT_DOUBLE_EQ(stage->anchorX, 0);
    EXPECT_EQ(textOf(t.w.find("txtOwnValueLabel", dlg)), "关卡：");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab3", dlg)));
    EXPECT_TRUE(t.shows("亲密度", dlg));
    EXPECT_EQ(textOf(t.w.find("txtValue", renderedRow(t, dlg, 1))), "1.5亿");
    EXPECT_EQ(textOf(t.w.find("txtOwnPlace", dlg)), "2");
    EXPECT_EQ(textOf(t.w.find("txtOwnValue", dlg)), numText(t.user().getFavor()));
    // One reply carries all three lists; changing tabs reads from it and sends nothing more.
    EXPECT_EQ(t.sentCount("120100"), 1u);
}

TEST(RankLocal, AnEmptyListShowsTheHeadsAndTheOwnBlockOnly) {
    RankWorld t;
    // The reply is an object without lists, places or worship flags. The door must open all the
    // same and each absent part count as empty.
    t.openLocal(json::object());
    engine::Group* dlg = t.view()->localDialog();
    ASSERT_NE(dlg, nullptr);
    for (const char* head : {"排名", "玩家昵称", "官品", "势力"}) EXPECT_TRUE(t.shows(head, dlg));
    // Rows are the ones with a "txtName" and the own block uses "txtOwnName", so finding none
    // proves that no row was drawn.
    EXPECT_EQ(t.w.find("txtName", dlg), nullptr);
    EXPECT_EQ(textOf(t.w.find("txtOwnName", dlg)), t.user().data.nickName);
    EXPECT_EQ(textOf(t.w.find("txtOwnPlace", dlg)), "");
}

TEST(RankLocal, ATapOnANameOpensThePlayerCard) {
    RankWorld t;
    t.openLocal();
    ASSERT_TRUE(t.w.tapName("txtName", renderedRow(t, t.view()->localDialog(), 2)));
    // The card of the player's own area (the shared card asks the chat endpoint for it).
    const json sent = t.w.sent("0005_CT");
    // json::value() throws on anything but an object, so this check has to come before the next
    // line.
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("userID", 0), 1000201);
}

TEST(RankLocal, AListWorshippedTodayShowsTheStamp) {
    RankWorld t;
    json reply = ScreenWorld::fixture("server/120100.json");
    // One flag for each tab, in tab order, where 1 means worshipped today. Here the second list
    // alone is marked.
    reply["worship"] = {0, 1, 0};
    t.openLocal(reply);
    engine::Group* dlg = t.view()->localDialog();
    EXPECT_TRUE(RankWorld::visible(t.w.find("btnWorship", dlg)));
    EXPECT_FALSE(RankWorld::visible(t.w.find("imgWorshiped", dlg)));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    // A tab built after its worship has no button at all. In a tab that was open during the
    // worship the button still exists and is merely hidden, which is why other tests ask for its
    // visibility instead.
    EXPECT_EQ(t.w.find("btnWorship", dlg), nullptr);
    EXPECT_TRUE(RankWorld::visible(t.w.find("imgWorshiped", dlg)));
}

// The worship of the power list up to the popup typing its line.
struct Worshipped : RankWorld {
    json row;  // the row drawn
    // The ASSERT macros return from the function they stand in, so this helper must be void, and a
    // failure in it does not end the test that called it.
    void worship(const json& answer = ScreenWorld::fixture("server/120101.json")) {
        openLocal();
        // The draw the model makes next.
        w.c().langRandom->randomseed(7);
        // A second generator with the same seed gives the same next number, which tells the test
        // in advance whom the model will draw. The reseeding has to come after openLocal() and
        // directly before the tap, because any draw in between would put the two out of step.
        client::LangRandom same(7);
        const json list = ScreenWorld::fixture("server/120100.json")["influence"];
        const auto drawn = static_cast<size_t>(same.random(static_cast<double>(list.size())));
        // The draw is not used as a place directly: worshipPlace() also takes the player's own
        // place, 3, so that it can be avoided. Its result counts from 1, hence the place - 1
        // below.
        const size_t place = RankViewModel::worshipPlace(list.size(), client::rankRow::Value::of(3), drawn);
        row = list[place - 1];
        ASSERT_TRUE(tapWorship());
        ASSERT_TRUE(w.reply("120101", answer));
    }
};

TEST(RankWorship, TheButtonSendsTheDrawnRowAndTheStampSealsIn) {
    Worshipped t;
    t.worship();
    const json sent = t.w.sent("120101");
    EXPECT_EQ(sent.value("rankType", 0), 1);
    // Entry 3 of a row is the user id, and the request must carry the id of the row drawn.
    EXPECT_EQ(sent["userID"], t.row[3]);
    EXPECT_NE(sent["userID"], 1000123);  // never the player's own place
    engine::Group* dlg = t.view()->localDialog();
    EXPECT_TRUE(RankWorld::visible(t.w.find("imgWorshiped", dlg)));
    EXPECT_FALSE(RankWorld::visible(t.w.find("btnWorship", dlg)));
    EXPECT_NE(t.w.find("maskSeal"), nullptr);
    // The popup waits for the seal: after the reply the stamp and its mask are there, but the
    // popup comes only once the 420 ms have passed.
    EXPECT_EQ(t.view()->worshipPopup(), nullptr);
    t.w.advance(420);
    EXPECT_EQ(t.w.find("maskSeal"), nullptr);
    ASSERT_NE(t.view()->worshipPopup(), nullptr);
    EXPECT_EQ(t.view()->model().d.influenceWorship, 1);
    // The gain is the difference between the balances: the reply sets 6200 and the player had
    // 5800, so 400.
    EXPECT_DOUBLE_EQ(t.view()->model().d.iGetGold, 400);
    EXPECT_DOUBLE_EQ(t.user().data.gold, 6200);
    // The tab keeps its stamp over a change of tabs.
    t.view()->selectLocalTab(2);
    // The stamp belongs to one list. The second tab still offers its button, and going back
    // rebuilds the first tab from the flag kept in the model.
    EXPECT_TRUE(RankWorld::visible(t.w.find("btnWorship", dlg)));
    t.view()->selectLocalTab(1);
    EXPECT_EQ(t.w.find("btnWorship", dlg), nullptr);
    EXPECT_TRUE(RankWorld::visible(t.w.find("imgWorshiped", dlg)));
}

TEST(RankWorship, ThePopupFadesInTypesItsLineAndClosesOnlyAfterTheFloat) {
    Worshipped t;
    t.worship();
    t.w.advance(420);
    engine::Group* popup = t.view()->worshipPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(t.upBgmChannel(), 0);
    engine::DisplayObject* figure = t.w.find("gFigure", popup);
    engine::DisplayObject* box = t.w.find("gSpeech", popup);
    EXPECT_LT(figure->alpha, 0.1);
    // The two fades run one after the other: the speech box stays at 0 until the figure has
    // reached 1, and then takes kFadeMs of its own.
    EXPECT_DOUBLE_EQ(box->alpha, 0);
    t.w.advance(RankView::kFadeMs + 5);
    EXPECT_DOUBLE_EQ(figure->alpha, 1);
    EXPECT_LT(box->alpha, 0.1);
    t.w.advance(RankView::kFadeMs + 5);
    EXPECT_DOUBLE_EQ(box->alpha, 1);
    // The body at 1.8, masked to fade downwards; honour 62 raises it by 70.
    engine::DisplayObject* body = t.w.find("gBody", popup);
    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(body->xScale, 1.8);
    EXPECT_EQ(body->mask.path, "assets/image/other/mask2.jpg");
    EXPECT_DOUBLE_EQ(body->mask.y, 200);
    EXPECT_DOUBLE_EQ(body->y, -70);
    EXPECT_EQ(textOf(t.w.find("txtName", popup)), t.row[0].get<std::string>());

    auto* speech = static_cast<engine::Text*>(t.w.find("txtSpeech", popup));
    // The line is indented by two ideographic spaces, followed by the text of row 2 of the "rank"
    // table.
    const std::string line = "\u3000\u3000" + t.w.c().serverData->row("rank", 2)["content"].get<std::string>();
    t.w.advance(RankView::kTypeMs * 3 + 5);
    // One character is typed every kTypeMs and the indent counts too, so three steps show the two
    // spaces and the first character of the text.
    EXPECT_EQ(common::ulen(speech->text()), 3u);
    // U+3000 takes three bytes in UTF-8, so the two spaces are the first 6 bytes.
    EXPECT_EQ(speech->text().substr(0, 6), "\u3000\u3000");
    // A tap completes the line and does not close.
    t.tapPopup();
    EXPECT_EQ(speech->text(), line);
    EXPECT_NE(t.view()->worshipPopup(), nullptr);
    EXPECT_EQ(t.w.find("awardEffect", popup), nullptr);
    // Completing the line must also stop the typing; a timer still running would add to the text
    // during this second.
    t.w.advance(1000);
    EXPECT_EQ(speech->text(), line);
    // The next tap starts the float.
    t.tapPopup();
    EXPECT_EQ(t.w.find("maskTyping", popup), nullptr);
    ASSERT_NE(t.w.find("awardEffect", popup), nullptr);
    EXPECT_TRUE(t.shows("+400", popup));
    EXPECT_DOUBLE_EQ(t.w.find("gReward", popup)->alpha, 1);
    // Taps while it floats are swallowed.
    t.w.advance(800);
    t.tapPopup();
    EXPECT_NE(t.view()->worshipPopup(), nullptr);
    EXPECT_NE(t.upBgmChannel(), 0);
    t.w.advance(client::GUIAwardEffect::kRiseMs);
    t.tapPopup();
    EXPECT_EQ(t.view()->worshipPopup(), nullptr);
    // The music is tied to the popup: its channel was still in use before the closing tap and is
    // free right after it.
    EXPECT_EQ(t.upBgmChannel(), 0);
}

TEST(RankWorship, ALuckyWorshipSplitsTheFloatByTheMiracleAmount) {
    Worshipped t;
    // The table has to be in place before the worship, so that the popup finds the miracle's row
    // when it is built.
    rank_test::setTable(t.w.c(), "9041", {{5, "奇迹5", "天降祥瑞", "收益翻倍", 100, 1}});
    t.user().data.gold = 5800;
    // The info holds the row of the "rank" table, the new gold balance, the figure, the miracle
    // and the honour. The gain is 6300 - 5800 = 500, which the popup shows as +400 and +100.
    t.worship({{"info", {2, 6300, 3, 1, 0}}});
    t.w.advance(420);
    engine::Group* popup = t.view()->worshipPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(t.w.find("gMiracle"), nullptr);
    t.w.advance(RankView::kFadeMs * 2 + 20);
    // The first tap completes the line, the second starts the floats.
    t.tapPopup();
    t.tapPopup();
    EXPECT_TRUE(t.shows("+400", popup));
    EXPECT_FALSE(t.shows("+100", popup));
    // tapPopup() has already let 20 ms pass, so this stops 20 ms before the second float is due,
    // and the 40 ms below end 20 ms after its start.
    t.w.advance(RankView::kSecondFloatMs - 40);
    EXPECT_FALSE(t.shows("+100", popup));
    t.w.advance(40);
    EXPECT_TRUE(t.shows("+100", popup));
    t.w.advance(800 + 100);
    t.tapPopup();
    // The popup has to outlast the second float too. By now 920 ms have passed since that one was
    // due, and a tap is still swallowed; it closes after another kRiseMs.
    EXPECT_NE(t.view()->worshipPopup(), nullptr);
    t.w.advance(client::GUIAwardEffect::kRiseMs);
    t.tapPopup();
    EXPECT_EQ(t.view()->worshipPopup(), nullptr);
}

TEST(RankWorship, AMissingRankRowAndBadFigureIdsStillShowThePopup) {
    Worshipped t;
    // Each value is unusable in its own way: 999 has no row in the table, "x" is no balance, the
    // figure is a path and the honour is a file name. The popup must still open and close up
    // around the gaps.
    t.worship({{"info", {999, "x", "../../figure", 0, "title.png"}}});
    t.w.advance(420 + RankView::kFadeMs * 2 + 20);
    engine::Group* popup = t.view()->worshipPopup();
    ASSERT_NE(popup, nullptr);
    // Without a usable figure id the shade is drawn and the body is left out.
    EXPECT_NE(t.w.find("imgShade", popup), nullptr);
    EXPECT_EQ(t.w.find("gBody", popup), nullptr);
    EXPECT_EQ(pathOf(t.w.find("gOfficeOrTitle", popup)), "assets/image/other/unknown.png");
    t.tapPopup();
    // A missing row counts as an empty text, so the completed line is just its indent.
    EXPECT_EQ(textOf(t.w.find("txtSpeech", popup)), "\u3000\u3000");
    EXPECT_DOUBLE_EQ(t.user().data.gold, 5800);  // the reply sent no gold
}

TEST(RankWorship, AnOutfitSetsTheFigureLeftAndLower) {
    Worshipped t;
    t.worship({{"info", {1, 6200, 3, 0, 84}}});
    t.w.advance(420);
    engine::DisplayObject* body = t.w.find("gBody", t.view()->worshipPopup());
    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(body->x, -20);
    // Two shifts add up: an outfit lowers the body by 100 and the raise of 70 still applies, which
    // leaves y at 30.
    EXPECT_DOUBLE_EQ(body->y, 100 - 70);
}

TEST(RankCross, EntryConditionsForAPlayerOnNeitherList) {
    RankWorld t;
    json reply = ScreenWorld::fixture("server/200100.json");
    // The info has one array for each tab, the player's and the alliance's. An empty one means not
    // on that list, and the entry condition then takes the place of the own block's values.
    reply["info"] = {json::array(), json::array()};
    t.openCross(reply);
    engine::Group* dlg = t.view()->crossDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_DOUBLE_EQ(dlg->y, RankView::kLowerY);
    EXPECT_EQ(t.view()->crossTab(), 1);
    for (const char* head : {"排名", "玩家昵称", "区服", "势力"}) EXPECT_TRUE(t.shows(head, dlg)) << head;
    EXPECT_TRUE(t.shows("上榜条件：", dlg));
    EXPECT_TRUE(t.shows("势力需先进入本区榜单前100名", dlg));
    EXPECT_TRUE(t.shows("膜拜榜单可获得政绩，每天一次", dlg));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    EXPECT_TRUE(t.shows("上榜条件：", dlg));
    EXPECT_TRUE(t.shows("联盟需先进入本区榜单前10名", dlg));
    // The condition is replaced with the tab; the one for power must not stay on show beside the
    // alliance's.
    EXPECT_FALSE(t.shows("势力需先进入本区榜单前100名", dlg));
}

TEST(RankCross, OwnBlocksWithPlaces) {
    RankWorld t;
    t.openCross();
    engine::Group* dlg = t.view()->crossDialog();
    EXPECT_EQ(textOf(t.w.find("txtOwnName", dlg)), t.user().data.nickName);
    EXPECT_EQ(textOf(t.w.find("txtOwnPlace", dlg)), "3");
    EXPECT_EQ(textOf(t.w.find("txtOwnValueLabel", dlg)), "势力值：");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    EXPECT_EQ(textOf(t.w.find("txtOwnName", dlg)), "长风盟");
    EXPECT_EQ(textOf(t.w.find("txtOwnPlace", dlg)), "3");
    // The alliance's own block has a name and a place but no value. Reading "" covers both an
    // empty text and one that was not built.
    EXPECT_EQ(textOf(t.w.find("txtOwnValueLabel", dlg)), "");
    EXPECT_EQ(textOf(t.w.find("txtOwnValue", dlg)), "");
}

TEST(RankCross, ThePowerTableGrowsTenRowsEveryTenMs) {
    RankWorld t;
    json rows = json::array();
    // The entries are area, name, honour, power and user id, so row 1 belongs to user 5001 in area
    // 12.
    for (int i = 1; i <= 25; ++i) rows.push_back({12, "玩家" + std::to_string(i), 0, 1000 * i, 5000 + i});
    t.user().data.isOpenCrossRealmRank = 1;
    // The steps are done by hand because openCross() advances past the pop-in, by which time the
    // batches of rows would already be in.
    t.openHall();
    ASSERT_TRUE(t.tapDoor(false));
    ASSERT_TRUE(t.w.reply("200100", {{"fluence", rows}, {"info", {{1}, json::array()}}}));
    t.w.advance(RankView::kDoorMs);
    engine::TableView* table = tableOf(t, t.view()->crossDialog());
    ASSERT_NE(table, nullptr);
    // The count is read at the very moment the door is open. 25 rows arrive as 10, 10 and a last
    // batch of 5, so the count goes 10, 20, 25.
    EXPECT_EQ(table->getNumRows(), 10);
    t.w.advance(10);
    EXPECT_EQ(table->getNumRows(), 20);
    t.w.advance(10);
    EXPECT_EQ(table->getNumRows(), 25);
    engine::Group* first = table->renderedRow(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(t.w.find("txtArea", first)), "12区");
    // A tap on a name opens that player's card in the row's area.
    t.w.advance(500);
    ASSERT_TRUE(t.w.tapName("txtName", first));
    const json sent = t.w.sent("0005_CT");
    EXPECT_EQ(sent.value("userID", 0), 5001);
    EXPECT_EQ(sent["areaType"], 12);
}

TEST(RankCross, AllianceCardsShowTheirLinesAndSurviveMissingParts) {
    RankWorld t;
    json reply = ScreenWorld::fixture("server/200100.json");
    // The total power is null and level 999 has no configuration row. The card must show the total
    // as 0 and leave the maximum after "3/" empty.
    reply["alliance"].push_back({"12", "无级盟", nullptr, 999, 3005, 0, "某人", 3});
    // An entry that is not an array must not keep the other cards from being drawn.
    reply["alliance"].push_back("not a row");
    t.openCross(reply);
    engine::Group* dlg = t.view()->crossDialog();
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    t.w.advance(50);
    // The second tab is made of cards, not of a table, so tableOf() would give null here.
    EXPECT_EQ(t.w.find("rankList", dlg), nullptr);
    EXPECT_TRUE(t.shows("凌云阁（Lv:5）", dlg));
    EXPECT_TRUE(t.shows("盟主：跨服霸主", dlg));
    EXPECT_TRUE(t.shows("总势力：9亿", dlg));
    EXPECT_TRUE(t.shows("总势力：0", dlg));  // absent total power
    const std::string maxNum = numText(t.w.c().serverData->row("alliance", 5)["maxNum"].get<double>());
    EXPECT_TRUE(t.shows("人数：28/" + maxNum, dlg));
    EXPECT_TRUE(t.shows("区服：12区", dlg));
    EXPECT_TRUE(t.shows("人数：3/", dlg));  // a level without a configuration row
    EXPECT_EQ(t.w.te().findAllByName("imgCard", dlg).size(), 6u);
    EXPECT_EQ(t.sentCount("200100"), 1u);
}

TEST(RankCross, AWorshipOfTabTwoAddsMeritAndKeepsItsStampWithoutAFetch) {
    RankWorld t;
    t.openCross();
    engine::Group* dlg = t.view()->crossDialog();
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    const double exp = t.user().data.exp;
    ASSERT_TRUE(t.tapWorship());
    // The type sent is not the tab's number: the second tab of this dialog sends 5, while the
    // first local one sends 1.
    EXPECT_EQ(t.w.sent("200101").value("rankType", 0), 5);
    ASSERT_TRUE(t.w.reply("200101", ScreenWorld::fixture("server/200101.json")));
    // The merit is added as soon as the reply is handled, before the seal and the popup. It is
    // compared with the value read before the tap, since it is a gain of 300.
    EXPECT_DOUBLE_EQ(t.user().data.exp, exp + 300);
    t.w.advance(420);
    engine::Group* popup = t.view()->worshipPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(t.w.find("txtName", popup)), "跨服霸主");
    t.w.advance(RankView::kFadeMs * 2 + 20);
    t.tapPopup();
    t.tapPopup();
    EXPECT_TRUE(t.shows("+300", popup));
    EXPECT_EQ(t.w.find("gMiracle"), nullptr);
    t.w.advance(800 + client::GUIAwardEffect::kRiseMs);
    t.tapPopup();
    EXPECT_EQ(t.view()->worshipPopup(), nullptr);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab1", dlg)));
    EXPECT_TRUE(RankWorld::visible(t.w.find("btnWorship", dlg)));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    // The tab has been rebuilt and no second fetch was made, so the stamp can only come from what
    // the client kept after the worship.
    EXPECT_EQ(t.w.find("btnWorship", dlg), nullptr);
    EXPECT_TRUE(RankWorld::visible(t.w.find("imgWorshiped", dlg)));
    EXPECT_EQ(t.sentCount("200100"), 1u);
}

TEST(RankCross, AbsentListsShowEmptyTablesAndToastOnWorship) {
    RankWorld t;
    t.openCross(json::object());
    engine::Group* dlg = t.view()->crossDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(t.shows("上榜条件：", dlg));
    EXPECT_EQ(t.w.find("txtName", dlg), nullptr);
    // The button is there and takes the tap even with no rows. With nobody to draw, the model
    // answers with a toast, sends no command and leaves the button in place.
    ASSERT_TRUE(t.tapWorship());
    t.w.advance(20);
    EXPECT_TRUE(t.shows(RankViewModel::kNobodyCrossText));
    EXPECT_EQ(t.sentCount("200101"), 0u);
    EXPECT_TRUE(RankWorld::visible(t.w.find("btnWorship", dlg)));
}

}  // namespace
