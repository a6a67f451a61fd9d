#pragma once
// Input: raw pointer events are queued and dispatched on the loop's input phase.
// Touches go topmost first to objects under the point; a listener answering "handled"
// stops the event. A touch with stage focus goes to its focus object alone.
// A tap is an ended touch that stayed within kTapSlop points of where it went down;
// it is dispatched to tap listeners under the end point, topmost first.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"

namespace engine {

class Log;

enum class SystemEvent { Suspend, Resume, Exit, MemoryWarning };

struct KeyEvent {
    std::string keyName;  // "back" for Escape, else SDL's key name in lower case
    bool down = true;
};

class Input {
public:
    Input(Stage& stage, Log& log, const class Clock& clock) : stage_(stage), log_(log), clock_(clock) {}
    static constexpr double kTapSlop = 10;

    // Queue raw events (content coordinates); they are dispatched on the next tick.
    void touchDown(double x, double y, int id = 0);
    void touchMove(double x, double y, int id = 0);
    void touchUp(double x, double y, int id = 0);
    void touchCancel(int id = 0);
    void key(const std::string& keyName, bool down = true);
    void text(const std::string& utf8);  // typed text for the focused text field
    void system(SystemEvent e);

    // Dispatches everything queued (the loop's input phase).
    void process();

    // Hands the touch in progress to obj as a newly begun touch (scroll views take over
    // a drag this way). The stage focus moves to obj.
    void takeFocus(DisplayObject* obj, const TouchEvent& e);

    // Topmost-first list of objects under a content point that can receive events.
    std::vector<DisplayObject*> hitList(double x, double y) const;
    // The same, without the subtrees where no object listens.
    std::vector<std::weak_ptr<DisplayObject>> receivers(double x, double y) const;

    using KeyFn = std::function<bool(const KeyEvent&)>;
    using SystemFn = std::function<void(SystemEvent)>;
    using TextFn = std::function<void(const std::string&)>;
    int addKeyListener(KeyFn fn);
    void removeKeyListener(int id);
    int addSystemListener(SystemFn fn);
    void removeSystemListener(int id);
    // The text field with keyboard focus receives typed text.
    TextFn textSink;

    bool hasPending() const { return !queue_.empty(); }

private:
    struct Raw {
        enum Type { Down, Move, Up, Cancel, Key, Text, System } type;
        double x = 0, y = 0;
        int id = 0;
        std::string s;
        bool down = true;
        SystemEvent sys = SystemEvent::Resume;
    };
    struct TouchState {
        double xStart = 0, yStart = 0, x = 0, y = 0;
        double xDown = 0, yDown = 0;  // where the finger went down: taps measure from here
    };
    void dispatchTouch(Phase phase, double x, double y, int id);
    // hits: the hit list of the ended phase when nothing changed since (may be null).
    void dispatchTap(double x, double y, const std::vector<std::weak_ptr<DisplayObject>>* hits);
    bool deliver(DisplayObject* obj, TouchEvent& e);
    Stage& stage_;
    Log& log_;
    const Clock& clock_;
    std::deque<Raw> queue_;
    std::unordered_map<int, TouchState> touches_;
    std::vector<std::pair<int, KeyFn>> keyListeners_;
    std::vector<std::pair<int, SystemFn>> systemListeners_;
    int nextId_ = 1;
};

}  // namespace engine
