#pragma once
// HTTP for the game: POST of a one-text form body, GET, downloads into a file with
// progress, uploads of a file's bytes. Completions are delivered on the event loop
// (the network phase), never from another thread. Two back ends: libcurl's multi
// interface (the program, loopback end-to-end tests) and a scripted fake (unit tests).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The longest answer a request takes in memory, and the largest file a download writes.
inline constexpr int64_t kMaxResponseBytes = 16 * 1024 * 1024;
inline constexpr int64_t kMaxDownloadBytes = 128 * 1024 * 1024;

struct HttpResponse {
    bool isError = false;   // no answer: connection refused, timeout, TLS failure ...
    long status = 0;        // HTTP status when an answer came
    std::string response;   // the body (or the error text when isError)
    // The answer was longer than the request's limit: it was cut off unread and comes
    // as an answer with an empty body.
    bool tooLarge = false;
};

enum class DownloadPhase { Began, Progress, Ended };

struct DownloadEvent {
    DownloadPhase phase = DownloadPhase::Began;
    bool isError = false;
    long status = 0;
    int64_t bytesTransferred = 0;
    int64_t bytesEstimated = 0;  // 0 when unknown
    std::string file;            // full path of the file written
};

struct HttpRequest {
    std::string method = "POST";  // "POST" or "GET"
    std::string url;
    std::string body;
    std::map<std::string, std::string> headers;
    int64_t timeoutMs = 30000;
    int64_t maxResponseBytes = kMaxResponseBytes;
};

using HttpListener = std::function<void(const HttpResponse&)>;
using DownloadListener = std::function<void(const DownloadEvent&)>;

class Http {
public:
    virtual ~Http() = default;
    // Returns a request id (>0).
    virtual int request(const HttpRequest& r, HttpListener done) = 0;
    // Downloads url into the full path file (written through a temporary name, renamed at
    // the end; nothing is left on failure).
    virtual int download(const std::string& url, const std::string& file, DownloadListener listener) = 0;
    virtual void cancel(int id) = 0;
    // Delivers completions; the loop calls it in its network phase.
    virtual void poll() = 0;
    virtual size_t inFlight() const = 0;
};

}  // namespace engine
