#pragma once
// A tab group for pakTab: the kit button "btn" of two pictures and the text label
// "btnName" (26 pt), both tagged, in a group at (x, y) of the parent.
#include <string>

#include "client/ui/module/group.hpp"

namespace client {

ui::GroupPtr textTab(engine::Group* parent, const std::string& name, double x, double y, const std::string& normal,
                     const std::string& over, const std::string& label);

}  // namespace client
