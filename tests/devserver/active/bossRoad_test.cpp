// The boss event's rank rewards end to end over the real transport against the
// development server: the entry "091300" opens the scene, "091303" the rank rewards; the
// personal claim "091305" stamps the bar in 400 ms and congratulates with the reply's
// awards while the alliance tab keeps its status; the rank list "091304" closes into the
// reply's rank and shows the empty own name as "无".
#include <gtest/gtest.h>

#include <fstream>

#include "client/data/serverData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/screens.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;
using dev_test::visible;

namespace {

// The same number is the request's activityID, the scene's activeID and, as text, the "801" key of
// the schedule below, so the three have to change together.
constexpr int64_t kEvent = 801;

// A test calls open() first, since a, view and popup are null until then. The declaration order
// matters: s builds its path from docs, and destruction runs backwards, so the client goes before
// the server and the server before the folder.
struct BossRoad {
    testing_harness::TempDir docs;
    Server s{docs.path() + "/server-state.json"};
    std::unique_ptr<Client> a;
    client::MultiActiveView* view = nullptr;
    engine::DisplayObject* popup = nullptr;

    // A role, the event after its running period with its claims open, then the scene
    // through its entry and the rank rewards through "091303".
    void open() {
        ASSERT_TRUE(s.started);
        s.registerAccount("boss01", "secret99");
        a = std::make_unique<Client>(docs.path(), s.lineUrl());
        ASSERT_TRUE(a->createRole("boss01", "secret99", "讨伐之人"));
        client::Context& c = *a->c;
        c.gGuide->guideID = -1;
        std::ifstream in(std::string(DEVSERVER_FIXTURES_DIR) + "/../boss/event801.json");
        // With exceptions turned off, a missing or malformed file gives a discarded value instead
        // of a throw, and the is_object() check below reports it.
        const json tables = json::parse(in, nullptr, false);
        ASSERT_TRUE(tables.is_object());
        // Tables are replaced key by key, so those the fixture does not name stay as the login
        // left them.
        for (auto it = tables.begin(); it != tables.end(); ++it) c.serverData->data[it.key()] = it.value();
        const double now = c.timelib->getCurTime();
        // Times are in seconds on the client's clock: aEnd passed 100 s ago and iEnd is an hour
        // ahead, which puts now between the two.
        json row = {{"smallType", kEvent}, {"name", "神兽降临"}, {"plain", ""},        {"iStart", now - 86400},
                    {"aStart", now - 86400}, {"aEnd", now - 100}, {"iEnd", now + 3600}, {"pStart", 10},
                    {"pEnd", 22},           {"computeTime", 60}};
        // This replaces the whole schedule, so 801 is the one event the client knows. Here
        // activeDetail is an object keyed by event id, not an array.
        c.serverData->data["activeTime"] = json::array({{{"activeType", 8}, {"activeDetail", {{"801", row}}}}});
        client::registerScreen<client::MultiActiveView>(c, client::MultiActiveView::kName);
        auto m = std::dynamic_pointer_cast<client::MultiActiveViewModel>(c.gFunc->getModel(client::MultiActiveView::kName));
        ASSERT_NE(m, nullptr);
        // The scene is opened from inside the reply's callback because it takes that reply as its
        // enterData.
        m->reqPowerfulEnter({{"activityID", kEvent}}, [&c](const json& reply) {
            engine::SceneOptions o;
            o.params = {{"activeID", kEvent}, {"enterData", reply}};
            c.gFunc->gotoScene(client::MultiActiveView::kName, o);
        });
        ASSERT_TRUE(a->pump([&] { return a->scene() == "scene.active.multiActiveView"; }));
        EXPECT_EQ(s.sent("091300").value("activityID", 0), kEvent);
        view = dynamic_cast<client::MultiActiveView*>(a->te.e().scenes->current());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->model().d.surIntegral, 300);
        EXPECT_EQ(view->artFolder(), "assets/image/active/active801/");
        bool shown = false;
        // The popup exists only once the reply has arrived, so the flag, not the call's return,
        // tells the pump below when to stop.
        view->model().reqMyInfo({{"activityID", kEvent}}, [&] {
            popup = view->createRankAwardView(kEvent).get();
            shown = true;
        });
        ASSERT_TRUE(a->pump([&] { return shown; }));
        a->te.advance(10);
        ASSERT_NE(popup, nullptr);
    }
    // Looked up anew on each call and only inside the popup, so no pointer is kept across a tab
    // switch.
    engine::DisplayObject* bar() { return a->te.findByName("gBottom", popup); }
    std::string text(const std::string& name) {
        auto* t = dynamic_cast<engine::Text*>(a->te.findByName(name, bar()));
        return t ? t->text() : "<none>";
    }
    // Tabs count from 1: tab(2) presses the "btn" inside "gTab2".
    bool tab(int n) { return a->te.tap(a->te.findByName("btn", a->te.findByName("gTab" + std::to_string(n), popup))); }
};

}  // namespace

TEST(BossRoad, AClaimStampsAndCongratulatesWhileTheOtherTabKeepsItsStatus) {
    BossRoad r;
    r.open();
    Client& a = *r.a;
    EXPECT_EQ(r.text("txtClaimLabel"), "领奖时间：");
    const double gold = a.c->userModel->data.gold;
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClaim", r.bar())));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("imgStamp", r.bar()) != nullptr; }));
    EXPECT_EQ(r.s.sent("091305").value("activityID", 0), kEvent);
    // The 600 gold is already booked when the stamp node appears, so the credit does not wait for
    // the animation.
    EXPECT_EQ(a.c->userModel->data.gold, gold + 600);
    // This check and the one after the advance bracket the landing: nothing at the start of the
    // stamp, the window after 420 ms, which is the 400 ms and a small margin.
    EXPECT_EQ(a.te.findByName("congratulations"), nullptr);
    a.te.advance(420);
    auto* congrats = a.te.findByName("congratulations");
    ASSERT_NE(congrats, nullptr);
    EXPECT_NE(a.te.findText("恭喜大人夺得排行第3名", congrats), nullptr);
    EXPECT_EQ(a.te.findAllByName("award", congrats).size(), 3u);
    // The backdrop, away from the panel, closes it.
    a.te.advance(200);
    a.te.tapAt(375, 60);
    a.te.advance(300);
    EXPECT_EQ(a.te.findByName("congratulations"), nullptr);
    ASSERT_TRUE(r.tab(2));
    a.te.advance(10);
    EXPECT_EQ(r.text("txtClaimLabel"), "领奖时间：");
    // The claim was made on tab 1, so tab 2 must still offer its own button.
    EXPECT_TRUE(visible(a.te.findByName("btnClaim", r.bar())));
    ASSERT_TRUE(r.tab(1));
    a.te.advance(10);
    // Coming back must show the stamp from the kept status, with no second claim sent.
    EXPECT_NE(a.te.findByName("imgStamp", r.bar()), nullptr);
}

TEST(BossRoad, TheRankListClosesIntoItsRankAndNamesNoOneAsNone) {
    BossRoad r;
    r.open();
    Client& a = *r.a;
    EXPECT_EQ(r.text("txtMyRank"), "我的排名：3");
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnRankList", r.bar())));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("rankListPopup") != nullptr; }));
    EXPECT_EQ(r.s.sent("091304").value("rankType", 0), 1);
    a.te.advance(200);
    auto* list = a.te.findByName("rankListPopup");
    EXPECT_NE(a.te.findText("昵称：无", list), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", list)));
    a.te.advance(300);
    EXPECT_EQ(a.te.findByName("rankListPopup"), nullptr);
    // The rank was 3 when the popup opened, and the list's reply says 4. The text changes without
    // the popup being reopened, so closing the list has to write the new rank into the bar.
    EXPECT_EQ(r.text("txtMyRank"), "我的排名：4");
}
