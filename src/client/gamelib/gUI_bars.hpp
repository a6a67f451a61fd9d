#pragma once
// gUI's hub bars: homeTop fills the top bar (name, head, office, influence, resources,
// top-up) and gives it refreshTopMsg; homeBottom wires the six feature buttons and their
// red dots; homeORmap returns to the hub the player came from. They rely only on the
// child names of the hub's layout.
#include <functional>
#include <string>

#include "engine/display.hpp"

namespace client {

class Context;

class GUIBars {
public:
    static constexpr const char* kRefreshField = "refreshTopMsg";
    static constexpr double kRechargeTouchW = 100, kRechargeTouchH = 80;
    // The least room between a resource amount and the next cell.
    static constexpr double kValueGap = 4;

    explicit GUIBars(Context& c);

    void homeTop(engine::Group* top);
    // refreshTopMsg of a top bar filled by homeTop; empty when there is none.
    static std::function<void()> refreshTopMsgOf(engine::DisplayObject* top);
    void homeBottom(engine::DisplayObject* view, engine::Group* bottom);
    void homeORmap();

    // The red-dot flag at the 1-based position is exactly 1.
    bool redFlag(size_t index1) const;

    // The servant greeting lines spoken by the unlocked-servant reveal.
    static const std::vector<std::string>& servantLines();
    static const std::vector<std::string>& playerLines();

private:
    void refreshTopMsg(engine::Group* top);
    // Scales a left-anchored amount down, when it is longer, so that it ends by x `end`
    // (content points).
    static void fitBefore(engine::DisplayObject& value, double end);
    void playButton();
    void open(const std::string& scene);
    Context& c_;
};

}  // namespace client
