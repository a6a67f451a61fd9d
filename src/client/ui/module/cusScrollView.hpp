#pragma once
// The kit's own clipped drag-and-glide area. The content follows the finger, is held
// within its edges without any bounce, and glides on after a quick flick with a speed
// that decays by a fixed factor per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/transition.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/scrollTarget.hpp"

namespace engine {
class Engine;
}

namespace ui {

struct CusScrollViewOptions {
    double width = 0, height = 0;
    std::function<void()> listener;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool hideBackground = true;
    double topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
    bool isBounceEnabled = true;  // stored only
};

struct CusScrollToOptions {
    std::optional<double> x, y;  // absent: the current one
    int64_t time = 400;
    engine::EasingFn transition;  // empty: linear
    std::function<void()> onComplete;
};

class CusScrollView : public engine::Group, public ScrollTarget {
public:
    static constexpr double kGlideDecay = 0.972;   // speed kept per frame
    static constexpr double kMinGlideSpeed = 0.5;  // points per frame
    static constexpr int64_t kFlickMs = 50;        // the last move must be this recent
    static constexpr double kFlickDistance = 10;   // and the gesture longer than this

    explicit CusScrollView(const CusScrollViewOptions& o);

    std::function<void()> _listener;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool isBounceEnabled = true;
    std::shared_ptr<engine::Rect> _sensor;
    std::shared_ptr<engine::Group> _view;

    // Puts the object into the content group; the background grows to hold the content.
    using engine::Group::insert;
    void insert(int index1, const engine::ObjectPtr& obj) override;
    int topIndex() const override { return content_ ? content_->numChildren() + 1 : engine::Group::topIndex(); }
    engine::Group* getView() const { return _view.get(); }
    Group& content() const { return *content_; }
    engine::Point getContentPosition() const;
    // The position rule; true when the view moved.
    bool setViewPosition(double x, double y);
    void scrollToPosition(const CusScrollToOptions& o);
    void takeFocus(const engine::TouchEvent& e) override;
    void stopAtCurrentPosition() override;
    void setIsLocked(bool flag, const std::string& direction = "");
    void scrollTo();
    // The scrollable size follows insert.
    void setScrollWidth(double) {}
    void setScrollHeight(double) {}

    bool isGliding() const { return anim_ == Anim::Glide; }
    bool isMoving() const { return anim_ == Anim::Move; }

protected:
    void markDead() override;

private:
    friend std::shared_ptr<CusScrollView> newCusScrollView(const CusScrollViewOptions& o);
    enum class Anim { None, Glide, Move };
    bool onSensorTouch(engine::TouchEvent& e);
    void glide(double dx, double dy, double durationMs);
    void startFrames(Anim a);
    void stopFrames();
    void frame(int64_t now);
    void notify();

    engine::Engine* engine_;
    double w_, h_;
    double topPadding_, bottomPadding_, leftPadding_, rightPadding_;
    std::shared_ptr<engine::Rect> background_;
    std::shared_ptr<Group> content_;

    // Drag state; times in ms of uptime.
    bool focused_ = false;
    double grabX_ = 0, grabY_ = 0;
    std::optional<int64_t> downTime_;
    std::optional<int64_t> lastMoveTime_;

    Anim anim_ = Anim::None;
    int frameId_ = 0;
    double vx_ = 0, vy_ = 0;  // points per frame
    struct Move {
        int64_t start = 0, time = 0;
        double fromX = 0, fromY = 0, toX = 0, toY = 0;
        engine::EasingFn ease;
        std::function<void()> onComplete;
    } move_;
};

// Made on the stage; screens insert it where they need it.
std::shared_ptr<CusScrollView> newCusScrollView(const CusScrollViewOptions& o);

}  // namespace ui
