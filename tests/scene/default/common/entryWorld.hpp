#pragma once
// The screen world of the entry road: an account id, the route list of the development
// server's fixtures, and logs of the bridge's events ("e312 ...") and role reports ("r0"),
// the toasts and the failure boxes (whose OK a test presses itself).
#include <string>
#include <vector>

#include "client/gamelib/failureBox.hpp"
#include "client/gamelib/gNet.hpp"
#include "harness/screenWorld.hpp"

namespace entry_test {

using json = nlohmann::json;

struct EntryWorld : testing_harness::ScreenWorld {
    std::vector<std::string> log;
    std::vector<client::failureBox::Options> boxes;

    explicit EntryWorld(client::ContextOptions o = {}) : ScreenWorld(std::move(o)) {
        c().liblua->submitOlExtraEvent = [this](double code, const std::string& msg) {
            log.push_back("e" + std::to_string(static_cast<int>(code)) + (msg.empty() ? "" : " " + msg));
        };
        c().liblua->submitExtraData = [this](const std::vector<json>& v) {
            log.push_back("r" + std::to_string(v.size() > 9 ? v[9].get<int>() : -1));
        };
        c().gNet->hooks.dialog = [this](const client::failureBox::Options& o) {
            boxes.push_back(o);
            return engine::newGroup();
        };
        c().userModel->data.guid = "acc-1";
        c().runtimeData->data.routeData = fixture("server/route.json");
        c().runtimeData->data.areaType = 2;
        c().runtimeData->data.isInGame = false;
        c().runtimeData->data.hadShowNotice = true;  // tests of the notice clear it
    }
    // Presses OK on the last failure box.
    void pressBoxOk() {
        ASSERT_FALSE(boxes.empty());
        auto ok = boxes.back().okListener;
        if (ok) ok();
        advance(1);
    }
    // Routes with n areas "1区" .. "n区", areaType 1 .. n, no own state.
    static json areas(int n) {
        json list = json::array();
        for (int i = 1; i <= n; ++i) list.push_back({{"areaType", i}, {"name", std::to_string(i) + "区"}});
        return list;
    }
    bool shows(const std::string& text) {
        for (const auto& t : shownTexts())
            if (t == text) return true;
        return false;
    }
};

}  // namespace entry_test
