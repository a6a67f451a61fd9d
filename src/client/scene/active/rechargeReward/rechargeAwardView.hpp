#pragma once
// The recharge reward screen "active.rechargeAwardView": the daily recharge tiers (tab 1,
// family 5) and the recharge rebate tiers (tab 2, family 3). Each tier card shows its
// progress and, by its state, "前往充值", "领取奖励" or the stamp; a claim reveals the next
// locked tier. The daily page leaves at midnight; the rebate page says when the event ends.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/active/rechargeReward/rechargeAwardViewModel.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class RechargeAwardView : public ui::Scene {
public:
    static constexpr const char* kName = "active.rechargeAwardView";
    static constexpr const char* kModule = "scene.active.rechargeAwardView";
    static constexpr const char* kRefreshRedField = "refreshRed";
    static constexpr const char* kUnlockText = "恭喜你解锁新的档次";
    static constexpr double kListW = 750, kListH = 958, kDayGap = 10, kRebateGap = 25;
    static constexpr double kDayCardH = 309, kIconGap = 133, kRebateCardH = 190, kTabGap = 180;
    static constexpr int kIconsPerRow = 5;
    static constexpr int64_t kRevealMs = 200;

    explicit RechargeAwardView(Context& c);
    void create(engine::SceneEvent& e) override;

    void refreshRed();
    int selectedTab() const { return tab_; }
    engine::ScrollView* list() const { return list_.lock().get(); }
    // The scroll length the page gave its list.
    double scrollLength() const { return length_; }

    // One tier card of the page shown now.
    struct Card {
        size_t position = 0;  // the row's 1-based place in its table
        nlohmann::json row;
        double rmb = 0;
        bool shown = true;
        bool isHideItem = false;
        std::weak_ptr<engine::Group> group;
        std::weak_ptr<engine::DisplayObject> button, stamp, countdown;
        std::vector<std::weak_ptr<engine::DisplayObject>> glows;
        double height = 0;
    };
    const std::vector<Card>& cards() const { return cards_; }

private:
    void createMainView();
    void showTab(int tab);
    void createDayRechargePage(engine::Group& page);
    void createRebatePage(engine::Group& page);
    void createDayTierCard(Card& card, double amount);
    void createRebateTierCard(Card& card, double total);
    void claimDay(size_t index);
    void claimRebate(size_t index);
    void revealNext(size_t index, double gap, bool fade);
    void tickDay();
    void tickRebate();
    void rebateLine();
    void layoutCards(double gap);
    std::shared_ptr<engine::DisplayObject> blocker();
    std::shared_ptr<engine::DisplayObject> addButton(engine::Group& card, bool claim, double x, double y,
                                                     std::function<void()> onClaim);
    void playButton();

    Context& c_;
    std::shared_ptr<RechargeAwardViewModel> model_;
    std::vector<std::shared_ptr<Tab>> tabs_;
    std::shared_ptr<ui::Group> tabGroups_[2];
    std::weak_ptr<engine::DisplayObject> reds_[2];
    std::weak_ptr<engine::Group> page_;
    std::weak_ptr<engine::ScrollView> list_;
    std::weak_ptr<engine::DisplayObject> countdownLine_;
    std::vector<Card> cards_;
    std::set<double> claimed_;
    engine::TimerHandle timer_;
    double midnight_ = 0;
    double iStart_ = 0, iEnd_ = 0, aStart_ = 0, aEnd_ = 0;
    bool endShown_ = false;
    double length_ = 0;
    int tab_ = 0;
};

}  // namespace client
