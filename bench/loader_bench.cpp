// Building a cached 200-object layout into widgets: what every open of a layout screen
// costs once its file has been decoded.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "client/ui/loader.hpp"
#include "engine/engine.hpp"

namespace {

using json = nlohmann::json;

// With anchor false the Anchor key is left out altogether rather than set to zero; the row groups
// are built that way, while images, texts and buttons are anchored at their centre (0.5, 0.5).
json attrs(double x, double y, bool anchor = true) {
    json a = {{"Position", {{"x", x}, {"y", y}}}, {"Scale", {{"x", 1}, {"y", 1}}}, {"Alpha", 1},
              {"Rotation", 0},   {"IsVisible", true}};
    if (anchor) a["Anchor"] = {{"x", 0.5}, {"y", 0.5}};
    return a;
}

// Merges one level deep: a key in own replaces the whole value under that key in o, nested objects
// included. Taking o by value leaves the caller's object untouched.
json with(json o, const json& own) {
    for (auto it = own.begin(); it != own.end(); ++it) o[it.key()] = it.value();
    return o;
}

json image(const std::string& name, int tag, const std::string& path, double x, double y, bool nine = false) {
    json o = with(attrs(x, y), {{"Class", "Image"}, {"Name", name}, {"ActionTag", tag}, {"Path", path},
                                {"Size", {{"x", 120}, {"y", 60}}}, {"Color", {1, 1, 1}}});
    // The key is present only on nine-slice images; the others carry no Scale9Enable at all, not a
    // false one.
    if (nine) o["Scale9Enable"] = true;
    return o;
}

json text(const std::string& name, int tag, bool outline, double y) {
    json o = with(attrs(0, y), {{"Class", "Text"}, {"Name", name}, {"ActionTag", tag}, {"LabelText", "门客等级"},
                                {"FontSize", 24}, {"Size", {{"x", 0}, {"y", 0}}}, {"TextColor", {1, 1, 1}}});
    if (outline) o.update({{"OutlineEnabled", true}, {"OutLineColor", {0, 0, 0}}});
    return o;
}

// 20 groups, each holding 9 objects: 200 objects in all.
json layout200() {
    json children = json::array();
    // One counter runs through all the groups, so no two counted objects share a tag: the first
    // group's children take 1 to 9 and the group itself 10, the next 11 to 19 and 20, and the last
    // group ends at 200. The button's two state images carry tag 0 and are not part of the 200.
    int tag = 1;
    for (int g = 0; g < 20; ++g) {
        json kids = json::array();
        kids.push_back(image("imgBg", tag++, "assets/image/image9/dialogBg.png", 0, 0, true));
        kids.push_back(image("imgFrame", tag++, "assets/image/image9/dialogBg.png", 0, 0, true));
        kids.push_back(image("imgIcon", tag++, "assets/image/button/btn36.png", -100, 0));
        kids.push_back(image("imgTip", tag++, "assets/image/button/btn36.png", 100, 0));
        kids.push_back(image("imgLine", tag++, "assets/image/button/btn117.png", 0, 30));
        kids.push_back(text("txtName", tag++, false, -20));
        kids.push_back(text("txtValue", tag++, false, 20));
        kids.push_back(text("txtTitle", tag++, true, -40));
        kids.push_back(with(attrs(0, 40), {{"Class", "Button"}, {"Name", "btn"}, {"ActionTag", tag++},
                                           {"Default", image("d", 0, "assets/image/button/btn36.png", 0, 0)},
                                           {"Over", image("o", 0, "assets/image/button/btn36_over.png", 0, 0)},
                                           {"LabelText", "领取"}}));
        children.push_back(with(attrs(375, 60.0 * g, false), {{"Class", "Group"},
                                                              {"Name", "gRow" + std::to_string(g)},
                                                              {"ActionTag", tag++},
                                                              {"Children", kids}}));
    }
    return {{"Root", {{"Children", children}}}};
}

void BM_LoadCached200ObjectLayout(benchmark::State& state) {
    engine::Engine e;
    client::Ui ui(e);
    const json doc = layout200();
    // Answers every path with a copy of the same document, held by reference, so doc has to stay
    // alive while ui loads.
    ui.setResolver([&doc](const std::string&, std::string*) -> std::optional<json> { return doc; });
    const std::string path = "assets/json/bench200.json";
    // The first load decodes and caches; the loop measures building only.
    if (auto first = ui.load(path)) first->removeSelf();
    else state.SkipWithError("the layout does not load");
    // If the first load failed, SkipWithError keeps this body from running, so root is not
    // dereferenced there.
    for (auto _ : state) {
        auto root = ui.load(path);
        benchmark::DoNotOptimize(root.get());
        // Taking the tree down and dropping the last handle held here stay out of the timing, and
        // removing it keeps trees from piling up between iterations.
        state.PauseTiming();
        root->removeSelf();
        root.reset();
        state.ResumeTiming();
    }
    // A value that grew with the iterations would show that the loop was decoding as well as
    // building.
    state.counters["decodes"] = static_cast<double>(ui.decodeCount());
}
BENCHMARK(BM_LoadCached200ObjectLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
