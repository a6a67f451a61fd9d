#pragma once
// A readable dump of the display tree, one JSON object per line, for tests and tools
// that look at a running client from outside.
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"

namespace engine {

class Engine;

// The object as one JSON line's worth: kind, name, text (texts), image (images), x and y
// of its reference point in content coordinates, alpha, isVisible, depth, and width,
// height and className when they are set.
nlohmann::ordered_json describe(const DisplayObject& o, int depth);

// Writes firstLine (the caller's own JSON: the client writes its scene and overlays),
// then one line per display object of the stage, depth first, parents before children.
void dumpTree(Engine& e, std::ostream& out, const std::string& firstLine);

}  // namespace engine
