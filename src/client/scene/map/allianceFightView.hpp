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

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_smallDialogs.hpp"
#include "client/scene/map/allianceFightViewModel.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/loop.hpp"

namespace client {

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

    // --- the battle-day side, the playback and the award panel (stand-ins for now)
    void createBattleDayView(engine::Group* overlay);
    engine::Group* createCountdownView(engine::Group* overlay);
    // skip: the result at once; playKind 0 a replay, 1 the battle of the day.
    void createPlayback(bool skip, int playKind);
    void showAwardPanel();

    // What tests read.
    AllianceFightViewModel& model() { return *model_; }
    engine::Group* overlay() const;
    engine::Group* arrayDialog() const;
    engine::Group* picker() const;
    engine::Group* planDialog() const;
    RecordPanel* record() const;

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
};

}  // namespace client
