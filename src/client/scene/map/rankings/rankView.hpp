#pragma once
// The rankings hall "map.rankView": two double doors, the upper to the local power, stage and
// intimacy lists (rankView_local.cpp), the lower, once the cross-server switch is on, to the
// cross-server power and alliance lists (rankView_cross.cpp); a worship shows the worshipped
// figure speaking its line before the reward floats up (rankView_worship.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/map/rankings/rankViewModel.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class CommonButton;

class RankView : public ui::Scene {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.rankView";
    static constexpr const char* kModule = "scene.map.rankView";
    static constexpr const char* kLockedText = "请等待官方开启";
    static constexpr const char* kStamp = "assets/image/other/worshiped.png";
    static constexpr double kUpperY = 530, kLowerY = 970;
    static constexpr double kFrameW = 665, kFrameH = 364, kSeam = 8, kOpenOffset = 300;
    static constexpr int64_t kDoorMs = 700, kPopMs = 210;
    static constexpr double kStampX = 640, kStampY = 1250;
    static constexpr int64_t kTypeMs = 100, kSecondFloatMs = 500, kFadeMs = 500;
    static constexpr int64_t kWorshipMiracle = 5;

    // Closes a dialog's door again; opens the dialog once the door stands open.
    using Closer = std::function<void()>;
    struct DoorOptions {
        double iCountY = kUpperY;
        std::string dodrPath_L, dodrPath_R, btnPath, btnPath_over;
        std::function<void(std::function<void()> opener)> beforeListener;
        std::function<void(Closer closer)> onComplete;
    };

    struct WorshipOptions {
        double miracle = 0;
        json worshipLevel, officeLV, figureID, honorID;
        std::string name;
        std::optional<double> iGoleNum, iExpNum;  // gold of a local worship, merit of a cross-server one
    };

    explicit RankView(Context& c);
    void create(engine::SceneEvent& e) override;

    void createMainView();
    engine::GroupPtr createDoor(const DoorOptions& o);
    engine::GroupPtr createLocalView(Closer closer);
    engine::GroupPtr createCrossView(Closer closer);
    engine::GroupPtr createWorshipView(const WorshipOptions& o);

    // Selecting a tab of the open dialog (1..3 local, 1..2 cross-server).
    void selectLocalTab(int t);
    void selectCrossTab(int t);

    RankViewModel& model() { return *model_; }
    engine::Group* upperDoor() const { return live(upper_); }
    engine::Group* lowerDoor() const { return live(lower_); }
    engine::Group* localDialog() const { return live(local_); }
    engine::Group* crossDialog() const { return live(cross_); }
    engine::Group* worshipPopup() const { return live(worship_); }
    int localTab() const { return localTab_; }
    int crossTab() const { return crossTab_; }
    // A locked door: below the middle of the screen while the cross-server switch is 0.
    bool isLocked(double iCountY) const;

private:
    // An open list dialog: its parts, its tabs and the closer of its door.
    struct Dialog {
        std::weak_ptr<engine::Group> group, body, list, own;
        std::weak_ptr<engine::DisplayObject> stamp;
        std::weak_ptr<CommonButton> btn;
        std::vector<std::shared_ptr<Tab>> tabs;
        Closer closer;
    };
    static engine::Group* live(const std::weak_ptr<engine::Group>& w);
    // The full-screen dialog body popped in from the door's height.
    std::shared_ptr<Dialog> dialogFrame(const char* name, double doorY, const std::string& background,
                                        const std::string& tip, Closer closer);
    std::shared_ptr<ui::Group> tabGroup(engine::Group& parent, const std::string& label, double size,
                                            const std::string& path, double x, double y);
    void worshipButton(Dialog& dlg, bool worshipped, std::function<void()> onRelease, bool styled);
    // The stamp seals in behind a blocker; then show runs.
    void sealStamp(Dialog& dlg, std::function<void()> show);

    void localList(int t);
    void localOwn(int t);
    void crossList(int t);
    void crossOwn(int t);
    void worshipLocal();
    void worshipCross();
    engine::GroupPtr figureGroup(const WorshipOptions& o);
    void playButton();

    Context& c_;
    std::shared_ptr<RankViewModel> model_;
    std::weak_ptr<engine::Group> upper_, lower_, local_, cross_, worship_;
    std::shared_ptr<Dialog> localDlg_, crossDlg_;
    int localTab_ = 0, crossTab_ = 0;
};

}  // namespace client
