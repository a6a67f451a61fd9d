#pragma once
// Small drawing parts of the marriage hall: left-aligned and tinted lines, a line of parts
// with the highlighted ones in green, the colours of the sexes and the status icons.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/module/group.hpp"
#include "engine/display.hpp"

namespace client {

class Context;

namespace marriage_parts {

inline constexpr const char* kGreen = "3cdc3c";
inline constexpr const char* kGoldIcon = "assets/image/res/4.png";

// Blue for a boy (sex 1), pink otherwise.
const char* sexColour(int64_t sex);
// The pulsing icon of a row: a pending proposal, a refused or timed-out one, or none.
const char* statusIcon(int64_t status);
std::shared_ptr<engine::Text> tinted(engine::Group* parent, const std::string& text, double x, double y,
                                     const char* name, const char* hex, double size = 24);
// The parts side by side from x ("txtPart1", ...), the highlighted ones green.
using Parts = std::vector<std::pair<std::string, bool>>;
ui::GroupPtr joinedLine(Context& c, engine::Group* parent, const Parts& parts, double x, double y, const char* name,
                        const char* colour = "lightWhite", double size = 24);
// A direct child of that name; null when there is none.
engine::DisplayObject* named(engine::Group* g, const std::string& name);

}  // namespace marriage_parts
}  // namespace client
