/*
 * Fills in a common button of fixed size, 183 by 65, and runs fn on its release. An empty fn makes
 * the release do nothing, and a null button is returned without being named or placed.
 */
#include "client/scene/screenButton.hpp"

#include "client/gamelib/gUI.hpp"

namespace client {

CommonButtonPtr screenButton(GUI& gui, engine::Group* parent, const std::string& text, const char* name, double x,
                             double y, std::function<void()> fn, int type) {
    CommonButtonOptions o;
    o.text = text;
    o.btnType = type;
    o.width = 183;
    o.height = 65;
    o.parent = parent;
    o.onRelease = [fn = std::move(fn)](engine::TouchEvent&) {
        if (fn) fn();
    };
    auto b = gui.createCommonButton(o);
    if (b) {
        b->name = name;
        b->x = x;
        b->y = y;
    }
    return b;
}

}  // namespace client
