#pragma once
// The top-up screen "home.rechargeView": the VIP header with its bar and the gold, the six
// gold products of the channel with their first-purchase badges, and the privileges of
// every VIP level. A purchase (or an order left unverified earlier) plays the update: the
// gold counts up, the bar slides, then the header shows the new level.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/home/topUp/rechargeViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class RechargeView : public ui::Scene {
public:
    static constexpr const char* kName = "home.rechargeView";
    static constexpr const char* kModule = "scene.home.rechargeView";
    static constexpr const char* kLayout = "assets/json/rechargeView.json";
    static constexpr const char* kRefreshField = "refreshTopMsg";
    static constexpr int kProducts = 6;
    static constexpr int64_t kGoldCountMs = 500, kBarSlideMs = 300;
    static constexpr double kVipViewW = 704, kVipViewH = 850, kCardGap = 10, kLineGap = 38;
    static constexpr double kCardBaseH = 330, kCardLineH = 40;

    explicit RechargeView(Context& c);
    void create(engine::SceneEvent& e) override;

    // Redraws the header: badge, bar, progress text and the line to the next level.
    void refreshTopMsg();
    // The header's "再充值 …" line as one text ("" at the last level).
    std::string nextLevelLine() const;
    // The price text of a product: "¥<yuan>.00", the yuan in its shortest decimal form.
    static std::string priceText(double fen);
    // The bar's value (0 to 100) and whether the update still blocks touches.
    double barValue() const;
    bool isUpdating() const { return !blocker_.expired(); }
    int selectedTab() const { return tab_; }

private:
    void createMain();
    void selectTab(int tab);
    void createProducts(engine::Group& content);
    void createPrivileges(engine::Group& content);
    engine::GroupPtr createCard(const nlohmann::json& row, int64_t lv, double top, bool light);
    void buy(int index);
    // The update after a payment; then runs once the bar has arrived.
    void playUpdate(std::function<void()> then);
    double share() const;  // RMB over the next level's minRMB, in per cent
    // The `vip` rows in level order, and the last level.
    std::vector<std::pair<int64_t, const nlohmann::json*>> vipRows() const;
    int64_t lastLevel() const;
    void playButton();

    Context& c_;
    std::shared_ptr<RechargeViewModel> model_;
    ui::LayoutPtr layout_;
    struct Parts {
        ui::Button* btnClose = nullptr;
        engine::Group* gTopContent = nullptr;
        engine::DisplayObject* imgProgress = nullptr;
        engine::Text* txtProgress = nullptr;
        engine::Text* txtGold = nullptr;
        ui::Group* gRecharge = nullptr;
        ui::Group* gVip = nullptr;
        engine::Group* gContent = nullptr;
    } p_;
    ProgressProxyPtr bar_;
    std::vector<std::shared_ptr<Tab>> tabs_;
    std::weak_ptr<engine::DisplayObject> blocker_;
    std::weak_ptr<engine::DisplayObject> badges_[kProducts];
    int tab_ = 0;
    double shownGold_ = 0;
    int64_t shownVip_ = 0;
};

}  // namespace client
