// The desktop program: a window (or --headless), the engine on the real clock, the client
// context and its start-up; at the stop, the optional dump and snapshot.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/appArgs.hpp"
#include "client/context.hpp"
#include "client/startup.hpp"
#include "engine/alert_view.hpp"
#include "engine/curl_library.hpp"
#include "engine/dump.hpp"
#include "engine/engine.hpp"
#include "engine/json_text.hpp"
#include "engine/placeholder_art.hpp"
#include "engine/ttf.hpp"
#include "engine/window.hpp"

namespace {

constexpr const char* kTitle = "client";

std::string dumpHead(engine::Engine& e) {
    nlohmann::ordered_json head;
    head["scene"] = e.scenes->currentName();
    head["overlays"] = nlohmann::ordered_json::array();
    if (!e.scenes->overlayName().empty()) head["overlays"].push_back(e.scenes->overlayName());
    return engine::jsonText(head);
}

// $XDG_DATA_HOME/court-client, else ~/.local/share/court-client.
std::string defaultDocumentsDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/court-client";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.local/share/court-client";
    return "";  // no home: a fresh temporary folder
}

int run(int argc, char** argv) {
    const client::AppArgsResult parsed = client::parseAppArgs(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "client: %s\n", parsed.error.c_str());
        return 2;
    }
    const client::AppArgs& args = parsed.args;
    if (args.help) {
        std::fputs(client::appUsage(argc > 0 ? argv[0] : "client").c_str(), stdout);
        return 0;
    }

    // The window first: without a display nothing else should start or print.
    std::unique_ptr<engine::Window> window;
    if (!args.headless) {
        std::string why;
        window = engine::Window::open(kTitle, &why);
        if (!window) {
            std::fprintf(stderr, "client: no display to open a window on (%s); use --headless to run without one\n",
                         why.c_str());
            return 2;
        }
    }

    // libcurl loads on a thread of its own from here on: nothing up to the first frame needs
    // it, and it takes about as long to load as that path takes to run. The back end made
    // with the context waits for it at its end.
    engine::CurlLibrary::of({});

    engine::EngineOptions options;
    options.virtualTime = false;
    if (!args.resourcesDir.empty()) options.resourceDir = args.resourcesDir;
    // The save file and patches must outlive a run: a user folder unless one is given.
    options.documentsDir = args.documentsDir.empty() ? defaultDocumentsDir() : args.documentsDir;
    // Declared after the window: the engine, and the window's renderer in it, go first.
    engine::Engine engine(options);
    if (window) {
        window->install(engine);
    } else {
        engine.measurer = std::make_unique<engine::TtfMeasurer>(std::make_shared<engine::FontStore>(engine.paths, engine.log));
    }

    // Alerts of the platform layer are drawn by the engine itself.
    engine::installAlertView(engine);

    int code = 0;
    {
        std::unique_ptr<client::Context> ctx = client::startClient(engine, client::contextOptions(args));
        if (window) {
            window->run(engine, args.timeMs);
        } else {
            engine::runHeadless(engine, args.timeMs);
        }

        if (!args.dumpFile.empty()) {
            std::ofstream out(args.dumpFile, std::ios::binary | std::ios::trunc);
            if (out) engine::dumpTree(engine, out, dumpHead(engine));
            if (!out) {
                std::fprintf(stderr, "client: cannot write the dump to %s\n", args.dumpFile.c_str());
                code = 1;
            }
        }
        if (!args.snapshotFile.empty() && !engine::snapshotPng(engine, args.snapshotFile)) code = 1;
    }
    // Absent art: one line for all of it; the list only when asked to print.
    if (const std::string summary = engine::placeholderSummary(engine); !summary.empty()) {
        engine.log.line(summary);
        if (args.canPrint.value_or(false))
            for (const std::string& path : engine::placeholderPictures(engine)) engine.log.line("  placeholder: " + path);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const int code = run(argc, argv);
    // Everything that used SDL is gone by now; what it still holds goes with it.
    SDL_Quit();
    return code;
}
