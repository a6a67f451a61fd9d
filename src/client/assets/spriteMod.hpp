#pragma once
// spriteMod: the sprite-sheet modules of the effects, the battle walkers and the player
// figure. A module is the frame table of one sheet image. It is read from its data file
// (the dotted module name with "." turned into "/", plus ".json") the first time it is
// asked for and shared, read-only, for the rest of the run.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sprite.hpp"

namespace engine {
class Engine;
}

namespace client {

// The image-sheet description: frames by list position and the image size they refer to.
struct SheetDescription {
    std::vector<engine::SheetFrame> frames;  // positions 1..n are frames[0..n-1]
    double sheetContentWidth = 0, sheetContentHeight = 0;
};

class SheetModule {
public:
    std::string name;  // dotted module name
    SheetDescription sheet;
    std::map<std::string, int> frameIndex;  // frame name -> position; byte order of the names

    const SheetDescription& getSheet() const { return sheet; }
    // The position of a frame name; nothing (and one log line) for a name the sheet lacks.
    std::optional<int> getFrameIndex(std::string_view frameName) const;
};
using SheetModulePtr = std::shared_ptr<const SheetModule>;

class SpriteMod {
public:
    explicit SpriteMod(engine::Engine& e) : e_(e) {}

    // The module of a dotted name ("assets.sheet.effect.box_light"). Null, with one log
    // line, when the name has no data file or the file is no sheet module; a failed name
    // is not read again.
    SheetModulePtr load(std::string_view dottedName);
    // Modules read so far (failed names not counted).
    size_t loadedCount() const;

    // "assets.sheet.effect.box_light" -> "assets/sheet/effect/box_light"; empty when the
    // name is no module name (empty parts, characters other than letters, digits and "_").
    static std::string modulePath(std::string_view dottedName);
    // A module from the text of a data file; nothing, with the reason in *why, when the
    // text is malformed or breaks the form (positions, trimming, rectangles in the image).
    static std::optional<SheetModule> parse(std::string_view json, std::string* why);

private:
    engine::Engine& e_;
    std::unordered_map<std::string, SheetModulePtr> cache_;
};

}  // namespace client
