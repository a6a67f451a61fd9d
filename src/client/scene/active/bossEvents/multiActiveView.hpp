#pragma once
// The boss event scene "active.multiActiveView": one event, opened by the home strip after
// its entry reply with {activeID, enterData}. The scene keeps what all its pages and popups
// share: itself, its model, the folder of the event's downloaded art and its view, into
// which every page and popup is inserted, later ones over earlier ones: the main page, the
// fight page with its prop slot, use animations, reward popup, chest, rank strip and
// ticker, the rank rewards popup with its rank list and congratulations, the points
// exchange, the prop shop with its storage, and the fly effect of a bought prop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_dialogs.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/active/bossEvents/multiActiveViewModel.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/engine.hpp"

namespace client {

struct PropShopOptions {
    int64_t activeID = 0;
    int openIndex = 1;  // 1 the shop, 2 the storage
    int isChange = 1;   // 1: a chosen prop opens the fight page; else the listener gets it
    std::function<void(int64_t propID)> listener;
};

struct FightRewardOptions {
    double itotal = 0;  // the points and score of a use; 0: no points line
    std::function<void()> listener;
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

    // The main page and the fight page. The fight page ({activeID, shopPropID}) is built
    // on the reply of "091301": the call itself draws nothing and gives null.
    engine::GroupPtr createMainView(int64_t activeID);
    engine::GroupPtr activeView(const json& params);

    // The open fight page; what its steps below work on.
    struct FightPage {
        int64_t activeID = 0;
        std::optional<int64_t> shopPropID;
        json cfg;         // the event's `allpowerful` row
        int rankTab = 1;  // 1 personal, 2 alliance
        struct Slot {
            int64_t propID = 0;  // 0: none
            int openIndex = 1;   // the prop popup's tab: 1 shop, 2 storage
            double homeY = 0;
            std::weak_ptr<engine::Group> group;
            std::function<void(std::optional<int64_t> propID)> refresh;
        } slot;
        std::weak_ptr<engine::Group> root, boss, chest, strip, ticker;
        std::weak_ptr<CommonButton> btnUse;
        std::weak_ptr<engine::DisplayObject> imgRole, imgBlood, light;
        std::weak_ptr<engine::Text> txtBloodValue;
        ProgressProxyPtr bar;
        // The ticker: its texts in the order added, where the next one starts, the sum of
        // their widths, where its content is heading, and its timer and tween.
        std::vector<std::weak_ptr<engine::Text>> texts;
        double nextX = 0, W = 0, tickerX = 0;
        engine::TimerHandle tmr;
        engine::TransitionHandle move;
    };
    std::shared_ptr<FightPage> fightPage() const { return fight_; }

    // The fight page's steps (on the open page; nothing without one).
    void drawBoss();
    void showChest();
    engine::GroupPtr showFightReward(const FightRewardOptions& o);
    void afterUse();
    void playRainUse(int64_t propID);
    void playPopUse(int64_t propID);
    void playFlyUse(int64_t propID);
    // The rank strip and the ticker.
    void singleRank();
    void allianceRank();
    void refreshNotice();
    // The boss's share of HP in percent as the page shows it.
    double percent() const;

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

    // The fight page.
    void buildFightPage(const std::shared_ptr<FightPage>& p);
    void buildSlot(const std::shared_ptr<FightPage>& p, engine::Group& page);
    void refreshSlot(const std::shared_ptr<FightPage>& p, std::optional<int64_t> propID);
    void use(const std::shared_ptr<FightPage>& p);
    struct UseRun;
    // The start all three animations share; `then` runs once the slot has arrived.
    std::shared_ptr<UseRun> beginUse(int64_t propID, int64_t skipFromMs, int64_t barMs,
                                     std::function<void(const std::shared_ptr<UseRun>&)> then);
    void strike(const std::shared_ptr<UseRun>& run);
    // The prop's effect image popping in at its place above the middle.
    engine::ObjectPtr popEffect(const std::shared_ptr<UseRun>& run);
    void endUse(const std::shared_ptr<UseRun>& run);
    void rankStrip(int tab);
    void addTicker(const std::shared_ptr<FightPage>& p, const std::string& text);
    void tick(const std::shared_ptr<FightPage>& p);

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
    std::shared_ptr<FightPage> fight_;
};

}  // namespace client
