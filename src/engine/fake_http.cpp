// Scripted engine::Http for unit tests. See fake_http.hpp.
#include "engine/fake_http.hpp"

#include <cstdio>

#include "engine/files.hpp"

namespace engine {

// Plays back scripted answers through a small state machine kept per call in calls_. request() and
// download() record the call under a fresh id and may give it an answer at once; answered(),
// release() and the respond functions turn it Ready and push its id onto ready_, which poll()
// drains. An id enters ready_ just as its state becomes Ready, and poll() checks that state again
// because cancel() leaves the id queued. Entries of calls_ are not erased, so a Call reference
// stays good while a listener starts further calls.
void FakeHttp::queueReply(const std::string& url, HttpResponse r) { replies_[url].push_back(std::move(r)); }

void FakeHttp::queueDownload(const std::string& url, FakeDownload d) { downloads_[url].push_back(std::move(d)); }

// Adds up both kinds for the URL. Looking up with find leaves the maps without an empty queue for
// a URL that was merely asked about.
size_t FakeHttp::queuedReplies(const std::string& url) const {
    size_t n = 0;
    if (auto it = replies_.find(url); it != replies_.end()) n += it->second.size();
    if (auto it = downloads_.find(url); it != downloads_.end()) n += it->second.size();
    return n;
}

void FakeHttp::answered(int id, Answer a) {
    Call& c = calls_.at(id);
    c.answer = std::move(a);
    // The hold is consulted only at this moment: switching it off later leaves Held calls waiting
    // for release() or releaseAll().
    if (holding_) {
        c.state = State::Held;
    } else {
        c.state = State::Ready;
        ready_.push_back(id);
    }
}

int FakeHttp::request(const HttpRequest& r, HttpListener done) {
    int id = nextId_++;
    FakeRequest rec;
    rec.id = id;
    rec.method = r.method;
    rec.url = r.url;
    rec.body = r.body;
    rec.headers = r.headers;
    rec.timeoutMs = r.timeoutMs;
    records_.push_back(rec);
    Call& c = calls_[id];
    c.done = std::move(done);
    c.maxBytes = r.maxResponseBytes;
    // A used-up queue stays in the map as an empty deque, so finding the URL is not enough; with
    // the deque empty the responder gets its turn.
    if (auto it = replies_.find(r.url); it != replies_.end() && !it->second.empty()) {
        HttpResponse resp = std::move(it->second.front());
        it->second.pop_front();
        answered(id, std::move(resp));
    } else if (responder_) {
        // A responder that returns nullopt leaves the call Pending, to be answered by respond().
        if (auto resp = responder_(rec)) answered(id, std::move(*resp));
    }
    return id;
}

int FakeHttp::download(const std::string& url, const std::string& file, DownloadListener listener) {
    int id = nextId_++;
    FakeRequest rec;
    rec.id = id;
    rec.isDownload = true;
    rec.method = "GET";
    rec.url = url;
    rec.file = file;
    records_.push_back(rec);
    Call& c = calls_[id];
    c.isDownload = true;
    c.listener = std::move(listener);
    c.file = file;
    if (auto it = downloads_.find(url); it != downloads_.end() && !it->second.empty()) {
        FakeDownload d = std::move(it->second.front());
        it->second.pop_front();
        answered(id, std::move(d));
    } else if (downloadResponder_) {
        if (auto d = downloadResponder_(rec)) answered(id, std::move(*d));
    }
    return id;
}

// The entry stays so that cancelledIds() can report it, while clearing both callbacks frees what
// they captured. A Done call is left alone and is not listed as cancelled.
void FakeHttp::cancel(int id) {
    auto it = calls_.find(id);
    if (it == calls_.end() || it->second.state == State::Done) return;
    it->second.state = State::Cancelled;
    it->second.done = nullptr;
    it->second.listener = nullptr;
}

bool FakeHttp::release(int id) {
    auto it = calls_.find(id);
    if (it == calls_.end() || it->second.state != State::Held) return false;
    it->second.state = State::Ready;
    ready_.push_back(id);
    return true;
}

void FakeHttp::releaseAll() {
    for (auto& [id, c] : calls_) {
        if (c.state == State::Held) {
            c.state = State::Ready;
            ready_.push_back(id);
        }
    }
}

bool FakeHttp::respond(int id, HttpResponse r) {
    auto it = calls_.find(id);
    if (it == calls_.end() || it->second.isDownload) return false;
    State s = it->second.state;
    // Ready is refused as well: its id is already in ready_, and a second push would queue it
    // twice.
    if (s != State::Pending && s != State::Held) return false;
    it->second.answer = std::move(r);
    it->second.state = State::Ready;
    ready_.push_back(id);
    return true;
}

bool FakeHttp::respondDownload(int id, FakeDownload d) {
    auto it = calls_.find(id);
    if (it == calls_.end() || !it->second.isDownload) return false;
    State s = it->second.state;
    if (s != State::Pending && s != State::Held) return false;
    it->second.answer = std::move(d);
    it->second.state = State::Ready;
    ready_.push_back(id);
    return true;
}

std::vector<FakeRequest> FakeHttp::requestsTo(const std::string& url) const {
    std::vector<FakeRequest> out;
    for (const auto& r : records_)
        if (r.url == url) out.push_back(r);
    return out;
}

// The pointer leads into records_, so it holds only until the next request or download is recorded
// or clearRecords() runs.
const FakeRequest* FakeHttp::find(int id) const {
    for (const auto& r : records_)
        if (r.id == id) return &r;
    return nullptr;
}

std::vector<int> FakeHttp::pendingIds() const {
    std::vector<int> out;
    for (const auto& [id, c] : calls_)
        if (c.state == State::Pending) out.push_back(id);
    return out;
}

std::vector<int> FakeHttp::heldIds() const {
    std::vector<int> out;
    for (const auto& [id, c] : calls_)
        if (c.state == State::Held) out.push_back(id);
    return out;
}

std::vector<int> FakeHttp::cancelledIds() const {
    std::vector<int> out;
    for (const auto& [id, c] : calls_)
        if (c.state == State::Cancelled) out.push_back(id);
    return out;
}

// Held and Ready calls count too, since their listeners have yet to hear the outcome; Done and
// Cancelled ones do not.
size_t FakeHttp::inFlight() const {
    size_t n = 0;
    for (const auto& [id, c] : calls_)
        if (c.state == State::Pending || c.state == State::Held || c.state == State::Ready) ++n;
    return n;
}

// Runs the whole download inside one poll. The listener may cancel from Began or Progress; the
// state is then no longer Ready, and the function returns without writing the file or sending
// Ended.
void FakeHttp::deliverDownload(Call& c) {
    FakeDownload d = std::get<FakeDownload>(c.answer);
    DownloadListener l = c.listener;  // a copy: the listener may cancel and clear it
    auto alive = [&] { return c.state == State::Ready; };
    auto send = [&](const DownloadEvent& ev) {
        if (l) l(ev);
    };
    const std::string part = c.file + ".part";
    bool ok = !d.isError && d.status > 0 && d.status < 400;
    DownloadEvent ev;
    ev.status = d.status;
    ev.file = c.file;
    ev.bytesEstimated = d.sizeKnown ? static_cast<int64_t>(d.bytes.size()) : 0;
    if (ok) {
        ev.phase = DownloadPhase::Began;
        send(ev);
        if (!alive()) return;
        int steps = d.progressSteps;
        int64_t total = static_cast<int64_t>(d.bytes.size());
        for (int i = 1; i <= steps; ++i) {
            ev.phase = DownloadPhase::Progress;
            // Integer division rounds down, and the last step reaches the total: 10 bytes in 3
            // steps report 3, 6 and 10. With 0 steps the loop body, and so the division, is not
            // reached.
            ev.bytesTransferred = total * i / steps;
            send(ev);
            if (!alive()) return;
        }
        ev.bytesTransferred = total;
        // A failed write or rename turns a good answer into an error, so Ended can carry isError
        // together with status 200.
        ok = files::writeFile(part, d.bytes) && std::rename(part.c_str(), c.file.c_str()) == 0;
        if (!ok) std::remove(part.c_str());
    } else {
        std::remove(part.c_str());
    }
    // Done is set before the last event, so a cancel() from within Ended changes nothing and
    // inFlight() no longer counts this call.
    c.state = State::Done;
    c.listener = nullptr;
    ev.phase = DownloadPhase::Ended;
    ev.isError = !ok;
    ++delivered_;
    send(ev);
}

void FakeHttp::poll() {
    std::deque<int> batch;
    // Taking the whole queue first fixes the batch: ids pushed by listeners land in the emptied
    // ready_ and wait.
    batch.swap(ready_);
    while (!batch.empty()) {
        int id = batch.front();
        batch.pop_front();
        auto it = calls_.find(id);
        if (it == calls_.end() || it->second.state != State::Ready) continue;  // cancelled
        Call& c = it->second;
        try {
            if (c.isDownload) {
                deliverDownload(c);
            } else {
                HttpResponse r = std::get<HttpResponse>(c.answer);
                // The limit is inclusive, so a body of exactly maxBytes passes whole. Error
                // answers keep their text whatever its length.
                if (!r.isError && static_cast<int64_t>(r.response.size()) > c.maxBytes) {
                    // As the real back end: cut off unread.
                    r.response.clear();
                    r.tooLarge = true;
                }
                // The callback is moved out and the call marked Done before it runs, so a throwing
                // listener is not called a second time and a cancel() from inside it does nothing.
                HttpListener done = std::move(c.done);
                c.done = nullptr;
                c.state = State::Done;
                ++delivered_;
                if (done) done(r);
            }
        } catch (...) {
            // Undelivered ids go back in front of those queued during delivery, last one first to
            // keep their order: with 5, 6 left and 7 newly ready, the queue becomes 5, 6, 7.
            while (!batch.empty()) {
                ready_.push_front(batch.back());
                batch.pop_back();
            }
            throw;
        }
    }
}

}  // namespace engine
