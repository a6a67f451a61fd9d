#pragma once
// The platform scroll view: a clipped area whose content follows the finger, glides on
// after a flick and, when bounce is on, can be pulled past its edges and springs back.
// Frame work runs only while the content moves by itself (glide, spring-back, animated
// move); an idle view costs nothing per frame.
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "engine/display.hpp"
#include "engine/transition.hpp"

namespace engine {

class Engine;

enum class ScrollPhase { Began, Moved, Ended };
// The way the content was moving when it met a limit: Up means it moved up into its
// bottom end, Down that it was pulled down past its top edge.
enum class ScrollDirection { None, Up, Down, Left, Right };

class ScrollView;

struct ScrollEvent {
    ScrollPhase phase = ScrollPhase::Moved;
    bool limitReached = false;
    ScrollDirection direction = ScrollDirection::None;
    ScrollView* target = nullptr;
};
using ScrollListener = std::function<void(ScrollEvent&)>;

struct ScrollViewOptions {
    Group* parent = nullptr;
    // Placement: the centre (x, y), unless left/top place the view's top-left corner.
    double x = 0, y = 0;
    std::optional<double> left, top;
    double width = 0, height = 0;
    // Scrollable size; the content's own extent counts when it is larger.
    double scrollWidth = 0, scrollHeight = 0;
    double topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool isBounceEnabled = true;
    // Shown only when the caller asks for it.
    bool hideScrollBar = true;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    double friction = 0.972;    // glide speed kept per frame
    double maxVelocity = 2;     // points per ms
    ScrollListener listener;
};

struct ScrollToPositionOptions {
    std::optional<double> x, y;  // absent: where the content is
    int64_t time = 400;
    EasingFn transition;  // empty: linear
    std::function<void()> onComplete;
};

class ScrollView : public Group {
public:
    static constexpr int64_t kBounceMs = 400;
    static constexpr int64_t kFlickWindowMs = 100;  // only moves this recent give a glide

    explicit ScrollView(const ScrollViewOptions& o);

    ScrollListener listener;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool isBounceEnabled = true;
    // Called after every change of the content position (the table view renders rows on it).
    std::function<void()> onContentMoved;

    // Puts an object into the scrolled content; (0, 0) is the content's top-left corner.
    using Group::insert;
    void insert(int index1, const ObjectPtr& obj) override;
    int topIndex() const override { return view_ ? view_->numChildren() + 1 : Group::topIndex(); }
    Group& content() { return *view_; }
    const Group& content() const { return *view_; }

    Point getContentPosition() const { return {view_->x, view_->y}; }
    // Moves the content to (x, y) over time ms, without clamping; time 0 sets it at once.
    void scrollToPosition(const ScrollToPositionOptions& o);
    void setIsLocked(bool locked, const std::string& direction = "");
    // Takes over a touch in progress as a newly begun drag of this view.
    void takeFocus(const TouchEvent& e);

    void setScrollWidth(double w);
    void setScrollHeight(double h);
    double viewWidth() const { return w_; }
    double viewHeight() const { return h_; }
    bool hideScrollBar() const { return hideScrollBar_; }
    const DisplayObject* scrollBar() const { return bar_.get(); }

    // Scroll limits of the content position: min is the far end, max the start.
    double minX() const;
    double maxX() const { return leftPadding_; }
    double minY() const;
    double maxY() const { return topPadding_; }
    double contentWidth() const;
    double contentHeight() const;

    bool isMoving() const { return frameId_ != 0; }

protected:
    void markDead() override;

private:
    friend std::shared_ptr<ScrollView> newScrollView(const ScrollViewOptions& o);
    enum class Anim { None, Glide, Animate };
    bool onTouch(TouchEvent& e);
    void setPosition(double x, double y);
    double elastic(double want, double lo, double hi) const;
    void startFrames(Anim a);
    void stopFrames();
    void frame(int64_t now);
    // One glide step along an axis; toEnd/toStart: the limit direction of each end.
    void glideAxis(double& pos, double& v, double lo, double hi, bool& outside, ScrollDirection toEnd,
                   ScrollDirection toStart, double dt);
    void startBounceIfOutside();
    void limit(ScrollDirection d);
    void emit(ScrollPhase p);
    void updateScrollBar();

    Engine* engine_;
    double w_, h_;
    double scrollWidth_, scrollHeight_;
    double topPadding_, bottomPadding_, leftPadding_, rightPadding_;
    double friction_, maxVelocity_;
    bool hideScrollBar_;
    std::shared_ptr<Rect> background_;
    std::shared_ptr<Container> clip_;
    std::shared_ptr<Group> view_;
    std::shared_ptr<Rect> bar_;

    // Drag state.
    bool dragging_ = false;
    int touchId_ = 0;
    double grabX_ = 0, grabY_ = 0;  // content position minus touch point at the grab
    struct Sample {
        int64_t t;
        double x, y;
    };
    Sample samples_[6]{};
    int nSamples_ = 0;
    bool pulledPast_[4]{};  // limit events already sent during this touch

    // Frame work.
    int frameId_ = 0;
    Anim anim_ = Anim::None;
    int64_t lastFrame_ = 0;
    double vx_ = 0, vy_ = 0;  // points per ms
    bool bounceX_ = false, bounceY_ = false;
    // Spring-back and animated moves share one eased path.
    struct Path {
        bool active = false;
        int64_t start = 0, time = 0;
        double fromX = 0, fromY = 0, toX = 0, toY = 0;
        EasingFn ease;
        std::function<void()> onComplete;
    } path_;
};

std::shared_ptr<ScrollView> newScrollView(const ScrollViewOptions& o);

}  // namespace engine
