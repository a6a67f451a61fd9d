#pragma once
// The captioned action button of the household screens: a common button of the shared
// interface, named and placed, whose release runs fn.
#include <functional>
#include <string>

#include "client/gamelib/gUI_dialogs.hpp"

namespace client {

class GUI;

CommonButtonPtr screenButton(GUI& gui, engine::Group* parent, const std::string& text, const char* name, double x,
                             double y, std::function<void()> fn, int type = 117);

}  // namespace client
