#pragma once
// Where a test's snapshot PNG goes: $GUI_SNAPSHOT_DIR, else the temporary folder; and the
// snapshot written there, its path printed for whoever looks at it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine.hpp"
#include "engine/renderer.hpp"
#include "engine/ttf.hpp"

namespace testing_harness {

inline std::string snapshotFile(const std::string& name) {
    const char* dirEnv = std::getenv("GUI_SNAPSHOT_DIR");
    const std::filesystem::path dir = dirEnv ? dirEnv : std::filesystem::temp_directory_path();
    return (dir / name).string();
}

// Texts measured with the real fonts, so wrapped lines break where they are drawn.
inline void measureWithFonts(engine::Engine& e) {
    e.measurer = std::make_unique<engine::TtfMeasurer>(std::make_shared<engine::FontStore>(e.paths, e.log));
}

inline void writeSnapshot(engine::Engine& e, const std::string& name) {
    const std::string file = snapshotFile(name);
    ASSERT_TRUE(engine::snapshotPng(e, file)) << file;
    std::printf("snapshot: %s\n", file.c_str());
}

}  // namespace testing_harness
