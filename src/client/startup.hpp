#pragma once
// The client's start-up: what the program runs once the engine and the context exist.
#include "client/appArgs.hpp"
#include "client/context.hpp"

namespace client {

// Builds the first screen and starts the client.
void startClient(engine::Engine& e, Context& ctx, const AppArgs& args);

}  // namespace client
