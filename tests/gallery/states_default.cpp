// The entry road: the launch screen, the login scene with the account box, the server
// area with its server list and the role-creation panel, and the opening story.
#include "boot/bootWorld.hpp"
#include "gallery/gallery.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/default/common/entryWorld.hpp"
#include "sdk/sdkWorld.hpp"

namespace {

using json = nlohmann::json;
using entry_test::EntryWorld;

// The one name in these walks without a group before the dot.
gallery::Add launch("launch", [](gallery::Shots& s) {
    boot_test::World w;
    // The route list stays unanswered: the launch screen waits with its bar.
    w.te.advance(1200);
    s.take(w.te.e(), "launch", "loading");
});

gallery::Add login("default.loginView", [](gallery::Shots& s) {
    sdk_test::World w(true, "", "", false);
    // This world is not wrapped in Fonts, so font measuring is switched on by hand, before run()
    // builds any screen.
    testing_harness::measureWithFonts(w.w.te.e());
    w.run();
    w.toLogin();
    w.advance(300);
    engine::Engine& e = w.w.te.e();
    s.take(e, "default.loginView", "account box, registration tab");
    // false is the login tab and true the registration tab, which is also the one shown first.
    w.ui()->selectTab(false);
    w.advance(50);
    s.take(e, "default.loginView", "account box, login tab");
    // Back to the registration tab first: the bottom button is pressed there to bring up the
    // agreement.
    w.ui()->selectTab(true);
    w.ui()->pressBottom();
    w.advance(50);
    ASSERT_TRUE(w.ui()->protocol());
    s.take(e, "default.loginView", "agreement");
    // The account box and the agreement are separate layers; both must go to leave the bare scene.
    w.ui()->layer()->removeSelf();
    w.w.te.findByName("protocolLayer")->removeSelf();
    w.advance(50);
    s.take(e, "default.loginView", "scene");
});

// The entry world with font measuring on from construction, so that screens opened later are
// measured with it.
struct Entry : EntryWorld {
    Entry() { testing_harness::measureWithFonts(te().e()); }
};

gallery::Add route("default.routeView", [](gallery::Shots& s) {
    {
        Entry w;
        w.c().runtimeData->data.routeData["url"] = EntryWorld::areas(1);
        w.c().runtimeData->data.areaType = 1;
        w.open("default.routeView");
        w.advance(300);
        s.take(w.te().e(), "default.routeView", "one area");
    }
    Entry w;
    json list = EntryWorld::areas(23);
    // Indexes 20 to 22 are the last three of 23 areas. Each gets a different state, so the server
    // list shows them side by side.
    list[22]["state"] = 2;
    list[21]["state"] = 3;
    list[20]["state"] = 1;
    w.c().runtimeData->data.routeData["url"] = list;
    w.c().runtimeData->data.areaType = 23;
    w.open("default.routeView");
    w.advance(300);
    s.take(w.te().e(), "default.routeView", "23 areas");
    ASSERT_TRUE(w.tapName("gChangeArea"));
    w.advance(300);
    s.take(w.te().e(), "default.routeView", "server list");
    // The list is removed by hand so that the enter button beneath can be tapped.
    w.find("gRouteList")->removeSelf();
    ASSERT_TRUE(w.tapName("btnEnter"));
    ASSERT_TRUE(w.reply("010100", {{"info", {0, 5000}}}));
    w.advance(500);
    s.take(w.te().e(), "default.routeView", "role creation, male");
    ASSERT_TRUE(w.tapName("btnTabFemale"));
    w.advance(500);
    s.take(w.te().e(), "default.routeView", "role creation, female");
});

gallery::Add story("default.storyView", [](gallery::Shots& s) {
    Entry w;
    // Set before opening, since the story runs on to a step that names the player.
    w.c().userModel->data.figureID = 3;
    w.open("default.storyView");
    w.advance(2000);
    s.take(w.te().e(), "default.storyView", "first step");
    // Two taps lead from the first step to the next shot; the wait after them lets that step play.
    ASSERT_TRUE(w.tapName("imgStoryBg"));
    ASSERT_TRUE(w.tapName("imgStoryBg"));
    w.advance(2000);
    s.take(w.te().e(), "default.storyView", "the player named");
});

}  // namespace
