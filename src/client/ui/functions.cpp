/*
 * Helpers shared by the kit's widgets: logging, picture creation, anchoring, hit testing and
 * recolouring. Logging falls back to stderr when no engine is current. setAnchor and setColorT
 * ignore a null object, while parseImage throws Error for a source it cannot use, leaving the
 * caller to turn that into its own failure.
 */
#include "client/ui/functions.hpp"

#include <cstdio>

#include "engine/engine.hpp"
#include "engine/files.hpp"

namespace ui {

void print(const std::string& text) {
    if (engine::Engine::hasCurrent()) {
        engine::Engine::current().log.line(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

namespace detail {
void reportError(const char* ctor, const std::string& text) {
    if (engine::Engine::hasCurrent()) {
        engine::Engine::current().log.handlerError(ctor, text);
    } else {
        std::fprintf(stderr, "error in %s: %s\n", ctor, text.c_str());
    }
}
}  // namespace detail

engine::ObjectPtr parseImage(const ImageSource& src, engine::Group* into) {
    if (src.object) {
        // A removed object is rejected with the same text as no source at all.
        if (src.object->isDead())
            throw Error("bad argument #1 to '_parseImage' (string or table expected, got nil)");
        return src.object;
    }
    if (!src.isPath) throw Error("bad argument #1 to '_parseImage' (string or table expected, got nil)");
    const std::string& path = src.path;
    // An empty path or a trailing slash is refused even without an engine; the folder check needs
    // the engine's paths.
    bool bad = path.empty() || path.back() == '/';
    if (!bad && engine::Engine::hasCurrent()) {
        auto& e = engine::Engine::current();
        bad = engine::files::isDir(e.paths, path, engine::BaseDir::Resource);
    }
    if (bad) throw Error("Failed to find image '" + path + "'");
    return engine::newImage(into, path);
}

bool _isExist(const engine::DisplayObject* obj) { return obj != nullptr && !obj->isDead(); }

bool containWith(const engine::DisplayObject* obj, const engine::Point& p) {
    if (!obj) return false;
    return obj->contentBounds().contains(p.x, p.y);
}

void setAnchor(engine::DisplayObject* obj, double x, double y) {
    if (!obj) return;
    // Must come before the generic branch: a widget with its own anchoring would otherwise get
    // plain group anchors.
    if (auto* own = dynamic_cast<OwnAnchor*>(obj)) {
        own->setAnchor(x, y);
        return;
    }
    if (obj->isGroup()) static_cast<engine::Group*>(obj)->anchorChildren = true;
    obj->anchorX = x;
    obj->anchorY = y;
}

bool hasFillOperation(const engine::DisplayObject& obj) {
    // A kind counts as fillable unless it is listed here.
    switch (obj.kind) {
        case engine::Kind::Group:
        case engine::Kind::Container:
        case engine::Kind::Emitter:
            return false;
        default:
            return true;
    }
}

void setColorT(engine::DisplayObject* obj, const engine::Color& c) {
    if (!obj || obj->isDead()) return;
    if (obj->isGroup()) {
        // Copy: a child may be removed while we walk (it is not, but stay safe).
        std::vector<engine::ObjectPtr> kids = static_cast<engine::Group*>(obj)->children();
        // Recurses from the last child to the first; nested groups are walked, and only leaves
        // that pass hasFillOperation take the colour.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) setColorT(it->get(), c);
        return;
    }
    if (hasFillOperation(*obj)) obj->setFillColor(c);
}

}  // namespace ui
