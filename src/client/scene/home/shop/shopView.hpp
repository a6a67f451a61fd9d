#pragma once
// The shop "home.shopView": single goods (table `gift`) and timed packs (table
// `favourable`) for gold, each tab rebuilt from the tables and the bought counts when it
// is selected; the checks before a purchase, the pack countdown in the title and the
// bought items flying down to the bottom bar.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/home/shop/shopViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class ShopView : public ui::Scene {
public:
    static constexpr const char* kName = "home.shopView";
    static constexpr const char* kModule = "scene.home.shopView";
    static constexpr const char* kLayout = "assets/json/shopView.json";
    static constexpr const char* kSingleLayout = "assets/json/common/shopSingleItem.json";
    static constexpr const char* kPackageLayout = "assets/json/common/shopPackageItem.json";
    static constexpr const char* kNoPackText = "暂无特惠礼包活动 请等待官方开启";
    static constexpr double kListW = 701, kListH = 1015, kSingleGap = 151, kPackageGap = 490;
    static constexpr int kSlots = 8;

    explicit ShopView(Context& c);
    void create(engine::SceneEvent& e) override;

    void refreshGold();
    // The title: "距离结束时间：HH:MM:SS", or "已结束" once the end has passed (and for no packs).
    std::string titleText(bool opening) const;
    int selectedTab() const { return tab_; }
    engine::ScrollView* list() const;
    engine::Group* effectGroup() const;

private:
    void createMain();
    void selectTab(int tab);
    ui::GroupPtr createSingleList(engine::ScrollView& view);
    ui::GroupPtr createPackageList(engine::ScrollView& view);
    void buySingle(const nlohmann::json& row, ui::LayoutGroup* item, engine::DisplayObject* icon);
    void buyPackage(const nlohmann::json& row, ui::LayoutGroup* item);
    void flyAwardIcon(const nlohmann::json& format, double x, double y);
    bool onSale(const nlohmann::json& row, double now) const;
    double now() const;
    double openBagEnd() const;
    void playButton();

    Context& c_;
    std::shared_ptr<ShopViewModel> model_;
    ui::LayoutPtr layout_;
    struct Parts {
        ui::Button* btnClose = nullptr;
        engine::Group* gTitle = nullptr;
        engine::Text* txtTitle = nullptr;
        engine::Text* txtGold = nullptr;
        ui::Button* btnGold = nullptr;
        ui::Group* gSingle = nullptr;
        ui::Group* gPackage = nullptr;
        engine::Group* gContent = nullptr;
    } p_;
    std::vector<std::shared_ptr<Tab>> tabs_;
    std::weak_ptr<engine::ScrollView> list_;
    std::weak_ptr<engine::Group> effects_;
    int tab_ = 0;
};

}  // namespace client
