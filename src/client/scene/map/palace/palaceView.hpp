#pragma once
// The palace "map.palaceView": one page per honour title with the player who holds it,
// a tab strip and arrows to turn the pages, a holder card on tap, and the daily salary
// claimed with "请安". The holder card lives in palaceView_card.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/context.hpp"
#include "client/scene/map/palace/palaceViewModel.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class PalaceView : public ui::Scene {
public:
    static constexpr const char* kName = "map.palaceView";
    static constexpr const char* kModule = "scene.map.palaceView";
    static constexpr const char* kShade = "assets/image/otherRole/shade/1.png";
    static constexpr const char* kStamp = "assets/image/tip/tip22.png";
    static constexpr double kStripWidth = 545, kTabStart = 50, kTabGap = 50, kTabWidth = 56;
    static constexpr int64_t kArrowBlockMs = 400, kSlideMs = 100;
    static constexpr int64_t kBubbleStayMs = 5000, kBubbleFadeMs = 1000;
    static constexpr int64_t kHolderOfficeLV = 18;

    explicit PalaceView(Context& c);
    void create(engine::SceneEvent& e) override;

    size_t page() const { return page_; }
    // Turns to a page (1..5) with the slides; nothing for the page shown or one out of range.
    void switchPage(size_t to);
    void nextPage(int step);
    engine::Group* pageGroup() const;
    engine::Group* card() const;
    const PalaceViewModel& model() const { return *model_; }
    // The holder card of a player card reply, for the title shown.
    void showCard(const nlohmann::json& info);

private:
    void buildTabs();
    void lightTabs();
    static void showName(engine::DisplayObject* page, bool shown);
    engine::GroupPtr buildPage(int64_t titleID);
    void buildSalary();
    void claim();
    void playButton();
    void block(int64_t ms);

    Context& c_;
    std::shared_ptr<PalaceViewModel> model_;
    size_t page_ = 1;
    std::shared_ptr<ui::CusScrollView> tabs_;
    std::vector<std::weak_ptr<engine::Group>> tabGroups_;
    std::weak_ptr<engine::Group> page_group_, card_, salaryBtn_;
    engine::Point stampAt_{};
};

}  // namespace client
