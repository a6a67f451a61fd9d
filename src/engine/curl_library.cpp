/*
 * Loads libcurl at run time and shares one loaded copy per file name across the process. The first
 * request for a name creates an entry and starts a detached thread, which opens the library, binds
 * its functions, checks its version and initialises it. The outcome, a function table or an error
 * text, is published once under the entry's mutex. Callers can ask for the table without blocking,
 * or wait for loading to end.
 */
#include "engine/curl_library.hpp"

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "engine/shared_library.hpp"

#ifndef ENGINE_CURL_LIBRARY
#define ENGINE_CURL_LIBRARY "libcurl.so.4"
#endif

namespace engine {

namespace {

// Unpacks curl's one-byte-per-part version number: 0x075500 gives 7.85.0.
std::string versionText(unsigned v) {
    return std::to_string(v >> 16) + "." + std::to_string((v >> 8) & 0xff) + "." + std::to_string(v & 0xff);
}

}  // namespace

const char* systemCurlLibrary() { return ENGINE_CURL_LIBRARY; }

CurlLibrary& CurlLibrary::of(const std::string& file) {
    // An empty name is resolved before the lookup, so it shares its entry with the default name
    // spelled out.
    const std::string name = file.empty() ? systemCurlLibrary() : file;
    static std::mutex m;
    // Never destroyed: a loader thread may still use its entry while the process exits.
    static auto* libraries = new std::map<std::string, std::unique_ptr<CurlLibrary>>();
    // Held across lookup and start, so two callers with the same name cannot both start a load.
    std::lock_guard<std::mutex> lock(m);
    auto& slot = (*libraries)[name];
    if (!slot) {
        slot.reset(new CurlLibrary(name));
        slot->start();
    }
    return *slot;
}

void CurlLibrary::start() {
    try {
        // The detached thread uses this object without owning it, which works because entries are
        // never destroyed.
        std::thread([this] { load(); }).detach();
    } catch (const std::system_error&) {
        load();  // no thread to be had: load on this one
    }
}

void CurlLibrary::load() {
    // All work goes into locals without the lock, so api() and loading() do not block on a slow
    // load.
    CurlApi api;
    std::string why;
    void* h = openLibrary(file_, &why);
    if (!h) {
        why = "cannot load " + file_ + ": " + why;
    } else {
        std::string missing;
        bindFunction(h, api.version_info, "curl_version_info", missing);
        bindFunction(h, api.global_init, "curl_global_init", missing);
        bindFunction(h, api.easy_init, "curl_easy_init", missing);
        bindFunction(h, api.easy_setopt, "curl_easy_setopt", missing);
        bindFunction(h, api.easy_getinfo, "curl_easy_getinfo", missing);
        bindFunction(h, api.easy_cleanup, "curl_easy_cleanup", missing);
        bindFunction(h, api.easy_strerror, "curl_easy_strerror", missing);
        bindFunction(h, api.slist_append, "curl_slist_append", missing);
        bindFunction(h, api.slist_free_all, "curl_slist_free_all", missing);
        bindFunction(h, api.multi_init, "curl_multi_init", missing);
        bindFunction(h, api.multi_add_handle, "curl_multi_add_handle", missing);
        bindFunction(h, api.multi_remove_handle, "curl_multi_remove_handle", missing);
        bindFunction(h, api.multi_perform, "curl_multi_perform", missing);
        bindFunction(h, api.multi_info_read, "curl_multi_info_read", missing);
        bindFunction(h, api.multi_poll, "curl_multi_poll", missing);
        bindFunction(h, api.multi_cleanup, "curl_multi_cleanup", missing);
        bindFunction(h, api.multi_strerror, "curl_multi_strerror", missing);
        // Checked before the first call through the table, as version_info itself may be among the
        // missing functions.
        if (!missing.empty()) {
            why = file_ + " is not a usable libcurl (it lacks " + missing + ")";
        } else if (const curl_version_info_data* v = api.version_info(CURLVERSION_NOW);
                   !v || v->version_num < LIBCURL_VERSION_NUM) {
            // Options this code relies on (the protocol limits among them) may be unknown to it.
            why = file_ + " is libcurl " + (v ? versionText(v->version_num) : std::string("?")) +
                  ", older than the " + LIBCURL_VERSION + " this program was built with";
        } else if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = "curl_global_init failed";
        }
    }
    // Result, error and the cleared loading_ flag appear together under the lock, so whoever sees
    // loading_ false also sees the final outcome.
    std::lock_guard<std::mutex> lock(m_);
    ok_ = why.empty();
    if (ok_) api_ = api;
    error_ = why;
    loading_ = false;
    loaded_.notify_all();
}

const CurlApi* CurlLibrary::api() const {
    std::lock_guard<std::mutex> lock(m_);
    // The pointer stays valid after the lock is released: the table is not written again and the
    // entry lives until the process ends.
    return ok_ ? &api_ : nullptr;
}

bool CurlLibrary::loading() const {
    std::lock_guard<std::mutex> lock(m_);
    return loading_;
}

std::string CurlLibrary::error() const {
    std::lock_guard<std::mutex> lock(m_);
    return error_;
}

// Negative waits without limit; otherwise returns false if loading is still going on after ms
// milliseconds. The condition is tested first, so a finished load, even a failed one, returns true
// at once.
bool CurlLibrary::wait(int ms) const {
    std::unique_lock<std::mutex> lock(m_);
    if (ms < 0) {
        loaded_.wait(lock, [this] { return !loading_; });
        return true;
    }
    return loaded_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !loading_; });
}

}  // namespace engine
