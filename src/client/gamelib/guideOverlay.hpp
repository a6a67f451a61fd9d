#pragma once
// The records of the tutorial guide and the tap-here overlay that the guide and the
// feature-unlock notices share: a darkened screen with a hole over the control to press,
// a breathing frame around the hole, an optional pointer and the lines of text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"

namespace client {

class Context;

// One page of a step: a dialogue page or a tap-here overlay.
struct GuideAction {
    struct Area {
        double x = 0, y = 0, width = 0, height = 0;  // x, y: the hole's centre
    };
    std::string guidFunc;  // "dialogue" or "doAction"
    std::string roleName;
    std::string roleImg;
    std::optional<int64_t> wifeID, sceneID;
    std::optional<double> roleScale;
    bool doOther = false;
    std::vector<std::string> plain;  // empty: no text
    Area canTouchArea;
    std::optional<engine::Point> finger;
    std::string box;  // "circle": a circular highlight

    // Absent or mistyped fields keep their defaults.
    static GuideAction fromJson(const nlohmann::json& j);
};

struct GuideStep {
    int64_t id = 0;
    std::optional<int64_t> sp, sceneID, officeLV;
    std::optional<double> isHadAdultChild;
    std::vector<GuideAction> actions;

    // Nothing for a record without a numeric id.
    static std::optional<GuideStep> fromJson(const nlohmann::json& j);
};

namespace guideOverlay {

inline constexpr double kMaskAlpha = 0.5;
inline constexpr const char* kFramePath = "assets/image/image9/image54.png";
inline constexpr const char* kCirclePath = "assets/image/bg/bg96.png";
inline constexpr double kFrameGrowW = 44, kFrameGrowH = 54;
inline constexpr double kTextSize = 26;
inline constexpr double kLineGap = 5;
inline constexpr int64_t kFingerCycleMs = 500;

// Builds the overlay of a tap-here action in the layer; withPointer adds the pointer
// sprite (the notices have none). Touches inside the hole reach what lies below.
void showTapHere(Context& c, engine::Group& layer, const GuideAction& a, bool withPointer);

// The block of outlined lines, its top centre at x 375 below the hole (above it when it
// would pass the screen's bottom).
engine::GroupPtr lineBlock(engine::Group& parent, const std::vector<std::string>& lines,
                           const GuideAction::Area& hole);

}  // namespace guideOverlay
}  // namespace client
