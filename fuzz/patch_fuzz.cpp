// libFuzzer target: zip extraction and patch installation. The input is a downloaded patch
// archive: unpacked with the patch archive limits, its entries checked, its patch verified
// and (never, without the private key) installed; then the next start's collection of the
// patch folder runs. The archive extractor also runs alone with the event package limits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "client/gamelib/gFileCache.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/sdks/liblua.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "engine/zip.hpp"
#include "fuzz_support.hpp"
#include "harness/tempDir.hpp"

namespace {

namespace fs = std::filesystem;

// One engine for the run; the folders are emptied and the update module made afresh for
// every input.
struct World {
    World() {
        engine::EngineOptions o;
        o.documentsDir = (root / "documents").string();
        o.temporaryDir = (root / "tmp").string();
        fs::create_directories(o.documentsDir);
        fs::create_directories(o.temporaryDir);
        e = fuzz_support::quietEngine(o);
        e->alerts.setAutoAnswer(1);
    }
    testing_harness::TempDir scratch;
    const fs::path root{scratch.path()};
    std::unique_ptr<engine::Engine> e;
    client::Liblua bridge;
};

World& world() {
    static World w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    std::error_code ec;
    fs::remove_all(w.e->paths.resolve("patch/", engine::BaseDir::Documents), ec);
    fs::remove_all(w.root / "unpacked", ec);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string zip = w.e->paths.resolve("input.zip", engine::BaseDir::Temporary);

    engine::files::writeFile(zip, bytes);
    (void)engine::zip::extract(zip, (w.root / "unpacked").string(), client::GFileCache::kPackageLimits);

    engine::files::writeFile(zip, bytes);
    {
        client::HotMod hot(*w.e, w.bridge, std::string(32, '\x07'));
        hot.hooks.exitApp = [] {};
        hot.hooks.print = [](const std::string&) {};
        hot.unZipPatch("input.zip", [] {});
        (void)hot.init(std::string(client::HotMod::kBuiltInVersion));
        w.e->advance(1);  // the failure alert, answered
    }
    fuzz_support::clearEngine(*w.e);
    return 0;
}
