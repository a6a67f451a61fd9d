#pragma once
// The names of the sounds the headless back end has played ("button", "up_bgm" ...), in
// order: each path's file name without its ending.
#include <string>
#include <vector>

#include "engine/sound.hpp"

namespace testing_harness {

inline std::vector<std::string> playedNames(const engine::NullSound& sound) {
    std::vector<std::string> out;
    for (const auto& p : sound.plays()) {
        std::string n = p.path.substr(p.path.rfind('/') + 1);
        out.push_back(n.substr(0, n.rfind('.')));
    }
    return out;
}

}  // namespace testing_harness
