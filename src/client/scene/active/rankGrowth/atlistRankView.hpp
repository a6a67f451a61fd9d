#pragma once
// The rank-growth events "active.atlistRankView": the list of open events with their live
// status lines and red dots, the detail page of one rank type (ladder, own rank, claim
// slot through the statistics and claim periods, award window) and the top-list popup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/active/rankGrowth/atlistRankViewModel.hpp"
#include "client/scene/active/common/activeView.hpp"

namespace client {

struct RankListOptions {
    int64_t aType = 1;
    nlohmann::json iMyrank;
    std::string sMyName;
    nlohmann::json iMyPoint;
    std::vector<AtlistRankViewModel::RankRow> tPlayerData;
    std::function<void()> onComplete;
};

class AtlistRankView : public ActiveView<AtlistRankViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "active.atlistRankView";
    static constexpr int64_t kClaimDelayMs = 200;
    static constexpr double kListRowHeight = 400;
    static constexpr double kTierGap = 30;

    explicit AtlistRankView(Context& c);

    engine::GroupPtr createMainView() override;
    engine::GroupPtr createRankActiveView(int64_t rankType, std::function<void()> onClose);
    engine::GroupPtr createRankListPopup(const RankListOptions& o);

    // The value column of a top list by rank type; empty for an unknown type.
    static std::string columnName(int64_t rankType);
    // The height of a ladder card: rows of four rewards (type 5: leader and member rows).
    static double tierHeight(int64_t rankType, const json& tier);

    struct Page;

private:
    struct Card;
    void updateCard(Card& card, double now);
    void refreshRed(Card& card);
    engine::GroupPtr createCard(engine::Group& row, const json& timeRow);

    void buildLadder(engine::Group& page, int64_t rankType);
    engine::GroupPtr createTier(int64_t rankType, size_t index, const json& tier);
    void headerStatus(Page& p, double now);
    void bottomUpdate(const std::shared_ptr<Page>& p, double now);
    void claimSlot(const std::shared_ptr<Page>& p, double now);
    void startPageTimer(const std::shared_ptr<Page>& p);
    void claim(const std::shared_ptr<Page>& p);
    void restoreClaim(const std::shared_ptr<Page>& p);
    void showAwardWindow(const std::shared_ptr<Page>& p, const json& reward);
    void openTopList(const std::shared_ptr<Page>& p);
    void writeMyRank(Page& p);
    std::vector<std::shared_ptr<Card>> cards_;
};

}  // namespace client
