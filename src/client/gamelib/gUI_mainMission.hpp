#pragma once
// gUI's main-quest banner of the residence: the quest's number and title (red while open,
// green when claimable); a tap opens the quest popup with its task, progress, rewards and
// one button, "前往" to the quest's screen or "领取" to claim and move on.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "client/ui/module/group.hpp"

namespace client {

class Context;

class MainMissionBanner : public ui::Group {
public:
    MainMissionBanner() { className = "MainMissionBanner"; }
    std::function<void()> refreshMian;
    // Once the popup has opened: redraws it (1 claim, 0 go).
    std::function<void(int mode)> refresh;
    std::weak_ptr<ui::Group> popup, mask, effects;
};
using MainMissionBannerPtr = std::shared_ptr<MainMissionBanner>;

class GUIMainMission {
public:
    using json = nlohmann::json;
    static constexpr double kX = 135, kY = 1100;
    static constexpr int64_t kAfterStampMs = 500;
    static constexpr const char* kAllDone = "所有主线任务已完成！";

    explicit GUIMainMission(Context& c);

    // claimed runs after each claim (the residence passes its refreshTopMsg).
    MainMissionBannerPtr mainMission(engine::Group* view, std::function<void()> claimed = {});

    // Extra height for each row of award icons after the first.
    static double extraHeight(size_t awards);

private:
    const json& record() const;
    void drawBanner(MainMissionBanner& b);
    void openPopup(const std::shared_ptr<MainMissionBanner>& b, engine::Group* view);
    void drawPopup(const std::shared_ptr<MainMissionBanner>& b, engine::Group* view, int mode);
    void claim(const std::shared_ptr<MainMissionBanner>& b, engine::Group* view, double E,
               std::weak_ptr<engine::DisplayObject> button);
    void go();
    void playButton();

    Context& c_;
};

}  // namespace client
