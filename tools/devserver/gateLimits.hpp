#pragma once
// What the development server's connection gate allows each peer; apart from the gate, so
// that users of the server need not parse cpp-httplib.
#include <chrono>
#include <cstddef>

namespace devserver {

struct GateLimits {
    size_t perAddress = 100;                        // open connections of one peer address
    std::chrono::milliseconds header{5000};         // from the connection to the header's end
    std::chrono::milliseconds body{10000};          // from the header's end to the body's end
    std::chrono::milliseconds write{5000};          // for each part of the answer
    size_t maxHeaderBytes = 16 * 1024;
    size_t maxBufferedBody = 1024 * 1024;           // larger bodies are read by the worker
    size_t workers = 8;
};

}  // namespace devserver
