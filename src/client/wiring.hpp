#pragma once
// The one composition of the client: buildContext makes every module of a context in its
// binding order, connects their hooks and services, and registers the screens. The
// program and every test world go through it; options carry what differs between them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/appArgs.hpp"
#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/tools/timelib.hpp"
#include "engine/engine.hpp"
#include "engine/http.hpp"

namespace client {

struct ContextOptions {
    // The network back end; none: the engine's own, else curl.
    std::unique_ptr<engine::Http> http;
    // The clock's zone; none: the process's.
    std::shared_ptr<const TimeZone> zone;
    // "Now" of the start-up patches, in seconds since the epoch; none: the system clock.
    std::optional<int64_t> clockSeed;
    RuntimeData::Switches switches;
    // The route-list address; none: the build setting.
    std::optional<std::string> lineUrl;
    // The platform name the client reports; none: the system's.
    std::optional<std::string> platform;
    // The hot update's patch key (32 bytes); none: the build setting.
    std::optional<std::string> patchPublicKey;
    // Fills the bridge's channel-SDK calls before anything uses it (tests script one; the
    // desktop has none).
    std::function<void(Liblua&)> bridge;
};

// The options the program's flags give.
ContextOptions contextOptions(const AppArgs& args);

// A context with every module made, wired and its screens registered; bound as current.
// In debug builds (canPrint) the empty service slots are printed by name.
std::unique_ptr<Context> buildContext(engine::Engine& e, ContextOptions o);

// Connects the hooks and services of the modules of a context; buildContext calls it.
void wireContext(Context& c);
// The part of it that the player record's model objects use (sound, debug output, prop
// icons, nine-slices, stroke texts, the random generator); wireContext calls it.
void wireModelEnv(Context& c);

// Every slot the client needs that is still empty, as "owner.slot" ("gReq.services.toast").
std::vector<std::string> missingSlots(const Context& c);
// One debug line per empty slot ("unwired service slot: gReq.services.toast").
void printMissingSlots(Context& c);

}  // namespace client
