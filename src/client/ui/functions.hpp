#pragma once
// ui/functions: the helper functions of the widget kit, and the small
// interfaces by which widgets offer their own anchoring and fill colour.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/display.hpp"

namespace ui {

// A widget construction failure (a bad image ...). Widget constructors catch it at their
// boundary: the construction stops, the text is logged, and the constructor gives null.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An image option: a path in the resource folder, or a ready display object. A default
// constructed source is "nothing" (parseImage rejects it).
struct ImageSource {
    ImageSource() = default;
    ImageSource(const char* p) : path(p ? p : ""), isPath(p != nullptr) {}
    ImageSource(std::string p) : path(std::move(p)), isPath(true) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<engine::DisplayObject, T>>>
    ImageSource(std::shared_ptr<T> o) : object(std::move(o)) {}
    std::string path;
    engine::ObjectPtr object;
    bool isPath = false;
    bool empty() const { return !isPath && !object; }
};

// Widgets with an anchoring of their own (Progress, ShadowText, StrokeText,
// Sprite9Image): ui::setAnchor calls it instead of setting the group's anchors.
struct OwnAnchor {
    virtual ~OwnAnchor() = default;
    virtual void setAnchor(double x, double y) = 0;
};

// Widgets with a fill-colour operation of their own (Progress tints its bar, StrokeText
// and ShadowText colour their main text only, Sprite9Image tints its nine slices).
// gColor's setColor calls this when an object has it.
struct OwnFillColor {
    virtual ~OwnFillColor() = default;
    virtual void fillColor(const engine::Color& c) = 0;
};

// Console line of the kit (the engine's log; stderr without an engine).
void print(const std::string& text);

// True when the value is a display object (widgets are display objects themselves).
inline bool isObject(const engine::DisplayObject* obj) { return obj != nullptr; }
template <class T>
bool isObject(const std::shared_ptr<T>& obj) {
    if constexpr (std::is_base_of_v<engine::DisplayObject, T>) return obj != nullptr;
    else return false;
}
template <class T>
    requires(!std::is_convertible_v<const T&, const engine::DisplayObject*>)
bool isObject(const T&) {
    return false;
}

// A path: a new image of that path (resource folder), inserted into `into` (the stage
// when null, as the platform does). A display object: the object itself, untouched. Throws ui::Error "Failed to find image '<path>'" for a path
// that names no image (an empty path or a folder), and "bad argument #1 to
// '_parseImage' (string or table expected, got nil)" for nothing or a dead object.
// Absent art is not a failure: the engine draws it as a placeholder of its manifest size.
engine::ObjectPtr parseImage(const ImageSource& src, engine::Group* into = nullptr);

// False for nothing, for any value that is not a display object and for a removed
// (dead) object; true for every live object.
bool _isExist(const engine::DisplayObject* obj);
template <class T>
bool _isExist(const std::shared_ptr<T>& obj) {
    if constexpr (std::is_base_of_v<engine::DisplayObject, T>) return _isExist(static_cast<const engine::DisplayObject*>(obj.get()));
    else return false;
}
template <class T>
bool _isExist(const std::weak_ptr<T>& obj) {
    return _isExist(obj.lock());
}
template <class T>
    requires(!std::is_convertible_v<const T&, const engine::DisplayObject*>)
bool _isExist(const T&) {
    return false;
}

// True when the point lies inside the object's content bounds, edges included.
bool containWith(const engine::DisplayObject* obj, const engine::Point& p);

// Calls the function with the arguments when it is set; returns its result (optional
// for non-void results), or nothing.
template <class R, class... P, class... A>
auto tryCall(const std::function<R(P...)>& fn, A&&... args) {
    if constexpr (std::is_void_v<R>) {
        if (fn) fn(std::forward<A>(args)...);
    } else {
        std::optional<R> out;
        if (fn) out = fn(std::forward<A>(args)...);
        return out;
    }
}

// nothing for nothing; a widget's own setAnchor when it has one; otherwise a
// group anchors by its children, and the anchors are set.
void setAnchor(engine::DisplayObject* obj, double x, double y);
template <class T>
void setAnchor(const std::shared_ptr<T>& obj, double x, double y) {
    setAnchor(static_cast<engine::DisplayObject*>(obj.get()), x, y);
}

// Every leaf of the tree (children last to first, depth first) that has a fill-colour
// operation is filled with the colour; groups are never coloured themselves.
void setColorT(engine::DisplayObject* obj, const engine::Color& c);
template <class T>
void setColorT(const std::shared_ptr<T>& obj, const engine::Color& c) {
    setColorT(static_cast<engine::DisplayObject*>(obj.get()), c);
}
// Whether a leaf can be filled (images, rectangles, texts, sprites; not emitters).
bool hasFillOperation(const engine::DisplayObject& obj);

namespace detail {
// Logs a construction error as an error caught at a handler boundary (the error capture
// of gDebug sees it): "error in <ctor> handler: <text>".
void reportError(const char* ctor, const std::string& text);
// Runs a widget construction; a ui::Error stops it: the partly built object is removed,
// the error text logged, and null returned.
template <class T, class F>
std::shared_ptr<T> guarded(const char* ctor, F&& build) {
    std::shared_ptr<T> made;
    try {
        build(made);
        return made;
    } catch (const Error& e) {
        if (made) made->removeSelf();
        reportError(ctor, e.what());
        return nullptr;
    }
}
}  // namespace detail

}  // namespace ui
