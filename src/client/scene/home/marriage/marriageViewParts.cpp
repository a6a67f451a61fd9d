/*
 * Builds small text lines for the marriage dialogs, picks their colours and icons, and finds a
 * child by its name.
 */
#include "client/scene/home/marriage/marriageViewParts.hpp"

#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/home/common/screenLine.hpp"

namespace client::marriage_parts {

const char* sexColour(int64_t sex) { return sex == 1 ? "a9cfff" : "ffafbc"; }

// Statuses 1 and 2 share one icon, 3 and 4 the other; any other value gives null, so a caller must
// test the result before drawing it.
const char* statusIcon(int64_t status) {
    if (status == 1 || status == 2) return "assets/image/other/marry.png";
    if (status == 3 || status == 4) return "assets/image/other/refuse.png";
    return nullptr;
}

std::shared_ptr<engine::Text> tinted(engine::Group* parent, const std::string& text, double x, double y,
                                     const char* name, const char* hex, double size) {
    auto t = screenLine(parent, text, x, y, name, size);
    t->fill = draw::hexColor(hex);
    return t;
}

ui::GroupPtr joinedLine(Context&, engine::Group* parent, const Parts& parts, double x, double y, const char* name,
                        const char* colour, double size) {
    auto g = ui::newGroup(parent);
    g->name = name;
    g->x = x;
    g->y = y;
    // Each part is anchored at its left edge and moves the next by its own width: widths of 50 and
    // 30 put the third part at 80.
    double at = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto t = guiparts::text(g.get(), parts[i].first, size, colour);
        t->name = "txtPart" + std::to_string(i + 1);
        t->anchorX = 0;
        t->x = at;
        if (parts[i].second) t->fill = draw::hexColor(kGreen);
        at += t->width();
    }
    return g;
}

engine::DisplayObject* named(engine::Group* g, const std::string& name) {
    if (!g) return nullptr;
    // Passes over empty slots and dead objects, so a part already removed isn't found again.
    for (const auto& o : g->children())
        if (o && o->name == name && !o->isDead()) return o.get();
    return nullptr;
}

}  // namespace client::marriage_parts
