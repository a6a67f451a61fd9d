#pragma once
// The child screen "home.childView": the seats of the minor children, the detail panel of
// the selected one with naming and renaming, seat purchase, the vitality countdown; its
// training, restoring, one-key actions and the examination (childView_train.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gUI_dialogs.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/home/children/childViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class ChildModel;

class ChildView : public ui::Scene {
public:
    static constexpr const char* kName = "home.childView";
    static constexpr const char* kModule = "scene.home.childView";
    static constexpr const char* kLayout = "assets/json/child/childView.json";
    static constexpr double kSeatGap = 70;
    static constexpr int64_t kBarMs = 100, kGainGapMs = 300, kGainRiseMs = 1500, kTipMs = 1000, kAdultFadeMs = 1500;

    explicit ChildView(Context& c);
    void create(engine::SceneEvent& e) override;

    // Seat-count line, seats, the detail panel of the selected seat, the one-key area.
    void refresh();

    ChildViewModel& model() { return *model_; }
    const std::vector<ChildModel*>& minors() const { return minors_; }
    // The main button's label for a child (the later rule wins).
    static std::string mainLabel(const ChildModel& c);
    engine::Group* adultPopup() const;

private:
    CommonButtonPtr button(engine::Group* parent, const std::string& text, const char* name, double x, double y,
                           std::function<void()> fn, int type = 117);
    void buildSeats();
    void buildPanel();
    void buildOneKey();
    void selectSeat(size_t n);
    void buySeat();
    void openNaming(ChildModel& c, int birth);
    void tickVitality(const std::shared_ptr<engine::TimerHandle>& handle);
    void playVoice();
    void stopVoice();
    void playButton();

    // Training (childView_train.cpp).
    void mainAction();
    void train();
    void afterTraining(int64_t lvBefore, int64_t timesBefore, const double shownBefore[4], double needBefore);
    void levelBanner();
    void attrGains(const ChildModel& c, const double shownBefore[4]);
    void restore();
    void oneKeyTrain();
    void oneKeyRestore();
    void examine();
    void showAdult(ChildModel& c, std::function<void()> done);

    Context& c_;
    std::shared_ptr<ChildViewModel> model_;
    ui::LayoutPtr layout_;
    std::vector<ChildModel*> minors_;
    std::optional<int> voice_;
    std::weak_ptr<engine::Group> panel_, seats_, oneKey_, adult_;
    std::weak_ptr<engine::ScrollView> seatList_;
    std::vector<std::weak_ptr<engine::DisplayObject>> lights_;
    std::weak_ptr<engine::Text> countdown_;
    std::weak_ptr<engine::Group> dots_;
    std::weak_ptr<engine::DisplayObject> bar_;
    ProgressProxyPtr barProxy_;
    int64_t lastTimes_ = -1;
    double shown_[4] = {0, 0, 0, 0};
};

}  // namespace client
