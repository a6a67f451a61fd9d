#pragma once
// Draws the engine's alerts: a dimmed screen with a box holding the title, the message
// and one button per choice, on top of the stage. A tap on a button answers the alert.
#include "engine/engine.hpp"

namespace engine {

// Sets the presenter hooks of e.alerts. The drawing lives as long as the engine.
void installAlertView(Engine& e);

}  // namespace engine
