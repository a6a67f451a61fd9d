#pragma once
// One side's fighter of the alliance battle playback. For every record of the stream the
// screen hands it its side's snapshot; a fighter whose snapshot names a new player or a
// new servant comes onto the arena, both play their plans, charge, clash, show their new
// blood and stay or leave. The two fighters meet at three points ("preFight", "preOver",
// "afterOver"), each tested by the one that arrives second, so a fight starts only when
// both are ready and the next record only when the leaving fighter is gone.
//
// In skip mode nothing is drawn and nothing sounds: every step follows the previous one at
// once, inside the call that started it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/scene/map/allianceBattle/allianceFightStream.hpp"
#include "engine/display.hpp"

namespace client {

class AllianceFightViewModel;
class Context;

class PlaybackFighter : public std::enable_shared_from_this<PlaybackFighter> {
public:
    static constexpr int kLeft = 1, kRight = 2;
    struct Report {
        PlaybackFighter* role = nullptr;
        std::string phase;  // "enter", "preFight", "preOver", "over"
    };

    // `new`: a fighter of its side, skip flag and screen group, with a new empty group.
    static std::shared_ptr<PlaybackFighter> create(Context& c, AllianceFightViewModel& model, int iType, bool isSkip,
                                                   const std::shared_ptr<engine::Group>& gParent);
    PlaybackFighter(Context& c, AllianceFightViewModel& model) : c_(c), model_(model) {}

    // Takes the next record's snapshot; true when a new fighter enters.
    bool init(const allianceFight::Snapshot& s, std::function<void()> listener);
    void changeStatus(const std::string& state);

    // The position bonus of the fighter's player, in percent.
    int64_t bonus() const;
    int64_t planID() const { return plan.planID; }
    // The fighter's figure group while it exists.
    engine::Group* figure() const;
    // The shown blood.
    int64_t getCurBlood() const { return shownBlood_; }

    std::string status = "preEnter";
    int iType = 0;
    bool isSkip = false;
    std::weak_ptr<engine::Group> gParent;
    std::shared_ptr<engine::Group> group;
    std::weak_ptr<PlaybackFighter> enemyPosition;
    std::function<void(const Report&)> eventListener;
    std::function<void()> listener;
    int64_t userID = 0;
    std::string nickName;
    int64_t allianceLV = 0;
    int64_t positionID = 0;
    int64_t servantID = 0;
    allianceFight::Plan plan;
    int64_t initBlood = 0, curBlood = 0, _curBlood = 0, maxBlood = 0;
    bool isAmbush = false;
    int64_t comboNum = 0, maxComboNum = 5;
    bool isWin = false;
    bool showNext = false;

private:
    using Step = std::function<void()>;
    using Self = std::weak_ptr<PlaybackFighter>;

    bool alive() const;
    PlaybackFighter* enemy() const;
    void report(const std::string& phase);
    void onEnter();
    void onPreFight();
    void onPreOver();
    void onOver();
    void onAfterOver();

    void createServant();
    void enter();
    void beforeFightPlan(Step done);
    void speak(Step done);
    void createSpecialEffect();
    void fight();
    void doFight(Step done);
    void afterFightPlan(Step done);
    void exit(std::function<void()> leave);

    // The figure's display operations.
    void refreshCombo(int64_t n);
    void animationsBoold(int64_t value, Step done);
    void showPlanBlood(int64_t planID);
    void changeAlliance(Step done);
    void countText(int64_t from, int64_t to, int64_t ms);
    void pulseText();
    void setComboVisible(bool visible);
    // Runs fn after ms while the fighter's group exists.
    void after(int64_t ms, Step fn);
    void sound(const char* name);
    const allianceFight::PlanEntry& planRow(int64_t id) const;

    Context& c_;
    AllianceFightViewModel& model_;
    int64_t shownBlood_ = 0;
    double barMax_ = 0;  // maxBlood when the figure was built
    double restX_ = 0, restY_ = 0;
    std::weak_ptr<engine::Group> gRole_, gCombo_, gAttach_;
    std::weak_ptr<engine::DisplayObject> imgRole_, bar_, trail_;
    std::weak_ptr<engine::Text> txtProgressValue_;
};

}  // namespace client
