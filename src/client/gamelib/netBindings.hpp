#pragma once
// Start-up glue: wires the bridge, the runtime state, the save file, the clock, the debug
// output and the transport to the other modules of a context (the player record, the
// configuration caches). Call it once the modules exist; a module that is absent is
// skipped. The channel layer sets dropRouteData of gNet and timelib itself.
#include "client/context.hpp"

namespace client {

void bindNetServices(Context& c);

}  // namespace client
