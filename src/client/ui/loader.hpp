#pragma once
// ui/loader: turns a layout file (a JSON screen description under "assets/json/") into a
// tree of kit widgets and returns its root group. A layout holds only looks; screens find
// the parts by name with `f` and wire the behaviour.
//
// Each file is read and decoded once per run; the decoded description is kept by path in
// the context's `ui` object and only read while building, so every load gives a fresh,
// independent tree.
//
// A file that cannot be read or decoded, an object without `Name` or `ActionTag`, a `Class`
// without a builder or a required key that is absent stops that load: nothing is inserted,
// the error (naming the file and the key) is logged and kept in lastError(), and load gives
// null. The caller's screen is not built; the app goes on.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ui/module/group.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "engine/display.hpp"

namespace engine {
class Engine;
}

namespace ui {

using json = nlohmann::json;

// The root group of a loaded layout file (also the object a ProjectGroup becomes).
class LayoutGroup : public Group {
public:
    LayoutGroup() { className = "Group"; }

    std::string jsonPath;  // the path it was loaded from
    // Plays the file's keyframes (`Animation`): each entry's direct child of the root, found
    // by its ActionTag, tweens to its keyframes one after another, 100 ms each. A file
    // without `Animation`, or an entry whose tag names no direct child, plays nothing.
    void showEffect();

private:
    friend struct Builder;
    engine::Engine* engine_ = nullptr;
    std::shared_ptr<const json> description_;  // the cached file; read only
};
using LayoutPtr = std::shared_ptr<LayoutGroup>;

// Why a load stopped.
struct LoadError {
    std::string file;     // the layout file at fault (a nested file for a ProjectGroup)
    std::string key;      // the key at fault ("Size", "Position.x", "Class" ...); "" for the file itself
    std::string where;    // the object's place ("Root.Children[2] 'imgBg'"); "" for the file
    std::string message;  // the whole text, as logged
};

// Reads and decodes a layout file's content. Nothing, with the reason in *why, when it
// cannot be read or is not valid JSON.
using LayoutResolver = std::function<std::optional<json>(const std::string& path, std::string* why)>;

class Loader {
public:
    explicit Loader(engine::Engine& e);

    // Builds the file's tree into parent (the stage when null) and returns its root.
    LayoutPtr load(const std::string& path) { return load(nullptr, path); }
    LayoutPtr load(engine::Group* parent, const std::string& path);
    template <class G>
    LayoutPtr load(const std::shared_ptr<G>& parent, const std::string& path) {
        return load(static_cast<engine::Group*>(parent.get()), path);
    }
    LayoutPtr operator()(const std::string& path) { return load(path); }

    // The content of a layout file: from the installed resolver when there is one (start-up
    // installs hot update's, which prefers a patched file), else the file in the resource folder.
    std::optional<json> resolveLayout(const std::string& path, std::string* why = nullptr);
    void setResolver(LayoutResolver r) { resolver_ = std::move(r); }
    // The file of the resource folder, and the decoding of a layout text ("what" names its
    // source in the reason).
    std::optional<json> readResourceLayout(const std::string& path, std::string* why = nullptr) const;
    static std::optional<json> decodeLayout(const std::string& bytes, const std::string& what, std::string* why);

    // The error of the last load that failed; cleared by a load that succeeds.
    const std::optional<LoadError>& lastError() const { return lastError_; }
    // Files decoded so far (each at most once while it stays valid).
    size_t decodeCount() const { return decodes_; }
    bool isCached(const std::string& path) const { return cache_.count(path) != 0; }

    // Nine-slice pictures' sizes, measured once per path for this kit's run.
    Sprite9InfoCache sprite9Info;

private:
    friend struct Builder;
    std::shared_ptr<const json> description(const std::string& path);
    engine::Engine& e_;
    LayoutResolver resolver_;
    std::unordered_map<std::string, std::shared_ptr<const json>> cache_;
    std::optional<LoadError> lastError_;
    size_t decodes_ = 0;
};

}  // namespace ui

namespace client {

// The context's `ui`: the widget kit's state: the layout loader's cache and the paragraph
// defaults.
class Ui : public ui::Loader {
public:
    using ui::Loader::Loader;
    ui::MultiTextDefaults multiTextDefaults;
};

}  // namespace client
