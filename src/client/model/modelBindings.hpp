#pragma once
// Start-up glue: connects the player record's model services (sound, debug output, prop
// icons, nine-slice images, stroke texts, the random generator, the figure sheet) to the
// modules of a context. Call it once the modules exist; a hook whose module is absent is
// left as it is. Every hook looks the module up when it runs, so that a module made or
// replaced later is the one used.
#include "client/context.hpp"

namespace client {

void bindModelServices(Context& c);

}  // namespace client
