#include "engine/engine.hpp"

#include "engine/placeholder_art.hpp"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace engine {

namespace {
Engine* g_bound = nullptr;  // the binding the program or a test makes; see Engine::bind

std::unique_ptr<Clock> makeClock(bool virt) {
    if (virt) return std::make_unique<VirtualClock>();
    return std::make_unique<RealClock>();
}

std::string freshFolder(const std::string& base, const char* prefix) {
    std::error_code ec;
    std::filesystem::path root = base.empty() ? std::filesystem::temp_directory_path(ec) : std::filesystem::path(base);
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        auto p = root / (std::string(prefix) + std::to_string(rd()));
        if (std::filesystem::create_directories(p, ec)) return p.string();
    }
    return (root / prefix).string();
}
}  // namespace

Engine::Engine(const EngineOptions& o)
    : options(o),
      clock(makeClock(o.virtualTime)),
      virtualClock(o.virtualTime ? static_cast<VirtualClock*>(clock.get()) : nullptr),
      stage(std::make_shared<Stage>()),
      timers(*clock, log),
      transitions(*clock, log),
      loop(virtualClock, *clock, log),
      input(*stage, log, *clock),
      images(paths, log),
      measurer(std::make_unique<EstimateMeasurer>()),
      renderer(std::make_unique<HeadlessRenderer>()) {
    previous_ = g_bound;
    g_bound = this;
    paths.resource = o.resourceDir;
    ownsTemporary_ = o.temporaryDir.empty();
    paths.temporary = ownsTemporary_ ? freshFolder("", "client-tmp-") : o.temporaryDir;
    paths.documents = o.documentsDir.empty() ? freshFolder(paths.temporary, "documents-") : o.documentsDir;
    std::error_code ec;
    std::filesystem::create_directories(paths.documents, ec);
    std::filesystem::create_directories(paths.temporary, ec);
    stage->name = "stage";
    system.options.documentsDir = paths.documents;
    system.onExitRequest = [this] { exitRequested = true; };
    scenes = std::make_unique<SceneManager>(*this);

    loop.onInput = [this] { input.process(); };
    // A completion that throws is reported; the back ends keep what was left for the next poll.
    loop.pollers.push_back([this] {
        if (http) log.guard("network", [this] { http->poll(); });
        log.guard("alert", [this] { alerts.poll(); });
        log.guard("system", [this] { system.poll(); });
    });
    loop.onTimers = [this] { timers.run(); };
    loop.onTransitions = [this] { transitions.step(); };
    loop.onFrame = [this] {
        sprites.update(clock->nowMs(), log);
        emitters.update(clock->nowMs(), log);
    };
    loop.onRender = [this] {
        if (renderer) renderer->render(*stage);
    };
    loop.nextScheduled = [this] {
        int64_t a = timers.nextDue(), b = transitions.nextEnd();
        if (a < 0) return b;
        if (b < 0) return a;
        return a < b ? a : b;
    };
    images.loadManifest();
}

Engine::~Engine() {
    // Objects die before the services their destructors might reach.
    scenes.reset();
    stage->removeSelf();
    // The tree is released here, while the loop and the timers still exist.
    while (stage->numChildren() > 0) stage->detach(stage->child(stage->numChildren()));
    // Timers still due let go of what they captured: one that holds its own handle would
    // outlive the engine.
    timers.cancelAll();
    if (g_bound == this) g_bound = previous_;
    forgetPlaceholderArt(images);
    std::error_code ec;
    if (ownsTemporary_) std::filesystem::remove_all(paths.temporary, ec);
}

Engine& Engine::current() {
    if (!g_bound) throw std::logic_error("no engine is bound");
    return *g_bound;
}

bool Engine::hasCurrent() { return g_bound != nullptr; }

void Engine::bind() { g_bound = this; }

}  // namespace engine
