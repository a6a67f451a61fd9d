// End-to-end tests of CurlHttp against a loopback cpp-httplib server on an ephemeral port.
#include "engine/curl_http.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/files.hpp"
#include "services/curl_pump.hpp"
#include "services/temp_dir.hpp"
#include "services/tls_cert.hpp"

using namespace engine;
using services_test::pump;
using services_test::TempDir;
namespace fs = std::filesystem;

namespace {

// A copy of one request as the server received it, so that a test can read it after the handler
// has returned.
struct Seen {
    std::string method, path, body;
    httplib::Headers headers;
};

// Runs an HTTP server on its own thread for the life of a test. Handlers run on the server's
// threads while the test reads from its own, so m guards bArrived and seen_. big and port are
// written before the server thread starts and only read afterwards, so they need no lock. Only
// /echo and /hello record their requests; a count of seen() leaves the other paths out.
class LoopbackServer {
public:
    LoopbackServer() {
        srv.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(req.body, "application/octet-stream");
        });
        srv.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("hello world", "text/plain");
        });
        srv.Get("/teapot", [](const httplib::Request&, httplib::Response& res) {
            res.status = 418;
            res.set_content("short and stout", "text/plain");
        });
        srv.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(big, "application/octet-stream");
        });
        srv.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // /a answers only once /b has arrived: both must be in flight together.
        srv.Get("/a", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(m);
            // Waiting releases m, so the /b handler can take it to set the flag. The predicate is
            // tested before sleeping, so a /b that came first is not missed. After ten seconds the
            // answer is "a-alone", which makes a test fail instead of hanging.
            bool both = cv.wait_for(lock, std::chrono::seconds(10), [this] { return bArrived; });
            res.set_content(both ? "a" : "a-alone", "text/plain");
        });
        srv.Get("/b", [this](const httplib::Request&, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(m);
                bArrived = true;
            }
            cv.notify_all();
            res.set_content("b", "text/plain");
        });
        // The size is 3145745 bytes, an odd number, so reading it in blocks of a power of two ends
        // with a short one.
        big.resize(3 * 1024 * 1024 + 17);
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) >> 3);
        // Binding comes before the thread starts, so url() has the real port as soon as the
        // constructor returns. The contents of big must be finished by then too, since a handler
        // may read them from here on.
        port = srv.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { srv.listen_after_bind(); });
        // Ready wait: the socket already listens after bind; wait for the accept loop too.
        for (int i = 0; i < 2000 && !srv.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: waiting handlers are released first, then the server is told to stop,
    // then its thread is joined. A /a request abandoned by its client may still be waiting here
    // and would otherwise hold up the join for up to ten seconds. Destroying the thread object
    // without the join would end the process.
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(m);
            bArrived = true;  // frees a waiting /a handler
        }
        cv.notify_all();
        srv.stop();
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Returns a copy made under the lock, so the caller can go through it while handlers add more
    // requests.
    std::vector<Seen> seen() {
        std::lock_guard<std::mutex> lock(m);
        return seen_;
    }

    httplib::Server srv;
    std::string big;
    int port = 0;

private:
    void record(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(m);
        seen_.push_back({req.method, req.path, req.body, req.headers});
    }
    std::thread thread;
    std::mutex m;
    std::condition_variable cv;
    bool bArrived = false;
    std::vector<Seen> seen_;
};

// Finds a port that nothing listens on, for tests that need a refused connection. The port is free
// again on return, so it should be used right away.
int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname() then tells which one it was.
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);  // bound but never listening, now closed: connecting is refused
    // The port is stored in network byte order. Without ntohs(), port 8080 (0x1F90) would read as
    // 36895 (0x901F) on a little-endian machine.
    return ntohs(a.sin_port);
}

// A fresh server, client and folder for each test, so recorded requests and the /b flag start
// empty. Members are destroyed in reverse order: the folder goes first, then the client drops its
// transfers, and the server stops last.
class CurlHttpTest : public ::testing::Test {
protected:
    static CurlHttpOptions loopbackOptions() {
        CurlHttpOptions o;
        o.noProxy = "127.0.0.1";  // a proxy in the environment must not take loopback requests
        return o;
    }
    LoopbackServer server;
    CurlHttp http{loopbackOptions()};
    TempDir tmp;
};

}  // namespace

TEST_F(CurlHttpTest, PostBodyArrivesByteExactAsAForm) {
    std::string body = "shade=AbC-_xyz&n=1+2%3D3&bin=";
    // The explicit length keeps the zero byte at the front. With it, a body that is measured as a
    // C string anywhere on the way would arrive cut short.
    body += std::string("\0\x01\xff\r\n", 5);
    body += std::string(5000, 'q');  // long enough that curl would otherwise send Expect
    HttpRequest r;
    r.url = server.url("/echo");
    r.body = body;
    std::optional<HttpResponse> got;
    int id = http.request(r, [&](const HttpResponse& resp) { got = resp; });
    EXPECT_GT(id, 0);
    // The answer is not delivered inside request(): the transfer still counts as in flight here,
    // and drops out once its listener has been called.
    EXPECT_EQ(http.inFlight(), 1u);
    ASSERT_TRUE(pump(http, [&] { return got.has_value(); }));
    EXPECT_FALSE(got->isError) << got->response;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->response, body);
    EXPECT_EQ(http.inFlight(), 0u);

    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    auto ct = seen[0].headers.find("Content-Type");
    ASSERT_NE(ct, seen[0].headers.end());
    // The request named no content type, so this is the default; the next test shows that a header
    // given by the caller replaces it.
    EXPECT_EQ(ct->second, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].headers.count("Expect"), 0u);
    EXPECT_EQ(seen[0].headers.count("User-Agent"), 0u);
}

TEST_F(CurlHttpTest, HeadersAskedForAreSent) {
    HttpRequest r;
    r.url = server.url("/echo");
    r.body = "x=1";
    r.headers = {{"X-Token", "abc"}, {"Content-Type", "text/plain"}};
    std::optional<HttpResponse> got;
    http.request(r, [&](const HttpResponse& resp) { got = resp; });
    ASSERT_TRUE(pump(http, [&] { return got.has_value(); }));
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.find("X-Token")->second, "abc");
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "text/plain");

    // A line break in the value would start a second header, so the request is refused. The
    // refusal reaches the listener as an error, like a failed transfer, and the count of one below
    // is still the first request.
    r.headers = {{"X-Bad", "a\r\nInjected: 1"}};
    got.reset();
    http.request(r, [&](const HttpResponse& resp) { got = resp; });
    ASSERT_TRUE(pump(http, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->isError);
    EXPECT_EQ(server.seen().size(), 1u);  // never sent
}

TEST_F(CurlHttpTest, GetAndStatusesAndRedirects) {
    HttpRequest r;
    r.method = "GET";
    r.url = server.url("/hello");
    std::optional<HttpResponse> a, b, c;
    http.request(r, [&](const HttpResponse& resp) { a = resp; });
    // r is changed and used again while the first request is pending, so request() must have taken
    // its own copy of what it needs.
    r.url = server.url("/teapot");
    http.request(r, [&](const HttpResponse& resp) { b = resp; });
    r.url = server.url("/redirect");
    http.request(r, [&](const HttpResponse& resp) { c = resp; });
    ASSERT_TRUE(pump(http, [&] { return a && b && c; }));
    EXPECT_FALSE(a->isError);
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(a->response, "hello world");
    EXPECT_FALSE(b->isError);  // an answer, even if an unhappy one
    EXPECT_EQ(b->status, 418);
    EXPECT_EQ(b->response, "short and stout");
    // The redirect is followed, and the listener sees only the final answer, not the redirect's
    // own status.
    EXPECT_EQ(c->status, 200);
    EXPECT_EQ(c->response, "hello world");
    EXPECT_EQ(server.seen().front().method, "GET");
}

TEST_F(CurlHttpTest, ConnectionRefusedIsError) {
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x";
    r.body = "a=1";
    std::optional<HttpResponse> got;
    http.request(r, [&](const HttpResponse& resp) { got = resp; });
    ASSERT_TRUE(pump(http, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->isError);
    // No HTTP answer arrived, so the status is 0 and the response text holds a description of the
    // failure instead of a body.
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->response.empty());
}

TEST_F(CurlHttpTest, TimeoutIsError) {
    HttpRequest r;
    r.method = "GET";
    r.url = server.url("/a");  // waits for a /b that never comes
    r.timeoutMs = 300;
    std::optional<HttpResponse> got;
    auto start = std::chrono::steady_clock::now();
    http.request(r, [&](const HttpResponse& resp) { got = resp; });
    ASSERT_TRUE(pump(http, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->isError);
    // The five seconds lie between the 300 ms limit of the request and the ten seconds after which
    // /a answers by itself, so passing means that the client gave up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(CurlHttpTest, OtherSchemesAreRefused) {
    // The file really exists and its content is known. If the file scheme were let through, the
    // response would be "s" and not an error.
    ASSERT_TRUE(files::writeFile(tmp / "secret", "s"));
    HttpRequest r;
    r.method = "GET";
    r.url = "file://" + tmp.path() + "/secret";
    std::optional<HttpResponse> got;
    http.request(r, [&](const HttpResponse& resp) { got = resp; });
    ASSERT_TRUE(pump(http, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->isError);
    EXPECT_NE(got->response, "s");
}

TEST_F(CurlHttpTest, TwoRequestsInFlightAtOnce) {
    HttpRequest r;
    r.method = "GET";
    std::vector<std::string> order;
    r.url = server.url("/a");
    // Sent one after the other, /a would wait its ten seconds and answer "a-alone". The answers
    // are sorted before comparing, because either may be delivered first.
    http.request(r, [&](const HttpResponse& resp) { order.push_back(resp.response); });
    r.url = server.url("/b");
    http.request(r, [&](const HttpResponse& resp) { order.push_back(resp.response); });
    EXPECT_EQ(http.inFlight(), 2u);
    ASSERT_TRUE(pump(http, [&] { return order.size() == 2; }));
    // /a could only answer "a" because /b reached the server while /a was waiting.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CurlHttpTest, DownloadWithProgressAndRename) {
    std::string file = tmp / "big.bin";
    std::vector<DownloadEvent> events;
    http.download(server.url("/big"), file, [&](const DownloadEvent& e) { events.push_back(e); });
    ASSERT_TRUE(pump(http, [&] { return !events.empty() && events.back().phase == DownloadPhase::Ended; }));
    // A successful download gives Began, at least one Progress and then Ended, so three events are
    // the minimum.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().phase, DownloadPhase::Began);
    // The server sends the length ahead of the body, so the full size is already known when the
    // download begins.
    EXPECT_EQ(events.front().bytesEstimated, static_cast<int64_t>(server.big.size()));
    int64_t last = 0;
    // The bounds leave out the first and the last event. What lies between must be progress with a
    // strictly growing count, so an event that brings no new bytes fails the test.
    for (size_t i = 1; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].phase, DownloadPhase::Progress);
        EXPECT_GT(events[i].bytesTransferred, last);
        last = events[i].bytesTransferred;
    }
    const DownloadEvent& end = events.back();
    EXPECT_FALSE(end.isError);
    EXPECT_EQ(end.status, 200);
    EXPECT_EQ(end.file, file);
    EXPECT_EQ(end.bytesTransferred, static_cast<int64_t>(server.big.size()));
    EXPECT_EQ(files::readFile(file).value(), server.big);
    EXPECT_FALSE(fs::exists(file + ".part"));
}

TEST_F(CurlHttpTest, DownloadReplacesAnOlderFile) {
    std::string file = tmp / "hello.txt";
    ASSERT_TRUE(files::writeFile(file, "old"));
    std::optional<DownloadEvent> end;
    // Began and Progress come through the same listener, so only the Ended event is kept as the
    // result.
    http.download(server.url("/hello"), file, [&](const DownloadEvent& e) {
        if (e.phase == DownloadPhase::Ended) end = e;
    });
    ASSERT_TRUE(pump(http, [&] { return end.has_value(); }));
    EXPECT_FALSE(end->isError);
    EXPECT_EQ(files::readFile(file).value(), "hello world");
}

TEST_F(CurlHttpTest, Download404IsAnErrorAndLeavesNoFile) {
    std::string file = tmp / "missing.bin";
    std::vector<DownloadEvent> events;
    http.download(server.url("/no/such/file"), file, [&](const DownloadEvent& e) { events.push_back(e); });
    ASSERT_TRUE(pump(http, [&] { return !events.empty() && events.back().phase == DownloadPhase::Ended; }));
    // Ended is the only event here: a listener cannot count on seeing Began first. A 404 is also
    // an error for a download, whereas request() hands over a 418 as an ordinary answer.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isError);
    EXPECT_EQ(events[0].status, 404);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + ".part"));
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(CurlHttpTest, DownloadFailuresLeaveAnOlderFileAlone) {
    std::string file = tmp / "keep.bin";
    ASSERT_TRUE(files::writeFile(file, "previous"));
    std::optional<DownloadEvent> end;
    http.download(server.url("/teapot"), file, [&](const DownloadEvent& e) {
        if (e.phase == DownloadPhase::Ended) end = e;
    });
    ASSERT_TRUE(pump(http, [&] { return end.has_value(); }));
    EXPECT_TRUE(end->isError);
    EXPECT_EQ(end->status, 418);
    // The old file must survive until a complete new one can take its place, so an error answer
    // may not touch it, nor may its body end up in the file.
    EXPECT_EQ(files::readFile(file).value(), "previous");
    EXPECT_FALSE(fs::exists(file + ".part"));
}

TEST_F(CurlHttpTest, DownloadConnectionRefusedAndBadFolder) {
    std::optional<DownloadEvent> a, b;
    std::string file = tmp / "x.bin";
    http.download("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", file, [&](const DownloadEvent& e) {
        a = e;
    });
    // The folder does not exist and is not created. The failure comes through the listener as an
    // Ended event, just like the refused connection above.
    http.download(server.url("/hello"), tmp / "no/such/folder/x.bin", [&](const DownloadEvent& e) { b = e; });
    ASSERT_TRUE(pump(http, [&] { return a && b; }));
    EXPECT_EQ(a->phase, DownloadPhase::Ended);
    EXPECT_TRUE(a->isError);
    EXPECT_EQ(a->status, 0);
    EXPECT_EQ(b->phase, DownloadPhase::Ended);
    EXPECT_TRUE(b->isError);
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(CurlHttpTest, UploadSendsTheFileBytesWithHeaders) {
    std::string bytes(200000, '\0');
    // 13 is odd, so the pattern runs through all 256 byte values, zero included, before it
    // repeats.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13 + 1);
    std::string file = tmp / "shot.png";
    ASSERT_TRUE(files::writeFile(file, bytes));
    std::optional<HttpResponse> got, missing;
    http.upload(server.url("/echo"), file, {{"Content-Type", "application/octet-stream"}, {"X-Name", "shot.png"}},
                [&](const HttpResponse& r) { got = r; });
    // A file that cannot be read fails before anything is sent: /echo records its requests, and
    // only one shows up below.
    http.upload(server.url("/echo"), tmp / "absent", {}, [&](const HttpResponse& r) { missing = r; });
    ASSERT_TRUE(pump(http, [&] { return got && missing; }));
    EXPECT_FALSE(got->isError);
    EXPECT_EQ(got->response, bytes);
    EXPECT_TRUE(missing->isError);
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    // The body equals the file byte for byte, so the upload is sent raw, without a form or
    // multipart wrapping.
    EXPECT_EQ(seen[0].body, bytes);
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/octet-stream");
    EXPECT_EQ(seen[0].headers.find("X-Name")->second, "shot.png");
}

TEST_F(CurlHttpTest, CancelledRequestsNeverAnswer) {
    HttpRequest r;
    r.method = "GET";
    r.url = server.url("/hello");
    bool cancelledCalled = false;
    std::optional<HttpResponse> other;
    int id = http.request(r, [&](const HttpResponse&) { cancelledCalled = true; });
    std::string file = tmp / "c.bin";
    int dl = http.download(server.url("/big"), file, [&](const DownloadEvent&) { cancelledCalled = true; });
    http.request(r, [&](const HttpResponse& resp) { other = resp; });
    http.cancel(id);
    http.cancel(dl);
    // Cancelling takes effect at once. Of the three transfers, only the one that was left alone
    // still counts.
    EXPECT_EQ(http.inFlight(), 1u);
    ASSERT_TRUE(pump(http, [&] { return other.has_value(); }));
    // The extra polls give a late event the chance to show up. A cancelled transfer must stay
    // silent altogether, without even an error or an Ended event.
    for (int i = 0; i < 20; ++i) http.poll();
    EXPECT_FALSE(cancelledCalled);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + ".part"));
}

TEST_F(CurlHttpTest, ListenersMaySendAgainAndCancelOthers) {
    HttpRequest r;
    r.method = "GET";
    r.url = server.url("/hello");
    std::optional<HttpResponse> second;
    // The second request is made from inside the listener of the first, so the client must accept
    // new transfers while it is delivering results. r is captured by reference and has to outlive
    // both.
    http.request(r, [&](const HttpResponse&) { http.request(r, [&](const HttpResponse& resp) { second = resp; }); });
    ASSERT_TRUE(pump(http, [&] { return second.has_value(); }));
    EXPECT_EQ(second->response, "hello world");
}

TEST_F(CurlHttpTest, DestroyingWithTransfersInFlightCleansUp) {
    std::string file = tmp / "gone.bin";
    {
        // A client of its own, so that it is destroyed at the end of the block, after a single
        // poll and without waiting for the download. Its destructor must leave neither the file
        // nor the partial one behind.
        CurlHttp local;
        local.download(server.url("/big"), file, [](const DownloadEvent&) {});
        local.poll();
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + ".part"));
}

// ---- libcurl loads on a thread of its own when the first back end is made. ----

// Each test runs in a process of its own, so here the library is still loading.
TEST_F(CurlHttpTest, WhatIsAskedWhileTheLibraryLoadsIsSentOnceItHas) {
    HttpRequest r;
    r.method = "GET";
    r.url = server.url("/hello");
    std::optional<HttpResponse> got;
    std::optional<DownloadEvent> end;
    const std::string file = tmp / "hello.txt";
    http.request(r, [&](const HttpResponse& resp) { got = resp; });
    http.download(server.url("/hello"), file, [&](const DownloadEvent& e) {
        if (e.phase == DownloadPhase::Ended) end = e;
    });
    // Both transfers are counted from the moment they are asked for, even though they cannot start
    // before the library is ready.
    EXPECT_EQ(http.inFlight(), 2u);
    ASSERT_TRUE(pump(http, [&] { return got && end; }));
    EXPECT_FALSE(CurlLibrary::of("").loading());
    EXPECT_FALSE(got->isError);
    EXPECT_EQ(got->response, "hello world");
    EXPECT_FALSE(end->isError);
    EXPECT_EQ(files::readFile(file).value(), "hello world");
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(CurlLibrary, WithoutAUsableLibraryEveryTransferFailsWithTheReason) {
    struct Case {
        const char* library;
        const char* reason;
    };
    // Two ways to fail: a name that cannot be loaded at all, and zlib, which loads but does not
    // offer libcurl's functions.
    const Case cases[] = {
        {"libno-such-curl.so.4", "no network: cannot load libno-such-curl.so.4"},
        {"libz.so.1", "no network: libz.so.1 is not a usable libcurl (it lacks curl_version_info"},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        CurlHttpOptions o;
        o.library = c.library;
        CurlHttp http(o);
        HttpRequest r;
        r.method = "POST";
        r.url = "http://127.0.0.1:9/x";
        r.body = "a=1";
        std::vector<HttpResponse> answers;
        std::optional<DownloadEvent> end;
        const std::string file = tmp / "x.bin";
        http.request(r, [&](const HttpResponse& resp) { answers.push_back(resp); });
        http.download(r.url, file, [&](const DownloadEvent& e) { end = e; });
        // These two were asked for before the outcome of loading was known. They must be held and
        // then failed, not dropped without an answer.
        ASSERT_TRUE(pump(http, [&] { return answers.size() == 1 && end; })) << c.library;
        // Asked once the failure is known: it fails too, on the next poll.
        ASSERT_TRUE(files::writeFile(tmp / "up.bin", "bytes"));
        http.upload(r.url, tmp / "up.bin", {}, [&](const HttpResponse& resp) { answers.push_back(resp); });
        http.request(r, [&](const HttpResponse& resp) { answers.push_back(resp); });
        ASSERT_TRUE(pump(http, [&] { return answers.size() == 3; })) << c.library;
        EXPECT_TRUE(answers[0].isError);
        // rfind() from position 0 tests for a prefix, since more detail may follow the fixed part
        // of the message.
        EXPECT_EQ(answers[0].response.rfind(c.reason, 0), 0u) << answers[0].response;
        for (const HttpResponse& later : {answers[1], answers[2]}) {
            EXPECT_TRUE(later.isError);
            // The reason is kept, so later requests fail with the same text as the first one.
            EXPECT_EQ(later.response, answers[0].response);
        }
        EXPECT_EQ(end->phase, DownloadPhase::Ended);
        EXPECT_TRUE(end->isError);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(file + ".part"));
        EXPECT_EQ(http.inFlight(), 0u);
    }
}

// ---- TLS: verification is on; a CA file given in the options is trusted. ----

TEST(CurlHttpTls, VerifiesPeersAndTrustsAGivenCa) {
    TempDir tmp;
    const std::string cert = tmp / "cert.pem", key = tmp / "key.pem";
    ASSERT_TRUE(services_test::makeSelfSigned(cert, key));
    httplib::SSLServer srv(cert.c_str(), key.c_str());
    ASSERT_TRUE(srv.is_valid());
    srv.Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    int port = srv.bind_to_any_port("127.0.0.1");
    // From here to the join only EXPECT is used. A failing ASSERT returns from the test at once,
    // and destroying a thread that is still joinable ends the process.
    std::thread th([&] { srv.listen_after_bind(); });
    for (int i = 0; i < 2000 && !srv.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    HttpRequest r;
    r.method = "GET";
    r.url = "https://127.0.0.1:" + std::to_string(port) + "/secure";
    CurlHttpOptions o;
    o.noProxy = "127.0.0.1";
    CurlHttp strict(o);
    std::optional<HttpResponse> refused;
    strict.request(r, [&](const HttpResponse& resp) { refused = resp; });
    EXPECT_TRUE(pump(strict, [&] { return refused.has_value(); }));

    // A self-signed certificate is its own issuer, so naming it as the CA file is enough for the
    // chain to verify.
    o.caInfo = cert;
    CurlHttp trusting(o);
    std::optional<HttpResponse> accepted;
    trusting.request(r, [&](const HttpResponse& resp) { accepted = resp; });
    EXPECT_TRUE(pump(trusting, [&] { return accepted.has_value(); }));

    srv.stop();
    th.join();
    // Both results must be present before they are dereferenced below, and with the thread joined
    // an early return does no harm.
    ASSERT_TRUE(refused && accepted);
    EXPECT_TRUE(refused->isError);  // an unknown self-signed certificate
    EXPECT_NE(refused->response, "secret");
    EXPECT_FALSE(accepted->isError) << accepted->response;
    EXPECT_EQ(accepted->response, "secret");
}
