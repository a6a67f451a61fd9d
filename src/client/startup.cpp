#include "client/startup.hpp"

namespace client {

// For now only the launch picture and a loading line.
void startClient(engine::Engine& e, Context& ctx, const AppArgs& args) {
    (void)ctx;
    (void)args;
    const double cx = engine::Engine::kDesignWidth / 2, cy = engine::Engine::kDesignHeight / 2;
    auto launch = engine::newImage(e.stage.get(), "launch.jpg");
    launch->name = "launch";
    launch->x = cx;
    launch->y = cy;
    engine::TextOptions o;
    o.parent = e.stage.get();
    o.text = "Loading";
    o.x = cx;
    o.y = engine::Engine::kDesignHeight * 0.8;
    o.fontSize = 28;
    auto text = engine::newText(o);
    text->name = "loading";
}

}  // namespace client
