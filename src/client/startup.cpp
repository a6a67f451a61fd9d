/*
 * Builds the context first, since Main is constructed from it, then stores Main there before
 * starting it.
 */
#include "client/startup.hpp"

#include "client/main.hpp"

namespace client {

std::unique_ptr<Context> startClient(engine::Engine& e, ContextOptions o) {
    Main::printBanner(e);
    std::unique_ptr<Context> c = buildContext(e, std::move(o));
    c->main = std::make_unique<Main>(e, *c);
    c->main->start();
    return c;
}

}  // namespace client
