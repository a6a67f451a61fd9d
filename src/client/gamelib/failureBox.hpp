#pragma once
// The transport's failure box and the error prompt: the dialog the caller passes (start-up
// wires gUI's text dialog, showTextOption). Without one, or when it cannot be built, the
// least text dialog: a mask that swallows every touch, one text line per entry, an OK
// button and, for showType 1, a Cancel button.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace client::failureBox {

struct Options {
    std::vector<std::string> texts;
    std::function<void()> okListener;
    std::function<void()> cancelListener;
    int showType = 2;  // 1: OK and Cancel; 2: OK only, centred
    double fontSize = 30;
};

// A dialog builder: the dialog's root (not inserted anywhere yet), or null when it cannot
// be built.
using Dialog = std::function<engine::GroupPtr(const Options&)>;

// Builds the box in parent, named "failureBox". A press waits 2 ms, removes the box, then
// calls the listener. gUI's dialog pops in and takes no tap before that is done; with
// showType 2 its Cancel button is there but hidden.
engine::GroupPtr show(engine::Engine& e, engine::Group& parent, const Options& o, const Dialog& dialog = {});

}  // namespace client::failureBox
