#pragma once
// Runs a CurlHttp until a condition holds or a generous deadline passes; waits on curl's
// sockets, never sleeps.
#include <chrono>
#include <functional>

#include "engine/curl_http.hpp"

namespace services_test {

inline bool pump(engine::CurlHttp& http, const std::function<bool()>& done, int ms = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        http.poll();
        if (done()) return true;
        http.wait(10);
    }
    return false;
}

}  // namespace services_test
