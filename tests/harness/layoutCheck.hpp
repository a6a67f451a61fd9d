#pragma once
// The layout check of a drawn screen: what a reader would trip over on it. It looks at
// the top layer, what is drawn after the last thing that covers the whole design area (the
// screen's backdrop, a dialog's dimming mask), and finds
//  - two texts whose letters overlap ("overlap");
//  - a text partly hidden under a picture or box drawn after it ("covered"; one hidden
//    whole is simply not shown);
//  - a text, button or panel reaching past the design area ("outside"), or a text cut by
//    a clip that does not scroll ("cut"): a scroll view's clip cuts its rows as they
//    scroll, and what it cuts off is not shown;
//  - a button with no words on it: no label, no text over it, no caption in its picture
//    ("no caption");
//  - a text with less than 4.5:1 contrast against what is drawn under it ("contrast"),
//    as the renderer measures it (engine/contrast.hpp); a text outlined by its widget
//    against that outline.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/contrast.hpp"
#include "engine/engine.hpp"

namespace testing_harness::layout {

struct Fault {
    std::string rule;
    std::string what;  // the objects, by their names and texts
};

struct Options {
    double minContrast = engine::contrast::kLeast;
    // Points by which two boxes may meet, or a box may pass an edge, without a fault
    // (the letters' boxes are taller than their ink).
    double tolerance = 2;
    // What moves by itself as the clock runs (drifting clouds, flying icons, spinning
    // lights): an animation carries it where it is, so it is neither out of place nor in
    // the way.
    std::unordered_set<const engine::DisplayObject*> moving;
    // The contrast the renderer measured on the stage as it is (snapshotSurface); absent,
    // the check draws the stage to measure it.
    const std::vector<engine::TextContrast>* contrast = nullptr;
};

// The shown pictures, boxes and texts whose drawn box differs between now and `ms` later:
// runs the clock on by that much.
std::unordered_set<const engine::DisplayObject*> movingOver(engine::Engine& e, int64_t ms);

// Checks the stage (drawing it to measure its contrast unless given).
std::vector<Fault> check(engine::Engine& e, const Options& o = {});

std::string describe(const Fault& f);

}  // namespace testing_harness::layout
