#pragma once
// The prison "map.prisonerView": the strip of today's prisoners, the current one's health
// bar and figure, the prestige bar, and the punishment by a tap on the figure with its
// hurt effect, taunt, award floats and scatter. The figure, taunt and scatter live in
// prisonerView_figure.cpp, the arrival, details and all-done popups in
// prisonerView_popups.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/map/prison/prisonerViewModel.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/loop.hpp"

namespace client {

class PrisonerView : public ui::Scene {
public:
    static constexpr const char* kName = PrisonerViewModel::kName;
    static constexpr const char* kModule = "scene.map.prisonerView";
    static constexpr double kHeadGap = 100, kHeadStart = 50, kHeadScale = 0.4, kCurrentScale = 0.6;
    static constexpr double kPulseHigh = 0.65, kPulseLow = 0.55;
    static constexpr int64_t kPulseMs = 800, kTrailMs = 1000, kPlateTicks = 3, kPlateFadeMs = 1000;
    static constexpr int64_t kOneKeyHurtMs = 500, kPlankMs = 300, kPlankInMs = 200, kHitMs = 100;
    static constexpr int64_t kTypeMs = 50, kArrivalInMs = 700;
    static constexpr double kFigureX = 375, kFigureY = 700, kBarY = 300, kBottomY = 1110;
    // The five outcries; the trailing spaces keep the typed text up a while.
    static constexpr const char* kOutcries[5] = {
        "小小官吏，竟敢打本\n大爷！          ", "我的大官老爷啊，别\n再打了，打死我了~           ",
        "出来混，迟早要还的！          ", "你敢打我！？有朝一\n日，我必定双倍奉还！          ",
        "哎呀，我的娘亲啊！\n疼死我啦！           "};
    static constexpr const char* kTips[3] = {"今日犯人已全部惩罚完毕！大人可通关更多关卡来抓捕更多犯人！",
                                             "通关的关卡越多，每日获得的名望就越多。",
                                             "惩罚的犯人不同，获得的奖励也会有所不同。"};

    explicit PrisonerView(Context& c);
    void create(engine::SceneEvent& e) override;

    const PrisonerViewModel& model() const { return *model_; }
    PrisonerViewModel& model() { return *model_; }
    // The parts, while they exist.
    engine::Group* strip() const;
    engine::Group* healthBar() const;
    engine::Group* figure() const;
    engine::Group* bottom() const;
    ProgressProxy* frontBar() const { return front_.get(); }
    ProgressProxy* trailBar() const { return trail_.get(); }
    // Times the strip, figure and bar have been rebuilt, from creation.
    int refreshes() const { return refreshes_; }

    // A tap on the figure's tap area.
    void punish();
    void openArrival(int64_t k);
    void openDetails(const PrisonerEntry& entry);
    void openAllDone();

private:
    int64_t k() const { return model_->d.prisonerID; }
    int64_t n() const { return static_cast<int64_t>(model_->d.hadPrisonerConfig.size()); }
    int64_t a() const { return static_cast<int64_t>(model_->d.allPrisonerConfig.size()); }

    void buildBackground();
    void buildFootnote();
    void refreshStrip();
    void buildBar();
    void refreshBar();
    void setBar(double health, bool slideTrail);
    void refreshFigure();
    void refreshBottom();
    void refreshAll();
    void startTaunt(engine::Group& fig);
    void hurt(std::function<void()> then);
    void afterBlow(const nlohmann::json& awards);
    void scatter(const nlohmann::json& awards);
    void showTip(engine::Group& bubble, size_t tip);
    void playButton();

    Context& c_;
    std::shared_ptr<PrisonerViewModel> model_;
    bool punished_ = false;  // the name-plate flag
    bool hintShown_ = false;
    int figureBuilds_ = 0, refreshes_ = 0;
    size_t tip_ = 0;
    std::weak_ptr<engine::Group> strip_, bar_, figure_, bottom_, plate_, figureRoot_;
    ProgressProxyPtr front_, trail_;
    std::shared_ptr<int> trailToken_ = std::make_shared<int>(0);  // the trailing layer's current slide
    engine::TimerHandle plateTimer_;
};

}  // namespace client
