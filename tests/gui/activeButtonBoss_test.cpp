// gUI's event icon strip: boss events whose art archives come from a loopback server.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "gui/activeButtonBossWorld.hpp"
#include "harness/loopbackServer.hpp"
#include "harness/zipBytes.hpp"

using namespace active_strip_test;

namespace {

using Server = testing_harness::LoopbackServer;

}  // namespace

// Two downloads run at once against one progress bar, which may go away only when the second has
// ended too. The server holds both answers, so everything checked before release() sees a state
// with both still out.
TEST(ActiveStripBoss, TwoArchivesShareTheBarUntilBothEnd) {
    Server server;
    const std::string art = testing_harness::zipBytes({{"btn3.png", "b"}, {"title1.png", "t"}});
    server.hold();
    // Atomic because the handler blocks until the test calls release(), so it has to run on
    // another thread than the test.
    std::atomic<int> served{0};
    server.get(R"(/zip/(\d+)\.zip)", [&](Server::Response& res) {
        server.waitReleased();
        ++served;
        res.setContent(art, "application/zip");
    });
    BossStrip w;
    w.cache(server.base());
    auto s = w.build();
    ASSERT_TRUE(w.boss(*s, 801) && w.boss(*s, 802));
    // Boss events stand rightmost, the last one first.
    EXPECT_DOUBLE_EQ(w.boss(*s, 802)->x, 678);
    // Icons stand 120 apart leftwards from 678, so the second one is at 678 - 120 = 558.
    EXPECT_DOUBLE_EQ(w.boss(*s, 801)->x, 558);
    w.t.tap(w.boss(*s, 801));
    w.t.advance(20);
    w.t.tap(w.boss(*s, 802));
    w.t.advance(20);
    EXPECT_NE(w.t.findText("神兽一 准备下载！"), nullptr);
    // Each download adds 100 to the maximum, so two make 200. The maximum falls back to 0 once
    // both have ended.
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
    // pump() is needed because the transfers are real: it gives curl time to wait on its sockets
    // and moves the test clock along, up to 2000 rounds.
    ASSERT_TRUE(w.pump([&] { return s->loading.empty(); }));
    // Two answers for three taps: the repeated tap on 801 sent no request of its own.
    EXPECT_EQ(served.load(), 2);
    EXPECT_FALSE(s->bar->isVisible);
    EXPECT_DOUBLE_EQ(s->bar->maxProgress, 0);
    EXPECT_FALSE(w.t.findByName("lock", w.boss(*s, 801))->isVisible);
    EXPECT_EQ(w.t.findByName("spinner", w.boss(*s, 801)), nullptr);
    auto* img = static_cast<engine::Image*>(w.t.findByName("imgBtn", w.boss(*s, 801)));
    EXPECT_EQ(img->path, "assets/image/active/active801/btn3.png");
    EXPECT_EQ(img->baseDir, engine::BaseDir::Documents);
}

// A 404 must undo all that the tap set up: the loading entry, the bar, the lock and the spinner.
// An entry left in loading would make the next tap report a running download instead of starting
// one.
TEST(ActiveStripBoss, AFailedDownloadFreesTheEventForARetry) {
    Server server;
    std::atomic<int> asked{0};
    // Each answer waits for the test's word, so the download is still out when it looks.
    std::mutex m;
    std::condition_variable cv;
    int released = 0;
    server.get(R"(/zip/(\d+)\.zip)", [&](Server::Response& res) {
        const int n = ++asked;
        std::unique_lock lock(m);
        // Request n waits for the nth release, so the first release() cannot let the retry through
        // as well. The ten second limit keeps the handler from blocking for good when the test
        // stops early on a failed assertion.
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
    // With no art unpacked the icon keeps its stock button picture.
    EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgBtn", w.boss(*s, 801)))->path,
              "assets/image/button/btn72.png");
    // The next tap tries again instead of saying it is still loading.
    w.t.tap(w.boss(*s, 801));
    w.t.advance(20);
    EXPECT_TRUE(s->loading.count(801));
    release();
    ASSERT_TRUE(w.pump([&] { return s->loading.empty(); }));
    // One request for each tap, so the failed download was not repeated by itself.
    EXPECT_EQ(asked.load(), 2);
}
