#pragma once
// Snapshot PNGs of screen tests: written to $GUI_SNAPSHOT_DIR (the temporary folder when it
// is not set) and their path printed, so that a reviewer can look at them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine.hpp"
#include "engine/renderer.hpp"

namespace testing_harness {

inline std::string snapshotFile(const char* name) {
    const char* dirEnv = std::getenv("GUI_SNAPSHOT_DIR");
    const std::filesystem::path dir = dirEnv ? dirEnv : std::filesystem::temp_directory_path();
    return (dir / name).string();
}

// Draws the display to the named PNG; false when it cannot be written.
inline bool writeSnapshot(engine::Engine& e, const char* name) {
    const std::string file = snapshotFile(name);
    if (!engine::snapshotPng(e, file)) return false;
    std::printf("snapshot: %s\n", file.c_str());
    return true;
}

}  // namespace testing_harness
