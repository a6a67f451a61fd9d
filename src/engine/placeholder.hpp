#pragma once
// Stand-ins for absent art. A picture that is not on disk is drawn as an interface shape
// chosen by what it is for: a backdrop behind a whole screen, one framed panel for a
// nine-slice picture, a raised face for a button (lighter when pressed), a rounded tile for
// everything else. Colours come from a small muted palette, picked from the path, so that
// two pictures can be told apart and each looks the same in every run.
//
// On the shape go the picture's words (placeholder_art.hpp) in the face of its kind: a
// caption on a button, tab, title plate, building or icon; the character of a number
// image; a figure for a body or head, told apart by its id. A file name is never drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/placeholder_art.hpp"

namespace engine::placeholder {

enum class Kind { Backdrop, Panel, Button, ButtonPressed, Tile };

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

// What goes on the shape: the words (a caption, a number's character, a figure's name or
// id; empty for none) and the face they are drawn in. `seed` picks the colours (the path,
// and for a sheet frame its name too).
struct Words {
    std::string text;
    Face face = Face::Plain;
};
// The font at a point size in the texture's pixels (the caller's font store); null: none.
using FontAt = std::function<TTF_Font*(int pointSize)>;

// Whether a face draws on a clear ground instead of the shape (numbers, figures).
bool clearGround(Face f);

// Words cut into at most `maxLines` lines that each fit in `room` pixels at that font: at a
// space where a word fits, else between any two characters; empty when they do not fit.
// The layout check fits a stand-in's words the same way.
std::vector<std::string> wrapped(TTF_Font* f, const std::string& text, int room, int maxLines);

// Paints the stand-in into a new RGBA32 surface of that pixel size (the caller frees it);
// null when the size is empty or SDL fails. Without a font the words are left out.
SDL_Surface* paint(Kind kind, const std::string& seed, PixelSize size, const Words& words = {},
                   const FontAt& font = {});

}  // namespace engine::placeholder
