// The gallery walk: every registered screen in its main states, drawn to
// build/gallery/*.png with build/gallery/index.html over them, and the layout check's
// faults of every state, which must be none.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

#include "gallery/gallery.hpp"
#include "harness/screenWorld.hpp"

namespace {

TEST(Gallery, EveryScreenInItsMainStatesWithoutALayoutFault) {
    auto list = gallery::screens();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    gallery::Shots shots(GALLERY_DIR);
    for (const auto& screen : list) {
        SCOPED_TRACE(screen.name);
        const auto start = std::chrono::steady_clock::now();
        const size_t before = shots.entries().size();
        screen.walk(shots);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("%-28s %2zu states %6lld ms\n", screen.name.c_str(), shots.entries().size() - before,
                    static_cast<long long>(ms.count()));
    }
    shots.writeIndex();
    std::printf("gallery: %s/index.html\n", shots.dir().c_str());

    // Every registered screen has its states.
    std::set<std::string> walked;
    for (const auto& e : shots.entries()) walked.insert(e.screen);
    testing_harness::ScreenWorld w;
    for (const std::string& scene : w.te()->scenes->sceneNames()) {
        if (scene.rfind("scene.", 0) != 0) continue;
        EXPECT_TRUE(walked.count(scene.substr(6))) << scene << " has no states in the gallery";
    }

    std::string faults;
    size_t count = 0;
    for (const auto& e : shots.entries()) {
        for (const auto& f : e.faults) {
            faults += e.screen + " " + e.state + ": " + testing_harness::layout::describe(f) + "\n";
            ++count;
        }
    }
    EXPECT_EQ(count, 0u) << faults;
}

}  // namespace
