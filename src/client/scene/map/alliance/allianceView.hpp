#pragma once
// The alliance scene "map.allianceView": one content group in which either the member hall
// (`allianceView`) or the screen of a player without an alliance (`noAllianceView`) is
// built, with every dialog of the hall. Each screen builder empties the content group
// first, so a switch takes the other screen and its dialogs with it; the joined and
// effect popups stand on the stage and survive a switch.
//
// The hall reaches its dialogs through `calls()`, one entry per feature, bound to the
// dialog modules below; tests rebind an entry to watch the hall without the dialog.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_boxes.hpp"
#include "client/gamelib/gUI_smallDialogs.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/loop.hpp"

namespace client {

// Options of allianceEffectView.
struct AllianceEffectOptions {
    // 1 level reached, 2 alliance created, 3 leadership handed over, 4 leadership assigned.
    int iEffectType = 1;
    std::function<void()> ionComplete{};
};

class AllianceView : public ui::Scene {
public:
    static constexpr const char* kName = AllianceViewModel::kScene;
    static constexpr const char* kModule = "scene.map.allianceView";
    static constexpr const char* kBattleScene = "map.allianceFightView";

    // The hall's features, named as the hall calls them.
    struct Calls {
        std::function<void()> showJoinGreeting;
        std::function<void(AllianceEffectOptions)> showAllianceCelebration;
        std::function<void()> showAllianceRanking;
        std::function<void()> showPasswordReset;
        std::function<void()> openManageMenu;
        std::function<void()> openBuildPanel;
        std::function<void()> openMemberList;
        std::function<void()> openExchange;
        std::function<void()> openBossRaid;
        std::function<void()> openAllianceBattle;
    };

    explicit AllianceView(Context& c);
    ~AllianceView() override;
    void create(engine::SceneEvent& e) override;

    // --- the two screens (each empties the content group first) ---
    void allianceView();
    void noAllianceView();

    // --- the hall's operations; each does nothing while no hall is shown ---
    // Header, then board or panel, then bubble, then the log summary.
    void refresh();
    void refreshNotice();
    void refreshOperate();
    // Hides the operation panel.
    void onCloseListener();
    // The battle button: the level gate, then the overlay with this model and `refresh`.
    void openAllianceBattle();

    // --- the hall's dialogs ---
    // On the stage.
    void joinedView();
    void allianceEffectView(AllianceEffectOptions o = {});
    // In the content group.
    void allianceRankView();
    void resetPasswordView();
    void manageView();
    void buildView();
    void memberView();
    void exchangeView();
    void bossListView();

    Calls& calls() { return calls_; }
    AllianceViewModel& model() { return *model_; }
    const std::shared_ptr<AllianceViewModel>& modelPtr() const { return model_; }
    // The group both screens and their dialogs are built in; null before create.
    engine::Group* contentGroup() const { return content_.get(); }
    // Removes every child of the content group; the group stays.
    void emptyContent();

    // --- the hall dialogs' own parts ---
    // The support contact in the password box's note (a setting).
    std::string supportContact = kSupportContact;
    static constexpr const char* kSupportContact = "800012345";
    static constexpr int64_t kEffectFadeMs = 200, kRowSlideMs = 200, kAwardStepMs = 300;

    // --- the hall, its notice log and the no-alliance screen ---
    // The panel's button numbers in table order: from 1 with the right to change the
    // information, else from 2; 6 only while the battles are switched on.
    static std::vector<int> panelButtons(bool changeInfo, bool fightOpen);
    // What a notice row reads: the name line with its colour and the text's runs. Nothing
    // (with a log line) for a row that has no wording: such rows are left out.
    struct NoticeText {
        std::string name;
        const char* nameColour = nullptr;  // a palette name; null: the default colour
        std::vector<ui::MultiTextRun> text;
    };
    std::optional<NoticeText> noticeText(const nlohmann::json& row) const;
    // The rows of the list that have a wording, in their order.
    nlohmann::json noticeRows(const nlohmann::json& rows) const;
    // The display item of a row at the width (650 when absent); empty while the log is open.
    RecordItem createNoticeItem(const nlohmann::json& row, std::optional<double> width = std::nullopt,
                                bool open = false);
    // The no-alliance screen's ways in.
    void openCreateDialog();
    void randomJoin();
    void openSearchDialog();
    // What tests read of the hall: whether the panel is shown, the bar's value, the log bar.
    bool operatePanelShown() const;
    double expBarValue() const;
    RecordPanel* noticeBar() const;
    bool waitTimerRunning() const;

    // --- the boss raid (allianceView_boss*.cpp) ---
    // Set while the boss list exists: empties the list, asks "180500" and rebuilds it;
    // nothing without the list.
    void refreshBoss();
    // The fight screen of a level with the servant preselected in its slot (0: none).
    void bossFightView(int64_t servantID, int64_t bossLV);
    // The result popup of an attack (a kill or a hit) with `my` of its reply.
    void bossResultView(bool isKill, const std::string& bossName, const nlohmann::json& my,
                        std::function<void()> listener);
    // The panel of a boss that is over, leading to its ranking.
    void bossOverPanel(int64_t bossLV, const std::string& killer, int64_t state, engine::Group* parent);
    void bossRankView(int64_t bossLV, const std::string& killer, int64_t state);
    // The picker of the next attack's servant; listener gets the servant sent.
    void bossServantView(std::function<void(int64_t servantID)> listener);
    // The boss list dialog and the fight screen while they are shown; null otherwise.
    engine::Group* bossList() const;
    engine::Group* bossFight() const;
    // Percentages of the boss bars: blood / maxBlood x 100 floored to two decimals, held
    // within 0..100; 0 without a positive maximum.
    static double bossPercent(double blood, double maxBlood);

private:
    struct Hall;
    void drawHeader();
    void drawBubble();
    void drawBoard();
    void drawPanel();
    void showOperatePanel();
    void hideOperatePanel();
    void swapBoardAndPanel(bool toPanel);
    void swapMask(int64_t ms);
    void openInfo();
    RecordPanelPtr createNoticeBar(engine::Group* parent);
    void waitTick();
    void joined(bool celebrate);
    void screenFrame(engine::Group* g, const char* bg, const char* title);
    void playButton();
    std::shared_ptr<Hall> hall_;
    std::weak_ptr<engine::DisplayObject> waitBubble_;
    engine::TimerHandle waitTimer_;

private:
    // --- the hall dialogs' own parts ---
    // The common box of a hall dialog in the content group: a dim layer, the box at the
    // screen centre and its title; the box's close pops it out and removes the dialog.
    struct HallDialog {
        std::shared_ptr<ui::Group> group, panel;
        std::shared_ptr<CommonBox> box;
    };
    HallDialog hallDialog(engine::Group* parent, double alpha, const char* name, double w, double h,
                          const std::string& title);
    void closeDialog(const std::weak_ptr<ui::Group>& group, const std::weak_ptr<ui::Group>& panel,
                     std::function<void()> then = {});
    // The box's close refreshes the hall before the dialog goes.
    void closeRefreshes(const HallDialog& d);
    // The translucent box of a hall dialog in the content group: a dim layer and a panel at
    // the screen centre carrying the box; its close pops the panel out and removes all.
    HallDialog alphaDialog(const char* name, double alpha, double w, double h, const std::string& title);
    // A player's head in the parent at x; a tap opens the player's card.
    void playerHead(engine::Group* parent, int64_t figureID, int64_t officeLV, int64_t honorID, int64_t userID,
                    double x);
    void drawRankTab(engine::Group& content, int tab, const nlohmann::json& alliances, const nlohmann::json& rank,
                     const nlohmann::json& warRank);
    void applyTo(int64_t allianceID, const std::weak_ptr<engine::Group>& row);
    void infoView(std::function<void()> refreshDot);
    void applyListView(const nlohmann::json& rows, std::function<void()> refreshDot);
    void transferView();
    void closeAlliance();
    HallDialog passwordBox(engine::Group* parent, double alpha, const char* name, const std::string& title,
                     const std::string& holder, bool closable, std::function<void(const std::string&)> confirm,
                     std::function<void()> cancel = {});
    void positionView(std::shared_ptr<nlohmann::json> members, size_t index, std::function<void()> refreshScroll);

    void bindCalls();
    // The hall installs these while it is shown; emptyContent clears them.
    struct HallOps {
        std::function<void()> refresh, refreshNotice, refreshOperate, onCloseListener;
    };

    Context& c_;
    std::shared_ptr<AllianceViewModel> model_;
    std::shared_ptr<engine::Group> content_;
    Calls calls_;
    HallOps ops_;

    // The boss raid's dialogs and screen (allianceView_boss*.cpp).
    struct BossRaid;
    std::shared_ptr<BossRaid> boss_;
    BossRaid& bossRaid();
    void drawBossRow(engine::Group& row, int64_t index);
    void bossRowTimer(engine::Group& row, int64_t state);
    void enterBoss(int64_t index);
    void openBossDialog(int64_t index);
    void refreshServant(int64_t servantID);
    void refreshTopMsg();
    void bossAttack();
    void finishBossFight();
};

}  // namespace client
