#pragma once
// The home screen "home.homeView": the player's residence. A courtyard wider than the
// screen scrolls sideways with the five figures that open the household screens; the
// shared bars, event strip, quest banner and chat strip stand around it. When built it
// introduces new servants, plays the story of each wife who has just joined, shows the game
// notices once a run and then the due tutorial step or unlock notice.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/scene/home/courtyard/homeViewModel.hpp"
#include "client/scene/home/courtyard/wifeStory.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class HomeView : public ui::Scene {
public:
    static constexpr const char* kName = "home.homeView";
    static constexpr const char* kModule = "scene.home.homeView";
    static constexpr const char* kLayout = "assets/json/homeView.json";
    static constexpr const char* kBackground = "assets/image/homeBg/2.jpg";
    static constexpr const char* kEmitter = "assets/particle/10.json";
    static constexpr double kContentWidth = 1336;
    static constexpr double kLift = 175;        // the courtyard's centre above the screen's
    static constexpr double kFigureDrop = 170;  // the figure layer below the background
    static constexpr double kRightArrowHideX = -447;
    static constexpr double kArrowLift = 240;
    static constexpr int64_t kEmitterMs = 8000;
    static constexpr int64_t kLineFadeMs = 300;
    static constexpr double kChildrenHintX = -360, kMarriageHintX = -560, kGuideX = -300;

    explicit HomeView(Context& c);
    void create(engine::SceneEvent& e) override;

    // The courtyard's scroll view and its position.
    ui::CusScrollView* courtyard() const { return courtyard_.get(); }
    double courtyardX() const;
    // Moves the courtyard (locks or not) and runs the movement step.
    void moveCourtyard(double x);
    // Stores the position and shows the arrows that still lead somewhere.
    void onMove();
    bool isLocked() const;

    // Called by the unlock notices: 2 (children) and 3 (marriage) lock the courtyard and
    // bring their figure under the notice.
    void createHint(int64_t notice);
    std::function<void()> refreshTopMsg;

    const HomeViewModel& model() const { return *model_; }
    engine::Group* figure(int n) const;

private:
    struct Figure {
        int number;
        const char* image;
        double x, y, scale;
        bool plateRight;
        const char* scene;
    };
    static const Figure kFigures[5];

    void buildCourtyard(engine::Group* back);
    void buildClouds(engine::Group& content, engine::Group& layer);
    void buildEmitter(engine::Group& content);
    void buildFigure(engine::Group& layer, const Figure& f);
    void buildArrows();
    void applyGuideLocks();
    void figureAction(int number);
    void openScene(const std::string& scene);
    void playButton();

    // Notices, tutorial and unlock checks.
    void showNotices();
    void drawNoticeList(engine::Group& panel, int openRow);
    void runChecks();

    // Wife stories.
    void startStories();
    void showLine();
    void onStoryTap();
    void endStory();

    Context& c_;
    std::shared_ptr<HomeViewModel> model_;
    ui::LayoutPtr layout_;
    std::shared_ptr<ui::CusScrollView> courtyard_;
    std::weak_ptr<engine::DisplayObject> leftArrow_, rightArrow_;
    std::map<int, std::weak_ptr<engine::Group>> figures_;

    // Stories in play.
    struct StoryState {
        std::map<int64_t, WifeStory> stories;
        std::vector<int64_t> wives;  // the ones with a story or a card still to come
        size_t wife = 0, line = 0;
        bool fading = false;
        bool inCard = false;
        std::weak_ptr<engine::Group> overlay, speaker, text;
        std::weak_ptr<engine::DisplayObject> black;
    } story_;
    std::weak_ptr<engine::Group> notice_;
    std::weak_ptr<engine::DisplayObject> noticeList_;
};

}  // namespace client
