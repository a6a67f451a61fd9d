#pragma once
// The alliance battle overlay "map.allianceFightView", opened over the alliance hall by
// its battle button. The frame (rule and award buttons, the bottom line with the
// alliance's power and the player's servant, the strip of battle notices, the close
// button) stands over one phase view, chosen once: the preparation view until
// getPreOverTime, the battle-day view after it.
//
// How the hall opens it: `AllianceFightView::open(c, hallModel, refresh)`. It sends the
// enter through gotoScene with the params {allianceModel: "map.allianceView"}, the hall's
// model handed over beside them as functions["allianceModel"] (`handOver`) and the refresh
// as functions["refreshExp"]. Without a handed-over model the overlay takes the model of the
// hall scene below it, and elsewhere a hall model loaded afresh.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_smallDialogs.hpp"
#include "client/scene/map/allianceBattle/allianceFightViewModel.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/loop.hpp"

namespace client {

class AllianceFightPlayback;
class AllianceViewModel;

class AllianceFightView : public ui::Scene {
public:
    static constexpr const char* kName = AllianceFightViewModel::kScene;
    static constexpr const char* kModule = "scene.map.allianceFightView";
    static constexpr int64_t kRuleSet = 10;
    static constexpr double kNoticeWidth = 650;
    // Picker modes.
    static constexpr int kDispatch = 1, kAmbush = 2;

    // The hall's battle button.
    static void open(Context& c, std::shared_ptr<AllianceViewModel> hallModel, std::function<void()> refreshExp);
    // The hall's model as a scene function: create takes it from functions["allianceModel"].
    static std::function<void()> handOver(std::shared_ptr<AllianceViewModel> hallModel);

    explicit AllianceFightView(Context& c);
    void create(engine::SceneEvent& e) override;

    // --- the frame
    engine::Group* createView();
    // The first notice again in the strip, and the bottom line from the model.
    void refreshMySend();
    // Hides the overlay and removes its group and dimming layer.
    void colseFun();
    // One battle notice {winner, loser, time}; empty for the top strip while the full list is open.
    RecordItem createNoticeItem(const nlohmann::json& row, std::optional<double> width = std::nullopt,
                                bool isTop = false);

    // --- the preparation view
    void createPrepareView(engine::Group* overlay);
    void refreshText();
    // Closes the line-up dialog, rewrites the bubble and opens the line-up again.
    void refreshArray();
    void showArrayDialog();
    // iType 1 dispatch mode, 2 ambush mode; listener(servantID) after a choice.
    void showServantPicker(std::function<void(int64_t)> listener, int iType = kDispatch);
    void showPlanDialog();

    // --- the battle-day view and the countdown view
    void createBattleDayView(engine::Group* overlay);
    engine::Group* createCountdownView(engine::Group* overlay);
    // --- the playback screen, built into the parent; started by its doPlay
    AllianceFightPlayback* createPlaybackScreen(bool isSkip, engine::Group* parent);
    AllianceFightPlayback* playback() const;
    // --- the award panel and the line-up banner
    void showAwardPanel(engine::Group* parent);
    // kind 1 the alliance award, 2 the personal award; nothing for an empty list.
    void showAwardReveal(const nlohmann::json& list, int kind);
    // Shows or hides the light of every icon of an award list (1 alliance, 2 personal).
    void setAwardLights(int list, bool visible);
    // Both alliances of tFightList side by side, in design coordinates.
    engine::GroupPtr createLineUpBanner();

    // What tests read.
    AllianceFightViewModel& model() { return *model_; }
    engine::Group* overlay() const;
    engine::Group* arrayDialog() const;
    engine::Group* picker() const;
    engine::Group* planDialog() const;
    RecordPanel* record() const;
    engine::Group* battleDay() const;
    engine::Group* countdownView() const;
    engine::Group* awardPanel() const;
    engine::Group* reveal() const;

    // "开战时间：（每周一，三，五开战）".
    static std::string weekText(const std::vector<int64_t>& days);
    // A text in the default font with its anchor's x at (x, y); a palette colour when given.
    static std::shared_ptr<engine::Text> label(engine::Group* g, const std::string& s, double size, const char* colour,
                                               double x, double y, double anchorX = 0.5);

private:
    // The group while it exists; null once it is gone.
    static engine::Group* alive(const std::weak_ptr<engine::DisplayObject>& g);
    void drawBottomLine();
    void drawAwardButton(engine::Group& g);
    void drawBubbleText();
    void pressBubble();
    void prepareEnded();
    void drawSection(engine::Group& content, int position, const std::vector<nlohmann::json>& rows, double& y);
    void drawPickerList();
    void drawPickerRow(engine::Group& row, int64_t servantID);
    void pick(int64_t servantID, const std::string& label);
    void usePlan(const nlohmann::json& planRow);
    void sendPlan(int64_t planID, int64_t servantID, int64_t propID);
    void closeDialog(std::weak_ptr<engine::DisplayObject>& panel, std::weak_ptr<engine::DisplayObject>& root);
    std::string servantName(int64_t servantID) const;
    void playButton();
    void toast(const std::string& text);
    ui::MultiTextPtr multiText(const AllianceFightViewModel::Text& runs, double size, double width,
                               const char* colour) const;
    // The phase view's building and its breathing speech bubble, both answering a tap.
    std::shared_ptr<engine::Group> buildingAndBubble(engine::Group* parent, const std::string& building, double bubbleH,
                                                     const std::string& bubbleName, std::function<void()> onTap);
    // The battle-day side.
    void battleDayEnded(bool builtBefore, double dayEnd, std::weak_ptr<engine::Text> label);
    void pressBattleDay();
    void startFight();
    // The award panel.
    void drawAwardRow(engine::Group& section, int list, const nlohmann::json& awards, double y);
    void drawAwardStatus();
    void claim(int receiveType);

    Context& c_;
    std::shared_ptr<AllianceFightViewModel> model_;
    std::weak_ptr<engine::DisplayObject> overlay_;
    std::weak_ptr<engine::DisplayObject> dim_;
    std::weak_ptr<engine::Text> txtTotal_, txtServant_, txtPower_;
    std::weak_ptr<RecordPanel> record_;
    // The preparation view.
    std::weak_ptr<engine::Group> bubble_, bubbleText_;
    // Open dialogs: their panel (popped out on closing) and their root.
    std::weak_ptr<engine::DisplayObject> arrayBox_, arrayRoot_, pickerBox_, pickerRoot_, planBox_, planRoot_;
    std::function<void(int64_t)> pickerListener_;
    int pickerType_ = kDispatch;
    // The battle-day side.
    std::weak_ptr<engine::DisplayObject> battleDay_, countdown_, countdownDim_;
    std::shared_ptr<AllianceFightPlayback> playback_;
    // The award panel: its root and box, each row's stamp and button, the status group.
    std::weak_ptr<engine::DisplayObject> awardRoot_, revealRoot_;
    std::weak_ptr<engine::DisplayObject> stamp_[2], claimBtn_[2];
    std::weak_ptr<engine::Group> awardStatus_;
    std::vector<std::weak_ptr<engine::DisplayObject>> lights_[2];
    int64_t personalAtOpening_ = 0;
};

}  // namespace client
