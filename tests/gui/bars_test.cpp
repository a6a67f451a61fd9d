// gUI's hub bars on a small hub layout.
#include "client/ui/init.hpp"
#include "gui/guiWorld.hpp"

using namespace gui_test;

namespace {

// Loads the hub layout into a real view and keeps plain pointers to its two bars, which the view's
// tree owns; they hold only as long as view does.
struct Hub : World {
    Hub() : World({{"assets/json/test/hub.json", readFile(std::string(TEST_FIXTURES_DIR) + "/layout/hub.json")}}) {
        view = ui::newGroup(t->stage.get());
        layout = c.ui->load(view, "assets/json/test/hub.json");
        // EXPECT because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(layout);
        top = static_cast<engine::Group*>(t.findByName("gTop", view.get()));
        bottom = static_cast<engine::Group*>(t.findByName("gBottom", view.get()));
    }
    // The buttons' children share the same names, so the search has to start at the button's own
    // group.
    engine::DisplayObject* red(int i) {
        return t.findByName("imgRed", t.findByName("gBtn" + std::to_string(i), bottom));
    }
    engine::DisplayObject* btn(int i) {
        return t.findByName("imgBtn", t.findByName("gBtn" + std::to_string(i), bottom));
    }
    // A cell without a text gives "?", which shows up as a plain mismatch in the comparison.
    std::string value(const std::string& cell) {
        auto* txt = dynamic_cast<engine::Text*>(t.findByName("txtValue", t.findByName(cell, top)));
        return txt ? txt->text() : "?";
    }
    ui::GroupPtr view;
    ui::LayoutPtr layout;
    engine::Group* top = nullptr;
    engine::Group* bottom = nullptr;
};

}  // namespace

// Button 1 follows the servant list, which only has to be non-empty; buttons 3, 4 and 6 follow
// flags 8, 9 and 10, stored at indexes 7, 8 and 9. A flag must be exactly 1 to show its dot.
TEST(HomeBottom, RedDotsShowOnlyForTheirConditions) {
    Hub w;
    w.user().data.needShowServantRed = {3, 7, 9};
    json flags = json::array();
    for (int i = 1; i <= 20; ++i) flags.push_back(0);
    flags[7] = 2;   // missions: 2 is no dot
    flags[8] = 1;   // achievements
    w.user().sceneData.isAddRed = flags;  // welfare (10) is 0
    w.gui().bars.homeBottom(w.view.get(), w.bottom);
    EXPECT_TRUE(w.red(1)->isVisible);
    EXPECT_FALSE(w.red(2)->isVisible);
    EXPECT_FALSE(w.red(3)->isVisible);
    EXPECT_TRUE(w.red(4)->isVisible);
    EXPECT_FALSE(w.red(5)->isVisible);
    EXPECT_FALSE(w.red(6)->isVisible);

    // Flags absent: no dots; servants emptied: none either.
    w.user().sceneData.isAddRed = json::array();
    w.user().data.needShowServantRed.clear();
    // The second call has to hide dots that the first one showed, and must cope with a flag array
    // too short to hold the flags it reads.
    w.gui().bars.homeBottom(w.view.get(), w.bottom);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(w.red(i)->isVisible) << i;
}

// homeBottom() also serves as the refresh, so it is called repeatedly on the same buttons. A tap
// handler added on each call would open the screen twice and play the sound twice here.
TEST(HomeBottom, ASecondCallKeepsOneTapPerButton) {
    Hub w;
    json flags = json::array();
    for (int i = 1; i <= 20; ++i) flags.push_back(i == 8 ? 1 : 0);
    w.user().sceneData.isAddRed = flags;
    w.gui().bars.homeBottom(w.view.get(), w.bottom);
    EXPECT_TRUE(w.red(3)->isVisible);
    w.user().sceneData.isAddRed[7] = 0;
    w.gui().bars.homeBottom(w.view.get(), w.bottom);
    EXPECT_FALSE(w.red(3)->isVisible);

    w.t.tap(w.btn(3));
    w.t.advance(50);
    EXPECT_EQ(w.openings("home.missionView"), 1u);
    EXPECT_EQ(w.played(), std::vector<std::string>{"button"});
}

// Button 3 is covered by the test above. Buttons 2 and 5 open their screens without the click
// sound, and only button 6 has to wait for a server reply.
TEST(HomeBottom, EachButtonOpensItsScreen) {
    struct Case {
        int button;
        const char* scene;
        bool sound;
        const char* enterReply = nullptr;  // the screen opens once its enter command answers
    };
    for (const Case& k : {Case{1, "home.servantView", true}, Case{2, "home.propsView", false},
                          Case{4, "map.archiveView", true}, Case{5, "home.shopView", false},
                          Case{6, "active.activeView", true, "server/090000.json"}}) {
        // A new hub for each case keeps the openings and sounds of one button out of the next
        // one's counts.
        Hub w;
        w.gui().bars.homeBottom(w.view.get(), w.bottom);
        w.t.tap(w.btn(k.button));
        w.t.advance(50);
        if (k.enterReply) {
            w.net.answer(fixture(k.enterReply));
            w.t.advance(50);
        }
        EXPECT_EQ(w.openings(k.scene), 1u) << k.scene;
        EXPECT_EQ(w.played().size(), k.sound ? 1u : 0u) << k.scene;
    }
}

TEST(HomeTop, FillsNameInfluenceAndResources) {
    Hub w;
    w.user().data.food = 123456789;
    w.user().data.money = 99999999;
    w.user().data.gold = 123456789;
    w.gui().bars.homeTop(w.top);
    auto* name = dynamic_cast<engine::Text*>(w.t.findByName("txtNickName", w.top));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), w.user().data.nickName);
    // From 100000000 on, food is shown in units of 亿 and cut, not rounded, to three decimals:
    // 1.23456789 gives 1.234, where rounding would give 1.235.
    EXPECT_EQ(w.value("food"), "1.234亿");
    // One below that limit, so the digits stay as they are.
    EXPECT_EQ(w.value("money"), "99999999");
    EXPECT_EQ(w.value("gold"), "123456789");  // any other field unchanged
    auto* inf = static_cast<engine::Group*>(w.t.findByName("gInfluence", w.top));
    EXPECT_EQ(inf->numChildren(), 1);
    EXPECT_NE(w.t.findByName("imgOffice", w.top), nullptr);

    // homeTop() leaves a refresh function with the group, and this fetches it. Calling it reads
    // the player's data again and updates the same text objects, which is why name is still valid
    // afterwards.
    auto refresh = client::GUIBars::refreshTopMsgOf(w.top);
    ASSERT_TRUE(refresh);
    w.user().data.food = 5;
    w.user().data.nickName = "新名字";
    refresh();
    EXPECT_EQ(w.value("food"), "5");
    EXPECT_EQ(name->text(), "新名字");
    EXPECT_EQ(inf->numChildren(), 1);  // emptied before each refresh
}

// The cue is a child added only when the player can be promoted, so without it the search finds
// nothing rather than a hidden object.
TEST(HomeTop, PromotionCueOnlyWhenTheExperienceReachesTheNextOffice) {
    {
        Hub w;
        w.user().data.exp = 0;
        w.gui().bars.homeTop(w.top);
        EXPECT_EQ(w.t.findByName("lvUp", w.top), nullptr);
    }
    {
        Hub w;
        w.user().data.exp = 1e12;
        // Makes sure the experience is enough by the player's own rule, so a failure below points
        // to the bar.
        ASSERT_TRUE(w.user().getIsCanUp());
        w.gui().bars.homeTop(w.top);
        auto* lv = w.t.findByName("lvUp", w.top);
        ASSERT_NE(lv, nullptr);
        // Children are counted from 1, and the first is drawn lowest.
        EXPECT_EQ(lv->parent()->child(1), lv);  // behind the head
        EXPECT_DOUBLE_EQ(lv->y, -50);
    }
}

// The top-up button's touch area is set explicitly to 100 by 80, and it opens its screen without a
// sound.
TEST(HomeTop, HeadAndTopUpOpenTheirScreens) {
    Hub w;
    w.gui().bars.homeTop(w.top);
    auto* head = w.t.findByName("imgHead", w.top);
    ASSERT_TRUE(head);
    auto* recharge = dynamic_cast<ui::Button*>(w.t.findByName("btnRecharge", w.top));
    ASSERT_TRUE(recharge && recharge->bounds);
    EXPECT_DOUBLE_EQ(recharge->bounds->width(), 100);
    EXPECT_DOUBLE_EQ(recharge->bounds->height(), 80);
    w.t.tap(recharge);
    w.t.advance(50);
    EXPECT_EQ(w.openings("home.rechargeView"), 1u);
    EXPECT_TRUE(w.played().empty());
}

// The player starts with inHome set, which leads to the home screen; with it cleared the same call
// leads to the map, which opens without waiting for a reply.
TEST(HomeORmap, FollowsTheHubThePlayerCameFrom) {
    World w;
    w.gui().bars.homeORmap();
    w.t.advance(10);
    w.net.answer({{"stat", 1}});  // the home screen opens on its enter reply
    w.t.advance(10);
    EXPECT_EQ(w.openings("home.homeView"), 1u);
    w.user().sceneData.inHome.reset();
    w.gui().bars.homeORmap();
    w.t.advance(10);
    EXPECT_EQ(w.openings("map.mapView"), 1u);
}

// Missing children and null groups must be passed over without a crash. Even an empty group gets
// its refresh function, so callers can fetch it whatever the layout holds.
TEST(HomeBars, ALayoutWithoutTheNamedChildrenIsLeftAlone) {
    World w;
    auto g = engine::newGroup(w.t->stage.get());
    w.gui().bars.homeTop(g.get());
    w.gui().bars.homeBottom(nullptr, g.get());
    w.gui().bars.homeBottom(nullptr, nullptr);
    w.gui().bars.homeTop(nullptr);
    EXPECT_TRUE(client::GUIBars::refreshTopMsgOf(g.get()));
}
