#pragma once
// How well a text reads on what is drawn under it: the contrast ratio of two colours as the
// WCAG defines it ((L1 + 0.05) / (L2 + 0.05) of their relative luminances, 1 to 21), and
// the ratio of every text the stage draws.
//
// The renderer keeps, for each frame, what it drew where (pictures, stand-ins and filled
// boxes, with their colours); a text is measured against what lies under a few points of
// each of its lines, composited as drawn. A text standing on a stand-in of absent art whose
// ratio is under kLeast gets an outline in black or white (whichever reads better against
// the text's own colour), so the text keeps its colour and still reads.
#include <vector>

#include "engine/display.hpp"

namespace engine {

class Engine;

namespace contrast {

constexpr double kLeast = 4.5;  // WCAG AA for body text

// Relative luminance of an sRGB colour (channels 0 to 1; alpha ignored).
double luminance(const Color& c);
// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double ratio(const Color& a, const Color& b);
// The outline that reads best against a text of that colour: black or white.
Color outlineFor(const Color& text);

}  // namespace contrast

// One drawn text, as the last frame measured it.
struct TextContrast {
    const Text* text = nullptr;
    // The least ratio of the text's colour (both ends of a gradient) against what is drawn
    // under its sample points.
    double ratio = 21;
    bool onStandIn = false;  // part of what is under it is a stand-in of absent art
    bool outlined = false;   // it got an outline for that
    // What the reader sees: against the outline when it has one, else `ratio`.
    double kept = 21;
};

// Draws the stage once into an offscreen surface at design size (as a snapshot draws it)
// and gives every visible, non-empty text it drew, in drawing order. Texts drawn twice
// (a line per entry) give one entry each, with the least of their lines.
std::vector<TextContrast> measureTextContrast(Engine& e);

}  // namespace engine
