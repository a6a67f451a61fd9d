#pragma once
// Stand-ins for absent art. A picture that is not on disk is drawn as a plain interface
// shape chosen by what it is for: a soft gradient behind a whole screen, one framed panel
// for a nine-slice picture, a raised face for a button (lighter when pressed), a rounded
// tile for everything else. Colours come from a small muted palette, picked from the path,
// so that two pictures can be told apart and each looks the same in every run.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

#include "engine/display.hpp"

namespace engine::placeholder {

enum class Kind { Backdrop, Panel, Button, ButtonPressed, Tile };

// Size of the file name written on a stand-in, in points, and the least width and height
// (in points) a stand-in needs to carry it.
constexpr double kLabelPoints = 14;
constexpr double kLabelMinSide = 96;

// The shape for a picture of that path and use, drawn w x h points.
Kind kindOf(const std::string& path, ArtUse use, double w, double h);
// Whether a picture of that use is a piece cut from the stand-in of its whole sheet.
bool isSlice(ArtUse use);

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
// A picture's colour from the palette: the same for a path in every run. A pressed
// picture ("name_over.png") takes the colour of its button ("name.png").
Rgb baseColour(const std::string& path);

// Pixels of the texture standing for w x h points: the same, or scaled down to fit the
// design area; {0, 0} when there is nothing to draw (an empty or unusable size).
struct PixelSize {
    int w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};
PixelSize textureSize(double w, double h);

// Whether the stand-in of that kind and size (in points) carries its file name.
bool hasLabel(Kind k, double w, double h);

// The file name the label shows: the last part of the path.
std::string labelText(const std::string& path);

// Paints the stand-in into a new RGBA32 surface of that pixel size (the caller frees it);
// null when the size is empty or SDL fails. `labelFont`, when given, writes the file name
// small and dim in the top-left corner, cut to fit.
SDL_Surface* paint(Kind kind, const std::string& path, PixelSize size, TTF_Font* labelFont);

}  // namespace engine::placeholder
