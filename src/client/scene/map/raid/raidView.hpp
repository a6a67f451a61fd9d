#pragma once
// The raid scene "map.raidView": the main screen with the day's timetable of the wave and
// boss stages, their status rows and countdowns, the fight entry of the open stage, the
// rankings and the points shop; and the displays the stage screens share: the result
// popup, the end banners and the enemy's taunt. The stage screens themselves take the
// main screen's place as the content screen (raidView_stages.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/map/raid/raidViewModel.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/loop.hpp"

namespace client {

class ServantPicker;

// Options of createResultPopup.
struct RaidResultOptions {
    // 1 a boss hit, 2 a wave destroyed, 3 the boss killed, 4 the rank award, 5 a wave
    // attack that left the wave standing.
    int index = 1;
    double hurtValue = 0;
    double nPoint = 0;
    nlohmann::json tAward = nullptr;
    int64_t level = 0;
    bool isFinal = false;
    std::function<void()> listener{};
};

class RaidView : public ui::Scene {
public:
    static constexpr const char* kName = RaidViewModel::kScene;
    static constexpr const char* kModule = "scene.map.raidView";
    static constexpr int64_t kTickMs = 1000, kEntryFadeMs = 200, kBreathMs = 800;
    static constexpr int64_t kFlagCycleMs = 500;
    static constexpr int64_t kPopupArmMs = 1, kBannerSlideMs = 500, kBannerRankMs = 600;
    static constexpr double kBannerDrop = 700;
    static constexpr int64_t kTauntShowMs = 2000, kTauntFadeMs = 1500;
    static constexpr int64_t kFloatMs = 1000;
    static constexpr double kFloatRise = 150, kShopRowGap = 160, kRankRowHeight = 70, kAwardGap = 40;
    static constexpr const char* kWaveEnded = "蒙古军来袭活动已结束";
    static constexpr const char* kBossEnded = "围剿Vostrak活动已结束";

    // Window states of a stage.
    enum Window : int { kWaiting = 1, kOpen = 2, kOver = 3 };
    static int windowState(double t, double open, double close);

    // What a status row shows; `keep` leaves the row as it was.
    struct StatusRow {
        std::string tip, time;
        const char* tipColour = nullptr;
        const char* timeColour = nullptr;
        const char* music = nullptr;
        bool keep = false;
    };
    // The rows at game time t by the day table (RaidViewModel::getStartOverTimeTable).
    static StatusRow waveRow(int state, double t, const std::array<double, 6>& table);
    static StatusRow bossRow(int state, double t, const std::array<double, 6>& table, const std::string& killer);
    // "袭击时间：每日12:00 - 14:00"-style hours: plain whole numbers.
    static std::string hourText(const nlohmann::json& hour);

    // The six taunt lines.
    static const std::vector<std::string>& tauntLines();

    explicit RaidView(Context& c);
    ~RaidView() override;
    void create(engine::SceneEvent& e) override;

    // Removes the content screen, if any, and builds the main screen.
    void createMainView();
    void createFightEntry(int kind);

    ui::GroupPtr createResultPopup(RaidResultOptions o);
    // The banner of kind 1 (all waves destroyed) or 2 (boss dead) in the owner (the scene's
    // view when null); done runs as soon as it is built.
    ui::GroupPtr createEndBanner(int kind, std::function<void()> done = {}, engine::Group* owner = nullptr);
    // One taunt in the parent (the scene's view when null); it removes itself.
    ui::GroupPtr createTaunt(engine::Group* parent = nullptr);

    ui::GroupPtr createExchangeDialog();
    ui::GroupPtr createRankDialog();
    ui::GroupPtr createDamageRankDialog();

    // The stage screens; each becomes the content screen, replacing the one before.
    void createCropsView(int64_t servantID);
    void createBossView(int64_t servantID);
    // The picker of view 1 (waves) or 2 (boss); listener gets the servant chosen.
    engine::Group* createServantPicker(int iViewID, std::function<void(int64_t)> listener);
    // The attack place of the wave screen and of the boss screen (0: the empty place).
    void servantChoose(int64_t servantID);
    void refreshServant(int64_t servantID);
    // The boss screen's damage list and own line.
    void refreshBottom();
    // The servant at the attack place of the open stage (0 for none).
    int64_t stageServant() const;

    // The enemy picture of a wave: 1 to 6.
    static int enemyPicture(int64_t wave);
    // Hit points left in percent, cut to two decimals; atBuild raises a living boss to 0.01.
    static double bossPercent(std::optional<double> left, double maximum, bool atBuild);
    static constexpr int64_t kStageFxMs = 800, kCountMs = 1000, kBarTweenMs = 1000;
    static constexpr double kLogRowHeight = 40, kDamageRowHeight = 37;
    // The screen in front of the main screen; removing it leaves the main screen's place.
    void setContentScreen(const std::shared_ptr<engine::Group>& screen);
    engine::Group* contentScreen() const;

    // What tests read.
    RaidViewModel& model() { return *model_; }
    engine::Group* mainView() const;
    engine::Group* fightEntry() const;
    int entryKind() const { return entryKind_; }

private:
    struct Rows;
    void tick();
    void applyRow(int row, const StatusRow& s);
    void cancelTimer();
    void endOfWindow(const char* text);
    void removeMainView();
    void addFlags(engine::Group& g);
    void pressEntry(int kind);
    void showRankAward();
    struct Stage;
    std::shared_ptr<engine::Group> newStageScreen(int view, const char* name);
    void addBar(engine::Group& g, double value, const std::string& text);
    void jumpBar(double value);
    void stageCountdown(double close, const char* text);
    void leaveStage();
    void drawPlace(int stageView, int64_t servantID);
    void attackCrops();
    void cropsAnswered(int64_t wave, double damageBefore);
    void bossFight();
    void bossAnswered(const nlohmann::json& awards);
    void playAttack(const std::shared_ptr<engine::DisplayObject>& target, double hurt, std::function<void()> onHit,
                    std::function<void()> onEnd);

    void drawShopRows(engine::Group& list, const std::weak_ptr<engine::Group>& dialog);
    void buy(int64_t sort, double price, const std::weak_ptr<engine::Group>& dialog);
    void drawScoreTab(engine::Group& content);
    void drawKillTab(engine::Group& content);
    void openDamageRanking();

    void playButton();
    void playEffect(const char* name);
    double now() const;

    Context& c_;
    std::shared_ptr<RaidViewModel> model_;
    std::weak_ptr<engine::Group> main_, content_, entry_;
    std::weak_ptr<engine::DisplayObject> calm_;
    std::weak_ptr<engine::Text> rowTip_[2], rowTime_[2];
    engine::TimerHandle timer_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<ServantPicker> picker_;
    int entryKind_ = 0;
    std::optional<int> prevWave_, prevBoss_;
};

}  // namespace client
