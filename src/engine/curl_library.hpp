#pragma once
// libcurl, loaded on a thread of its own when a back end first asks for it, once per
// process (and per file). Its dependencies (TLS, Kerberos, LDAP, ...) cost more to load
// than the whole path to the first frame, so nothing on that path waits for them; the
// network waits instead. A library that is missing, lacks a function or is older than the
// headers this was built with is refused, and error() says why.
#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <string>

namespace engine {

// The functions of libcurl that the engine calls.
struct CurlApi {
    decltype(&::curl_version_info) version_info = nullptr;
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;
};

// The system's libcurl, as the build names it.
const char* systemCurlLibrary();

class CurlLibrary {
public:
    // The process's copy of `file` (empty: the system's); the first call starts loading it.
    static CurlLibrary& of(const std::string& file);

    // The functions, once loaded; null while loading or when loading failed.
    const CurlApi* api() const;
    bool loading() const;
    std::string error() const;  // why it failed; empty otherwise
    // Waits until loading has ended, at most ms (< 0: as long as it takes). True once ended.
    bool wait(int ms) const;

    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

private:
    explicit CurlLibrary(std::string file) : file_(std::move(file)) {}
    void start();
    void load();

    const std::string file_;
    mutable std::mutex m_;
    mutable std::condition_variable loaded_;
    bool loading_ = true;
    bool ok_ = false;
    std::string error_;
    CurlApi api_;
};

}  // namespace engine
