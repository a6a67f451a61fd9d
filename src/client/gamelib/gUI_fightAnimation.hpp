#pragma once
// gUI's fight hit: one attack of a campaign, raid or alliance-boss fight with its hit
// effect and damage figure, input blocked while it plays.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/module/group.hpp"
#include "engine/display.hpp"

namespace client {

class Context;

struct FightAnimationOptions {
    engine::ObjectPtr myObj{}, enemyObj{};
    double hurtValue = 0;
    std::function<void(const std::string& phase)> listener{};  // "hurt", then "ended"
    int iViewID = 0;
    int isJump = 1;
};

class GUIFightAnimation {
public:
    static constexpr double kNumberY = 300, kNumberEndY = 100;
    static constexpr int64_t kRiseMs = 1000;
    explicit GUIFightAnimation(Context& c) : c_(c) {}
    ui::GroupPtr createFightAnimation(const FightAnimationOptions& o);
    // One attack with its phases as callbacks (o.listener is replaced): onHurt at the hit,
    // onEnded once at the end. Without both figures, or when the animation cannot be
    // made, both run at once.
    void playAttack(FightAnimationOptions o, std::function<void()> onHurt, std::function<void()> onEnded);

private:
    Context& c_;
};

}  // namespace client
