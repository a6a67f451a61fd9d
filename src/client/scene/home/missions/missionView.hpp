#pragma once
// The daily missions "home.missionView": the mission list (claimable, open, claimed) with
// its claims under the stamp, and the activity area: the day's points, the bar and one
// chest per `missionActive` row, closed, claimable (shaking) or opened, with its preview.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/home/missions/missionViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class RowGroup;
class RowView;

class MissionView : public ui::Scene {
public:
    static constexpr const char* kName = "home.missionView";
    static constexpr const char* kModule = "scene.home.missionView";
    static constexpr const char* kLayout = "assets/json/missionView.json";
    static constexpr const char* kStamp = "assets/image/tip/tip46.png";
    static constexpr double kListW = 712, kListH = 950, kRowH = 170;
    static constexpr int64_t kBarMs = 500;
    static constexpr int64_t kGlowTurnMs = 15000;
    static constexpr double kGlowScale = 1.3;

    explicit MissionView(Context& c);
    void create(engine::SceneEvent& e) override;

    const MissionViewModel& model() const { return *model_; }
    // The mission positions in the order the list was built with.
    const std::vector<size_t>& order() const { return order_; }
    // The chest point of row k (from 1) of `missionActive`; null when the layout has none.
    ui::Group* point(size_t k) const;
    // The bar's value now (0..100).
    double barValue() const;
    // The fill the bar takes for the activity held now.
    double fillNow() const;

    // The list the last mission claim's award effect played.
    const nlohmann::json& lastAwards() const { return lastAwards_; }

    // Texts, faces and taps of the activity area.
    void setupActive();

private:
    void drawRow(RowGroup& row);
    void claimMission(size_t pos, std::weak_ptr<RowGroup> row);
    void afterStamp(size_t pos, std::weak_ptr<RowGroup> row);
    void moveBar();
    void claimChest(size_t k);
    void preview(size_t k);
    void shake(const engine::ObjectPtr& chest);
    void playButton();

    Context& c_;
    std::shared_ptr<MissionViewModel> model_;
    ui::LayoutPtr layout_;
    struct Parts {
        engine::Group* gView = nullptr;
        engine::Text* txtActiveNum = nullptr;
        engine::DisplayObject* imgProgress = nullptr;
        ui::Group* gPoints = nullptr;
    } p_;
    ProgressProxyPtr bar_;
    std::shared_ptr<RowView> list_;
    std::vector<size_t> order_;
    nlohmann::json lastAwards_;
};

}  // namespace client
