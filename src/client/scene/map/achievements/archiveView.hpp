#pragma once
// The achievements "map.archiveView": a grid of medallions (picture, caption, progress
// towards the current tier, ring of tiers claimed, red dot), each opening its tier list,
// whose rows are added one per millisecond and claimed one tier at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/context.hpp"
#include "client/scene/map/achievements/archiveViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class ArchiveView : public ui::Scene {
public:
    static constexpr const char* kName = "map.archiveView";
    static constexpr const char* kModule = "scene.map.archiveView";
    static constexpr const char* kLayout = "assets/json/archiveView.json";
    static constexpr const char* kRing = "assets/image/other/archive_circle.png";
    static constexpr const char* kFinished = "assets/image/tip/tip38.png";
    static constexpr const char* kBadge = "assets/image/tip/tip49.png";
    static constexpr const char* kStamp = "assets/image/tip/tip22.png";
    static constexpr double kGridW = 750, kGridH = 1050, kGridTop = 185, kColumnGap = 360, kRowGap = 200;
    static constexpr double kListW = 637, kListH = 760, kTierH = 140, kTierGap = 20;
    static constexpr double kRingSize = 150;
    static constexpr int64_t kRowMs = 1, kRebuildMs = 10;

    explicit ArchiveView(Context& c);
    void create(engine::SceneEvent& e) override;

    // Draws every medallion afresh.
    void createGrid();
    // Opens the tier list of an achievement.
    void openTiers(int64_t id);

    const ArchiveViewModel& model() const { return *model_; }
    engine::Group* tierList() const;
    // The medallion of an achievement; null when it is not drawn.
    engine::Group* medallion(int64_t id) const;
    // The tier rows of the open list still shown, and all it has added.
    size_t tierRows() const;
    size_t tierRowsAdded() const { return tiers_.rows.size(); }
    // The tier row at a list position (from 1); null when not added or gone.
    engine::Group* tierRow(size_t pos) const;

private:
    void drawMedallion(engine::Group& g, int64_t id);
    void addTier(int64_t id, size_t listPos);
    void drawTier(engine::Group& row, int64_t id);
    void claim(int64_t id, std::weak_ptr<engine::Group> row);
    void playButton();

    Context& c_;
    std::shared_ptr<ArchiveViewModel> model_;
    ui::LayoutPtr layout_;
    std::shared_ptr<engine::ScrollView> grid_;
    std::vector<std::weak_ptr<engine::Group>> medallions_;
    struct Tiers {
        std::weak_ptr<engine::Group> popup, box;
        std::shared_ptr<engine::ScrollView> list;
        std::vector<ArchiveViewModel::Entry> order;
        std::vector<std::weak_ptr<engine::Group>> rows;
    } tiers_;
};

}  // namespace client
