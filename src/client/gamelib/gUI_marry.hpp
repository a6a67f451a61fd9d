#pragma once
// marryAnimations of gUI: the reveal of a wife who has just joined the household, with her
// figure, name, a greeting bubble, her identity, charm and biography.
#include <cstdint>
#include <functional>

namespace client {

class Context;

class GUIMarry {
public:
    static constexpr const char* kGreeting = "老爷，请多指教！";
    static constexpr int64_t kFadeMs = 1000;
    static constexpr int64_t kListenMs = 100;

    explicit GUIMarry(Context& c) : c_(c) {}

    // A wife the record lacks shows nothing and calls nothing.
    void marryAnimations(int64_t wifeID, std::function<void()> done = {});

private:
    Context& c_;
};

}  // namespace client
