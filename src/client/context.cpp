#include "client/context.hpp"

#include <stdexcept>

// Every module header, so that the context can own and destroy them.
#include "client/modules.hpp"
#include "engine/placeholder_art.hpp"

namespace client {

namespace {
Context* g_bound = nullptr;  // the binding start-up makes; see Context::bind
}

Context::Context(engine::Engine& e) : engine(e) {
    previous_ = g_bound;
    g_bound = this;
}

Context::~Context() {
    // The engine may outlive the context: its stand-ins stop asking the tables.
    engine::setCaptionResolver(engine, nullptr);
    // Modules go in the reverse order of their creation.
    main.reset();
    pasteboard.reset();
    langRandom.reset();
    sdk.reset();
    gHint.reset();
    gGuide.reset();
    gUI.reset();
    gReq.reset();
    roleData.reset();
    userModel.reset();
    serverData.reset();
    clientData.reset();
    particleDesigner.reset();
    animations.reset();
    downloadMod.reset();
    gFileCache.reset();
    fightRandom.reset();
    spriteMod.reset();
    gMusic.reset();
    gColor.reset();
    gFunc.reset();
    ui.reset();
    gNet.reset();
    timelib.reset();
    gDebug.reset();
    storageData.reset();
    runtimeData.reset();
    hotMod.reset();
    liblua.reset();
    if (g_bound == this) g_bound = previous_;
}

Context& Context::current() {
    if (!g_bound) throw std::logic_error("no client context is bound");
    return *g_bound;
}

bool Context::hasCurrent() { return g_bound != nullptr; }

void Context::bind() { g_bound = this; }

}  // namespace client
