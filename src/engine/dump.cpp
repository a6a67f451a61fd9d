#include "engine/dump.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/json_text.hpp"
#include "engine/sprite.hpp"

namespace engine {

nlohmann::ordered_json describe(const DisplayObject& o, int depth) {
    nlohmann::ordered_json j;
    j["kind"] = kindName(o.kind);
    j["name"] = o.name;
    // Every line has text and image: null where the object shows none.
    j["text"] = nullptr;
    j["image"] = nullptr;
    if (auto* t = dynamic_cast<const Text*>(&o)) j["text"] = t->text();
    if (auto* img = dynamic_cast<const Image*>(&o)) j["image"] = img->path;
    if (auto* sp = dynamic_cast<const Sprite*>(&o); sp && sp->currentSheet()) j["image"] = sp->currentSheet()->path;
    // The reference point (x, y) lives in the parent's child coordinates.
    Affine pm;
    for (const Group* p = o.parent(); p; p = p->parent()) pm = p->childTransform() * pm;
    const Point at = pm.apply(o.x, o.y);
    j["x"] = at.x;
    j["y"] = at.y;
    j["alpha"] = o.alpha;
    j["isVisible"] = o.isVisible.get();
    j["depth"] = depth;
    const double w = o.width(), h = o.height();
    if (w != 0) j["width"] = w;
    if (h != 0) j["height"] = h;
    if (!o.className.empty()) j["className"] = o.className;
    return j;
}

void dumpTree(Engine& e, std::ostream& out, const std::string& firstLine) {
    std::string head = firstLine;
    std::replace(head.begin(), head.end(), '\n', ' ');
    out << head << '\n';
    walk(*e.stage, [&](DisplayObject& o, int depth) {
        // Texts come from players and servers: bad bytes are replaced, never thrown on.
        out << jsonText(describe(o, depth)) << '\n';
    });
}

}  // namespace engine
