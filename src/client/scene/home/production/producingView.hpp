#pragma once
// The production screen "home.producingView": the rows of money, food and soldiers with
// their counts regained on the game clock, single and one-key collection with coin
// flights into the resource bar and the lucky banners, and restores with prop 72.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/context.hpp"
#include "client/scene/home/production/producingViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class ProducingView : public ui::Scene {
public:
    static constexpr const char* kName = "home.producingView";
    static constexpr const char* kModule = "scene.home.producingView";
    static constexpr const char* kLayout = "assets/json/producingView.json";
    static constexpr int64_t kRestoreProp = 72;
    static constexpr int64_t kTickMs = 1000;
    static constexpr int kIcons = 24;
    static constexpr int64_t kFadeInMs = 500, kFlyMs = 500, kMaxIconDelayMs = 500;
    static constexpr int64_t kFlightGapMs = 500;
    static constexpr int64_t kLineRiseMs = 1000, kLineFadeAtMs = 500, kLineFadeMs = 500;
    static constexpr int64_t kGuideBlockMs = 1500;
    static constexpr double kRowTop = 416, kRowStep = 340, kRowWidth = 700, kRowHeight = 305, kRowGap = 35;
    static constexpr double kBarY = 162, kLineY = 177;

    explicit ProducingView(Context& c);
    void create(engine::SceneEvent& e) override;

    // Counts every entry of the resource bar up to the record's values.
    void runTopAnimations();
    // Rebuilds the rows area: the three rows and the one-key control.
    void refreshMid();
    // Redraws row n (1 to 3).
    void refresh(int n);

    ProducingViewModel& model() { return *model_; }
    engine::Group* rowsArea() const;
    engine::Group* row(int n) const;
    engine::Group* flightLayer() const { return flights_.get(); }
    // The number shown by the resource bar's entry (a record field name).
    double shownValue(const std::string& field) const;
    // The x of the resource bar entry a resource flies to.
    static double barX(int64_t resID);

    // Single and one-key collection as the row's "经营" and the one-key button run them.
    void collect(int n);
    void oneKey();
    void restore(int n);

private:
    void fillResource();
    void buildRow(engine::Group& area, int n);
    void buildOneKey(engine::Group& area);
    void registerTicker(int n);
    void runTickers();
    void afterCollect(int n, double amount, double multiple);
    void afterOneKey(const ProducingViewModel::OneKey& k);
    void afterRestore(int n, int used);
    // One flight of 24 icons of row n; alive tells whether the owner group still exists.
    void coinFlight(int n, std::function<bool()> alive, double amount);
    void miracleBanner();
    void playButton();

    Context& c_;
    std::shared_ptr<ProducingViewModel> model_;
    ui::LayoutPtr layout_;
    engine::Group* gResource_ = nullptr;
    engine::Group* gContent_ = nullptr;
    engine::GroupPtr flights_;
    std::weak_ptr<engine::Group> area_;
    std::array<std::weak_ptr<engine::Group>, ProducingViewModel::kRows> rows_{};
    std::map<int, std::function<void()>> tickers_;
    engine::TimerHandle ticker_;
    std::map<std::string, double> shown_;
    std::optional<int> voice_;
};

}  // namespace client
