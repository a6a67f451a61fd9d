#pragma once
// The campaign scene "map.fightView": the chapter map with its stronghold markers, the
// chapter intro card, the stronghold story, the stronghold popup with its crowd battle,
// the result popup, the hint panel, and the boss screen with its prisoner card.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/map/campaign/fightViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class CrowdBattle;
class ServantPicker;
class SoldierBars;

struct FightResultOptions {
    bool isWin = false;
    nlohmann::json award = nlohmann::json::array();
    bool isAllGo = false;
    int isBoss = 0;
    double isHurt = 0;
    std::function<void()> onComplete{};
};

struct PrisonerIntroOptions {
    int64_t mapID = 0;
    int64_t time = 400;
    std::function<void()> onComplete{};
};

class FightView : public ui::Scene {
public:
    static constexpr const char* kName = "map.fightView";
    static constexpr const char* kModule = "scene.map.fightView";
    static constexpr const char* kLayout = "assets/json/fightView.json";
    static constexpr const char* kStrongholdLayout = "assets/json/mapStronghold.json";
    static constexpr int64_t kSwingMs = 200, kSwingRestMs = 300;
    static constexpr double kSwingAngle = 50, kStillAngle = 45, kKnifeGap = 25, kStillScale = 0.9;
    static constexpr int64_t kStampDelayMs = 200, kStampRestMs = 300;
    static constexpr int64_t kIntroFadeMs = 1000;
    static constexpr size_t kSynopsisBytes = 135;
    static constexpr double kSynopsisWidth = 75;
    static constexpr double kStoryWrap = 680;
    static constexpr int64_t kChatDelayMs = 200, kChatShowMs = 3000;
    static constexpr double kCircleGap = 45;
    static constexpr int64_t kStartBreathMs = 800;
    static constexpr double kAwardGap = 30;
    static constexpr int64_t kBossChatMs = 2000, kBossChatFadeMs = 1500, kStripMs = 1000;
    static constexpr int64_t kPrisonerRiseMs = 800, kPrisonerNameMs = 500, kPrisonerArmMs = 300;
    static constexpr const char* kNoSoldier = "兵力不足，无法开战！";

    explicit FightView(Context& c);
    ~FightView() override;
    void create(engine::SceneEvent& e) override;

    // The chapter map (the main view).
    void createMainView();
    void refreshMainView(std::optional<int64_t> takenStronghold = std::nullopt);
    void removeMainView();
    void showChapterIntro(std::function<void()> done = {});
    // The synopsis as the intro card shows it.
    static std::string introSynopsis(const std::string& synopsis);
    // The percentage the boss bar reads: floor to 2 places, at least 0.01 while hit points are left.
    static double bossPercent(double left, double full);

    // The story of the current stronghold over the chapter picture bgID.
    void showStory(int64_t bgID, std::function<void()> onComplete);

    // The stronghold popup.
    void createStrongHold(const nlohmann::json& row);
    void refreshStronghold();
    void closeStronghold(std::optional<int64_t> takenStronghold);
    ui::GroupPtr showFightResult(FightResultOptions o);
    void showHint();
    // The prestige gain of a completed chapter: the chapter just passed against the one before.
    double chapterPrestige() const;

    // The boss screen.
    void showBoss(int64_t servantID);
    void refreshServant(int64_t servantID);
    void showPrisonerIntro(PrisonerIntroOptions o);

    // What tests read.
    FightViewModel& model() { return *model_; }
    ui::LayoutGroup* mainView() const;
    ui::LayoutGroup* stronghold() const;
    engine::Group* boss() const;
    CrowdBattle* battle() const;
    int64_t slotServant() const { return slot_; }

private:
    // The chapter shown: the current one, or the last once every chapter is passed.
    const nlohmann::json& chapterRow() const;
    int64_t shownMapID() const;
    void refreshTop();
    void refreshMap(int64_t current, bool capture);
    void refreshBottom();
    void drawMarker(engine::Group& map, const nlohmann::json& row, int64_t imageID, int64_t current, bool tappable);
    void swingKnives(const std::shared_ptr<engine::DisplayObject>& left, const std::shared_ptr<engine::DisplayObject>& right);
    void tapStronghold(const nlohmann::json& row);
    void playCapture(int64_t taken);

    void showStoryLine(engine::Group& dialog, const nlohmann::json& line);

    void refreshChat();
    void refreshProgress();
    void refreshPanel();
    void startFight();
    void fightAnswered(int kind, const nlohmann::json& awards, double soldiersBefore, double enemyBefore);

    void drawBossBar(double left);
    void bossFight();
    void bossAnswered(int kind, const nlohmann::json& awards, double left, double damage);

    void playEffect(const char* name);
    engine::Group* parentGroup() const;

    Context& c_;
    std::shared_ptr<FightViewModel> model_;
    std::weak_ptr<ui::LayoutGroup> main_, stronghold_;
    std::weak_ptr<engine::Group> boss_, bossSlot_;
    std::weak_ptr<CrowdBattle> battle_;
    std::weak_ptr<engine::DisplayObject> startBtn_, bossText_, bossBar_, bossStrip_;
    std::shared_ptr<SoldierBars> bars_;
    std::unique_ptr<ServantPicker> picker_;
    nlohmann::json strongholdRow_;
    int64_t slot_ = 0;
    double panelFight_ = 0;  // the fight value taken with the panel
    bool fighting_ = false;
};

}  // namespace client
