#pragma once
// A loopback HTTP server on a free port, serving from its own thread; answers may be held
// until the test releases them.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_harness {

class LoopbackServer {
public:
    LoopbackServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::yield();
    }
    ~LoopbackServer() {
        release();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    httplib::Server& http() { return server_; }

    // Handlers that call waitReleased wait from hold() until release().
    void hold() {
        std::lock_guard<std::mutex> l(m_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard<std::mutex> l(m_);
            held_ = false;
        }
        cv_.notify_all();
    }
    void waitReleased() {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return !held_; });
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false;
};

}  // namespace testing_harness
