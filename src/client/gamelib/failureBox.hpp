#pragma once
// The least text dialog the transport's failure box and the error prompt need: a mask that
// swallows every touch, one text line per entry, an OK button and, for showType 1, a Cancel
// button. The full dialog of the shared interface may replace it.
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

// Builds the box in parent. A press waits 2 ms, removes the box, then calls the listener.
engine::GroupPtr show(engine::Engine& e, engine::Group& parent, const Options& o);

}  // namespace client::failureBox
