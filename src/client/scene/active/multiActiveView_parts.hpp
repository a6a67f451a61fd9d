#pragma once
// Parts the boss event's popups share: the strip of text tabs on the event's tab buttons.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace client {
class Context;
class Tab;
}  // namespace client

namespace client::multiActive {

// Tabs named "gTab1", "gTab2" ... side by side, centred on (x, y) of the parent, labelled with
// the names. The tab `open` is checked at once; select gets the tab's number from 1 and
// whether the check is the opening one. The tabs live as long as the parent.
void tabs(Context& c, engine::Group& parent, const std::vector<std::string>& names, double x, double y, int open,
          std::function<void(int tab, bool opening)> select);

}  // namespace client::multiActive
