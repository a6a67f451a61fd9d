// gUI's event icon strip: boss events whose art comes from a loopback server.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "client/gamelib/gFileCache.hpp"
#include "client/model/downloadProgress.hpp"
#include "client/tools/downloadMod.hpp"
#include "engine/curl_http.hpp"
#include "engine/files.hpp"
#include "gui/activeButtonWorld.hpp"
#include "harness/loopbackServer.hpp"
#include "harness/zipBytes.hpp"

using namespace active_strip_test;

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
