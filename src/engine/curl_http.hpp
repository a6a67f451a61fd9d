#pragma once
// HTTP on libcurl's multi interface, driven from the one event loop: request() and
// download() only queue an easy handle; poll() runs curl_multi_perform (non-blocking) and
// delivers what finished, so listeners always run inside poll(), on the loop's thread.
//
// - POST sends the body as a postfield: curl's own Content-Type is
//   application/x-www-form-urlencoded; no other header is added unless the request asks
//   (curl's "Expect: 100-continue" is suppressed). A header with an empty value is sent
//   empty ("Name;"); a header with CR or LF fails the request.
// - GET ignores the body; any other method goes as a custom request with the body.
// - Only http and https (redirects included, at most 5); a redirect from https never goes
//   to http. TLS peers are always verified.
// - An answer longer than the request's maxResponseBytes stops the transfer and comes as
//   an answer with an empty body and tooLarge set; a download past maxDownloadBytes fails.
// - An HTTP status >= 400 on request() is an answer (isError false, status set); on a
//   download it is an error.
// - Downloads write "<file>.part" and rename it over <file> at the end; on failure the part
//   file is removed and an older <file> is left as it was. The folder of <file> must exist.
//   Events: Began (once, when the body starts, or at the end for an empty body), Progress
//   (at most once per poll, when bytes arrived), Ended (always, isError on failure).
//   Downloads have no total time-out; they fail when slower than lowSpeedBytesPerSec for
//   lowSpeedTimeSec (a stalled server), through the same failed Ended.
// - cancel(id): the listener is never called for that id.
// - libcurl is loaded when the first back end is made, on a thread of its own (see
//   curl_library.hpp); what is asked for meanwhile is sent once it has loaded. Without a
//   usable libcurl every request and download fails, with the reason as the answer.
#include <curl/curl.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/curl_library.hpp"
#include "engine/http.hpp"

namespace engine {

// A download slower than this for this long has stalled.
inline constexpr long kStallBytesPerSec = 100;
inline constexpr long kStallSeconds = 30;

struct CurlHttpOptions {
    int64_t connectTimeoutMs = 15000;
    long lowSpeedBytesPerSec = kStallBytesPerSec;  // downloads: give up when slower than this
    long lowSpeedTimeSec = kStallSeconds;          // for this long
    int64_t maxDownloadBytes = kMaxDownloadBytes;
    std::string caInfo;         // extra CA bundle file (tests with their own CA); empty: system's
    std::string noProxy;        // hosts never reached through a proxy ("127.0.0.1,localhost");
                                // empty: curl's environment rules (http_proxy, no_proxy)
    bool verbose = false;       // curl's debug output on stderr
    std::string library;        // libcurl's file; empty: the system's
};

class CurlHttp : public Http {
public:
    explicit CurlHttp(CurlHttpOptions o = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    int request(const HttpRequest& r, HttpListener done) override;
    int download(const std::string& url, const std::string& file, DownloadListener listener) override;
    // A download with the headers and time-out of a request (method GET, the body ignored).
    int download(const HttpRequest& r, const std::string& file, DownloadListener listener);
    // POSTs the bytes of a file (full path) as the body, with the given headers. A file that
    // cannot be read gives an isError answer on the next poll.
    int upload(const std::string& url, const std::string& fileFullPath,
               const std::map<std::string, std::string>& headers, HttpListener done);
    void cancel(int id) override;
    void poll() override;
    size_t inFlight() const override { return live_.size(); }

    // Blocks up to timeoutMs for network activity (curl_multi_poll), or for libcurl to
    // load while something waits for it, for a real-time loop that has nothing else to do.
    // Returns at once when nothing is in flight.
    void wait(int timeoutMs);

private:
    struct Transfer;
    // Asked for before libcurl had loaded.
    struct Pending {
        int id = 0;
        bool isDownload = false;
        HttpRequest request;
        std::string file;
        HttpListener done;
        DownloadListener listener;
    };
    struct Event {
        int id = 0;
        bool isFinal = false;
        std::function<void()> fire;
    };
    bool ready();
    void startPending();
    int startRequest(int id, const HttpRequest& r, HttpListener done);
    int startDownload(int id, const HttpRequest& r, const std::string& file, DownloadListener listener);
    int start(std::unique_ptr<Transfer> t, const std::string& url);
    void failLater(int id, HttpListener done, const std::string& error);
    void failDownloadLater(int id, DownloadListener listener, const std::string& file);
    void finish(CURL* easy, CURLcode code);
    void collectProgress();
    static size_t onWrite(char* data, size_t size, size_t n, void* user);

    CurlHttpOptions options_;
    CurlLibrary& library_;
    const CurlApi* api_ = nullptr;  // once libcurl has loaded
    CURLM* multi_ = nullptr;
    std::deque<Pending> pending_;
    std::map<int, std::unique_ptr<Transfer>> transfers_;  // in curl's hands
    std::set<int> live_;                                   // not yet delivered nor cancelled
    std::deque<Event> events_;                             // delivered by poll, in order
    int nextId_ = 1;
    bool polling_ = false;
};

// Builds the request upload() sends: POST url with body = the file's bytes; nullopt when
// the file cannot be read. Works with any Http back end (the fake included).
std::optional<HttpRequest> uploadRequest(const std::string& url, const std::string& fileFullPath,
                                         const std::map<std::string, std::string>& headers);

}  // namespace engine
