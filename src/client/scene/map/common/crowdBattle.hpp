#pragma once
// The crowd battle: two armies of walker figures that run at each other in eight lanes,
// strike and fall, played to the outcome the server already decided (the winner keeps
// figures standing). The campaign's stronghold fight gives it 10,000 ms, the expedition
// 30,000 ms. Display only; every random draw goes through the context's langRandom in the
// order the battle is built and played, so one seed always gives one battle.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/gamelib/gUI_effects.hpp"
#include "engine/display.hpp"
#include "engine/loop.hpp"

namespace client {

class Context;

// The figure lists of a fight: walker numbers of the player's side (soldier1..3) and of
// the enemy (every entry 1; the caller writes the enemy's walker number).
struct RoleFigures {
    std::vector<int> left, right;
};
// The figure-count rule of both callers' getRoleFigure: my and enemy are the fight's
// soldier counts, recordSoldiers the player record's count that picks the walker kinds.
RoleFigures roleFigures(double my, double enemy, double recordSoldiers);

struct CrowdFigure {
    std::shared_ptr<RoleSprite> sprite;
    int speed = 0;        // pixels a step, 14 to 19
    bool alive = true;
    std::string action;   // "walk", "fight", "dead"; empty at creation
    std::string sDirection;  // "b" facing right, "f" facing left
    std::string roleID;      // "left3": the third player figure
    std::string identity;    // "left" or "right"
    bool noDead = false;     // invulnerable
    int lane = 0;            // 0..7

    // Shows "<sDirection>_<action>" (not playing) and records the action.
    void setAction(const std::string& a);
    void setDirection(const std::string& d);
};

struct CrowdBattleOptions {
    std::vector<int> lFigure, rFigure;
    std::function<void(const std::string& side)> onRoleDeadFunc;
    int64_t timeLimit = 10000;
};

class CrowdBattle : public engine::Group {
public:
    static constexpr int64_t kCampaignLimit = 10000;
    static constexpr int64_t kExpeditionLimit = 30000;
    static constexpr int64_t kTickMs = 33;
    static constexpr int64_t kEndDelayMs = 1000;
    static constexpr int64_t kFightSoundDelayMs = 1000;
    static constexpr int64_t kStepMs = 60;
    static constexpr int64_t kFadeMs = 1000;
    static constexpr double kStrikeDistance = 50;
    static constexpr int kLanes = 8;

    CrowdBattle(Context& c, CrowdBattleOptions o);

    // Plays the battle (once); done runs 1000 ms after it ended. playerWon: the server's winner.
    void showAnimations(bool playerWon, std::function<void()> done);

    // What a replay or a test reads.
    struct Strike {
        int64_t tick;
        std::string striker, target;
        bool fell;
    };
    std::function<void(const Strike&)> onStrike;
    const std::vector<std::unique_ptr<CrowdFigure>>& figures() const { return figures_; }
    CrowdFigure* figure(const std::string& roleID) const;
    int64_t ticks() const { return tick_; }
    bool ended() const { return ended_; }
    bool running() const { return started_ && !ended_; }
    // The figures of a side still in its side list that are alive.
    size_t standing(const std::string& identity) const;

private:
    friend std::shared_ptr<CrowdBattle> createCrowdBattle(Context& c, CrowdBattleOptions o);
    using Side = std::vector<CrowdFigure*>;
    struct Lane {
        Side left, right;
    };
    void buildAll();
    void build(const std::vector<int>& list, int k);
    void depthOrder();
    void scheduleTick();
    void tick();
    void sideStep(bool leftActs);
    void seek(CrowdFigure& f, Side& enemies);
    void strike(CrowdFigure& f, CrowdFigure& target, Side& enemies);
    void walk(CrowdFigure& f, const CrowdFigure& target);
    bool lostAll(Side& side);
    double distance(const CrowdFigure& a, const CrowdFigure& b);
    void finish();
    double draw(double m, double n);
    std::shared_ptr<RoleSprite> makeRole(const std::string& sheet, const std::string& fallback);

    Context& c_;
    CrowdBattleOptions o_;
    std::vector<std::unique_ptr<CrowdFigure>> figures_;
    std::array<Lane, kLanes> lanes_;
    Side leftAll_, rightAll_;
    std::unordered_map<std::string, double> distances_;
    std::weak_ptr<engine::DisplayObject> mask_;
    std::optional<int> fightChannel_;
    std::function<void()> done_;
    int64_t startMs_ = 0;
    int64_t tick_ = 0;
    bool started_ = false, ended_ = false;
};

// Builds the figures in formation, standing in their fight pose, in a group without a
// position of its own that the caller inserts into its fight area.
std::shared_ptr<CrowdBattle> createCrowdBattle(Context& c, CrowdBattleOptions o);

// The callers' soldier bars: strikes on the side that lost on the server move both bars;
// strikes on the winner are counted and change nothing.
class SoldierBars {
public:
    // before: each side's soldiers before the fight; loss: what each side lost.
    SoldierBars(double leftBefore, double rightBefore, double leftLoss, double rightLoss, bool playerWon,
                size_t loserFigures)
        : before_{leftBefore, rightBefore}, loss_{leftLoss, rightLoss}, playerWon_(playerWon), loserFigures_(loserFigures) {}
    // A strike on that side; true when the bars move.
    bool struck(const std::string& side);
    // The soldiers each side shows now.
    double left() const { return before_[0] - loss_[0] * share(); }
    double right() const { return before_[1] - loss_[1] * share(); }
    // "士兵：" and the value rounded down.
    static std::string text(double soldiers);
    size_t strikes(const std::string& side) const { return side == "left" ? strikes_[0] : strikes_[1]; }

private:
    double share() const;
    double before_[2], loss_[2];
    bool playerWon_;
    size_t loserFigures_;
    size_t strikes_[2] = {0, 0};
};

}  // namespace client
