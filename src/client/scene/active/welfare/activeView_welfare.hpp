#pragma once
// The welfare hall "active.activeView": the frame, the strip of tabs along the bottom with
// their red dots, and one drawing function per tab type (sign-in, first top-up, the month and
// year cards, the VIP tiers, group welfare, miracles, feature unlocks). The tab list is taken
// once per visit; selecting a tab redraws the content from the model.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/active/welfare/activeViewModel.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}
namespace ui {
class Button;
}

namespace client {

class WelfareView : public ui::Scene {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "active.activeView";
    static constexpr double kStripW = 625, kStripH = 160, kStripY = 1248, kTabGap = 180;
    static constexpr int64_t kOpenScrollMs = 100, kRevealDelayMs = 2000;
    static constexpr int kColumns = 11;
    static constexpr double kColumnGap = 130, kSignAwardGap = 150;
    // The grey-scale picture that fades the strip's and the calendar's ends.
    static constexpr const char* kFadeMask = "assets/image/other/maskFade.png";

    // What the drawing functions get besides the content group.
    struct TabOptions {
        size_t index = 1;
        std::function<void()> listener;
    };

    explicit WelfareView(Context& c);
    void create(engine::SceneEvent& e) override;
    void createMainView(size_t position);
    // Redraws every tab button and red dot; the content stays.
    void refresh();
    void selectTab(size_t position, bool tapped);

    void createSign(engine::Group& content, const TabOptions& o, int64_t tier);
    void createFirstCharge(engine::Group& content, const TabOptions& o, int64_t tier);
    void createMonthCard(engine::Group& content, const TabOptions& o, int64_t tier);
    void VIPWelfare(engine::Group& content, const TabOptions& o, int64_t tier);
    void groupWelfare(engine::Group& content, const TabOptions& o, int64_t tier);
    void createMiracle(engine::Group& content, const TabOptions& o, int64_t tier);
    void createUnlock(engine::Group& content, const TabOptions& o, int64_t tier);

    ActiveViewModel* model() const { return model_.get(); }
    const std::vector<ActiveViewModel::Tab>& tabs() const { return tabs_; }
    size_t selected() const { return selected_; }
    engine::ScrollView* strip() const { return strip_.lock().get(); }
    engine::Group* content() const { return content_.lock().get(); }
    // The scroll of the calendar at its opening (0, 80, 210 or 340 points).
    static double signScroll(int64_t curDay);
    // "http://" and "https://" links only; anything else is as if there were none.
    static bool isOpenableLink(const std::string& url);
    // Masks the view's ends with kFadeMask stretched over it; without that picture the view
    // stays unmasked (a mask that cannot be read would hide it whole).
    void fadeEnds(engine::ScrollView& v);
    // Puts o on top of the view's content (its one-argument insert counts the view's own
    // parts, not the content's, and would not keep that order).
    static void append(engine::ScrollView& v, const engine::ObjectPtr& o);

private:
    void frame();
    void buildTabButtons();
    void setTitle(engine::Group& content, const std::string& path);
    void background(engine::Group& content, const std::string& path);
    std::shared_ptr<engine::DisplayObject> blocker();
    std::vector<std::shared_ptr<engine::DisplayObject>> awardRow(engine::Group& parent, const json& list, double y,
                                                                 double gap, bool glow);
    void toRecharge(engine::Group& parent, double x, double y);
    int64_t typeAt(size_t index) const;
    void playButton();

    Context& c_;
    std::shared_ptr<ActiveViewModel> model_;
    std::vector<ActiveViewModel::Tab> tabs_;
    size_t selected_ = 0;
    std::weak_ptr<engine::ScrollView> strip_;
    std::weak_ptr<engine::Group> content_, title_;
    std::weak_ptr<engine::DisplayObject> close_;
    std::vector<std::weak_ptr<engine::Group>> tabGroups_;
};

}  // namespace client
