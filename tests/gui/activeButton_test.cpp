// gUI's event icon strip: the fixed icons on event rows of the configuration tables, and
// boss events whose art comes from a loopback server.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "client/gamelib/gFileCache.hpp"
#include "client/model/downloadProgress.hpp"
#include "client/tools/downloadMod.hpp"
#include "client/ui/init.hpp"
#include "engine/curl_http.hpp"
#include "engine/files.hpp"
#include "gui/guiWorld.hpp"
#include "harness/loopbackServer.hpp"
#include "harness/zipBytes.hpp"

using namespace gui_test;

namespace {

constexpr double kNow = 50000000;

json row(int64_t smallType, const std::string& name, double iStart = kNow - 100, double iEnd = kNow + 100,
         double aStart = kNow - 100, double aEnd = kNow + 100) {
    return {{"activeID", smallType}, {"smallType", smallType}, {"name", name},   {"title", name},
            {"plain", ""},           {"iStart", iStart},        {"iEnd", iEnd},   {"aStart", aStart},
            {"aEnd", aEnd},          {"pStart", 0},             {"pEnd", 24},     {"computeTime", 0}};
}

struct Strip : World {
    Strip() {
        view = ui::newGroup(t->stage.get());
        user().data.isFirstChat = 0;
        user().data.isVip = 0;
        user().sceneData.monthOvertime = kNow + 1000;
        user().sceneData.yearOvertime = kNow + 1000;
        events = json::array();
    }
    void family(int64_t f, json rows) {
        events.push_back({{"activeType", f}, {"activeDetail", std::move(rows)}});
        c.serverData->data["activeTime"] = events;
    }
    client::ActiveStripPtr build() { return gui().activeButton.createActiveButton(view.get()); }
    std::vector<engine::DisplayObject*> icons(client::ActiveStrip& s) {
        std::vector<engine::DisplayObject*> out;
        for (const auto& c : s.icons->children()) out.push_back(c.get());
        return out;
    }
    std::string button(engine::DisplayObject* icon) {
        auto* b = icon->field<std::string>("button");
        if (b) return *b;
        auto* img = dynamic_cast<engine::Image*>(t.findByName("imgBtn", icon));
        return img ? img->path : "";
    }
    engine::DisplayObject* iconWith(client::ActiveStrip& s, const std::string& buttonPath) {
        for (auto* i : icons(s))
            if (button(i) == buttonPath) return i;
        return nullptr;
    }
    ui::GroupPtr view;
    json events;
};

std::string btn(int n) { return "assets/image/button/btn" + std::to_string(n) + ".png"; }

}  // namespace

TEST(ActiveStrip, SevenIconsFillARowLeftwardsThenStartTheNext) {
    Strip w;
    w.now = kNow;
    w.family(3, json::array({row(1, "返利")}));
    w.family(1, json::array({row(2, "冲榜")}));
    w.family(4, json::array({row(6, "招募一")}));
    w.family(6, json::array({row(6, "招募二")}));
    w.family(7, json::array({row(6, "招募三")}));
    w.family(2, json::array({row(3, "限时")}));
    w.user().data.isVip = 1;
    w.user().sceneData.vipWelfare = json::array();
    auto s = w.build();
    auto icons = w.icons(*s);
    ASSERT_EQ(icons.size(), 7u);
    const std::vector<std::string> order = {btn(83), btn(45), btn(59), btn(56), btn(44), btn(43), btn(26)};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(w.button(icons[i]), order[i]) << i;
        EXPECT_DOUBLE_EQ(icons[i]->x, 678 - 120.0 * static_cast<double>(i)) << i;
        EXPECT_DOUBLE_EQ(icons[i]->y, 240) << i;
    }
    EXPECT_DOUBLE_EQ(icons[5]->x, 78);
    EXPECT_EQ(w.button(icons[6]), order[6]);
    EXPECT_DOUBLE_EQ(icons[6]->x, 678);
    EXPECT_DOUBLE_EQ(icons[6]->y, 360);
}

TEST(ActiveStrip, TheVipOfferByTierAndLevel) {
    for (int64_t vip : {2, 3}) {
        Strip w;
        w.user().data.isVip = 1;
        w.user().data.vipLV = vip;
        w.user().sceneData.vipWelfare = json::array({2});
        auto s = w.build();
        auto* icon = w.iconWith(*s, btn(69));
        ASSERT_TRUE(icon) << vip;
        EXPECT_EQ(w.t.findByName("imgRed", icon) != nullptr, vip == 3) << vip;
        EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgTitle", icon))->path, "assets/image/tip/tip127.png");
        w.t.tap(icon);
        w.t.advance(20);
        // The hall opens once its enter command has answered.
        EXPECT_EQ(w.net.answer(fixture("server/090000.json")).value("cmd", ""), "090000");
        w.t.advance(20);
        ASSERT_EQ(w.openings("active.activeView"), 1u);
        EXPECT_EQ(w.opened["active.activeView"][0]["activeType"], 4);
        EXPECT_EQ(w.played(), std::vector<std::string>{"button"});
    }
}

TEST(ActiveStrip, TheFirstTopUpOffer) {
    struct Case {
        double rmb;
        int flag20;
        bool dot;
    };
    for (const Case& k : {Case{0, 0, false}, Case{6, 0, true}, Case{6, 1, false}}) {
        Strip w;
        w.user().data.isFirstChat = 1;
        w.user().sceneData.firstFlush = json::array({-1, 0});
        w.user().data.RMB = k.rmb;
        json flags = json::array();
        for (int i = 1; i <= 20; ++i) flags.push_back(i == 20 ? k.flag20 : 0);
        w.user().sceneData.isAddRed = flags;
        auto s = w.build();
        auto* icon = w.iconWith(*s, btn(68));
        ASSERT_TRUE(icon);
        EXPECT_EQ(w.t.findByName("imgRed", icon) != nullptr, k.dot) << k.rmb << " " << k.flag20;
    }
}

TEST(ActiveStrip, MonthAndYearCards) {
    {
        Strip w;
        w.user().sceneData.monthOvertime = kNow - 10;
        auto s = w.build();
        EXPECT_TRUE(w.iconWith(*s, btn(98)));
    }
    {
        Strip w;
        w.user().sceneData.yearOvertime = kNow - 10;
        auto s = w.build();
        auto* icon = w.iconWith(*s, btn(99));
        ASSERT_TRUE(icon);
        w.t.tap(icon);
        w.t.advance(20);
        EXPECT_EQ(w.net.answer(fixture("server/090000.json")).value("cmd", ""), "090000");
        w.t.advance(20);
        EXPECT_EQ(w.opened["active.activeView"].at(0)["activeType"], 13);
    }
    {
        Strip w;
        auto s = w.build();
        EXPECT_TRUE(w.icons(*s).empty());
    }
}

TEST(ActiveStrip, AnEventThatClosedSinceTheRefreshToastsAndRebuilds) {
    Strip w;
    w.family(1, json::array({row(2, "冲榜")}));
    auto s = w.build();
    auto* icon = w.iconWith(*s, btn(43));
    ASSERT_TRUE(icon);
    w.now = kNow + 500;
    w.t.tap(icon);
    w.t.advance(20);
    EXPECT_NE(w.t.findText(client::GUIActiveButton::kClosed), nullptr);
    EXPECT_EQ(w.openings("active.atlistRankView"), 0u);
    EXPECT_TRUE(w.icons(*s).empty());
}

TEST(ActiveStrip, RecruitingRedDotWhenTheServantIsLockedAndAffordable) {
    Strip w;
    // A locked servant of the fixture table and its first unlock cost.
    int64_t locked = 0;
    json cost;
    for (const json& r : w.c.serverData->table("servants")) {
        const int64_t id = r.value("servantID", 0);
        const client::ServantModel* s = w.user().servant(id);
        if ((!s || s->isLock != 0) && r["unLockFormat"].is_array() && !r["unLockFormat"].empty()) {
            locked = id;
            cost = r["unLockFormat"][0];
            break;
        }
    }
    ASSERT_GT(locked, 0);
    w.family(4, json::array({row(locked, "招募")}));
    w.user().data.gold = 0;
    w.user().data.money = 0;
    auto s = w.build();
    auto* icon = w.iconWith(*s, btn(44));
    ASSERT_TRUE(icon);
    EXPECT_EQ(w.t.findByName("imgRed", icon), nullptr);
    w.user().award(json::array({{cost[0], cost[1], cost[2], cost[3].get<double>() * 2}}));
    s->refresh();
    EXPECT_NE(w.t.findByName("imgRed", w.iconWith(*s, btn(44))), nullptr);
    w.t.tap(w.iconWith(*s, btn(44)));
    w.t.advance(20);
    EXPECT_EQ(w.opened["active.recruitingView"].at(0)["openType"], 4);
}

TEST(ActiveStrip, BadRowsAreIgnored) {
    Strip w;
    w.c.serverData->data["activeTime"] = json::array({json::object(), 5, {{"activeType", 8}}, {{"activeType", 8}, {"activeDetail", json::array({1, json::object()})}}});
    auto s = w.build();
    EXPECT_TRUE(w.icons(*s).empty());
}

// ---- boss events

namespace {

using Server = testing_harness::LoopbackServer;

struct BossStrip : Strip {
    explicit BossStrip(bool real = true) {
        if (real) {
            engine::CurlHttpOptions o;
            o.noProxy = "127.0.0.1";
            auto h = std::make_unique<engine::CurlHttp>(o);
            curl = h.get();
            t->http = std::move(h);
        }
    }
    // The file cache, made once the documents folder holds what the test put there.
    void cache(const std::string& base) {
        c.gFileCache = std::make_unique<client::GFileCache>(t.e(), *c.downloadMod, c.animations.get());
        json rows = json::array();
        for (int64_t id : {801, 802})
            rows.push_back({{"activeID", id},
                            {"activityUrl", base + "/zip/" + std::to_string(id) + ".zip"},
                            {"activityVer", 1},
                            {"name", "神兽"}});
        c.serverData->data["allpowerful"] = rows;
        c.gFileCache->hooks.allpowerful = [this] { return c.serverData->table("allpowerful").toJson(); };
        c.gFileCache->initActiveZipPathCache();
        family(8, json::array({row(801, "神兽一"), row(802, "神兽二")}));
    }
    bool pump(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            if (curl) curl->wait(5);
            t.advance(5);
        }
        return done();
    }
    engine::DisplayObject* boss(client::ActiveStrip& s, int64_t id) {
        for (auto* i : icons(s))
            if (auto* a = i->field<int64_t>("activeID"); a && *a == id) return i;
        return nullptr;
    }
    engine::CurlHttp* curl = nullptr;
};

}  // namespace

TEST(ActiveStripBoss, TwoArchivesShareTheBarUntilBothEnd) {
    Server server;
    const std::string art = testing_harness::zipBytes({{"btn3.png", "b"}, {"title1.png", "t"}});
    server.hold();
    std::atomic<int> served{0};
    server.http().Get(R"(/zip/(\d+)\.zip)", [&](const httplib::Request&, httplib::Response& res) {
        server.waitReleased();
        ++served;
        res.set_content(art, "application/zip");
    });
    BossStrip w;
    w.cache(server.base());
    auto s = w.build();
    ASSERT_TRUE(w.boss(*s, 801) && w.boss(*s, 802));
    // Boss events stand rightmost, the last one first.
    EXPECT_DOUBLE_EQ(w.boss(*s, 802)->x, 678);
    EXPECT_DOUBLE_EQ(w.boss(*s, 801)->x, 558);
    w.t.tap(w.boss(*s, 801));
    w.t.advance(20);
    w.t.tap(w.boss(*s, 802));
    w.t.advance(20);
    EXPECT_NE(w.t.findText("神兽一 准备下载！"), nullptr);
    EXPECT_DOUBLE_EQ(s->bar->maxProgress, 200);
    EXPECT_TRUE(s->bar->isVisible);
    EXPECT_TRUE(w.t.findByName("lock", w.boss(*s, 801))->isVisible);
    EXPECT_NE(w.t.findByName("spinner", w.boss(*s, 801)), nullptr);

    // A second tap while it loads starts nothing.
    w.sound().clearPlays();
    w.t.advance(1500);
    w.t.findByName("lock", w.boss(*s, 801))->isVisible = false;  // reach the icon beneath the lock
    w.t.tap(w.boss(*s, 801));
    w.t.advance(20);
    EXPECT_NE(w.t.findText("神兽一 正在加载资源！"), nullptr);
    w.t.findByName("lock", w.boss(*s, 801))->isVisible = true;

    server.release();
    ASSERT_TRUE(w.pump([&] { return s->loading.empty(); }));
    EXPECT_EQ(served.load(), 2);
    EXPECT_FALSE(s->bar->isVisible);
    EXPECT_DOUBLE_EQ(s->bar->maxProgress, 0);
    EXPECT_FALSE(w.t.findByName("lock", w.boss(*s, 801))->isVisible);
    EXPECT_EQ(w.t.findByName("spinner", w.boss(*s, 801)), nullptr);
    auto* img = static_cast<engine::Image*>(w.t.findByName("imgBtn", w.boss(*s, 801)));
    EXPECT_EQ(img->path, "assets/image/active/active801/btn3.png");
    EXPECT_EQ(img->baseDir, engine::BaseDir::Documents);
}

TEST(ActiveStripBoss, AFailedDownloadFreesTheEventForARetry) {
    Server server;
    std::atomic<int> asked{0};
    // Each answer waits for the test's word, so the download is still out when it looks.
    std::mutex m;
    std::condition_variable cv;
    int released = 0;
    server.http().Get(R"(/zip/(\d+)\.zip)", [&](const httplib::Request&, httplib::Response& res) {
        const int n = ++asked;
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return released >= n; });
        res.status = 404;
    });
    auto release = [&] {
        std::lock_guard lock(m);
        ++released;
        cv.notify_all();
    };
    BossStrip w;
    w.cache(server.base());
    auto s = w.build();
    w.t.tap(w.boss(*s, 801));
    w.t.advance(20);
    ASSERT_TRUE(s->loading.count(801));
    release();
    ASSERT_TRUE(w.pump([&] { return s->loading.empty(); }));
    EXPECT_FALSE(s->bar->isVisible);
    EXPECT_DOUBLE_EQ(s->bar->maxProgress, 0);
    EXPECT_FALSE(w.t.findByName("lock", w.boss(*s, 801))->isVisible);
    EXPECT_EQ(w.t.findByName("spinner", w.boss(*s, 801)), nullptr);
    EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgBtn", w.boss(*s, 801)))->path,
              "assets/image/button/btn72.png");
    // The next tap tries again instead of saying it is still loading.
    w.t.tap(w.boss(*s, 801));
    w.t.advance(20);
    EXPECT_TRUE(s->loading.count(801));
    release();
    ASSERT_TRUE(w.pump([&] { return s->loading.empty(); }));
    EXPECT_EQ(asked.load(), 2);
}

TEST(ActiveStripBoss, APresentArchiveOpensTheEventAfterTheEntryReply) {
    BossStrip w(false);
    engine::files::mkdirs(w.t->paths, "assets/image/active/active801", engine::BaseDir::Documents);
    engine::files::write(w.t->paths, "assets/image/active/active801/VERSION_1", engine::BaseDir::Documents, "");
    engine::files::mkdirs(w.t->paths, "assets/zip", engine::BaseDir::Documents);
    engine::files::write(w.t->paths, "assets/zip/active801_1.zip", engine::BaseDir::Documents,
                         testing_harness::zipBytes({{"btn3.png", "b"}}));
    w.cache("http://art.test");
    auto s = w.build();
    ASSERT_TRUE(w.c.gFileCache->isSame(801, 1));
    w.t.tap(w.boss(*s, 801));
    w.t.advance(20);
    ASSERT_EQ(w.net.cmds(), std::vector<std::string>{"091300"});
    EXPECT_EQ(w.net.sent[0]["activityID"], 801);
    const json reply = fixture("server/091300.json");
    w.net.answer(reply);
    w.t.advance(20);
    ASSERT_EQ(w.openings("active.multiActiveView"), 1u);
    const json& p = w.opened["active.multiActiveView"][0];
    EXPECT_EQ(p["activeID"], 801);
    EXPECT_EQ(p["enterData"]["info"], reply["info"]);
    EXPECT_TRUE(s->loading.empty());
}
