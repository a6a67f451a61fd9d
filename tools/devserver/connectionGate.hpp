#pragma once
// The development server's connections. cpp-httplib gives every connection a worker thread
// from a small pool for as long as its peer takes to send the request, so a few silent
// peers make everyone else wait. Here one gate thread collects every request whole (its
// header within a time limit, then a body of a size the server accepts within another),
// and only a complete request reaches a worker, which answers it and closes the
// connection. Each peer address may hold only so many connections at once; more are closed
// at once.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "gateLimits.hpp"

namespace devserver {

class GatedServer : public httplib::Server {
public:
    explicit GatedServer(GateLimits limits = {});
    ~GatedServer() override;

    // Stops the listener (stop()), then the gate and the workers; a request being answered
    // is finished first. Call before the handlers' owner goes.
    void shutdown();

    // Connections closed by the gate, with the peer and the reason ("header timeout", ...).
    std::function<void(const std::string& address, const std::string& reason)> onRefused;
    // Runs on the worker before each request (the request log's clock).
    std::function<void()> onRequestStart;

    // Connections open now (waiting in the gate or being answered).
    size_t openConnections() const;

private:
    struct Conn {
        int fd = -1;
        std::string address;
        std::string buffer;
        std::chrono::steady_clock::time_point deadline;
        size_t need = 0;  // header and body bytes to wait for; 0 until the header is whole
    };

    // Called on the listener thread for each accepted socket (the task queue runs it there).
    bool process_and_close_socket(int sock) override;
    void gateLoop();
    // What a buffered connection still waits for: false when it is whole (or to be refused).
    bool needsMore(Conn& c, std::string* refusal) const;
    void dispatch(Conn c);
    void serve(Conn c);
    void closeConn(Conn& c, const std::string& reason);

    GateLimits limits_;
    mutable std::mutex mutex_;
    std::map<std::string, size_t> perAddress_;
    std::vector<Conn> incoming_;
    int wake_[2] = {-1, -1};
    bool stopping_ = false;
    std::thread gate_;
    std::unique_ptr<httplib::ThreadPool> pool_;
};

}  // namespace devserver
