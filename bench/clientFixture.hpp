#pragma once
// The fixtures a screen benchmark starts from: the configuration tables and the role
// login of tests/fixtures mapped into a client's record.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/modules.hpp"

namespace bench {

inline nlohmann::json fixture(const std::string& file) {
    std::ifstream in(std::string(BENCH_FIXTURES_DIR) + "/" + file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

inline void logIn(client::Context& c) {
    client::ConfigCache& common = c.serverData->commonConfigCache();
    for (const nlohmann::json& r : fixture("config_tables.json").value("info", nlohmann::json::array()))
        common.put(r[0].get<std::string>(), r);
    c.serverData->loadAllConfig();
    const nlohmann::json login = fixture("login_reply.json");
    c.userModel->data.session = login.value("session", "");
    c.roleData->roleDataMapping(login);
}

}  // namespace bench
