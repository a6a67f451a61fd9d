#pragma once
// gUI's award lines: one gained award format as its icon with "+count", and the two
// players that float a whole list of them up one after another, each with "get1".
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ui/module/group.hpp"

namespace client {

class Context;

class GUIAwardEffect {
public:
    using json = nlohmann::json;
    static constexpr const char* kSound = "get1";
    // Normal pace: a line every 800 ms, rising 100 points over 1500 ms, fading over the
    // last 500 ms.
    static constexpr int64_t kStepMs = 800, kRiseMs = 1500, kFadeMs = 500;
    // Fast pace: a line every 300 ms, fading in over 200 ms, rising over 1000 ms, fading
    // out over 200 ms from 800 ms; the group goes 700 ms after the last step.
    static constexpr int64_t kFastStepMs = 300, kFastInMs = 200, kFastRiseMs = 1000, kFastOutAtMs = 800,
                             kFastOutMs = 200, kFastEndMs = 700;
    static constexpr double kRise = 100;

    explicit GUIAwardEffect(Context& c);

    ui::GroupPtr createAwardEffect(const json& format, double size = 40, const std::string& colorName = "lightWhite");
    ui::GroupPtr createAwardFullEffect(const json& list, std::function<void()> done = {});
    ui::GroupPtr createAwardFullEffectFast(const json& list, std::function<void()> done = {});

    // "+20", or the bare count when it is negative.
    static std::string countText(double count);

private:
    bool isServantPill(const json& format) const;
    void step(std::weak_ptr<ui::Group> group, std::shared_ptr<const json> list, size_t next,
              std::function<void()> done, bool fast);

    Context& c_;
};

}  // namespace client
