#pragma once
// What the fuzz targets share: an engine that lasts the whole run and prints nothing, and
// the clean-up of what one input left on it.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/engine.hpp"

namespace fuzz_support {

inline std::unique_ptr<engine::Engine> quietEngine(const engine::EngineOptions& o = {}) {
    auto e = std::make_unique<engine::Engine>(o);
    e->log.setSink([](const std::string&) {});
    return e;
}

// A folder of the run's own under the system's temporary folder, removed with it.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

// Timers cancelled, the stage emptied.
inline void clearEngine(engine::Engine& e) {
    e.timers.cancelAll();
    while (e.stage->numChildren() > 0) e.stage->children().back()->removeSelf();
}

}  // namespace fuzz_support
