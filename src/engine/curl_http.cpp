// libcurl multi back end of engine::Http. See curl_http.hpp for the rules.
#include "engine/curl_http.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "engine/files.hpp"

namespace engine {
namespace {

// A CR or LF inside a name or value would start a new header line on the wire, and a NUL would cut
// the line short where it is handed to curl through c_str().
bool headerSafe(const std::string& s) {
    return s.find_first_of("\r\n") == std::string::npos && s.find('\0') == std::string::npos;
}

// Redirects keep to the scheme family of the address: from https only to https.
const char* redirectProtocols(const std::string& url) {
    const bool secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                            return std::tolower(static_cast<unsigned char>(a)) == b;
                        });
    return secure ? "https" : "http,https";
}

// The name of the first header that cannot be sent as it is; null when all can.
const std::string* unsafeHeader(const std::map<std::string, std::string>& headers) {
    // The pointer returned refers to a key in the caller's map, so it may be used only while that
    // map lives. An empty name or one with a colon is refused too, since name and value are later
    // joined into one "name: value" line.
    for (const auto& [name, value] : headers)
        if (name.empty() || name.find(':') != std::string::npos || !headerSafe(name) || !headerSafe(value))
            return &name;
    return nullptr;
}

// Joins curl's general text for the code with the detail from the transfer's error buffer, if
// there is any, and trims line ends so the result is a single line.
std::string curlError(const CurlApi& api, CURLcode code, const char* errbuf) {
    std::string s = api.easy_strerror(code);
    if (errbuf && errbuf[0]) {
        s += ": ";
        s += errbuf;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    }
    return s;
}

}  // namespace

// Everything one transfer owns. Curl holds raw pointers to this object, its error buffer, its
// header list and its request body, so it must stay at one address until the easy handle is out of
// the multi handle. Moving the unique_ptr that owns it does not move the object.
struct CurlHttp::Transfer {
    explicit Transfer(const CurlApi& a) : api(a) {}
    const CurlApi& api;
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;      // the request body; curl reads it in place
    std::string response;  // the answer body
    HttpListener done;
    // Downloads.
    bool isDownload = false;
    DownloadListener listener;
    std::string file, part;
    int fd = -1;
    // Bytes written so far, and the figure the last Progress event gave; a new Progress is due
    // only when the first exceeds the second.
    int64_t bytes = 0, reported = 0;
    int64_t maxBytes = 0;  // what the answer or the file may hold
    // Set by onWrite because curl itself reports just a failed write when the callback stops a
    // transfer; finish() reads the flags to tell the causes apart.
    bool tooLarge = false;
    bool began = false;
    bool httpError = false;
    bool writeFailed = false;
    int writeErrno = 0;
    char errbuf[CURL_ERROR_SIZE] = {0};

    // The easy handle goes before the header list, because curl does not copy the list and the
    // handle still refers to it. The owner must already have removed the handle from the multi
    // handle.
    ~Transfer() {
        if (fd >= 0) ::close(fd);
        if (easy) api.easy_cleanup(easy);
        if (headers) api.slist_free_all(headers);
    }
    void closeFile() {
        if (fd >= 0) {
            // Some file systems report a failed write only at close, so this result counts as a
            // write failure. An earlier failure keeps its own errno.
            if (::close(fd) != 0 && !writeFailed) {
                writeFailed = true;
                writeErrno = errno;
            }
            // Marks the descriptor as closed whatever close returned, so neither a second call nor
            // the destructor closes a number that may since belong to another file.
            fd = -1;
        }
    }
    // The body size the server declared, or 0 when it is unknown; curl gives -1 for an answer
    // without a length.
    int64_t estimate() const {
        curl_off_t len = -1;
        if (api.easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) != CURLE_OK || len < 0) return 0;
        return static_cast<int64_t>(len);
    }
    // The last status code received, or 0 while no answer has come.
    long status() const {
        long code = 0;
        api.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
};

std::optional<HttpRequest> uploadRequest(const std::string& url, const std::string& fileFullPath,
                                         const std::map<std::string, std::string>& headers) {
    // The whole file is read into memory here, so later changes to it do not affect what is sent.
    auto bytes = files::readFile(fileFullPath);
    if (!bytes) return std::nullopt;
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = std::move(*bytes);
    r.headers = headers;
    return r;
}

// The library is looked up with options_.library, not with the moved-from parameter; this relies
// on options_ being declared before library_ in the class.
CurlHttp::CurlHttp(CurlHttpOptions o) : options_(std::move(o)), library_(CurlLibrary::of(options_.library)) {}

CurlHttp::~CurlHttp() {
    // No loader may still be running when the process ends.
    library_.wait(-1);
    // Each easy handle leaves the multi handle first, then clear() destroys the transfers, and the
    // multi handle goes last. Listeners of unfinished transfers and of queued events are not
    // called.
    for (auto& [id, t] : transfers_) {
        api_->multi_remove_handle(multi_, t->easy);
        if (t->isDownload) {
            t->closeFile();
            ::unlink(t->part.c_str());
        }
    }
    transfers_.clear();
    if (multi_) api_->multi_cleanup(multi_);
}

// Picks up the function table once the loader has published it and makes the multi handle that one
// time. A non-null api_ marks this as done, so later calls return at once.
bool CurlHttp::ready() {
    if (api_) return true;
    api_ = library_.api();
    if (!api_) return false;
    multi_ = api_->multi_init();
    return true;
}

// Sends what was asked for while libcurl was loading, in the order it was asked, under the ids
// already given out. When loading has failed, every entry gets a queued failure instead.
void CurlHttp::startPending() {
    if (pending_.empty()) return;
    if (!ready() && library_.loading()) return;
    std::deque<Pending> batch;
    batch.swap(pending_);
    const std::string why = api_ ? std::string() : "no network: " + library_.error();
    for (Pending& p : batch) {
        if (!api_ && p.isDownload) {
            failDownloadLater(p.id, std::move(p.listener), p.file);
        } else if (!api_) {
            failLater(p.id, std::move(p.done), why);
        } else if (p.isDownload) {
            startDownload(p.id, p.request, p.file, std::move(p.listener));
        } else {
            startRequest(p.id, p.request, std::move(p.done));
        }
    }
}

// Curl's write callback. Returning fewer bytes than were offered makes curl end the transfer with
// an error, so each return of 0 below is a deliberate stop whose cause is left in a flag for
// finish().
size_t CurlHttp::onWrite(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t len = size * n;
    // Compares the chunk with the room left, which avoids a sum that could overflow. With a limit
    // of 10 and 8 bytes held, a chunk of 3 exceeds the 2 left and none of it is kept.
    if (static_cast<int64_t>(len) > t->maxBytes - static_cast<int64_t>(t->isDownload ? t->bytes : t->response.size())) {
        t->tooLarge = true;
        return 0;  // stop: the rest is never read
    }
    if (!t->isDownload) {
        t->response.append(data, len);
        return len;
    }
    if (t->status() >= 400) {
        t->httpError = true;
        return 0;  // stop: nothing of an error page goes into the file
    }
    size_t done = 0;
    while (done < len) {
        // write() may take only part of the chunk, so the loop goes on from where it stopped, and
        // an interrupted call is simply repeated.
        ssize_t w = ::write(t->fd, data + done, len - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            t->writeFailed = true;
            t->writeErrno = errno;
            return 0;
        }
        done += static_cast<size_t>(w);
    }
    // Counted only after the whole chunk is on file, so progress never includes a chunk that
    // failed halfway.
    t->bytes += static_cast<int64_t>(len);
    return len;
}

// Queues a failed Ended event rather than calling the listener here, so the caller has the id
// before the listener runs.
void CurlHttp::failDownloadLater(int id, DownloadListener listener, const std::string& file) {
    live_.insert(id);
    events_.push_back({id, true, [listener = std::move(listener), file] {
                           DownloadEvent ev;
                           ev.phase = DownloadPhase::Ended;
                           ev.isError = true;
                           ev.file = file;
                           if (listener) listener(ev);
                       }});
}

void CurlHttp::failLater(int id, HttpListener done, const std::string& error) {
    // poll() drops events whose id is not in live_, so the id must be entered for the failure to
    // be delivered. For an id that waited in pending_ this changes nothing.
    live_.insert(id);
    events_.push_back({id, true, [done = std::move(done), error] {
                           HttpResponse r;
                           r.isError = true;
                           r.response = error;
                           if (done) done(r);
                       }});
}

// Sets the options requests and downloads share and hands the easy handle to the multi handle.
// Takes ownership of the transfer: it ends up in transfers_, or is destroyed on return if curl
// refuses the handle.
int CurlHttp::start(std::unique_ptr<Transfer> t, const std::string& url) {
    int id = t->id;
    CURL* e = t->easy;
    // finish() gets the Transfer back from the easy handle through this pointer.
    api_->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    api_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttp::onWrite);
    api_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    api_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    // Keeps curl from using signals for time-outs, which do not mix with a program that has
    // several threads.
    api_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    api_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    api_->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
#if LIBCURL_VERSION_NUM >= 0x075500
    // The string options exist from curl 7.85.0 (0x075500) on; older headers offer just the bit
    // masks of the other branch.
    api_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    api_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(url));
#else
    api_->easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    api_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS,
                     std::string_view(redirectProtocols(url)) == "https"
                         ? static_cast<long>(CURLPROTO_HTTPS)
                         : static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // A declared length over the limit is refused before the body comes.
    api_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
    // TLS verification stays at curl's defaults (on). Only an extra CA file may be given.
    if (!options_.caInfo.empty()) api_->easy_setopt(e, CURLOPT_CAINFO, options_.caInfo.c_str());
    if (!options_.noProxy.empty()) api_->easy_setopt(e, CURLOPT_NOPROXY, options_.noProxy.c_str());
    if (options_.verbose) api_->easy_setopt(e, CURLOPT_VERBOSE, 1L);
    if (CURLMcode mc = api_->multi_add_handle(multi_, e); mc != CURLM_OK) {
        // The transfer dies when this function returns, so the event keeps copies of what it
        // needs. The failure is still reported from poll(), like any other.
        HttpListener done = t->done;
        DownloadListener dl = t->listener;
        std::string file = t->file;
        bool isDownload = t->isDownload;
        if (isDownload) {
            t->closeFile();
            ::unlink(t->part.c_str());
        }
        std::string err = api_->multi_strerror(mc);
        // Entered before returning in both outcomes, so the id counts in inFlight() until its
        // final event is delivered or it is cancelled.
        live_.insert(id);
        events_.push_back({id, true, [=] {
                               if (isDownload) {
                                   DownloadEvent ev;
                                   ev.phase = DownloadPhase::Ended;
                                   ev.isError = true;
                                   ev.file = file;
                                   if (dl) dl(ev);
                               } else {
                                   HttpResponse r;
                                   r.isError = true;
                                   r.response = err;
                                   if (done) done(r);
                               }
                           }});
        return id;
    }
    live_.insert(id);
    transfers_[id] = std::move(t);
    return id;
}

int CurlHttp::request(const HttpRequest& r, HttpListener done) {
    // The id is taken before any check, so a request that fails at once still has one to report
    // under.
    int id = nextId_++;
    if (const std::string* bad = unsafeHeader(r.headers)) {
        failLater(id, std::move(done), "invalid header: " + *bad);
        return id;
    }
    if (!ready()) {
        live_.insert(id);
        pending_.push_back({id, false, r, {}, std::move(done), {}});
        return id;
    }
    return startRequest(id, r, std::move(done));
}

int CurlHttp::startRequest(int id, const HttpRequest& r, HttpListener done) {
    auto t = std::make_unique<Transfer>(*api_);
    t->id = id;
    t->done = std::move(done);
    // A negative limit becomes 0. Curl reads 0 in its own size option as no limit, but onWrite
    // still stops at the first body byte.
    t->maxBytes = std::max<int64_t>(r.maxResponseBytes, 0);
    t->easy = api_->easy_init();
    if (!t->easy) {
        failLater(id, std::move(t->done), "curl_easy_init failed");
        return id;
    }
    for (const auto& [name, value] : r.headers) {
        // Curl takes "Name:" with nothing after it as an order to leave that header out, so an
        // empty value needs the semicolon form. The "Expect:" line after the loop uses exactly
        // that order.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = api_->slist_append(t->headers, line.c_str());
    }
    t->headers = api_->slist_append(t->headers, "Expect:");
    CURL* e = t->easy;
    api_->easy_setopt(e, CURLOPT_URL, r.url.c_str());
    api_->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    std::string method = r.method;
    std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return std::toupper(c); });
    // Curl does not copy POSTFIELDS, so the body must live in the Transfer and stay unchanged
    // until the transfer ends.
    t->body = r.body;
    if (method == "GET") {
        api_->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        // Tells curl that no body follows; with HEAD as a mere custom method it would wait for
        // one.
        api_->easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        // CUSTOMREQUEST replaces just the method word. The post fields below are what make curl
        // send a body, so a DELETE without one goes out bodiless, while a POST always sets them,
        // even when empty.
        if (method != "POST") api_->easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "POST" || !t->body.empty()) {
            // The explicit size lets the body hold NUL bytes; otherwise curl would measure it as a
            // C string.
            api_->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            api_->easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        }
    }
    if (r.timeoutMs > 0) {
        api_->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
        // Connecting never gets longer than the whole request: with the default of 15000, a
        // time-out of 5000 gives 5000 and one of 60000 gives 15000.
        api_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::min<int64_t>(r.timeoutMs, options_.connectTimeoutMs)));
    } else {
        api_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
    }
    return start(std::move(t), r.url);
}

int CurlHttp::download(const std::string& url, const std::string& file, DownloadListener listener) {
    HttpRequest r;
    r.method = "GET";
    r.url = url;
    // Zero means no limit on the total time.
    r.timeoutMs = 0;
    return download(r, file, std::move(listener));
}

int CurlHttp::download(const HttpRequest& r, const std::string& file, DownloadListener listener) {
    int id = nextId_++;
    if (unsafeHeader(r.headers)) {
        failDownloadLater(id, std::move(listener), file);
        return id;
    }
    if (!ready()) {
        live_.insert(id);
        pending_.push_back({id, true, r, file, {}, std::move(listener)});
        return id;
    }
    return startDownload(id, r, file, std::move(listener));
}

int CurlHttp::startDownload(int id, const HttpRequest& r, const std::string& file, DownloadListener listener) {
    auto t = std::make_unique<Transfer>(*api_);
    t->id = id;
    t->isDownload = true;
    // Copied, not moved, because the early failures below still need the parameter.
    t->listener = listener;
    t->file = file;
    t->part = file + ".part";
    t->maxBytes = std::max<int64_t>(options_.maxDownloadBytes, 0);
    t->easy = api_->easy_init();
    if (!t->easy) {
        failDownloadLater(id, std::move(listener), file);
        return id;
    }
    for (const auto& [name, value] : r.headers) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = api_->slist_append(t->headers, line.c_str());
    }
    // O_TRUNC discards a part file left by an earlier attempt, so downloads start from the first
    // byte. Opening comes after easy_init so that a failure there leaves no part file behind.
    t->fd = ::open(t->part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (t->fd < 0) {
        failDownloadLater(id, std::move(listener), file);
        return id;
    }
    CURL* e = t->easy;
    api_->easy_setopt(e, CURLOPT_URL, r.url.c_str());
    api_->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    if (t->headers) api_->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    api_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
    if (r.timeoutMs > 0) api_->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    api_->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSec);
    api_->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedTimeSec);
    return start(std::move(t), r.url);
}

int CurlHttp::upload(const std::string& url, const std::string& fileFullPath,
                     const std::map<std::string, std::string>& headers, HttpListener done) {
    auto r = uploadRequest(url, fileFullPath, headers);
    if (!r) {
        // An id is taken here only for the unreadable file; otherwise request() takes its own.
        int id = nextId_++;
        failLater(id, std::move(done), "cannot read " + fileFullPath);
        return id;
    }
    return request(*r, std::move(done));
}

void CurlHttp::cancel(int id) {
    // Without its entry in live_, any event already queued for this id is skipped by poll(). The
    // steps below cover an id still waiting for libcurl and one already in curl's hands; an
    // unknown id changes nothing.
    live_.erase(id);
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; }),
                   pending_.end());
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Transfer& t = *it->second;
    api_->multi_remove_handle(multi_, t.easy);
    if (t.isDownload) {
        t.closeFile();
        ::unlink(t.part.c_str());
    }
    transfers_.erase(it);
}

void CurlHttp::collectProgress() {
    for (auto& [id, tp] : transfers_) {
        Transfer& t = *tp;
        // Several chunks since the last poll give one event with the running total: at 4096 bytes
        // with 1024 reported, it says 4096, not 3072.
        if (!t.isDownload || t.bytes <= t.reported || t.httpError) continue;
        DownloadListener l = t.listener;
        DownloadEvent ev;
        ev.status = t.status();
        ev.bytesTransferred = t.bytes;
        ev.bytesEstimated = t.estimate();
        ev.file = t.file;
        if (!t.began) {
            t.began = true;
            DownloadEvent b = ev;
            b.phase = DownloadPhase::Began;
            b.bytesTransferred = 0;
            // The lambdas hold copies of listener and event, since the Transfer may be gone before
            // poll() delivers them.
            events_.push_back({id, false, [l, b] {
                                   if (l) l(b);
                               }});
        }
        ev.phase = DownloadPhase::Progress;
        t.reported = t.bytes;
        events_.push_back({id, false, [l, ev] {
                               if (l) l(ev);
                           }});
    }
}

void CurlHttp::finish(CURL* easy, CURLcode code) {
    Transfer* raw = nullptr;
    api_->easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
    if (!raw) return;
    auto it = transfers_.find(raw->id);
    if (it == transfers_.end()) return;
    // Ownership leaves the map first, so the Transfer lives to the end of this function and is
    // then destroyed with its handle already out of the multi handle.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    api_->multi_remove_handle(multi_, easy);
    int id = t->id;
    long status = t->status();
    if (!t->isDownload) {
        HttpResponse r;
        r.status = status;
        if (code == CURLE_OK) {
            r.response = std::move(t->response);
        } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.tooLarge = true;  // an answer came, but not one to read
        } else {
            r.isError = true;
            r.response = curlError(*api_, code, t->errbuf);
        }
        events_.push_back({id, true, [done = std::move(t->done), r = std::move(r)] {
                               if (done) done(r);
                           }});
        return;
    }
    // Closing comes before the verdict, because a failure reported by close must prevent the
    // rename.
    t->closeFile();
    bool ok = code == CURLE_OK && !t->httpError && !t->writeFailed && status > 0 && status < 400;
    // The rename replaces an older file in one step, so a reader sees either the old or the
    // complete new content.
    if (ok && ::rename(t->part.c_str(), t->file.c_str()) != 0) ok = false;
    if (!ok) ::unlink(t->part.c_str());
    DownloadListener l = t->listener;
    DownloadEvent ev;
    ev.status = status;
    ev.bytesTransferred = t->bytes;
    ev.bytesEstimated = t->estimate();
    ev.file = t->file;
    // Covers an empty body, and any download whose bytes no progress round has announced, so a
    // successful one has Began before Ended.
    if (ok && !t->began) {
        t->began = true;
        DownloadEvent b = ev;
        b.phase = DownloadPhase::Began;
        b.bytesTransferred = 0;
        events_.push_back({id, false, [l, b] {
                               if (l) l(b);
                           }});
    }
    ev.phase = DownloadPhase::Ended;
    ev.isError = !ok;
    events_.push_back({id, true, [l, ev] {
                           if (l) l(ev);
                       }});
}

void CurlHttp::poll() {
    if (polling_) return;  // a listener polling again: the outer poll goes on
    polling_ = true;
    // Clears the flag on every way out, including a listener's exception; otherwise later polls
    // would return at once.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{polling_};

    startPending();
    // A transfer exists only once libcurl has loaded, so this test also keeps api_ and multi_ from
    // being used while null.
    if (!transfers_.empty()) {
        int running = 0;
        api_->multi_perform(multi_, &running);
        // Runs before finish() takes transfers out of the map, so the last Progress is queued
        // ahead of Ended.
        collectProgress();
        int left = 0;
        while (CURLMsg* m = api_->multi_info_read(multi_, &left)) {
            // The message is read before the call, as removing the handle inside finish() makes it
            // invalid.
            if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
        }
    }
    // Deliver what is queued now; what listeners cause waits for the next poll.
    std::deque<Event> batch;
    batch.swap(events_);
    while (!batch.empty()) {
        Event ev = std::move(batch.front());
        batch.pop_front();
        if (!live_.count(ev.id)) continue;  // cancelled
        // Done before the listener runs, so inside its final call the id no longer counts as in
        // flight.
        if (ev.isFinal) live_.erase(ev.id);
        try {
            ev.fire();
        } catch (...) {
            // Keep the rest for the next poll, then let the loop report the error.
            while (!batch.empty()) {
                // Taking from the back and pushing to the front keeps the order: with B, C left
                // and D newly queued, the result is B, C, D. The event that threw is not delivered
                // again.
                events_.push_front(std::move(batch.back()));
                batch.pop_back();
            }
            throw;
        }
    }
}

void CurlHttp::wait(int timeoutMs) {
    // Queued events need just another poll(), so sleeping here would delay them.
    if (!events_.empty()) return;
    if (!pending_.empty()) {
        library_.wait(timeoutMs);
        return;
    }
    if (transfers_.empty()) return;
    int n = 0;
    // Returns early when a socket has activity or curl has a time-out due; poll() then does the
    // work.
    api_->multi_poll(multi_, nullptr, 0, timeoutMs, &n);
}

}  // namespace engine
