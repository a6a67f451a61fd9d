/*
 * Checks that FakeHttp records requests and downloads as they are made and runs their listeners
 * inside poll(). An answer can come from a queue kept per URL, from a responder function, or from
 * the test itself by id; a queued reply goes before the responder. Answers can also be held back,
 * replaced or cancelled before delivery. Each test builds its own FakeHttp, collects what the
 * listeners hear in local variables and compares it after each poll(). The last test feeds
 * uploadRequest's result through the same recorder.
 */
#include "engine/fake_http.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/curl_http.hpp"  // uploadRequest
#include "engine/files.hpp"
#include "services/temp_dir.hpp"

using namespace engine;
using services_test::TempDir;
namespace fs = std::filesystem;

namespace {
// Leaves method alone, so requests built here carry the default of HttpRequest, which the first
// test shows to be POST.
HttpRequest post(const std::string& url, const std::string& body) {
    HttpRequest r;
    r.url = url;
    r.body = body;
    return r;
}
}  // namespace

TEST(FakeHttp, RecordsEveryRequest) {
    FakeHttp http;
    HttpRequest r = post("http://s/route", "shade=abc");
    r.headers = {{"X-A", "1"}};
    r.timeoutMs = 5000;
    int id = http.request(r, nullptr);
    int dl = http.download("http://cdn/x.zip", "/tmp/x.zip", nullptr);
    // Requests and downloads share one record and are told apart by isDownload. No poll() follows,
    // so both ids stay pending and the count in flight is 2.
    ASSERT_EQ(http.requests().size(), 2u);
    const FakeRequest& a = http.requests()[0];
    EXPECT_EQ(a.id, id);
    EXPECT_EQ(a.method, "POST");
    EXPECT_EQ(a.url, "http://s/route");
    EXPECT_EQ(a.body, "shade=abc");
    EXPECT_EQ(a.headers.at("X-A"), "1");
    EXPECT_EQ(a.timeoutMs, 5000);
    EXPECT_FALSE(a.isDownload);
    EXPECT_TRUE(http.last()->isDownload);
    EXPECT_EQ(http.last()->file, "/tmp/x.zip");
    EXPECT_EQ(http.find(dl)->url, "http://cdn/x.zip");
    EXPECT_EQ(http.requestsTo("http://s/route").size(), 1u);
    EXPECT_EQ(http.pendingIds(), (std::vector<int>{id, dl}));
    EXPECT_EQ(http.inFlight(), 2u);
}

TEST(FakeHttp, QueuedRepliesPerUrlInFifoOrderOnPoll) {
    FakeHttp http;
    http.queueReply("http://s/a", 200, "a1");
    http.queueReply("http://s/a", 200, "a2");
    http.queueError("http://s/b");
    http.queueReply("http://s/c", FakeHttp::ok("not found", 404));
    std::vector<std::string> got;
    auto rec = [&](const std::string& tag) {
        // tag is copied because the listener runs in poll(), long after rec has returned; got is
        // captured by reference, since it lives as long as the test.
        return [&, tag](const HttpResponse& r) {
            got.push_back(tag + ":" + (r.isError ? "error" : std::to_string(r.status) + ":" + r.response));
        };
    };
    http.request(post("http://s/b", ""), rec("b"));
    http.request(post("http://s/a", ""), rec("a"));
    http.request(post("http://s/c", ""), rec("c"));
    http.request(post("http://s/a", ""), rec("a"));
    EXPECT_TRUE(got.empty());  // nothing before poll
    EXPECT_EQ(http.inFlight(), 4u);
    http.poll();
    // Delivery follows the order of the requests, not the order of queueing, and each URL uses up
    // its own queue: the two requests to /a get a1 and then a2, with c between them. A 404 arrives
    // with its status and body and without isError, while queueError sets isError.
    EXPECT_EQ(got, (std::vector<std::string>{"b:error", "a:200:a1", "c:404:not found", "a:200:a2"}));
    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_EQ(http.queuedReplies("http://s/a"), 0u);
    EXPECT_EQ(http.deliveredCount(), 4u);
}

TEST(FakeHttp, UnscriptedRequestsWaitForTheTest) {
    FakeHttp http;
    std::optional<HttpResponse> got;
    int id = http.request(post("http://s/x", "q"), [&](const HttpResponse& r) { got = r; });
    // Nothing is scripted for this URL, so poll() leaves the request pending instead of failing
    // it.
    http.poll();
    EXPECT_FALSE(got);
    EXPECT_EQ(http.pendingIds(), std::vector<int>{id});
    EXPECT_TRUE(http.respond(id, FakeHttp::ok("late")));
    // The first respond() settles the request, so a second is refused even though the listener has
    // not run yet. The answer still waits for the next poll(), and after delivery the id is
    // refused as well.
    EXPECT_FALSE(http.respond(id, FakeHttp::ok("twice")));
    EXPECT_FALSE(got);
    http.poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->response, "late");
    EXPECT_FALSE(http.respond(id, FakeHttp::ok("after")));
}

TEST(FakeHttp, Responder) {
    FakeHttp http;
    http.queueReply("http://s/x", 200, "queued first");
    http.setResponder([](const FakeRequest& r) -> std::optional<HttpResponse> {
        // An empty optional means no answer yet: the request stays pending.
        if (r.body == "hang") return std::nullopt;
        return FakeHttp::ok("echo:" + r.body);
    });
    std::vector<std::string> got;
    auto cb = [&](const HttpResponse& r) { got.push_back(r.response); };
    http.request(post("http://s/x", "1"), cb);
    http.request(post("http://s/x", "2"), cb);
    int hang = http.request(post("http://s/y", "hang"), cb);
    http.poll();
    // The first request to /x takes the queued reply. The second finds the queue empty and falls
    // through to the responder, which echoes its body.
    EXPECT_EQ(got, (std::vector<std::string>{"queued first", "echo:2"}));
    EXPECT_EQ(http.pendingIds(), std::vector<int>{hang});
}

TEST(FakeHttp, HoldAndRelease) {
    FakeHttp http;
    http.setResponder([](const FakeRequest& r) { return std::optional<HttpResponse>(FakeHttp::ok(r.body)); });
    // From here answers are prepared but kept back: poll() delivers nothing, and the requests
    // still count as in flight.
    http.hold();
    std::vector<std::string> got;
    auto cb = [&](const HttpResponse& r) { got.push_back(r.response); };
    int a = http.request(post("http://s", "a"), cb);
    int b = http.request(post("http://s", "b"), cb);
    int c = http.request(post("http://s", "c"), cb);
    http.poll();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(http.heldIds(), (std::vector<int>{a, b, c}));
    EXPECT_EQ(http.inFlight(), 3u);
    EXPECT_TRUE(http.release(b));
    // The id is no longer held after the first release, so releasing it again reports false.
    EXPECT_FALSE(http.release(b));
    http.poll();
    EXPECT_EQ(got, std::vector<std::string>{"b"});
    EXPECT_TRUE(http.respond(c, FakeHttp::ok("c replaced")));  // a held answer may be replaced
    http.releaseAll();
    http.hold(false);
    http.poll();
    // c comes before a although a was requested first: respond() made c deliverable at once, and a
    // had to wait for releaseAll().
    EXPECT_EQ(got, (std::vector<std::string>{"b", "c replaced", "a"}));
}

TEST(FakeHttp, CancelAndListenerReentrancy) {
    FakeHttp http;
    http.setResponder([](const FakeRequest& r) { return std::optional<HttpResponse>(FakeHttp::ok(r.body)); });
    std::vector<std::string> got;
    // Captured by reference because the id is not known until the second request is made, after
    // the first listener has been written. Listeners run in poll(), so the id is set by then.
    int second = 0;
    http.request(post("http://s", "first"), [&](const HttpResponse& r) {
        got.push_back(r.response);
        // Both answers are ready in this poll(), yet cancelling from inside the first listener
        // still stops the second from being delivered.
        http.cancel(second);  // a later answer of the same poll
        http.request(post("http://s", "sent from a listener"), [&](const HttpResponse& r2) { got.push_back(r2.response); });
    });
    second = http.request(post("http://s", "second"), [&](const HttpResponse& r) { got.push_back(r.response); });
    http.poll();
    EXPECT_EQ(got, std::vector<std::string>{"first"});  // the new one waits for the next poll
    EXPECT_EQ(http.cancelledIds(), std::vector<int>{second});
    http.poll();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "sent from a listener"}));
}

TEST(FakeHttp, ScriptedDownloadWritesTheFileWithEvents) {
    TempDir tmp;
    FakeHttp http;
    FakeDownload d = FakeDownload::ok("0123456789");
    // Ten bytes in two steps give progress at 5 and at 10, so with Began and Ended there are four
    // events.
    d.progressSteps = 2;
    http.queueDownload("http://cdn/a.bin", d);
    std::string file = tmp / "a.bin";
    std::vector<DownloadEvent> events;
    http.download("http://cdn/a.bin", file, [&](const DownloadEvent& e) {
        if (e.phase != DownloadPhase::Ended) {
            // The target must not appear before the Ended event, so a listener can take the file's
            // presence to mean that it is complete.
            EXPECT_FALSE(fs::exists(file));
        }
        events.push_back(e);
    });
    http.poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].phase, DownloadPhase::Began);
    EXPECT_EQ(events[0].bytesEstimated, 10);
    EXPECT_EQ(events[1].phase, DownloadPhase::Progress);
    EXPECT_EQ(events[1].bytesTransferred, 5);
    EXPECT_EQ(events[2].bytesTransferred, 10);
    EXPECT_EQ(events[3].phase, DownloadPhase::Ended);
    EXPECT_FALSE(events[3].isError);
    EXPECT_EQ(events[3].status, 200);
    EXPECT_EQ(events[3].file, file);
    EXPECT_EQ(files::readFile(file).value(), "0123456789");
    EXPECT_FALSE(fs::exists(file + ".part"));
}

TEST(FakeHttp, FailedDownloadsWriteNothing) {
    TempDir tmp;
    FakeHttp http;
    http.queueDownload("http://cdn/404", FakeDownload::httpStatus(404));
    http.queueDownload("http://cdn/down", FakeDownload::failure());
    std::vector<DownloadEvent> events;
    auto cb = [&](const DownloadEvent& e) { events.push_back(e); };
    // A partial file from an earlier attempt is put in place first. The final check that the
    // folder is empty shows that the failed download clears it too.
    ASSERT_TRUE(files::writeFile(tmp / "b.part", "stale"));
    http.download("http://cdn/404", tmp / "a", cb);
    http.download("http://cdn/down", tmp / "b", cb);
    http.poll();
    // A failed download sends a single Ended event, with no Began. The status separates the
    // causes: 404 when the server answered, 0 when there was no answer.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, DownloadPhase::Ended);
    EXPECT_TRUE(events[0].isError);
    EXPECT_EQ(events[0].status, 404);
    EXPECT_TRUE(events[1].isError);
    EXPECT_EQ(events[1].status, 0);
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST(FakeHttp, DownloadsAnsweredByHandOrResponder) {
    TempDir tmp;
    FakeHttp http;
    http.setDownloadResponder([](const FakeRequest& r) -> std::optional<FakeDownload> {
        // URLs without "auto" get no scripted result, so the manual download stays pending until
        // the test answers it.
        if (r.url.find("auto") == std::string::npos) return std::nullopt;
        return FakeDownload::ok("auto bytes");
    });
    std::vector<std::string> ended;
    auto cb = [&](const DownloadEvent& e) {
        if (e.phase == DownloadPhase::Ended) ended.push_back(e.file);
    };
    int manual = http.download("http://cdn/manual", tmp / "m", cb);
    http.download("http://cdn/auto", tmp / "a", cb);
    http.poll();
    EXPECT_EQ(ended, std::vector<std::string>{tmp / "a"});
    // A plain response does not fit a download: it is refused and the download stays pending, so
    // respondDownload() can still settle it.
    EXPECT_FALSE(http.respond(manual, FakeHttp::ok("wrong kind")));
    EXPECT_TRUE(http.respondDownload(manual, FakeDownload::ok("by hand")));
    http.poll();
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(files::readFile(tmp / "m").value(), "by hand");
    EXPECT_EQ(files::readFile(tmp / "a").value(), "auto bytes");
}

TEST(FakeHttp, CancelDuringDownloadEvents) {
    TempDir tmp;
    FakeHttp http;
    http.queueDownload("http://cdn/x", FakeDownload::ok("data"));
    std::vector<DownloadPhase> phases;
    int id = 0;
    // id is assigned before poll() runs the listener, so the cancel made on Began hits this very
    // download. Progress and Ended are then not sent, and no file is written.
    id = http.download("http://cdn/x", tmp / "x", [&](const DownloadEvent& e) {
        phases.push_back(e.phase);
        http.cancel(id);
    });
    http.poll();
    EXPECT_EQ(phases, std::vector<DownloadPhase>{DownloadPhase::Began});
    EXPECT_FALSE(fs::exists(tmp / "x"));
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(FakeHttp, UploadRequestCarriesTheFileBytes) {
    TempDir tmp;
    // The length is given because the bytes begin with a NUL; built from the literal alone, the
    // string would be empty. The six bytes are the NUL and "bytes".
    ASSERT_TRUE(files::writeFile(tmp / "f", std::string("\0bytes", 6)));
    auto r = uploadRequest("http://up/load", tmp / "f", {{"Content-Type", "application/octet-stream"}});
    ASSERT_TRUE(r);
    FakeHttp http;
    http.request(*r, nullptr);
    EXPECT_EQ(http.last()->method, "POST");
    EXPECT_EQ(http.last()->body, std::string("\0bytes", 6));
    EXPECT_EQ(http.last()->headers.at("Content-Type"), "application/octet-stream");
    // A file that cannot be read gives an empty optional rather than a request with an empty body.
    EXPECT_FALSE(uploadRequest("http://up/load", tmp / "absent", {}));
}
