#pragma once
// The boss event scene "active.multiActiveView": one event, opened by the home strip after
// its entry reply with {activeID, enterData}. The scene keeps what all its pages and popups
// share: itself, its model, the folder of the event's downloaded art and its view, into
// which every page and popup is inserted, later ones over earlier ones. Here: the rank
// rewards popup with its rank list and congratulations, the points exchange, the prop shop
// with its storage, and the fly effect of a bought prop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/active/multiActiveViewModel.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/engine.hpp"

namespace client {

struct PropShopOptions {
    int64_t activeID = 0;
    int openIndex = 1;  // 1 the shop, 2 the storage
    int isChange = 1;   // 1: a chosen prop opens the fight page; else the listener gets it
    std::function<void(int64_t propID)> listener;
};

struct FlyOptions {
    nlohmann::json format;
    double x = 0, y = 0;
};

class MultiActiveView : public ui::Scene {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "active.multiActiveView";
    static constexpr int64_t kTickMs = 1000;

    explicit MultiActiveView(Context& c);
    void create(engine::SceneEvent& e) override;

    // The main page and the fight page.
    engine::GroupPtr createMainView(int64_t activeID);
    engine::GroupPtr activeView(const json& params);

    engine::GroupPtr createRankAwardView(int64_t activeID);
    engine::GroupPtr createExchangeView(int64_t activeID);
    engine::GroupPtr createPropShopView(const PropShopOptions& o);
    engine::GroupPtr flyPropIcon(const FlyOptions& o);

    MultiActiveViewModel& model() { return *model_; }
    // "assets/image/active/active<activeID>/" once created; "" before.
    const std::string& artFolder() const { return folder_; }
    // The rank label of a tier: "first", "second", "third", "same" or "range".
    static const char* rankLabelKind(const json& tier);

    struct RankPopup;
    struct ShopPopup;

private:
    void playButton();
    void toast(const std::string& text);
    double now() const { return model_->src.now(); }

    // Rank rewards.
    void buildRankTab(const std::shared_ptr<RankPopup>& p, int tab);
    engine::GroupPtr tierCard(int tab, const json& tier);
    void rankLabel(engine::Group& card, const json& tier, double y);
    void refreshButtom(const std::shared_ptr<RankPopup>& p, int tab);
    void evaluateClaim(const std::shared_ptr<RankPopup>& p, int tab);
    void claim(const std::shared_ptr<RankPopup>& p, int tab);
    void openRankList(const std::shared_ptr<RankPopup>& p, int tab);
    engine::GroupPtr congratulations(const std::string& iRank, const json& awards);

    // Shop and storage.
    void buildShopTab(const std::shared_ptr<ShopPopup>& p, int tab);
    void shopTab(const std::shared_ptr<ShopPopup>& p, engine::Group& content);
    void storageTab(const std::shared_ptr<ShopPopup>& p, engine::Group& content);
    void buy(const std::shared_ptr<ShopPopup>& p, const json& row, const std::weak_ptr<engine::Group>& cell);
    void choose(const std::shared_ptr<ShopPopup>& p, int64_t propID);

    Context& c_;
    std::shared_ptr<MultiActiveViewModel> model_;
    std::string folder_;
    int64_t activeID_ = 0;
};

}  // namespace client
