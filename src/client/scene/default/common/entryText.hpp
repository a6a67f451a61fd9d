#pragma once
// A one-line text of the entry screens: in its parent, of that size, named.
#include <memory>
#include <string>

#include "engine/display.hpp"

namespace client::entry {

inline std::shared_ptr<engine::Text> newLine(engine::Group* parent, const std::string& text, double size,
                                             const std::string& name, double x = 0, double y = 0) {
    engine::TextOptions o;
    o.parent = parent;
    o.text = text;
    o.fontSize = size;
    o.x = x;
    o.y = y;
    auto t = engine::newText(o);
    t->name = name;
    return t;
}

}  // namespace client::entry
