#pragma once
// The visits "map.findView": the title bar, the street of twelve places, and the bottom
// bar with luck, energy and the visit controls. The street lives in findView_street.cpp,
// the meeting popup and the one-key feed in findView_popup.cpp, the relief dialog in
// findView_relief.cpp, the place introductions and the first-time guide in
// findView_intro.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/map/visits/findLuckFlowers.hpp"
#include "client/scene/map/visits/findViewModel.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class FindView : public ui::Scene {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.findView";
    static constexpr const char* kModule = "scene.map.findView";
    static constexpr double kStripWidth = 3951, kStripHeight = 950, kWindowWidth = 750;
    static constexpr double kScale = 3951.0 / 2048;  // of every street picture
    static constexpr double kStartX = -936, kSkyParallax = -0.3;
    static constexpr double kStreetY = 685;  // the window's centre on the screen
    static constexpr int64_t kScrollMs = 1000, kTouchEffectMs = 100, kPointsMs = 1000, kPillBlockMs = 800;
    static constexpr int64_t kDimmerMs = 300;
    static constexpr double kDimmerAlpha = 0.7;
    static constexpr int kClouds = 5;

    struct Place {
        int64_t place;
        double x, y, tagX, tagY;
    };
    static const std::array<Place, 12>& places();
    static const Place* place(int64_t n);
    // Where the strip stands with the place in the middle of the window.
    static double scrollTarget(int64_t place);

    explicit FindView(Context& c);
    void create(engine::SceneEvent& e) override;

    FindViewModel& model() { return *model_; }
    double streetX() const;
    int64_t generation() const { return generation_; }

    // Street.
    void scrollToBuild(int64_t place, std::function<void()> done);
    void showTouchEffect(int64_t place, std::function<void()> done);
    // Bottom bar.
    void refreshButtom();
    void refreshPoints();
    void refreshTitle();

    // Meeting popup and one-key feed.
    struct FindPopupOptions {
        int64_t fType = FindViewModel::kNothing;
        json roleIndex = nullptr;  // the wifeID of a wife, else the role code
        std::string bMarry, aMarry;
        json award = json::array({1, 0});
        int isMarry = 1;
        std::function<void()> onComplete{};
    };
    void createFindPopup(int64_t place, FindPopupOptions o);
    struct FeedOptions {
        json tResult = json::array();
        FindViewModel::UnlockList tUnLockWife;
        std::function<void()> onComplete{};
    };
    void createOneKeyFeed(FeedOptions o);
    void createReliefDialog(std::function<void()> listener);
    void createPlaceIntro(int64_t place);

    // Shown parts, for tests; null when absent.
    engine::Group* popup() const;
    engine::Group* feed() const;
    engine::Group* relief() const;
    engine::DisplayObject* dimmer() const;  // while shown
    // The popup's counter of 100 ms steps.
    int popupCounter() const;

private:
    // findView.cpp
    void createMainView();
    void createTitleBar();
    void visit();
    void oneKeyVisit();
    void usePill();
    void showButtons();
    void block(int64_t ms, const char* name);
    void playButton();
    // findView_street.cpp
    // Scales the object to `to` over ms and back to `back` over ms, then done.
    static void pulse(engine::Engine& e, const engine::ObjectPtr& obj, double to, double back, int64_t ms,
                      std::function<void()> done);
    void createStreet();
    void createClouds(engine::Group& layer);
    void onStreetMove();
    void buildPlace(engine::Group& strip, const Place& p);
    // findView_popup.cpp
    struct Popup;
    void drawPopup(const std::shared_ptr<Popup>& p, int drawing);
    void closePopup(const std::shared_ptr<Popup>& p);
    std::string resultText(const Popup& p, int drawing, engine::Color& colour);
    void feedLine(const std::weak_ptr<engine::Group>& feed, const std::string& text, const char* hex);
    void runUnlocks(std::weak_ptr<engine::Group> feed, std::shared_ptr<FeedOptions> o, size_t next);
    // findView_relief.cpp
    struct Relief;
    void drawRelief(const std::shared_ptr<Relief>& r, const std::string& notice);
    void relieve(const std::shared_ptr<Relief>& r, int64_t reliefType);
    // findView_intro.cpp
    void showGuide();

    Context& c_;
    std::shared_ptr<FindViewModel> model_;
    std::weak_ptr<engine::Group> main_, title_, bottom_, popup_, feed_, relief_, clouds_, sky_;
    std::weak_ptr<engine::DisplayObject> dimmer_;
    std::weak_ptr<engine::Text> energyText_;
    std::weak_ptr<engine::DisplayObject> btnVisit_, btnPill_, btnOneKey_, tick_;
    std::shared_ptr<LuckFlowers> flowers_;
    std::shared_ptr<ui::CusScrollView> street_;
    std::vector<std::weak_ptr<engine::DisplayObject>> placeImages_;
    int64_t generation_ = 1;
    std::shared_ptr<int> popupCounter_;
};

}  // namespace client
