/*
 * Makes the text through guiparts::text, then sets the horizontal anchor to 0 so that x is the
 * left edge whatever its length.
 */
#include "client/scene/home/common/screenLine.hpp"

#include "client/gamelib/gUI_parts.hpp"

namespace client {

std::shared_ptr<engine::Text> screenLine(engine::Group* parent, const std::string& text, double x, double y,
                                         const char* name, double size) {
    auto t = guiparts::text(parent, text, size, "lightWhite");
    t->name = name;
    t->anchorX = 0;
    t->x = x;
    t->y = y;
    return t;
}

}  // namespace client
