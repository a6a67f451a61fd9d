/*
 * Builds the client that the loader tests run against and the layout descriptions they feed it.
 * Resources fills a temporary folder, the engine is pointed at it, and World makes the client
 * context on that engine, so a test passes its files to the constructor and then works through
 * ui() and gui(). What happened is read back through played() and logHas(). The free functions put
 * together JSON descriptions of single objects, which layoutFile() wraps into the text of a whole
 * file.
 */
#pragma once
// A client on a fresh engine whose resource folder is a temporary copy of the app's layout
// files and image sizes, with a recorded button sound; tests add files of their own.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/ui/loader.hpp"
#include "harness/tempDir.hpp"
#include "harness/wavBytes.hpp"
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "client/wiring.hpp"
#include "engine/fake_http.hpp"
#include "harness/harness.hpp"

namespace loader_test {

using json = nlohmann::json;
using Files = std::map<std::string, std::string>;

using TempDir = testing_harness::TempDir;

// A file that cannot be opened gives an empty string and no error.
inline std::string sourceFile(const std::string& rel) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using testing_harness::wavBytes;

// As the base of World it has written its files before the engine is made, and it removes the
// folder only after the engine and the context are gone.
struct Resources {
    explicit Resources(const Files& extra) {
        for (const char* rel : {"assets/json/common/dialog.json", "assets/manifest.json"})
            dir.write(rel, sourceFile(rel));
        dir.write("assets/music/common/button.wav", wavBytes(200));
        // Written last, so a test's file replaces a standard one of the same name.
        for (const auto& [rel, bytes] : extra) dir.write(rel, bytes);
    }
    TempDir dir;
};

inline engine::EngineOptions optionsFor(const std::string& resourceDir) {
    engine::EngineOptions o;
    o.resourceDir = resourceDir;
    return o;
}

struct World : Resources {
    explicit World(const Files& extra = {})
        : Resources(extra), t(optionsFor(dir.path())), owned(build(t)), ctx(*owned) {}
    static std::unique_ptr<client::Context> build(testing_harness::TestEngine& t) {
        client::ContextOptions o;
        o.http = std::make_unique<engine::FakeHttp>();
        return client::buildContext(t.e(), std::move(o));
    }
    // The order of these three members matters: each is built from the one before it, and they go
    // in reverse, so the context is destroyed before the engine it runs on.
    testing_harness::TestEngine t;
    std::unique_ptr<client::Context> owned;
    client::Context& ctx;

    client::Ui& ui() { return *ctx.ui; }
    client::GUI& gui() { return *ctx.gUI; }
    // The cast is unchecked: it holds only while the test engine's sound is the headless back end.
    engine::NullSound& sound() { return static_cast<engine::NullSound&>(*t->sound); }
    // Paths of the sounds played so far, in order.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& p : sound().plays()) out.push_back(p.path);
        return out;
    }
    bool logHas(const std::string& part) const {
        for (const auto& l : t.logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Description helpers: the attribute sets every object of a class needs.
inline json baseAttrs(double x = 0, double y = 0) {
    return {{"Position", {{"x", x}, {"y", y}}}, {"Scale", {{"x", 1}, {"y", 1}}}, {"Alpha", 1},
            {"Rotation", 0},   {"IsVisible", true},                  {"Anchor", {{"x", 0.5}, {"y", 0.5}}}};
}
inline json groupAttrs(double x = 0, double y = 0) {
    json a = baseAttrs(x, y);
    a.erase("Anchor");
    return a;
}
// Keys in own are set last, so they replace those of attrs and even Class, Name or ActionTag. An
// empty own adds nothing.
inline json object(const std::string& cls, const std::string& name, json tag, json attrs, json own) {
    json o = std::move(attrs);
    o["Class"] = cls;
    o["Name"] = name;
    o["ActionTag"] = std::move(tag);
    for (auto it = own.begin(); it != own.end(); ++it) o[it.key()] = it.value();
    return o;
}
// The picture's path comes from the name: "imgA" gives assets/image/test/imgA.png.
inline json image(const std::string& name, int tag, json color = {1, 1, 1}, double x = 0, double y = 0) {
    return object("Image", name, tag, baseAttrs(x, y),
                  {{"Path", "assets/image/test/" + name + ".png"}, {"Size", {{"x", 40}, {"y", 20}}}, {"Color", color}});
}
inline json text(const std::string& name, int tag, const std::string& label, json own = json::object()) {
    json t = object("Text", name, tag, baseAttrs(),
                    {{"LabelText", label}, {"FontSize", 24}, {"Size", {{"x", 0}, {"y", 0}}}, {"TextColor", {0, 0, 0}}});
    for (auto it = own.begin(); it != own.end(); ++it) t[it.key()] = it.value();
    return t;
}
inline json group(const std::string& name, int tag, json children, json own = json::object()) {
    json g = object("Group", name, tag, groupAttrs(), {{"Children", std::move(children)}});
    for (auto it = own.begin(); it != own.end(); ++it) g[it.key()] = it.value();
    return g;
}
// The keys of extra go beside Root, as Animation does in the keyframe test.
inline std::string layoutFile(json children, json extra = json::object()) {
    json doc = {{"Root", {{"Children", std::move(children)}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) doc[it.key()] = it.value();
    return doc.dump();
}

}  // namespace loader_test
