#pragma once
// A scripted engine::Http for unit tests. Deterministic: nothing touches the network and
// answers are delivered only inside poll(), in the order they became ready.
//
// Every request and download is recorded. Its answer is found when it is made:
//   1. the front of the queue scripted for its URL (exact match, query included), else
//   2. the responder function, when one is set and it answers, else
//   3. none: the request stays pending until the test answers it with respond().
// An answer found while hold() is on is held back until release(id) / releaseAll().
// poll() delivers every answer that was ready when it began; answers that become ready
// during delivery (a listener sending again) wait for the next poll.
//
// An answer longer than the request's maxResponseBytes arrives as the real back end gives
// it: an empty body with tooLarge set.
//
// Scripted downloads behave like the real ones: Began, Progress (progressSteps events),
// then the bytes go to "<file>.part", renamed over <file>, and Ended. A failing download
// writes nothing and removes a stale part file; Ended carries isError and the status.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/http.hpp"

namespace engine {

struct FakeRequest {
    int id = 0;
    bool isDownload = false;
    std::string method;  // "POST", "GET" ... (downloads: "GET")
    std::string url;
    std::string body;
    std::map<std::string, std::string> headers;
    int64_t timeoutMs = 0;
    std::string file;  // downloads: the full path asked for
};

struct FakeDownload {
    bool isError = false;    // no answer at all (status 0 unless set)
    long status = 200;       // >= 400 fails the download too
    std::string bytes;       // written into the file on success
    int progressSteps = 1;   // Progress events, the bytes split evenly (0: none)
    bool sizeKnown = true;   // bytesEstimated = bytes.size(), else 0

    static FakeDownload ok(std::string b) {
        FakeDownload d;
        d.bytes = std::move(b);
        return d;
    }
    static FakeDownload httpStatus(long s) {
        FakeDownload d;
        d.status = s;
        return d;
    }
    static FakeDownload failure() {
        FakeDownload d;
        d.isError = true;
        d.status = 0;
        return d;
    }
};

class FakeHttp : public Http {
public:
    // Answers of requests.
    static HttpResponse ok(std::string body, long status = 200) { return {false, status, std::move(body)}; }
    static HttpResponse error(std::string text = "connection refused") { return {true, 0, std::move(text)}; }

    // Scripting.
    void queueReply(const std::string& url, HttpResponse r);
    void queueReply(const std::string& url, long status, std::string body) { queueReply(url, ok(std::move(body), status)); }
    void queueError(const std::string& url, std::string text = "connection refused") { queueReply(url, error(std::move(text))); }
    void queueDownload(const std::string& url, FakeDownload d);
    using Responder = std::function<std::optional<HttpResponse>(const FakeRequest&)>;
    using DownloadResponder = std::function<std::optional<FakeDownload>(const FakeRequest&)>;
    void setResponder(Responder fn) { responder_ = std::move(fn); }
    void setDownloadResponder(DownloadResponder fn) { downloadResponder_ = std::move(fn); }
    size_t queuedReplies(const std::string& url) const;  // scripted and not used yet

    // Holding answers back.
    void hold(bool on = true) { holding_ = on; }
    bool holding() const { return holding_; }
    bool release(int id);  // a held answer becomes ready; false when id is not held
    void releaseAll();     // every held answer, in request order

    // Answering by hand a pending or held request (replacing a held answer). The answer is
    // delivered on the next poll. False when the id is not waiting or of the other kind.
    bool respond(int id, HttpResponse r);
    bool respondDownload(int id, FakeDownload d);

    // Inspection.
    const std::vector<FakeRequest>& requests() const { return records_; }
    std::vector<FakeRequest> requestsTo(const std::string& url) const;
    const FakeRequest* last() const { return records_.empty() ? nullptr : &records_.back(); }
    const FakeRequest* find(int id) const;
    std::vector<int> pendingIds() const;  // no answer yet
    std::vector<int> heldIds() const;     // answered but held
    std::vector<int> cancelledIds() const;
    size_t deliveredCount() const { return delivered_; }
    void clearRecords() { records_.clear(); }

    // Http.
    int request(const HttpRequest& r, HttpListener done) override;
    int download(const std::string& url, const std::string& file, DownloadListener listener) override;
    void cancel(int id) override;
    void poll() override;
    size_t inFlight() const override;

private:
    enum class State { Pending, Held, Ready, Done, Cancelled };
    using Answer = std::variant<std::monostate, HttpResponse, FakeDownload>;
    struct Call {
        State state = State::Pending;
        bool isDownload = false;
        Answer answer;
        HttpListener done;
        DownloadListener listener;
        std::string file;
        int64_t maxBytes = kMaxResponseBytes;
    };
    void answered(int id, Answer a);
    void deliverDownload(Call& c);

    std::map<std::string, std::deque<HttpResponse>> replies_;
    std::map<std::string, std::deque<FakeDownload>> downloads_;
    Responder responder_;
    DownloadResponder downloadResponder_;
    bool holding_ = false;
    std::vector<FakeRequest> records_;
    std::map<int, Call> calls_;
    std::deque<int> ready_;
    int nextId_ = 1;
    size_t delivered_ = 0;
};

}  // namespace engine
