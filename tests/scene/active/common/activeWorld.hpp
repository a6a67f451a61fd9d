#pragma once
// The event models on the screen world: a built client in the zone UTC+8 with the fixture
// tables and login, whose event time rows, tables and clock a test sets, and whose event
// models it takes as the strip and the screens do (a fresh one per getModel).
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/activeModels.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/timelib.hpp"
#include "harness/caseName.hpp"
#include "harness/screenWorld.hpp"

namespace active_test {

using json = nlohmann::json;

constexpr int64_t kChina = 8 * 3600;
constexpr double kDay = 86400;
// 2017-03-14 00:00 local time as game time (366 + 31 + 28 + 13 days after 2016-01-01).
constexpr double kMarch14 = 438 * kDay;

inline client::ContextOptions chinaZone() {
    client::ContextOptions o;
    o.zone = std::make_shared<client::FixedTimeZone>(kChina);
    return o;
}

// A time row with all its periods.
inline json timeRow(int64_t smallType, double iStart, double aStart, double aEnd, double iEnd) {
    return {{"activeID", smallType}, {"smallType", smallType}, {"name", "活动"}, {"title", ""}, {"plain", ""},
            {"iStart", iStart},      {"iEnd", iEnd},           {"aStart", aStart}, {"aEnd", aEnd},
            {"pStart", 0},           {"pEnd", 24},             {"computeTime", 0}};
}

struct ActiveWorld {
    explicit ActiveWorld(const engine::EngineOptions& eo = {}) : w(chinaZone(), eo) {}
    testing_harness::ScreenWorld w;
    json families = json::array();

    client::Context& c() { return w.c(); }
    client::UserModel& user() { return *w.c().userModel; }
    client::ServerData& server() { return *w.c().serverData; }
    void setNow(double t) { w.c().timelib->setCurTime(t); }
    double now() { return w.c().timelib->getCurTime(); }

    // Adds (or replaces) the entry of one family; rows as the table maps them.
    void family(int64_t activeType, json rows) {
        for (json& e : families)
            if (e["activeType"] == activeType) {
                e["activeDetail"] = std::move(rows);
                server().data["activeTime"] = families;
                return;
            }
        families.push_back({{"activeType", activeType}, {"activeDetail", std::move(rows)}});
        server().data["activeTime"] = families;
    }
    void table(const std::string& name, json rows) { server().data[name] = std::move(rows); }

    template <class M>
    std::shared_ptr<M> model(const std::string& name) {
        auto m = std::dynamic_pointer_cast<M>(w.c().gFunc->getModel(name));
        EXPECT_NE(m, nullptr) << name;
        return m;
    }
    client::ActiveTime time() {
        client::ActiveSources s;
        s.server = w.c().serverData.get();
        s.user = w.c().userModel.get();
        s.time = w.c().timelib.get();
        return client::ActiveTime(s);
    }
    // The welfare hall's switches all open, and the own-account channel: its product list,
    // and payments that complete at once.
    void welfareOpen() {
        auto& p = user().data;
        p.isFirstChat = p.isVip = p.isOpenJoinGroup = p.isOpenWelfare = p.isOpenYearCard = 1;
        c().sdk->_routeData = {{"url", json::array()}, {"other", json::object()}};
        client::Sdk::InitOptions o;
        o.isOurSDK = 1;
        c().sdk->init(o);
        w.http().clearRecords();
    }
    // Answers the waiting request of the command with a refusal.
    bool refuse(const std::string& cmd) { return w.reply(cmd, {{"stat", 0}, {"msg", "领取失败"}}); }
};

}  // namespace active_test
