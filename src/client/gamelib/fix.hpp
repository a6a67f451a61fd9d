#pragma once
// gamelib/fix: the patches start-up applies once to the platform's libraries.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine.hpp"

namespace client {

class LangRandom;

// The pasteboard as the game reaches it.
class Pasteboard {
public:
    std::function<void(const std::string&)> copy;
    std::function<void()> clear;
    std::function<std::optional<std::string>()> paste;
};

namespace fix {

struct Options {
    int64_t nowSeconds = 0;                         // the time the random generator is seeded with
    std::function<void(const std::string&)> toast;  // the simulator's copy shows a toast
};

// Seeds the language's random generator by the start-up rule; gives every new text the
// colour "lightWhite"; makes the pasteboard (in the simulator: clear does nothing and copy
// only says it cannot). The multi-line texts' defaults belong to the widget kit, which
// start-up gives them (ui::installMultiTextDefaults).
// The extractor and the pasteboard are linked in, so no placeholder is ever needed; the
// scroll and table views already hide their bar unless asked and offer takeFocus; and the
// sound back end mixes with other audio.
void apply(engine::Engine& e, LangRandom& random, Pasteboard& pasteboard, const Options& o);

}  // namespace fix
}  // namespace client
