// gUI's main-quest banner and its popup, on the canned "070200" replies.
#include <algorithm>

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI_mainMission.hpp"
#include "client/scene/home/courtyard/homeViewModel.hpp"
#include "client/ui/init.hpp"
#include "engine/scrollview.hpp"
#include "gui/guiWorld.hpp"

using namespace gui_test;

namespace {

// Five entries are one more than a row of four icons holds, so a quest with these awards needs the
// popup's second row.
json fiveAwards() {
    return json::array({{1, 2, 0, 3000}, {1, 3, 0, 2000}, {2, 3, 0, 2}, {2, 4, 0, 1}, {1, 4, 0, 50}});
}

// Builds a quest record as a positional array, so the order of the values is the contract and
// tests patch single slots by index. Index 1 is the number on the banner, 2 the claim flag, 4 the
// title, 5 the target, 6 the awards, 7 the go-to id and 9 the pair that isLight is computed from.
// Index 10 set to 1 turns the progress into office names, and 11 is the progress so far.
json quest(int claimable, json awards, int gotoId, json pair) {
    return json::array({0, 12, claimable, 0, "初入仕途", 5, std::move(awards), gotoId, "升级门客", std::move(pair), 0, 3});
}

// A world with a "homeView" group on the stage. The popup, its masks and the effects group are all
// looked up below that group, so the lookups depend on the banner being built into it.
struct Banner : World {
    Banner() {
        view = ui::newGroup(t->stage.get());
        view->name = "homeView";
    }
    // The record must be in sceneData before this call, because the banner draws from it while
    // being built; a later change needs refreshMian(). The callback captures this, so the Banner
    // must outlive the banner it returns.
    client::MainMissionBannerPtr build() {
        return gui().mainMission.mainMission(view.get(), [this] { ++claims; });
    }
    // Looked up afresh on each call, so it turns null once the popup is gone; no pointer is kept
    // that closing could leave dangling.
    engine::Group* popup() { return static_cast<engine::Group*>(t.findByName("mainMissionPopup", view.get())); }
    // Null when the popup holds no such button, which is the state the claim test checks after the
    // seal has replaced it.
    client::CommonButton* action() {
        return dynamic_cast<client::CommonButton*>(t.findByName("btnAction", popup()));
    }
    // A missing button and a missing label both give "", so comparing with a real caption also
    // proves that the button is there.
    std::string actionText() {
        auto* b = action();
        auto* label = b ? dynamic_cast<engine::Text*>(b->txtLabel.get()) : nullptr;
        return label ? label->text() : "";
    }
    std::string bannerText(engine::Group& banner) {
        auto* txt = dynamic_cast<engine::Text*>(t.findByName("txtTitle", &banner));
        return txt ? txt->text() : "";
    }
    // The 300 ms after the tap give the popup's opening steps time to run before a test looks
    // inside it or taps its button.
    void openPopup(engine::DisplayObject* banner) {
        t.tap(banner);
        t.advance(300);
    }
    ui::GroupPtr view;
    int claims = 0;
};

}  // namespace

// Four awards fit in a row and each further row begun adds 100: five awards need two rows, so 100,
// and nine need three, so 200. No awards must give 0, not the -100 that a plain "rows minus one"
// would produce.
TEST(MainMission, ExtraHeightPerRowOfAwards) {
    EXPECT_EQ(client::GUIMainMission::extraHeight(4), 0);
    EXPECT_EQ(client::GUIMainMission::extraHeight(1), 0);
    EXPECT_EQ(client::GUIMainMission::extraHeight(5), 100);
    EXPECT_EQ(client::GUIMainMission::extraHeight(9), 200);
    EXPECT_EQ(client::GUIMainMission::extraHeight(0), 0);
}

// The title joins index 1, a dot and index 4. The claim flag at index 2 picks colour and marker
// together: 0 gives red with the question mark, 1 gives green with the finish mark.
TEST(MainMission, TheBannerShowsNumberAndTitleColouredByTheClaim) {
    Banner w;
    w.user().sceneData.mainMission = quest(0, fiveAwards(), 1, {1, 11});
    auto banner = w.build();
    EXPECT_DOUBLE_EQ(banner->x, 135);
    EXPECT_DOUBLE_EQ(banner->y, 1100);
    EXPECT_EQ(w.bannerText(*banner), "12.初入仕途");
    auto* txt = w.t.findByName("txtTitle", banner.get());
    EXPECT_EQ(txt->fill, *client::GColor::getColor("red"));
    EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgMarker", banner.get()))->path,
              "assets/image/other/question.png");
    w.user().sceneData.mainMission[2] = 1;
    banner->refreshMian();
    // The title is searched for again instead of reusing txt, so the check also holds if the
    // refresh replaces the banner's children.
    EXPECT_EQ(w.t.findByName("txtTitle", banner.get())->fill, *client::GColor::getColor("green"));
    EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgMarker", banner.get()))->path,
              "assets/image/other/finish.png");
}

TEST(MainMission, FiveAwardsMakeATallerBoxAndASecondRow) {
    Banner w;
    w.user().sceneData.mainMission = quest(1, fiveAwards(), 1, {1, 11});
    auto banner = w.build();
    w.openPopup(banner.get());
    ASSERT_TRUE(w.popup());
    auto* outer = w.t.findByName("imgOuter", w.popup());
    ASSERT_TRUE(outer);
    EXPECT_DOUBLE_EQ(outer->width(), 700);
    EXPECT_DOUBLE_EQ(outer->height(), 600);
    auto* sv = dynamic_cast<engine::ScrollView*>(w.t.findByName("svAwards", w.popup()));
    ASSERT_TRUE(sv);
    std::vector<engine::DisplayObject*> icons;
    // The scroll content may hold other children, so icons are picked by name before they are
    // counted.
    for (const auto& c : sv->content().children())
        if (c->name == "awardIcon") icons.push_back(c.get());
    ASSERT_EQ(icons.size(), 5u);
    // The order of children is not taken to be the order of the awards. Sorting by the "index"
    // field pairs icon i with award i; field() is dereferenced here, so an icon without that field
    // would break the comparison.
    std::sort(icons.begin(), icons.end(), [](engine::DisplayObject* a, engine::DisplayObject* b) {
        return *a->field<size_t>("index") < *b->field<size_t>("index");
    });
    // Columns start at 90 and are 150 apart, rows start at 70 and are 130 apart. Icon 3 is at 90 +
    // 3 x 150 = 540, and icon 4 wraps to 90, 200.
    const double xs[] = {90, 240, 390, 540, 90}, ys[] = {70, 70, 70, 70, 200};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(icons[i]->x, xs[i]) << i;
        EXPECT_DOUBLE_EQ(icons[i]->y, ys[i]) << i;
    }
    EXPECT_EQ(w.actionText(), "领取");
    EXPECT_DOUBLE_EQ(w.action()->y, 310);
}

// Follows a claim from tap to next quest: the tap sends the request and raises a mask, the reply
// pays out and swaps the button for a seal, and the next quest appears once the effects have run.
// The mask is still up while the reply is pending and is gone 450 + 600 = 1050 ms after it.
TEST(MainMission, ClaimStampsShowsTheAwardsAndMovesToTheNextQuest) {
    Banner w;
    w.user().sceneData.mainMission = quest(1, json::array({{1, 2, 0, 3000}, {2, 3, 0, 2}}), 1, {1, 11});
    // Read before the claim, since the reply changes the record in place and the gain of 3000 is
    // checked against this value.
    const double money = w.user().data.money;
    auto banner = w.build();
    w.openPopup(banner.get());
    ASSERT_EQ(w.actionText(), "领取");
    // Forgets the sounds of opening the popup, so a later "get1" must come from the claim.
    w.sound().clearPlays();
    w.t.tap(w.action()->btn.get());
    ASSERT_EQ(w.net.cmds(), std::vector<std::string>{"070200"});
    EXPECT_EQ(w.net.sent[0]["guid"], w.user().data.guid);
    EXPECT_NE(w.t.findByName("claimMask", w.view.get()), nullptr);
    w.net.answer(fixture("server/070200.json"));
    EXPECT_EQ(w.claims, 1);  // the top bar's refresh
    EXPECT_DOUBLE_EQ(w.user().data.money, money + 3000);
    EXPECT_EQ(w.action(), nullptr);  // the button went, the seal came
    EXPECT_NE(w.t.findByName("imgSeal", w.popup()), nullptr);
    w.t.advance(450);
    EXPECT_FALSE(w.playTimes("get1").empty());  // the award lines
    auto* fx = static_cast<engine::Group*>(w.t.findByName("mainMissionEffects", w.view.get()));
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->numChildren(), 1);
    w.t.advance(600);
    EXPECT_EQ(w.t.findByName("claimMask", w.view.get()), nullptr);
    EXPECT_EQ(w.bannerText(*banner), "13.招贤纳士");
    EXPECT_EQ(w.actionText(), "前往");
}

// A reply with no further quest shows the toast but leaves the popup open. Closing that popup then
// takes the banner away too; the test still holds the banner's pointer, so isDead() can be asked
// after its removal.
TEST(MainMission, TheLastQuestToastsAndClosingRemovesTheBanner) {
    Banner w;
    w.user().sceneData.mainMission = quest(1, json::array({{1, 2, 0, 10}}), 1, {1, 11});
    auto banner = w.build();
    w.openPopup(banner.get());
    w.t.tap(w.action()->btn.get());
    w.net.answer(fixture("server/070200_last.json"));
    w.t.advance(1000);
    EXPECT_NE(w.t.findText(client::GUIMainMission::kAllDone), nullptr);
    auto* close = w.t.findByName("btnClose", w.popup());
    ASSERT_TRUE(close);
    w.t.tap(close);
    w.t.advance(400);
    EXPECT_TRUE(banner->isDead());
    EXPECT_EQ(w.t.findByName("mainMissionPopup", w.view.get()), nullptr);
    EXPECT_EQ(w.t.findByName("mainMissionMask", w.view.get()), nullptr);
}

// Two go-to ids lead to two screens, and isLight follows the pair: {2, 29} gives 1 and {1, 11}
// gives 0, the same values HomeViewModel::isLight returns for them.
TEST(MainMission, GoOpensTheQuestsScreenWithIsLight) {
    struct Case {
        int gotoId;
        json pair;
        const char* scene;
        int isLight;
    };
    for (const Case& k : {Case{11, {2, 29}, "home.userView", 1}, Case{1, {1, 11}, "home.servantView", 0}}) {
        // A new world for each case, so openings() counts from zero.
        Banner w;
        w.user().sceneData.mainMission = quest(0, json::array({{1, 2, 0, 10}}), k.gotoId, k.pair);
        auto banner = w.build();
        w.openPopup(banner.get());
        ASSERT_EQ(w.actionText(), "前往");
        w.t.tap(w.action()->btn.get());
        w.t.advance(20);
        ASSERT_EQ(w.openings(k.scene), 1u) << k.scene;
        EXPECT_EQ(w.opened[k.scene][0]["isLight"], k.isLight);
    }
}

// An id with no matching row is logged and leaves the popup open, so the tap has no effect for the
// player.
TEST(MainMission, AGoToIdWithoutARowDoesNothing) {
    Banner w;
    w.user().sceneData.mainMission = quest(0, json::array(), 999, {1, 11});
    auto banner = w.build();
    w.openPopup(banner.get());
    w.t.tap(w.action()->btn.get());
    w.t.advance(20);
    EXPECT_TRUE(w.logHas("go-to id 999"));
    EXPECT_FALSE(w.popup() == nullptr);
}

TEST(MainMission, OfficeTargetsShowOfficeNames) {
    Banner w;
    json q = quest(0, json::array(), 1, {1, 11});
    // With 1 here the progress is written as office names: index 11 gives the present office, 3,
    // and index 5 the wanted one, 5.
    q[10] = 1;
    q[11] = 3;
    w.user().sceneData.mainMission = q;
    auto banner = w.build();
    w.openPopup(banner.get());
    auto* progress = w.t.findByName("txtProgress", w.popup());
    ASSERT_TRUE(progress);
    const auto texts = w.t.shownTexts(progress);
    std::string all;
    // The line may be drawn as several text pieces, so they are joined before the comparison and
    // the split does not matter.
    for (const auto& s : texts) all += s;
    EXPECT_EQ(all, "(" + w.user().getOfficeName(3) + "/" + w.user().getOfficeName(5) + ")");
}

// The loop has no expectations: it passes when building, tapping and removing a banner over a
// null, empty, too short or wrongly typed record does not fail.
TEST(MainMission, BadRecordsDrawNothingOrDefaults) {
    Banner w;
    for (const json& r : {json(nullptr), json::array(), json{0}, json{"x", "y", "z"}}) {
        w.user().sceneData.mainMission = r;
        auto banner = w.build();
        w.openPopup(banner.get());
        banner->removeSelf();
    }
    // Braces make this the array [1], not the number 1. A 1 at index 0, where quest() puts 0,
    // still yields a banner object, but one without children.
    w.user().sceneData.mainMission = json{1};
    auto done = w.build();
    EXPECT_EQ(done->numChildren(), 0);
}

// Among these pairs a first value of 2 lights up with 11, 12 or 29 but not with 13, and 11 does
// not light up after a 1. Null and a one-element array must give 0 instead of failing on a missing
// index.
TEST(HomeViewModel, IsLight) {
    for (const auto& [pair, v] : std::vector<std::pair<json, int>>{
             {{2, 11}, 1}, {{2, 12}, 1}, {{2, 29}, 1}, {{1, 11}, 0}, {{2, 13}, 0}, {nullptr, 0}, {{2}, 0}})
        EXPECT_EQ(client::HomeViewModel::isLight(pair), v) << pair;
}

// Calls the view model directly, without banner or popup, to show that it alone replaces the
// record with the next quest and reports the unlock.
TEST(HomeViewModel, AServantUnlockIsReported) {
    World w;
    w.user().sceneData.mainMission = quest(1, json::array({{3, 6, 17, 1}}), 1, {1, 11});
    auto m = std::dynamic_pointer_cast<client::HomeViewModel>(w.c.gFunc->getModel("home.homeView"));
    ASSERT_TRUE(m);
    // Starts at -1 so that a callback that never ran differs from one that reported false, which
    // would set 0.
    int unlocked = -1;
    m->reqMainMission([&](bool u) { unlocked = u ? 1 : 0; });
    w.net.answer(fixture("server/070200.json"));
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(w.user().sceneData.mainMission[1], 13);
}
