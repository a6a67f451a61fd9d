#pragma once
// The client the screen benchmarks run: built on the scripted network, with the fixture
// configuration tables and the fixture role login mapped into the player record.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/data/roleData.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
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

// The fixture tables and role login mapped into the client's record.
inline void logIn(client::Context& c) {
    client::ConfigCache& common = c.serverData->commonConfigCache();
    for (const nlohmann::json& r : fixture("config_tables.json").value("info", nlohmann::json::array()))
        common.put(r[0].get<std::string>(), r);
    c.serverData->loadAllConfig();
    const nlohmann::json login = fixture("login_reply.json");
    c.userModel->data.session = login.value("session", "");
    c.roleData->roleDataMapping(login);
}

// A logged-in client on its own scripted network (handed out through http when asked);
// the log is silent.
inline std::unique_ptr<client::Context> loggedInClient(engine::Engine& e, engine::FakeHttp** http = nullptr,
                                                       client::ContextOptions o = {}) {
    e.log.setSink([](const std::string&) {});
    auto fake = std::make_unique<engine::FakeHttp>();
    if (http) *http = fake.get();
    o.http = std::move(fake);
    auto c = client::buildContext(e, std::move(o));
    logIn(*c);
    return c;
}

}  // namespace bench
