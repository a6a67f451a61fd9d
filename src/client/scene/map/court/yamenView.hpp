#pragma once
// The court "map.yamenView": the main view with the servant in the hall, the rest timer,
// the visits badge and the first-visit guide (yamenView.cpp); the pre-fight view with the
// enemy cards (yamenView_preFight.cpp); the duel replay (yamenView_fight.cpp); the fight
// summary and the combo reward cards (yamenView_end.cpp); the buff shop and the servant
// picker (yamenView_buff.cpp); the notice board (yamenView_notice.cpp); the yamen ranking
// (yamenView_rank.cpp); the case dialog (yamenView_case.cpp); the status bubble
// (yamenView_bubble.cpp); the visits with the chase (yamenView_visit.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/map/court/yamenDuel.hpp"
#include "client/scene/map/court/yamenViewModel.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/module/scene.hpp"

namespace ui {
class Progress;
}

namespace client {

class TintGroup;

class YamenView : public ui::Scene {
public:
    static constexpr const char* kName = YamenViewModel::kScene;
    static constexpr const char* kModule = "scene.map.yamenView";
    // Every transition of the replay carries this tag; skipping cancels only these.
    static constexpr const char* kReplayTag = "yamenReplay";
    static constexpr const char* kNoBuffQuestion = "未购买临时属性加成，是否继续战斗？";
    static constexpr int64_t kRuleID = 4;
    static constexpr int kGuideImages = 4;
    static constexpr int64_t kRestTickMs = 1000, kFadeMs = 1000;
    static constexpr int64_t kSummaryLockMs = 500;
    static constexpr int64_t kNarrowMs = 300, kWidenMs = 400;
    static constexpr size_t kEnemySlots = 3;
    static constexpr size_t kAwardPlaces = YamenViewModel::kAwardCards;

    explicit YamenView(Context& c);
    ~YamenView() override;
    void create(engine::SceneEvent& e) override;

    // The court main view, stored as mainGroup.
    void createMainView();
    // Replaces the main view; autoShop (from the replay) false opens the buff shop.
    engine::Group* preFightView(std::optional<bool> autoShop = std::nullopt);
    // Plays the last fight; isOver: the fight ended the case.
    engine::Group* fightAnimations(bool isOver);
    // The summary of the last fight; next runs when it (or the cards after it) is dismissed.
    engine::Group* createFightEndView(std::function<void()> next = {});
    // The combo reward cards of the level whose threshold is kills.
    engine::Group* createComboAwardView(int64_t kills, std::function<void()> next = {});

    // The buff shop; onBuy runs when a purchase lands.
    engine::Group* createBuffView(std::function<void()> onBuy = {});
    // The servant picker of mode 1 (challenge) or 2 (revenge), made on the stage for the
    // caller's dialog to insert.
    engine::GroupPtr createServantSelectView(std::function<void(int64_t servantID)> onPick, int mode);
    // The summons of the matched rival, or with outcome the report of the case just over.
    engine::Group* createCaseView(int64_t servantID, std::optional<bool> outcome = std::nullopt);
    // The notice board at the foot of the main view, and its list.
    engine::Group* createNoticeView();
    engine::Group* createNoticeList();
    // The yamen ranking on the stage, after its request.
    engine::Group* createScoreRankView();
    // The status bubble beside the servant; rebuilt by its refresh.
    engine::Group* createStateBubble();
    // The visits popup (after the visits request) and its chase picker.
    engine::Group* createVisitView();
    engine::GroupPtr createChaseSelectView();

    // What tests read.
    YamenViewModel& model() { return *model_; }
    engine::Group* mainGroup() const;
    engine::Group* preFight() const;
    engine::Group* replay() const;
    engine::Group* fightEnd() const;
    engine::Group* comboAward() const;
    const Duel& duel() const { return replay_.duel; }
    size_t blowsShown() const { return replay_.blowsDone; }
    bool replayEnded() const { return replay_.ended; }
    bool comboDismissible() const { return combo_.dismissible; }
    // The shown reward of each board place (1-6); null for a face-down card.
    nlohmann::json cardReward(size_t place) const;
    engine::Group* buffShop() const;
    engine::Group* noticeBoard() const;
    engine::Group* noticeList() const;
    bool noticeOpen() const;
    engine::Group* rankView() const;
    engine::Group* caseView() const;
    engine::Group* stateBubble() const;
    engine::Group* visitView() const;

private:
    // ---- main view
    void drawServant(engine::Group& main, int state);
    void pressServant();
    void restTick(std::weak_ptr<engine::Group> main, double nextFightTime);
    void drawBadge(engine::Group& main);
    void bob(const std::weak_ptr<engine::DisplayObject>& badge, double baseY, int dir);
    void showGuide(engine::Group& main);
    void showGuideImage(std::weak_ptr<engine::Group> layer, int n);
    void pressBack();

    // ---- pre-fight view
    void drawPreFightHead(engine::Group& g);
    void drawEnemyCards(engine::Group& g);
    void refreshPlayerPart();
    void pressEnemy(size_t index);
    void pressBuff();
    void startFight(size_t index);

    // ---- replay
    struct FighterView {
        std::weak_ptr<engine::Group> group;
        std::weak_ptr<TintGroup> figure;
        std::weak_ptr<engine::Group> panel;
        std::weak_ptr<ui::Progress> front, trail;
        std::weak_ptr<engine::DisplayObject> blood;
        std::weak_ptr<engine::DisplayObject> crit;
        double scale = 1;
        double shownHP = 0;
        bool top = false;
    };
    struct Replay {
        Duel duel;
        size_t blowsDone = 0;
        bool ended = false;
        bool isOver = false;
        FighterView views[3];
        std::weak_ptr<engine::DisplayObject> maskTwo;
    };
    void drawFighter(engine::Group& g, int who);
    void refreshPanel(int who);
    void blow(size_t i);
    void hit(size_t i, std::function<void()> done);
    void afterBlow(size_t i);
    void endReplay();
    void skipReplay();
    // Tagged transitions of the replay: chained steps stop once it ended.
    void replayTo(const engine::ObjectPtr& obj, engine::TransitionParams p, std::function<void()> then = {});
    void replayWait(int64_t ms, std::function<void()> then);
    void replayPop(const engine::ObjectPtr& obj);
    bool replayLive() const;

    // ---- summary and cards
    struct Combo {
        int64_t kills = 0;
        std::function<void()> next;
        nlohmann::json rewards = nlohmann::json::array();
        std::vector<std::weak_ptr<engine::Group>> places;  // 6 board places, face-down or up
        std::vector<bool> faceUp;
        std::vector<size_t> down;  // places still face-down, in board order
        size_t pressed = 0;
        bool claimed = false, failed = false, dismissible = false, finished = false;
        int turning = 0;
        std::weak_ptr<engine::Group> root, panel;
        std::weak_ptr<engine::DisplayObject> dim, catcher, guard, revealCatcher, plate;
    };
    void drawSummaryWin(engine::Group& body, bool chase, bool& reached, int64_t kills);
    void placeCards(engine::Group& panel);
    void pressCard(size_t place);
    void revealPressed();
    void pressedWide();
    void turnOthers();
    void finishReveal();
    void closeCombo();
    engine::GroupPtr faceUpCard(const nlohmann::json& reward);
    // A face-up card at its board place, stored there.
    engine::GroupPtr placeFaceUp(size_t place, const nlohmann::json& reward, double xScale);
    nlohmann::json cardRewardFor(size_t place) const;
    void showPlate();

    // ---- buff shop and picker
    struct Buff;
    void drawBuffRow(engine::Group& list, int64_t tier, double y);
    void pressBuy(int64_t tier);
    void buy(int64_t tier);
    void bought(int64_t tier);
    // A picker row: head (or card) and values, "已出使" or the action button.
    void drawPickerRow(engine::Group& row, int64_t servantID, const char* action, double mid, bool card,
                       std::function<void()> onPress);

    // ---- notice board
    struct Notice;
    void refreshTicker(std::optional<int> mode = std::nullopt);
    void pressNoticeToggle();
    void openNoticeList();
    void closeNoticeList();
    void drawNoticeRow(engine::Group& row, const nlohmann::json& notice, int index);
    void challenge(int64_t userID);

    // ---- case dialog
    void closeCase();

    // ---- bubble
    void pressBubble();
    void restEnded(std::weak_ptr<engine::Group> bubble);
    void dots(std::weak_ptr<engine::Text> text, std::string base, int n);

    // ---- visits
    struct Visit;
    void selectVisitTab(int tab);
    void drawDefendTab(engine::Group& content);
    void drawEnemyTab(engine::Group& content);
    void drawChaseTab(engine::Group& content);
    void revenge(int64_t userID);
    void queryChase();
    void drawChaseCard();
    void pressChase();
    void closeVisit();

    // An own dialog: a dim layer of alpha and a common box of w by h with its title,
    // popping in; btnClose pops the panel out and removes the dialog.
    struct Dialog {
        ui::GroupPtr group, panel;
        std::shared_ptr<engine::Group> box;
    };
    Dialog commonDialog(engine::Group* parent, double alpha, double w, double h, const std::string& title,
                        const char* name);
    void playEffect(const char* name);
    // A text with an outline; colour names of the palette or hex strings ("713500").
    std::shared_ptr<engine::Group> outlined(engine::Group* parent, const std::string& text, double size,
                                            const std::string& colour, const std::string& stroke, double width = 0);

    Context& c_;
    std::shared_ptr<YamenViewModel> model_;
    std::weak_ptr<engine::Group> main_, preFight_, player_, replayGroup_, fightEnd_;
    std::weak_ptr<engine::DisplayObject> hall_, servant_, badge_;
    std::optional<int> weiwu_;
    Replay replay_;
    Combo combo_;
    std::shared_ptr<Buff> buff_;
    std::shared_ptr<Notice> notice_;
    std::shared_ptr<Visit> visit_;
    std::weak_ptr<engine::Group> rank_, case_, bubble_;
    bool fighting_ = false;  // a fight is on its way
};

}  // namespace client
