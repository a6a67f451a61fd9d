#pragma once
// The client's start-up: what the program runs once the engine exists.
#include <memory>

#include "client/context.hpp"
#include "client/wiring.hpp"

namespace client {

// Prints the banner, builds the context and starts the client: the launch screen, then
// the channel layer.
std::unique_ptr<Context> startClient(engine::Engine& e, ContextOptions o);

}  // namespace client
