#pragma once
// The widget kit's constants (fields of `ui`). ui/init.hpp is the facade
// that gathers them with the helpers and every constructor.
namespace ui {

// The kit's module path without its last component; the kit's own pictures lie under it.
inline constexpr const char* root = "ui";
// The kit's mask picture (white shows, black hides), used by the ring and the slider.
inline constexpr const char* kMaskPath = "ui/assets/mask.jpg";
// Content width and height in points, and their halves (the centre of the content).
inline constexpr double _W = 750;
inline constexpr double _H = 1334;
inline constexpr double _MW = _W / 2;
inline constexpr double _MH = _H / 2;
// The app font: the default font of every text widget.
inline constexpr const char* _DefaultFont = "assets/pglh.ttf";

}  // namespace ui
