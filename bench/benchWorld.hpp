#pragma once
// The client of the screen benchmarks: a context on the scripted network with the
// configuration tables and the role login of the test fixtures mapped in.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "client/gamelib/gGuide.hpp"
#include "client/modules.hpp"
#include "client/wiring.hpp"
#include "engine/engine.hpp"
#include "engine/fake_http.hpp"

namespace bench {

inline nlohmann::json fixture(const std::string& file) {
    std::ifstream in(std::string(BENCH_FIXTURES_DIR) + "/" + file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// No tutorial step is due; the log is silent.
inline std::unique_ptr<client::Context> loggedInClient(engine::Engine& e) {
    e.log.setSink([](const std::string&) {});
    client::ContextOptions o;
    o.http = std::make_unique<engine::FakeHttp>();
    auto c = client::buildContext(e, std::move(o));
    client::ConfigCache& common = c->serverData->commonConfigCache();
    for (const nlohmann::json& r : fixture("config_tables.json").value("info", nlohmann::json::array()))
        common.put(r[0].get<std::string>(), r);
    c->serverData->loadAllConfig();
    const nlohmann::json login = fixture("login_reply.json");
    c->userModel->data.session = login.value("session", "");
    c->roleData->roleDataMapping(login);
    c->gGuide->guideID = -1;
    return c;
}

}  // namespace bench
