#pragma once
// What the fuzz targets share: an engine that lasts the whole run and prints nothing, and
// the clean-up of what one input left on it.
#include <memory>
#include <string>

#include "engine/engine.hpp"

namespace fuzz_support {

inline std::unique_ptr<engine::Engine> quietEngine(const engine::EngineOptions& o = {}) {
    auto e = std::make_unique<engine::Engine>(o);
    e->log.setSink([](const std::string&) {});
    return e;
}

// Timers cancelled, the stage emptied.
inline void clearEngine(engine::Engine& e) {
    e.timers.cancelAll();
    while (e.stage->numChildren() > 0) e.stage->children().back()->removeSelf();
}

}  // namespace fuzz_support
