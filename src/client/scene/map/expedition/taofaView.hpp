#pragma once
// The expedition "map.taofaView": the day's ladder of waves with the current wave's enemy
// cards, the top bar, the rules, ranking, sweep and back buttons and the daily reset
// notice; the battle scene with its crowd battle and the result popup
// (taofaView_battle.cpp); the sweep and ranking dialogs (taofaView_dialogs.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/map/expedition/taofaViewModel.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class CrowdBattle;
class SoldierBars;
class Slider;

struct TaofaBattleArgs {
    nlohmann::json npcConfig = nullptr;  // the enemy's mapNPC row
    double npcSoldier = 0, npcPower = 0;
    double mySoldier = 0, myPower = 0;  // taken before the fight
    int64_t iWave = 0;
    int isLeftWin = 0;
    std::function<void()> onComplete{};
};

struct TaofaResultArgs {
    int iType = 1;  // 1 won, 2 lost, 3 sweep
    int64_t iWave = 0;
    std::string name;
    std::function<void()> listener{};
};

class TaofaView : public ui::Scene {
public:
    static constexpr const char* kName = TaofaViewModel::kScene;
    static constexpr const char* kModule = "scene.map.taofaView";
    static constexpr const char* kStrongholdLayout = "assets/json/mapStronghold.json";
    static constexpr const char* kResetNotice = "讨伐刷新中！";
    static constexpr const char* kNoSoldier = "兵力不足！";
    static constexpr const char* kOneKeyOpened = "开启一键讨代功能！";
    static constexpr const char* kOneKeyNoSoldier = "士兵不足！";
    static constexpr int64_t kRuleID = 7;
    static constexpr int kSlots = 5;
    static constexpr double kCardW = 700, kCardH = 290, kCardGap = 11, kMidTop = 250;
    static constexpr int64_t kSlideMs = 400, kSlideStepMs = 150, kRebuildMs = 900;
    static constexpr double kResultMaxH = 700, kAwardRowGap = 35, kIconGap = 130, kIconTop = 60;
    static constexpr int kIconsPerRow = 4;
    static constexpr double kRankRowH = 75;

    explicit TaofaView(Context& c);
    ~TaofaView() override;
    void create(engine::SceneEvent& e) override;

    // The main view and its refreshes.
    void createMainView();
    void refresh();
    void refreshTop();
    void refreshMid();
    void refreshWithAnimation();
    // The reset notice when the shown state is from before midnight; true when it showed.
    bool expired();

    // The battle scene over the main screen, and the result popup.
    engine::Group* showBattle(TaofaBattleArgs a);
    engine::Group* showResult(TaofaResultArgs a);
    // The sweep dialog (done: after its result popup closed) and the ranking dialog.
    engine::Group* showOneKey(std::function<void()> done);
    engine::Group* showRank(const nlohmann::json& reply);

    // The enemy's walker sheet: its npcID up to 6, else the seventh.
    static int enemyWalker(int64_t npcID) { return npcID <= 6 ? static_cast<int>(npcID) : 7; }

    // What tests read.
    TaofaViewModel& model() { return *model_; }
    engine::Group* mainView() const;
    engine::Group* card(size_t place) const;
    CrowdBattle* battle() const;
    int64_t oneKeyWave() const { return oneKeyWave_; }
    Slider* oneKeySlider() const;
    bool sweepShown() const;

private:
    void fight(size_t place);
    void pressOneKey();
    void pressRank();
    void drawCard(engine::Group& card, const TaofaViewModel::Npc& npc);
    void drawWave(engine::Group& mid);
    void drawBattlePanels(engine::Group* layout, const TaofaBattleArgs& a);
    void startBattle(const TaofaBattleArgs& a, std::weak_ptr<engine::Group> scene);
    double drawResultBody(engine::Group& content, const TaofaResultArgs& a, const nlohmann::json& items,
                          const nlohmann::json& others);
    void showOneKeyWave(int64_t wave);
    void playEffect(const char* name);

    Context& c_;
    std::shared_ptr<TaofaViewModel> model_;
    std::weak_ptr<engine::Group> main_, top_, mid_, sweepBtn_, sweepHint_;
    std::weak_ptr<engine::Group> oneKey_;
    std::vector<std::weak_ptr<engine::Group>> cards_;
    std::weak_ptr<engine::DisplayObject> wave_;
    std::weak_ptr<Slider> slider_;
    std::weak_ptr<engine::DisplayObject> marker_, costText_;
    std::weak_ptr<CrowdBattle> battle_;
    std::shared_ptr<SoldierBars> bars_;
    int64_t oneKeyWave_ = 0;
    bool busy_ = false;  // a fight is on its way
};

}  // namespace client
