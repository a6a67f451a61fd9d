#pragma once
// The client context: every stateful module of the client lives in one context that
// buildContext (client/wiring.hpp) creates, wires and binds (ctx()). The members carry the
// global names the game code uses. A test builds a fresh context on a fresh engine.
//
// Stateless helper modules (common, numlib, tablelib, mathlib, layout) are namespaces and
// need no member here.
#include <memory>

#include "engine/engine.hpp"

namespace client {

// Stateful modules, one class each; a module's header defines it.
class GNet;
class GFunc;
class GDebug;
class GFileCache;
class GReq;
class RoleData;
class GUI;
class GColor;
class GMusic;
class GGuide;
class GHint;
class Timelib;
class Animations;
class DownloadMod;
class ParticleDesigner;
class FightRandom;
class StorageData;
class RuntimeData;
class ClientData;
class ServerData;
class UserModel;
class Sdk;
class Liblua;
class Ui;
class SpriteMod;
class HotMod;
class LangRandom;
class Pasteboard;
class Main;

class Context {
public:
    explicit Context(engine::Engine& e);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    engine::Engine& engine;

    // Filled by buildContext (client/wiring.hpp).
    std::unique_ptr<Liblua> liblua;
    std::unique_ptr<RuntimeData> runtimeData;
    std::unique_ptr<StorageData> storageData;
    std::unique_ptr<GDebug> gDebug;
    std::unique_ptr<Timelib> timelib;
    std::unique_ptr<GNet> gNet;
    std::unique_ptr<Ui> ui;
    std::unique_ptr<GFunc> gFunc;
    std::unique_ptr<GColor> gColor;
    std::unique_ptr<GMusic> gMusic;
    std::unique_ptr<SpriteMod> spriteMod;
    std::unique_ptr<FightRandom> fightRandom;
    std::unique_ptr<GFileCache> gFileCache;
    std::unique_ptr<DownloadMod> downloadMod;
    std::unique_ptr<Animations> animations;
    std::unique_ptr<ParticleDesigner> particleDesigner;
    std::unique_ptr<ClientData> clientData;
    std::unique_ptr<ServerData> serverData;
    std::unique_ptr<UserModel> userModel;
    std::unique_ptr<RoleData> roleData;
    std::unique_ptr<GReq> gReq;
    std::unique_ptr<GUI> gUI;
    std::unique_ptr<GGuide> gGuide;
    std::unique_ptr<GHint> gHint;
    std::unique_ptr<Sdk> sdk;
    // Start-up's own: code hot update (made first), the language's random generator and
    // the pasteboard that the start-up patches set up.
    std::unique_ptr<HotMod> hotMod;
    std::unique_ptr<LangRandom> langRandom;
    std::unique_ptr<Pasteboard> pasteboard;
    // The start-up itself: the launch screen and its handlers.
    std::unique_ptr<Main> main;

    // The bound context; the newest context binds itself, destroying it unbinds.
    static Context& current();
    static bool hasCurrent();
    void bind();

private:
    Context* previous_ = nullptr;
};

inline Context& ctx() { return Context::current(); }

}  // namespace client
