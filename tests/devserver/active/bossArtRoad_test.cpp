// The boss event end to end over the real transport against the development server: the
// strip's first tap fetches the event's art package from the server and unpacks it into the
// event's folder with its version marker; the next tap sends "091300" and the main page
// draws the unpacked background; later taps download nothing. On the fight page ("091301")
// a use ("091302") plays the pop, opens the reward popup and leads back to the boss.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/data/serverData.hpp"
#include "client/gamelib/gUI_activeButton.hpp"
#include "client/model/propModel.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "devserver/devWorld.hpp"
#include "engine/files.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

namespace {

namespace fs = std::filesystem;
constexpr int64_t kEvent = 801;
// The trailing slash matters, because file names are appended directly.
constexpr const char* kFolder = "assets/image/active/active801/";

// Members are built in the order declared: folders, copied fixtures, zip folder, then the server
// that serves them. Destruction runs backwards, so the client goes before the server and the
// server before its folders. Keep that order when adding members.
struct ArtRoad {
    testing_harness::TempDir docs, fixtures;
    std::string served = dev_test::copyFixtures(fixtures.path() + "/f");
    // Runs as part of construction, ahead of the server. The error code overload reports a failed
    // copy as false instead of throwing, and home() asserts on it.
    bool zipCopied = [this] {
        std::error_code ec;
        fs::copy(fs::path(DEVSERVER_FIXTURES_DIR) / ".." / "zip", fs::path(fixtures.path()) / "f" / "zip",
                 fs::copy_options::recursive, ec);
        return !ec;
    }();
    Server s{docs.path() + "/server-state.json", served};
    std::unique_ptr<Client> a;

    // A role at home with the event's rows: its art at this server, its hours the whole day.
    void home() {
        ASSERT_TRUE(zipCopied);
        ASSERT_TRUE(s.started);
        s.registerAccount("boss02", "secret99");
        a = std::make_unique<Client>(docs.path(), s.lineUrl());
        ASSERT_TRUE(a->createRole("boss02", "secret99", "讨伐之人"));
        client::Context& c = *a->c;
        std::ifstream in(std::string(DEVSERVER_FIXTURES_DIR) + "/../boss/event801.json");
        // Parsing with exceptions off turns a broken or missing file into a discarded value, which
        // the object check below then rejects.
        json tables = json::parse(in, nullptr, false);
        ASSERT_TRUE(tables.is_object());
        // The address is taken from the running server, so the download goes to this test's own
        // copy of the package.
        tables["allpowerful"][0]["activityUrl"] = s.server->base() + "/zip/active801_1.zip";
        tables["allpowerful"][0]["animation"] = 2;
        // Done after the role is created, since a config load discards the tables held in data.
        for (auto it = tables.begin(); it != tables.end(); ++it) c.serverData->data[it.key()] = it.value();
        // The row is built around the client's clock: begun one day (86400 seconds) ago, active
        // for one more day and ending the day after, with the hours 0 to 24 leaving no closed part
        // of the day.
        const double now = c.timelib->getCurTime();
        json row = {{"smallType", kEvent}, {"name", "神兽降临"}, {"plain", "击败神兽"}, {"iStart", now - 86400},
                    {"aStart", now - 86400}, {"aEnd", now + 86400},  {"iEnd", now + 2 * 86400},
                    {"pStart", 0},           {"pEnd", 24},           {"computeTime", 60}};
        // The inner braces form an object keyed "801", not a list of pairs, because the pair
        // starts with text.
        c.serverData->data["activeTime"] = json::array({{{"activeType", 8}, {"activeDetail", {{"801", row}}}}});
        a->te.advance(1000);
        a->quietHome();
        ASSERT_TRUE(a->skipToHome());
        a->te.advance(100);
    }
    client::ActiveStrip* strip() { return dynamic_cast<client::ActiveStrip*>(a->te.findByName("activeStrip")); }
    // Icons share one name, so the event is told apart by the activeID field; an icon without that
    // field is passed over. Null means the strip shows no icon for the event.
    engine::DisplayObject* icon() {
        for (auto* i : a->te.findAllByName("bossIcon"))
            if (auto* id = i->field<int64_t>("activeID"); id && *id == kEvent) return i;
        return nullptr;
    }
    bool inDocuments(const std::string& rel) {
        return engine::files::exists(a->te.e().paths, rel, engine::BaseDir::Documents);
    }
    // False if the icon is missing, the tap does not land or the scene does not come up in time.
    // It expects the art to be present, since a tap without it only starts the download.
    bool openScene() {
        if (!icon() || !a->te.tap(icon())) return false;
        return a->pump([&] { return a->scene() == "scene.active.multiActiveView"; });
    }
    // Null while any other kind of scene is current.
    client::MultiActiveView* view() { return dynamic_cast<client::MultiActiveView*>(a->te.e().scenes->current()); }
};

TEST(BossArtRoad, TheFirstTapFetchesTheArtTheNextOpensTheSceneOnItAndNoneFetchesAgain) {
    ArtRoad r;
    r.home();
    Client& a = *r.a;
    ASSERT_NE(r.strip(), nullptr);
    ASSERT_NE(r.icon(), nullptr);
    EXPECT_FALSE(r.inDocuments(std::string(kFolder) + "bg1.jpg"));

    ASSERT_TRUE(a.te.tap(r.icon()));
    // A short step, enough for the tap to start the download but not to finish it, so that the
    // event can be seen in the loading set.
    a.te.advance(20);
    EXPECT_EQ(r.strip()->loading.count(kEvent), 1u);
    // The transport is real, so the test pumps until the set is empty instead of advancing by a
    // fixed time.
    ASSERT_TRUE(a.pump([&] { return r.strip()->loading.empty(); }));
    for (const char* f : {"bg1.jpg", "btn1.png", "btn2.png", "bg2.jpg", "name.png", "role1.png", "role4.png",
                          "40_effect.png", "VERSION_1"})
        EXPECT_TRUE(r.inDocuments(std::string(kFolder) + f)) << f;
    // The first tap only fetches; entering the event needs a second one.
    EXPECT_EQ(dev_test::count(r.s.cmds(), "091300"), 0u);

    ASSERT_TRUE(r.openScene());
    EXPECT_EQ(r.s.sent("091300").value("activityID", 0), kEvent);
    auto* main = a.te.findByName("mainView");
    ASSERT_NE(main, nullptr);
    // Searched below mainView, so that an image of the same name elsewhere cannot satisfy the
    // test.
    auto* bg = dynamic_cast<engine::Image*>(a.te.findByName("imgBg", main));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->path, std::string(kFolder) + "bg1.jpg");
    // The path alone would not tell where the file was found; the base folder shows that the
    // unpacked copy is used.
    EXPECT_EQ(bg->baseDir, engine::BaseDir::Documents);
    EXPECT_FALSE(bg->missing);
    EXPECT_DOUBLE_EQ(bg->width(), 750);
    EXPECT_DOUBLE_EQ(bg->height(), 1334);
    EXPECT_EQ(r.view()->model().d.surIntegral, 300);

    // Back home, with the package gone from the server: the next tap downloads nothing.
    fs::remove(fs::path(r.fixtures.path()) / "f" / "zip" / "active801_1.zip");
    ASSERT_TRUE(a.tap("btnClose"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::HomeView::kModule; }));
    a.te.advance(300);
    ASSERT_TRUE(r.openScene());
    // One request for each time the scene was opened. The page data is asked for again, the art is
    // not.
    EXPECT_EQ(dev_test::count(r.s.cmds(), "091300"), 2u);
    EXPECT_TRUE(r.inDocuments(std::string(kFolder) + "VERSION_1"));
    EXPECT_FALSE(dynamic_cast<engine::Image*>(a.te.findByName("imgBg", a.te.findByName("mainView")))->missing);
}

TEST(BossArtRoad, AFailedDownloadLeavesTheIconForARetry) {
    ArtRoad r;
    // Removed before home(), so the very first tap already meets a missing package.
    fs::remove(fs::path(r.fixtures.path()) / "f" / "zip" / "active801_1.zip");
    r.home();
    Client& a = *r.a;
    ASSERT_NE(r.icon(), nullptr);
    ASSERT_TRUE(a.te.tap(r.icon()));
    a.te.advance(20);
    // The loading mark must be cleared after a failure too, or the wait would not end and the
    // retry could not be told from the first attempt.
    ASSERT_TRUE(a.pump([&] { return r.strip()->loading.empty(); }));
    EXPECT_FALSE(r.inDocuments(std::string(kFolder) + "VERSION_1"));
    EXPECT_EQ(dev_test::count(r.s.cmds(), "091300"), 0u);
    EXPECT_EQ(a.scene(), client::HomeView::kModule);
    // The package is back: the retry fetches it.
    fs::copy_file(fs::path(DEVSERVER_FIXTURES_DIR) / ".." / "zip" / "active801_1.zip",
                  fs::path(r.fixtures.path()) / "f" / "zip" / "active801_1.zip");
    a.te.advance(1500);
    ASSERT_TRUE(a.te.tap(r.icon()));
    a.te.advance(20);
    ASSERT_TRUE(a.pump([&] { return r.strip()->loading.empty(); }));
    EXPECT_TRUE(r.inDocuments(std::string(kFolder) + "VERSION_1"));
}

TEST(BossArtRoad, AUseEndToEndPlaysThePopupAndLeadsBackToTheBoss) {
    ArtRoad r;
    r.home();
    Client& a = *r.a;
    ASSERT_TRUE(a.te.tap(r.icon()));
    a.te.advance(20);
    ASSERT_TRUE(a.pump([&] { return r.strip()->loading.empty(); }));
    ASSERT_TRUE(r.openScene());
    // The model keeps the same object as this pointer, so the count checked after the use is the
    // live one: 2 before, 1 after.
    auto prop = std::make_shared<client::PropModel>(&a.c->userModel->env);
    prop->setPropID(40);
    prop->number = 2;
    a.c->userModel->data.props[40] = prop;
    a.te.advance(1000);
    // Falls back to tapping the object directly when the press helper reports false.
    ASSERT_TRUE(dev_test::press(a, "btnEnter") || a.te.tap(a.te.findByName("btnEnter")));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("fightView") != nullptr; }));
    EXPECT_EQ(r.s.sent("091301").value("activityID", 0), kEvent);
    auto* page = a.te.findByName("fightView");
    EXPECT_NE(a.te.findText("60%", page), nullptr);
    a.te.advance(500);
    ASSERT_TRUE(dev_test::press(a, "btnUse", page));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("useLayer") != nullptr; }));
    EXPECT_EQ(r.s.sent("091302").value("propID", 0), 40);
    EXPECT_EQ(prop->number, 1);
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("fightReward") != nullptr; }));
    EXPECT_NE(a.te.findText("活动积分 +50       活动分数 +50", a.te.findByName("fightReward")), nullptr);
    a.te.advance(300);
    // A tap near the top, at half the 750 width, closes the popup; no button is involved.
    a.te.tapAt(375, 100);
    a.te.advance(400);
    EXPECT_EQ(a.te.findByName("fightReward"), nullptr);
    // The fight page stays in place beneath the popup, so the pointer found earlier still serves.
    // The boss has gone from 60% to 59.99%.
    EXPECT_TRUE(dev_test::visible(a.te.findByName("btnUse", page)));
    EXPECT_NE(a.te.findText("59.99%", page), nullptr);
}

}  // namespace
