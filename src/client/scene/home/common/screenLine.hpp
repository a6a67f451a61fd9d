#pragma once
// The left-aligned one-line text of the household screens, in the default font and light
// white, named and placed with its left edge at x.
#include <memory>
#include <string>

#include "engine/display.hpp"

namespace client {

std::shared_ptr<engine::Text> screenLine(engine::Group* parent, const std::string& text, double x, double y,
                                         const char* name, double size = 24);

}  // namespace client
