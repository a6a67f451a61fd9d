#pragma once
// The city map "map.mapView": the second hub. A city wider than the screen scrolls
// sideways with its thirteen buildings, each greyed or open by its gate; clouds drift over
// it; the shared bars, the chat bars and the small buttons (settings, mail) stand around
// it. Built, it refreshes the red dots in the background and shows a due unlock notice
// with the city moved under it. The settings dialog, the customer-service popup and the
// gift-code box open over it (mapView_setting.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/context.hpp"
#include "client/scene/map/city/mapViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class MapView : public ui::Scene {
public:
    static constexpr const char* kName = "map.mapView";
    static constexpr const char* kModule = "scene.map.mapView";
    static constexpr const char* kLayout = "assets/json/mapView.json";
    static constexpr const char* kSettingLayout = "assets/json/default/setting.json";
    static constexpr const char* kServiceLayout = "assets/json/default/service.json";
    static constexpr const char* kCDKeyLayout = "assets/json/common/cdKeyBox.json";
    static constexpr const char* kCityPicture = "assets/image/city/bg/bg1.jpg";
    static constexpr double kCityWidth = 1898, kCityHeight = 1334, kPictureHeight = 1211;
    static constexpr double kMinX = 750 - kCityWidth;  // -1148
    static constexpr double kLeftArrowHideX = -20, kRightArrowHideX = -1128;
    static constexpr int kRaid = 6;

    explicit MapView(Context& c);
    void create(engine::SceneEvent& e) override;

    // The city's scroll view and its offset.
    ui::CusScrollView* city() const { return city_.get(); }
    double cityX() const;
    // Moves the city (clamped, locked or not) and runs the movement step.
    void moveCity(double x);
    // Stores the offset and shows the arrows that still lead somewhere.
    void onMove();
    bool isLocked() const;
    // A drawn building's group; null when it is not drawn.
    engine::Group* building(int id) const;
    void tapBuilding(int id);

    void createSetting();
    void createService();
    void createCDKeyBox();
    // The diagnostics box's three uploads.
    void uploadLogs();
    engine::Group* setting() const { return live(setting_); }
    engine::Group* service() const { return live(service_); }
    engine::Group* cdKeyBox() const { return live(cdKey_); }

    std::function<void()> refreshTopMsg;
    const MapViewModel& model() const { return *model_; }

private:
    static engine::Group* live(const std::weak_ptr<engine::Group>& g);
    void buildCity(engine::Group* parent);
    void buildClouds(engine::Group& content);
    void buildBuilding(engine::Group& content, const MapBuilding& b);
    void buildArrows();
    void showHints();
    void wireLittleBtns(engine::Group* little);
    void refreshLittleBtns();
    void openMail();
    void refreshRed(engine::Group* bottom);
    void playButton();
    void submitCDKey();

    Context& c_;
    std::shared_ptr<MapViewModel> model_;
    ui::LayoutPtr layout_;
    std::shared_ptr<ui::CusScrollView> city_;
    std::weak_ptr<engine::DisplayObject> leftArrow_, rightArrow_;
    std::map<int, std::weak_ptr<engine::Group>> buildings_;
    std::weak_ptr<engine::Group> little_;
    std::weak_ptr<engine::Group> setting_, service_, cdKey_;
    ui::LayoutPtr settingLayout_, serviceLayout_, cdKeyLayout_;
};

}  // namespace client
