/*
 * Builds the fixed surroundings in which the data tests run: a fake transport, the server and
 * client tables and the user record, wired together in memory. Tables reach the server data in two
 * steps: records go into the common cache, then loadAllConfig maps them, so a test loads tables
 * before it reads rows or calls initUserData. There are two table sources, the generated JSON
 * fixtures and a small hand-made set whose values mostly follow from the id, which lets tests
 * state expected numbers directly. Game time comes from the now field, so a test moves the clock
 * by assigning to it.
 */
#pragma once
// Test world of the game data: a scripted transport, the three data modules and the
// player record, with the generated fixtures of tests/fixtures.
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "harness/fakeNet.hpp"

namespace data_test {

using json = nlohmann::json;

using FakeNet = testing_harness::FakeNet;

// A file that can't be opened gives an empty string, which json::parse rejects with an exception,
// so a missing fixture stops the test instead of yielding empty data.
inline json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

// The generated server tables: {"ver", "info_Area", "info_Common", "info"}.
inline const json& configFixture() {
    static const json j = readJson(std::string(TEST_FIXTURES_DIR) + "/config_tables.json");
    return j;
}

// Parsed on first use and shared by later tests in the same process; the const reference keeps one
// test from changing what the next one reads.
inline const json& loginFixture() {
    static const json j = readJson(std::string(TEST_FIXTURES_DIR) + "/login_reply.json");
    return j;
}

// A record [id, version, rows].
inline json table(const std::string& id, double ver, json rows) { return json::array({id, ver, std::move(rows)}); }

// Member order matters: net, server and client are constructed before user, which is built from
// them. The callbacks capture this, so a World must stay where it was built and not be copied or
// moved.
struct World {
    FakeNet net;
    client::ServerData server{net};
    client::ClientData client;
    client::UserModel user{server, client, net};
    std::vector<std::string> logs;
    double now = 50000000;  // game time

    World() {
        client.init(CLIENT_SOURCE_DIR);
        user.services.curTime = [this] { return now; };
        user.services.log = [this](const std::string& l) { logs.push_back(l); };
        server.log = [this](const std::string& l) { logs.push_back(l); };
        server.areaConfigCache = [this]() -> client::ConfigCache& { return area; };
        server.commonConfigCache = [this]() -> client::ConfigCache& { return common; };
    }

    // Puts records into the common cache and maps them.
    void loadTables(const json& records) {
        for (const json& r : records) common.put(r[0].get<std::string>(), r);
        server.loadAllConfig();
    }
    void loadFixtureTables() { loadTables(configFixture()["info"]); }

    client::ConfigCache area;    // the area's cache
    client::ConfigCache common;  // the common cache
};

// A small table set: six servants (5 locked, 6 of type 6), props 1..120, three wives.
inline json smallTables() {
    json servants = json::array();
    for (int id = 1; id <= 6; ++id)
        servants.push_back({id, "门客" + std::to_string(id), (id - 1) % 4 + 1, id == 6 ? 6 : 0, id,
                            json::array({json::array({id})}), json::array({json::array({1, 4, 0, 100})}),
                            json::array(), json::array()});
    json books = json::array();
    for (int id = 1; id <= 6; ++id) books.push_back({id, "书" + std::to_string(id), (id - 1) % 4 + 1, 1, 2, ""});
    json props = json::array();
    for (int id = 1; id <= 120; ++id) {
        // Ids 62 to 68, 84 and 99 get status -2, the costumes, with 86400 seconds of validity; id
        // 30 gets -3, which keeps it out of the bag list.
        int status = (id >= 62 && id <= 68) || id == 84 || id == 99 ? -2 : (id == 30 ? -3 : 0);
        props.push_back({id, "道具" + std::to_string(id), id, "", status, status == -2 ? 1 : 0,
                         status == -2 ? 86400 : 0, "", 2});
    }
    json wives = json::array();
    for (int id = 1; id <= 3; ++id)
        wives.push_back({id, "红颜" + std::to_string(id), 10, "红颜介绍" + std::to_string(id), "", "身份" + std::to_string(id),
                         json::array({json::array({0, "技能", json::array({1, 1, 1, 1, 0, 10}), 100, 1, 1})}), 1, 10});
    json office = json::array();
    for (int lv = 1; lv <= 5; ++lv)
        office.push_back({lv, "官" + std::to_string(lv), lv * 1000, 0, 10 * lv, 20 * lv, 30 * lv, 40 * lv, json::array()});
    json vip = json::array();
    // Rows run from level 3 down to 0, so position and level differ: level 2 sits at index 1 with
    // the values 12, 22 and 32. A lookup by position instead of by level would show up in the
    // tests.
    for (int lv = 3; lv >= 0; --lv) vip.push_back({lv, lv * 100, 0, 0, 10 + lv, 20 + lv, 0, 30 + lv, 0});
    return json::array({
        table("9001", 1, office),
        table("9002", 1, servants),
        table("9003", 1, books),
        table("9004", 1, json::array({{1, 100}, {2, 200}})),
        table("9005", 1, json::array({{1, "武力"}, {2, "智力"}, {3, "政治"}, {4, "魅力"}})),
        table("9006", 1, json::array({{1, "第一章", 3, 0, "", "", "", 8, "", 1, 0, 1},
                                      {2, "第二章", 3, 0, "", "", "", 9, "", 1, 0, 2}})),
        table("9009", 1, props),
        table("9011", 1, vip),
        table("9014", 1, wives),
        table("9062", 1, json::array({{0, 1800}, {100, 1200}, {500, 600}})),
    });
}

}  // namespace data_test
