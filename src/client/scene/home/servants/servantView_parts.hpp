#pragma once
// What the parts of the servant screen share: picture paths by servant type and rank,
// the blink of a new servant's frame, texts in the default font, and the rows of the
// skills and halos tabs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.hpp"

namespace engine {
class Engine;
}

namespace client {

class Context;

namespace servant_parts {

inline constexpr double kRedX = 75, kRedY = -25, kRedSelectedX = 80, kRedSelectedY = -30;
inline constexpr double kTabScrollHeight = 400;
inline constexpr double kBookScrollWidth = 720, kRowScrollWidth = 695;
// Where the upper panel's effects stand.
inline constexpr double kEffectX = 375, kEffectY = 470;
inline constexpr double kHaloEffectY = 1050;

// Backdrops by servant type: 6, 7, any other.
std::string backdropOf(int64_t servantType);
std::string honorBadge(int64_t honorID);
// Removes the object after ms (a timer it owns).
void removeAfter(engine::Engine& e, const std::shared_ptr<engine::DisplayObject>& obj, int64_t ms);
// A full-screen dark rect of that alpha that takes every touch; a tap runs onTap, from the
// next tick on (the tap of the press that opened it is not its own).
std::shared_ptr<engine::DisplayObject> tapMask(engine::Engine& e, engine::Group* parent, double alpha,
                                               std::function<void()> onTap);
// A tween of the object's properties; `then` runs at its end, `remove` takes the object away.
struct Tween {
    int64_t time = 500;
    int64_t delay = 0;
    std::vector<std::pair<std::string, double>> to;
    bool remove = false;
    std::function<void(engine::DisplayObject&)> then{};
};
void tween(engine::Engine& e, const std::shared_ptr<engine::DisplayObject>& obj, Tween t);
// A popup over a dark mask of that alpha: its group in the parent and a panel at the screen's centre.
struct Popup {
    std::shared_ptr<engine::Group> group, panel;
};
Popup popup(engine::Group* parent, const std::string& name, double alpha);
// A common button of the type with its label; its release runs fn.
std::shared_ptr<engine::Group> textButton(Context& c, engine::Group* parent, const std::string& text, int btnType,
                                          double size, const std::string& colorHex, std::function<void()> fn);
// Shows `look` while a finger presses the object (put on before its tap); a drag that
// leaves the press hides it again.
void pressLook(engine::DisplayObject& obj, const std::shared_ptr<engine::DisplayObject>& look);
// Removes every child; nothing for none.
void clearGroup(engine::Group* g);
// Shown for showMs, then out, in and out over fadeMs each, then hidden.
void blinkFrame(engine::Engine& e, const std::shared_ptr<engine::DisplayObject>& frame, int64_t showMs, int64_t fadeMs);
// A left-anchored text in the default font, coloured by a palette name or a six-digit hex.
std::shared_ptr<engine::Text> label(Context& c, engine::Group* parent, const std::string& s, double size,
                                    const std::string& colour, double x, double y);

// One row of the skills and halos tabs: the icon's place, the text lines 40 px apart
// (the first in yellow at 26, then a label in lightWhite and its value at 24) and the
// right-hand place of the button or the cap text.
struct TabRow {
    engine::Group* group = nullptr;
    double textX = -190, firstY = -60;
    int lines = 0;
    void title(Context& c, const std::string& s);
    // A label and its value, the value in the palette colour (or hex) given.
    void line(Context& c, const std::string& lbl, const std::string& value, const std::string& colour = "green");
};

}  // namespace servant_parts
}  // namespace client
