#pragma once
// gColor: the game's palette of 53 named colours and the helpers that turn
// hex texts and 0-255 triples into colour fractions, colour whole display trees, grey
// them out and give a text a two-colour gradient.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display.hpp"

namespace client {

// Options of setTextGradient.
struct GradientOptions {
    engine::Color beganColor{1, 1, 1, 1};
    engine::Color endColor{0, 0, 0, 1};
    std::string direction = "down";  // "down" or "up" (the engine fills top to bottom)
};

class GColor {
public:
    using Print = std::function<void(const std::string&)>;
    // Console lines ("the color <name> is not exist" ...) go to print (none: dropped).
    explicit GColor(Print print = {}) : print_(std::move(print)) {}

    // The palette in declaration order; a triple is a Color with alpha 1.
    static const std::vector<std::pair<std::string, engine::Color>>& palette();
    // The palette triple itself (not a copy); nothing for any other name.
    static const engine::Color* getColor(std::string_view name);

    // Fills the object with the palette colour (default "lightWhite"). An unknown name
    // prints "the color <name> is not exist" and changes nothing; an object without a
    // fill-colour operation (nothing, a dead object, a group, an emitter) prints
    // "this obj:\t<obj>\t can't fill color:\t<name>\t !!" and changes nothing.
    void setColor(engine::DisplayObject* obj, std::string_view name = "lightWhite") const;
    // setColorT with the fractions of hex(text).
    void setColorHex(engine::DisplayObject* obj, std::string_view hexText) const;
    // Every leaf of the tree (children last to first) that has a fill gets the colour.
    static void setColorT(engine::DisplayObject* obj, const engine::Color& c);

    // First six characters as three hex pairs, each / 255 floored to two decimals
    // (floor(v * 100) / 100). A pair that is no hex number reads 0.
    static std::array<double, 3> hex(std::string_view text);
    static std::array<double, 3> rgb(double r, double g, double b);

    // Every leaf with a fill gets the effect ("filter.grayscale"; nothing clears);
    // groups pass it to their children first to last. Nothing for a removed object.
    static constexpr const char* kGrayscale = "filter.grayscale";
    static void setEffect(engine::DisplayObject* obj, std::optional<std::string> effect = std::nullopt);
    static void setGray(engine::DisplayObject* obj) { setEffect(obj, std::string(kGrayscale)); }

    // The gradient goes to the object's `textObj` (a field holding an engine::ObjectPtr)
    // when its name is "text", else to the object itself; only texts take it.
    static void setTextGradient(engine::DisplayObject* obj, const GradientOptions& o = GradientOptions());

    // Whether a (leaf) object has a fill-colour operation.
    static bool hasFillOperation(const engine::DisplayObject& obj);

private:
    void print(const std::string& line) const {
        if (print_) print_(line);
    }
    Print print_;
};

}  // namespace client
