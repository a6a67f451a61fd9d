#pragma once
// The goal-tier events "active.limitAwardView": the list of open goal types with their
// countdowns and red dots, the tiers page of one goal type (progress against every goal,
// one claim per tier) and its progress ranking popup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/active/goalTiers/limitAwardViewModel.hpp"
#include "client/scene/active/common/activeView.hpp"

namespace client {

class LimitAwardView : public ActiveView<LimitAwardViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "active.limitAwardView";
    static constexpr int64_t kOpenDelayMs = 100;
    static constexpr int64_t kScrollDelayMs = 33;
    static constexpr double kRowHeight = 214;
    static constexpr const char* kGreen = "91ed44";
    static constexpr const char* kRed = "af4447";

    explicit LimitAwardView(Context& c);

    engine::GroupPtr createMainView() override;
    engine::GroupPtr createLimitAwardView(const json& config, std::function<void()> onClose);
    engine::GroupPtr createTierLabel(int64_t n);
    engine::GroupPtr createLimitRankPopup(const json& config);

    // The height of a tier card: rows of four rewards.
    static double tierHeight(const json& tier);
    // The condition's bracket " (P / G)" in units of "亿" from a hundred million.
    static std::string bracket(double progress, double goal);

private:
    struct Card;
    struct Tiers;
    void createCard(engine::Group& row, const json& timeRow);
    void updateCard(Card& card, double now);
    engine::GroupPtr createTierCard(const std::shared_ptr<Tiers>& page, size_t index, const json& tier);
    void claimTier(const std::shared_ptr<Tiers>& page, size_t index);
    std::vector<std::shared_ptr<Card>> cards_;
};

}  // namespace client
