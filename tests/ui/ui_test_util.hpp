#pragma once
// Shared bits of the widget kit tests: a scroll view stand-in and art sizes.
#include <memory>
#include <vector>

#include "client/ui/init.hpp"
#include "engine/engine.hpp"
#include "harness/harness.hpp"

namespace uitest {

// A scroll view stand-in: a 750 x 1334 touch area that records what reaches it, takes
// touches over as the engine does (Input::takeFocus) and counts stops.
struct FakeView : engine::Group, ui::ScrollTarget {
    std::vector<engine::TouchEvent> events;
    int stops = 0;
    int takeOvers = 0;
    FakeView() {
        addEventListener("touch", engine::TouchListener([this](engine::TouchEvent& e) {
                             events.push_back(e);
                             auto& st = *engine::Engine::current().stage;
                             if (e.phase == engine::Phase::Began) st.setFocus(this, e.id);
                             if (e.phase == engine::Phase::Ended || e.phase == engine::Phase::Cancelled)
                                 st.setFocus(nullptr, e.id);
                             return true;
                         }));
    }
    void takeFocus(const engine::TouchEvent& e) override {
        ++takeOvers;
        engine::Engine::current().input.takeFocus(this, e);
    }
    void stopAtCurrentPosition() override { ++stops; }
    size_t count(engine::Phase p) const {
        size_t n = 0;
        for (auto& e : events) n += e.phase == p;
        return n;
    }
};

inline std::shared_ptr<FakeView> makeView(testing_harness::TestEngine& t) {
    auto v = std::make_shared<FakeView>();
    t.stage().insert(v);
    auto back = engine::newRect(v.get(), 375, 667, 750, 1334);
    back->name = "viewBack";
    return v;
}

// Sizes of the test pictures (absent art takes its manifest size).
inline void registerArt(testing_harness::TestEngine& t) {
    auto& im = t->images;
    im.setManifestSize("test/btn_default.png", 200, 80);
    im.setManifestSize("test/btn_over.png", 200, 80);
    im.setManifestSize("test/check_default.png", 50, 50);
    im.setManifestSize("test/check_over.png", 50, 50);
    im.setManifestSize("test/check_mark.png", 40, 40);
    im.setManifestSize("test/bar.png", 300, 20);
    im.setManifestSize("test/ring.png", 201, 200);
    im.setManifestSize("test/track.png", 400, 20);
    im.setManifestSize("test/fill.png", 400, 20);
    im.setManifestSize("test/cursor.png", 40, 40);
    im.setManifestSize("test/cursor_over.png", 40, 40);
}

}  // namespace uitest
