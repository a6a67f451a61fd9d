/*
 * Runs an httplib server on its own thread and adapts plain handlers to its routes; a body set
 * without a type is not sent.
 */
#include "harness/loopbackServer.hpp"

#include <httplib.h>

namespace testing_harness {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::yield();
}

// Releases first, since a handler still blocked in waitReleased would keep join from returning.
LoopbackServer::~LoopbackServer() {
    release();
    server_->stop();
    thread_.join();
}

void LoopbackServer::get(const std::string& pattern, Handler handler) {
    server_->Get(pattern, [handler = std::move(handler)](const httplib::Request&, httplib::Response& res) {
        Response r;
        handler(r);
        res.status = r.status;
        if (!r.type.empty()) res.set_content(r.body, r.type);
    });
}

}  // namespace testing_harness
