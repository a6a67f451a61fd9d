// libFuzzer target: the layout-file loader. The input is a layout file of the resource
// folder, loaded and built with the widget kit in place.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/loader.hpp"
#include "engine/files.hpp"
#include "fuzz_support.hpp"
#include "harness/tempDir.hpp"

namespace {

constexpr const char* kFile = "assets/json/fuzz/input.json";

// One engine and widget kit for the run; a fresh loader (and its cache) for every input.
struct World {
    World() {
        std::filesystem::create_directories(folder / "assets/json/fuzz");
        engine::EngineOptions o;
        o.resourceDir = folder.string();
        e = fuzz_support::quietEngine(o);
        ctx = std::make_unique<client::Context>(*e);
        ctx->ui = std::make_unique<client::Ui>(*e);
        ctx->gMusic = std::make_unique<client::GMusic>(*e);
        ctx->animations = std::make_unique<client::Animations>(*e, ctx->gMusic.get());
        ctx->gFunc = std::make_unique<client::GFunc>(*e);
        ctx->gUI = std::make_unique<client::GUI>(*ctx);
    }
    testing_harness::TempDir scratch;
    const std::filesystem::path folder{scratch.path()};
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<client::Context> ctx;
};

World& world() {
    static World w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    engine::files::write(w.e->paths, kFile, engine::BaseDir::Resource,
                         std::string(reinterpret_cast<const char*>(data), size));
    {
        ui::Loader loader(*w.e);
        (void)loader.load(kFile);
        w.e->advance(20);
    }
    fuzz_support::clearEngine(*w.e);
    return 0;
}
