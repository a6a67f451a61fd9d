// Limits of CurlHttp on what comes in: answers and downloads past their size, stalled
// downloads, and redirects from https to http. Loopback cpp-httplib servers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "client/tools/downloadMod.hpp"
#include "engine/curl_http.hpp"
#include "engine/files.hpp"
#include "harness/harness.hpp"
#include "services/curl_pump.hpp"
#include "services/temp_dir.hpp"
#include "services/tls_cert.hpp"

using namespace engine;
using services_test::pump;
using services_test::TempDir;
namespace fs = std::filesystem;

namespace {

// This is 64 MiB, or 67,108,864 bytes. It has to stay above each limit the tests run against: the
// 1 MiB set for downloads, and the client's own default for answers, which no test here overrides.
constexpr size_t kHuge = 64u * 1024u * 1024u;

// A server that runs on its own thread until the end of the test.
template <class Server>
struct Running {
    // The arguments are forwarded so that one template builds both a plain server without
    // arguments and an SSL server from its certificate and key paths. The server is constructed in
    // place.
    template <class... Args>
    explicit Running(Args&&... args) : srv(std::forward<Args>(args)...) {}
    // Call this after the routes are registered and before a URL is built, since port is 0 until
    // then. Binding happens on the calling thread, so the port is known on return; the accept loop
    // then runs on the new thread.
    void start() {
        port = srv.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { srv.listen_after_bind(); });
        // Waits until the accept loop runs, so that the test's first request finds it listening.
        // At 2000 sleeps of 1 ms the wait ends after roughly two seconds even if the server does
        // not come up.
        for (int i = 0; i < 2000 && !srv.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: blocked handlers are woken first, then the server is stopped, then its
    // thread joined. Without the wake-up, the join could wait out a handler stuck in stall() for
    // up to 30 seconds.
    ~Running() {
        {
            // The flag changes under the mutex so that a handler that has just checked it, and is
            // about to wait, cannot miss the notification.
            std::lock_guard<std::mutex> lock(m);
            stopping = true;
        }
        cv.notify_all();
        srv.stop();
        if (thread.joinable()) thread.join();
    }
    // Blocks a handler until the test ends.
    void stall() {
        std::unique_lock<std::mutex> lock(m);
        // The predicate covers spurious wake-ups and lets a handler that arrives after shutdown
        // began return at once. The 30 seconds are an upper bound that outlasts the 20 second
        // deadlines of the tests.
        cv.wait_for(lock, std::chrono::seconds(30), [this] { return stopping; });
    }
    Server srv;
    int port = 0;
    std::thread thread;
    std::mutex m;
    std::condition_variable cv;
    bool stopping = false;
};

// The /stall handler keeps a reference to s, which holds up because the destructor joins the
// server thread before the members go away.
void serveLimits(Running<httplib::Server>& s) {
    s.srv.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        // The whole body is set at once, so its length is announced and the client can learn the
        // size before the data arrives.
        res.set_content(std::string(kHuge, 'x'), "application/octet-stream");
    });
    // No length announced: the body comes in chunks, made as they are asked for.
    s.srv.Get("/hugeChunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            // offset counts the bytes sent so far. With blocks of 65,536 bytes it reaches kHuge
            // exactly after 1024 blocks, and done() ends the chunked body.
            if (offset >= kHuge) {
                sink.done();
                return true;
            }
            static const std::string block(64 * 1024, 'y');
            return sink.write(block.data(), block.size());
        });
    });
    // One byte, then nothing.
    s.srv.Get("/stall", [&s](const httplib::Request&, httplib::Response& res) {
        // Announces 1000 bytes but sends one, at offset 0. The next call has offset 1 and blocks,
        // leaving the client waiting for 999 bytes on an open connection.
        res.set_content_provider(1000, "application/octet-stream",
                                 [&s](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) return sink.write("a", 1);
                                     s.stall();
                                     return false;
                                 });
    });
    s.srv.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
}

CurlHttpOptions loopback() {
    CurlHttpOptions o;
    // Keeps loopback requests direct on machines where the environment names a proxy.
    o.noProxy = "127.0.0.1";
    return o;
}

std::string url(int port, const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

}  // namespace

TEST(CurlLimits, AnswersPastTheLimitAreCutOffAndComeEmpty) {
    Running<httplib::Server> s;
    serveLimits(s);
    s.start();
    CurlHttp http(loopback());
    for (const char* path : {"/huge", "/hugeChunked"}) {
        HttpRequest r;
        r.method = "GET";
        r.url = url(s.port, path);
        std::optional<HttpResponse> got;
        http.request(r, [&](const HttpResponse& resp) { got = resp; });
        ASSERT_TRUE(pump(http, [&] { return got.has_value(); })) << path;
        // An oversized answer is not reported as an error: tooLarge is set and the body is empty.
        // A caller has to look at tooLarge to tell it from an answer that really had no body.
        EXPECT_FALSE(got->isError) << path;
        EXPECT_TRUE(got->tooLarge) << path;
        EXPECT_TRUE(got->response.empty()) << path;
    }
    // Below the limit nothing changes.
    HttpRequest r;
    r.method = "GET";
    r.url = url(s.port, "/hello");
    std::optional<HttpResponse> got;
    http.request(r, [&](const HttpResponse& resp) { got = resp; });
    ASSERT_TRUE(pump(http, [&] { return got.has_value(); }));
    EXPECT_FALSE(got->tooLarge);
    EXPECT_EQ(got->response, "hello");
}

TEST(CurlLimits, DownloadsPastTheLimitFailAndLeaveNoFile) {
    Running<httplib::Server> s;
    serveLimits(s);
    s.start();
    TempDir tmp;
    CurlHttpOptions o = loopback();
    // The servers offer 64 times this amount. Unlike an oversized answer, an oversized download
    // ends with isError.
    o.maxDownloadBytes = 1024 * 1024;
    CurlHttp http(o);
    for (const char* path : {"/huge", "/hugeChunked"}) {
        const std::string file = tmp / "out.bin";
        std::optional<DownloadEvent> end;
        http.download(url(s.port, path), file, [&](const DownloadEvent& e) {
            if (e.phase == DownloadPhase::Ended) end = e;
        });
        ASSERT_TRUE(pump(http, [&] { return end.has_value(); })) << path;
        EXPECT_TRUE(end->isError) << path;
        EXPECT_FALSE(fs::exists(file)) << path;
        EXPECT_FALSE(fs::exists(file + ".part")) << path;
    }
}

// The download queue over the real back end: a server that stops sending fails the
// download, and every listener of it hears so.
TEST(CurlLimits, AStalledDownloadReachesEveryListenerAsFailed) {
    Running<httplib::Server> s;
    serveLimits(s);
    s.start();
    TempDir tmp;
    engine::EngineOptions eo;
    eo.documentsDir = tmp.path();
    testing_harness::TestEngine te(eo);
    CurlHttpOptions o = loopback();
    o.lowSpeedTimeSec = 1;  // kept short for the test; the rate is the program's
    auto owned = std::make_unique<CurlHttp>(o);
    // Ownership moves to the engine on the next line, so this reference is kept to let the test
    // wait on the client's sockets.
    CurlHttp& http = *owned;
    te.e().http = std::move(owned);
    client::DownloadMod downloads(te.e());
    std::vector<DownloadEvent> first, second;
    downloads.addDownloadTask(url(s.port, "/stall"), "slow/file.bin", [&](const DownloadEvent& e) { first.push_back(e); });
    // Same URL and same target as the first task, so both listeners hang on one file and each must
    // get its own final event.
    downloads.addDownloadTask(url(s.port, "/stall"), "slow/file.bin", [&](const DownloadEvent& e) { second.push_back(e); });
    auto ended = [](const std::vector<DownloadEvent>& v) { return !v.empty() && v.back().phase == DownloadPhase::Ended; };
    auto start = std::chrono::steady_clock::now();
    // pump() would poll the client alone, while the queue also needs the engine to advance. wait()
    // lets real time pass for the one second low-speed limit. The 20 second deadline is shorter
    // than the server's 30 second stall, so the client's limit has to end the transfer.
    while (!(ended(first) && ended(second)) && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        te.advance(10);
        http.wait(10);
    }
    ASSERT_TRUE(ended(first));
    ASSERT_TRUE(ended(second));
    EXPECT_TRUE(first.back().isError);
    EXPECT_TRUE(second.back().isError);
    EXPECT_FALSE(fs::exists(tmp / "slow/file.bin"));
    EXPECT_FALSE(downloads.isRunning());
}

TEST(CurlLimits, RedirectsNeverLeaveHttpsForHttp) {
    Running<httplib::Server> plain;
    serveLimits(plain);
    plain.start();
    TempDir tmp;
    const std::string cert = tmp / "cert.pem", key = tmp / "key.pem";
    ASSERT_TRUE(services_test::makeSelfSigned(cert, key));
    Running<httplib::SSLServer> secure(cert.c_str(), key.c_str());
    ASSERT_TRUE(secure.srv.is_valid());
    const std::string downgrade = url(plain.port, "/hello");
    secure.srv.Get("/down", [downgrade](const httplib::Request&, httplib::Response& res) { res.set_redirect(downgrade); });
    secure.srv.Get("/same", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/secret"); });
    secure.srv.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    secure.start();
    CurlHttpOptions o = loopback();
    // A self-signed certificate is its own authority, so naming it here lets verification succeed.
    // The /same check below proves that https works, so the failure of /down cannot come from the
    // certificate.
    o.caInfo = cert;
    CurlHttp http(o);
    auto get = [&](const std::string& path) {
        HttpRequest r;
        r.method = "GET";
        r.url = "https://127.0.0.1:" + std::to_string(secure.port) + path;
        std::optional<HttpResponse> got;
        http.request(r, [&](const HttpResponse& resp) { got = resp; });
        EXPECT_TRUE(pump(http, [&] { return got.has_value(); }));
        // ASSERT macros return void and cannot be used in a lambda that returns a value, so a
        // missing answer becomes an error response that the checks below can report.
        return got.value_or(HttpResponse{true, 0, "no answer"});
    };
    const HttpResponse down = get("/down");
    EXPECT_TRUE(down.isError);
    EXPECT_NE(down.response, "hello");
    // Redirects as such are followed: a relative one stays on https and reaches its target.
    const HttpResponse same = get("/same");
    EXPECT_FALSE(same.isError) << same.response;
    EXPECT_EQ(same.response, "secret");
    // A download takes the same rule.
    std::optional<DownloadEvent> end;
    http.download("https://127.0.0.1:" + std::to_string(secure.port) + "/down", tmp / "d.txt",
                  [&](const DownloadEvent& e) {
                      if (e.phase == DownloadPhase::Ended) end = e;
                  });
    ASSERT_TRUE(pump(http, [&] { return end.has_value(); }));
    EXPECT_TRUE(end->isError);
    EXPECT_FALSE(fs::exists(tmp / "d.txt"));
}
