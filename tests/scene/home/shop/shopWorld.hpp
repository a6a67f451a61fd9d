#pragma once
// The world of the top-up screen and the shop: the screen world with the tutorial and the
// unlock notices out of the way, a VIP table a test can set, and readers of what the two
// screens show.
#include <algorithm>
#include <string>
#include <vector>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/scene/home/topUp/rechargeView.hpp"
#include "client/scene/home/shop/shopView.hpp"
#include "client/sdks/sdk.hpp"
#include "harness/screenWorld.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace shop_test {

using json = nlohmann::json;

struct ShopWorld {
    testing_harness::ScreenWorld w;

    ShopWorld() {
        w.c().gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) w.c().gHint->tIsFinish.insert(n);
        // The own-account channel: its product list, and payments that complete at once. The
        // route data is held already, so it fetches nothing.
        w.c().sdk->_routeData = {{"url", json::array()}, {"other", json::object()}};
        client::Sdk::InitOptions o;
        o.isOurSDK = 1;
        w.c().sdk->init(o);
        w.http().clearRecords();
    }
    client::UserModel& user() { return *w.c().userModel; }
    json& table(const char* name) { return w.c().serverData->data[name]; }
    // VIP rows {vipLV, minRMB}, the other fields from the level.
    void setVip(const std::vector<std::pair<int, double>>& rows) {
        json t = json::array();
        for (auto [lv, min] : rows)
            t.push_back({{"vipLV", lv}, {"minRMB", min}, {"childProperty", lv}, {"physical", 10 + lv},
                         {"energy", 20 + lv}, {"freeLuck", lv}, {"vitality", 30 + lv}, {"miracle", lv}});
        table("vip") = t;
    }
    client::RechargeView* recharge() {
        return dynamic_cast<client::RechargeView*>(w.te()->scenes->loaded(client::RechargeView::kModule));
    }
    client::ShopView* shop() {
        return dynamic_cast<client::ShopView*>(w.te()->scenes->loaded(client::ShopView::kModule));
    }
    // Opens the top-up screen and answers its enter request.
    bool openRecharge(json unVerify = json::array()) {
        w.open(client::RechargeView::kName);
        return w.reply("000001_R", {{"unVerify", unVerify}});
    }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return w.shows(text, root); }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "<none>";
    }
    // The texts of every visible text under root, joined as the header line reads.
    std::string line(engine::DisplayObject* root) {
        std::string s;
        if (!root) return s;
        engine::walk(*root, [&s](engine::DisplayObject& o, int) {
            if (o.kind == engine::Kind::Text && testing_harness::isShown(&o))
                s += static_cast<engine::Text&>(o).text();
        });
        return s;
    }
    size_t count(const std::vector<std::string>& sent, const std::string& cmd) {
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), cmd));
    }
};

}  // namespace shop_test
