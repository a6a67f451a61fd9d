#pragma once
// animations: the canned tweens every screen uses. Durations in ms, distances in design
// points, scales as factors, alpha 0..1. Everything runs on the engine's transitions and
// frame events; the endless loops keep no state outside their callbacks and end by
// themselves once their object is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/engine.hpp"

namespace client {

class GMusic;

struct PopInOptions {
    int64_t time = 100;
    bool noMask = false;
    std::function<void()> onComplete{};
};
struct PopOutOptions {
    int64_t time = 100;
    std::function<void()> onComplete{};
};
struct SlideInOptions {
    std::string from = "left";  // "left", "right", "up", "down"
    int64_t time = 100;
    std::function<void()> onComplete{};
};
struct SlideOutOptions {
    std::string to = "left";
    std::function<void()> onComplete{};
};
struct ValueEvent {
    double value = 0;
};
struct ChangeValueOptions {
    double fromValue = 0, toValue = 0;
    engine::EasingFn transition{};  // empty: linear
    int64_t time = 500;
    std::function<void(const ValueEvent&)> onChange{}, onComplete{};
};
struct ChangeTextValueOptions {
    std::variant<double, std::string> text = 0.0;  // the target number
    int64_t time = 500;
    std::function<void()> onComplete{};
};
struct SealOptions {
    int64_t time = 400;
    std::function<void()> onComplete{};
};
struct SealEffectOptions {
    engine::Group* group = nullptr;  // none: the stage
    std::string path = "assets/image/tip/tip22.png";
    engine::ObjectPtr obj{};
    std::function<void()> onListener{};
};
struct BreathingAlphaOptions {
    double showAlpha = 0.8, hideAlpha = 0.6;
    int64_t time = 800;
};
struct BreathingScaleOptions {
    double showScale = 1, hideScale = 0.8;
    int64_t time = 800;
};
struct CircleOptions {
    int64_t time = 500;
};
struct UpToDisapperaOptions {
    double y = 200;
    int64_t time = 900;
    std::function<void()> onComplete{};
};
struct UpDownActionOptions {
    int64_t time = 1000;
};
struct ZoomObjectOptions {
    int64_t time = 250;
    double bigScale = 1.5, littleScale = 1;
    std::function<void()> onComplete{};
};
struct ImageBlurOptions {
    int64_t time = 1000;
    double blurSize = 20, sigma = 140;
};
struct PhaseEvent {
    std::string phase;
};
struct FightAminitionsOptions {
    engine::ObjectPtr myObj{}, enemyObj{};
    std::function<void(const PhaseEvent&)> listener{};
    int iViewID = 0;
    int isJump = 1;
};

class Animations {
public:
    // music plays the stamp's sound; none: the stamp is silent.
    explicit Animations(engine::Engine& e, GMusic* music = nullptr);
    ~Animations();
    Animations(const Animations&) = delete;
    Animations& operator=(const Animations&) = delete;

    // Pop-in of a panel: from scale 0.01 and alpha 0 to 1.1 over time, then to 1 over
    // time - 30; a touch blocker covers the screen meanwhile unless noMask.
    void popIn(const engine::ObjectPtr& obj, PopInOptions o = {});
    // Pop-out: to 1.1 over time - 30, then to 0.01 over time, behind a touch blocker. The
    // object stays in place at scale 0.01.
    void popOut(const engine::ObjectPtr& obj, PopOutOptions o = {});
    void slideIn(const engine::ObjectPtr& obj, SlideInOptions o = {});
    void slideOut(const engine::ObjectPtr& obj, SlideOutOptions o = {});
    // One object makes way for another: the leaving one moves by `distance` over ms and is
    // removed; the coming one enters from the opposite side over ms, starting ms later.
    void slideSwap(const engine::ObjectPtr& leaving, const engine::ObjectPtr& coming, double distance, int64_t ms);
    // A number tweened frame by frame while the object exists.
    void changeValue(const engine::ObjectPtr& obj, ChangeValueOptions o = {});
    // The number a text shows counts to the target (a text, stroke text or shadow text).
    void changeTextValue(const engine::ObjectPtr& textObj, ChangeTextValueOptions o = {});
    void seal(const engine::ObjectPtr& obj, SealOptions o = {});
    void sealEffect(SealEffectOptions o);
    void breathingAlpha(const engine::ObjectPtr& obj, BreathingAlphaOptions o = {});
    void breathingScale(const engine::ObjectPtr& obj, BreathingScaleOptions o = {});
    void circle(const engine::ObjectPtr& obj, CircleOptions o = {});
    void upToDisappera(const engine::ObjectPtr& obj, UpToDisapperaOptions o = {});
    void upDownAction(const engine::ObjectPtr& obj, UpDownActionOptions o = {});
    void zoomObject(const engine::ObjectPtr& obj, ZoomObjectOptions o = {});
    void imageBlur(const engine::ObjectPtr& obj, ImageBlurOptions o = {});
    void fightAminitions(FightAminitionsOptions o);
    void destroyAction(const engine::ObjectPtr& obj);
    // Pauses the object's tweens.
    void pause(const engine::ObjectPtr& obj);
    // A group: its children, recursively (the group's own tweens go on); anything else:
    // all its tweens.
    void cancel(const engine::ObjectPtr& obj);

    double designWidth() const { return designW_; }
    double designHeight() const { return designH_; }

private:
    engine::Engine& e_;
    GMusic* music_;
    double designW_, designH_;
    // Callbacks that reach this module check that it still exists.
    std::shared_ptr<Animations*> self_;
};

}  // namespace client
