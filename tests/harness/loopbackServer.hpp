#pragma once
// A loopback HTTP server on a free port, serving from its own thread; answers may be held
// until the test releases them. cpp-httplib stays in loopbackServer.cpp: a test that wants
// its whole server API includes <httplib.h> and uses http().
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace httplib {
class Server;
}

namespace testing_harness {

class LoopbackServer {
public:
    // What a handler answers: the status, and the body with its content type.
    struct Response {
        int status = 200;
        std::string body;
        std::string type;
        void setContent(std::string content, std::string contentType) {
            body = std::move(content);
            type = std::move(contentType);
        }
    };
    using Handler = std::function<void(Response&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    httplib::Server& http() { return *server_; }
    // Answers the GET requests whose path matches the pattern (a regular expression).
    void get(const std::string& pattern, Handler handler);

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
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false;
};

}  // namespace testing_harness
