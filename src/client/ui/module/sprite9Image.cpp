/*
 * Builds a resizable picture from nine frames of one image sheet. The edges, given or derived from
 * the picture's size, fix the frame rectangles once, at creation. After that setSize does all the
 * layout: it moves the corners, stretches the borders and the centre, and reapplies the group's
 * anchors. Width and height changes made through setProperty go through it too, one dimension at a
 * time.
 */
#include "client/ui/module/sprite9Image.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/engine.hpp"
#include "engine/sprite.hpp"

namespace ui {

Edges defaultEdges(double w, double h) {
    // The remainder of the division goes to the bottom and left edges. A 20 x 10 picture gives top
    // 3, right 6, bottom 4 and left 8, which leaves a centre of 6 x 3.
    const double t = std::floor(h / 3), r = std::floor(w / 3);
    return {t, r, h - 2 * t, w - 2 * r};
}

std::array<std::array<double, 4>, 9> sliceFrames(double W, double H, const Edges& e) {
    const double top = e[0], right = e[1], bottom = e[2], left = e[3];
    // Edges that together exceed the picture make these negative; newSprite9Image raises such
    // frame sizes to 0.
    const double midW = W - left - right, midH = H - top - bottom;
    return {{
        {0, 0, left, top},
        {left, 0, midW, top},
        {W - right, 0, right, top},
        {0, top, left, midH},
        {left, top, midW, midH},
        {W - right, top, right, midH},
        {0, H - bottom, left, bottom},
        {left, H - bottom, midW, bottom},
        {W - right, H - bottom, right, bottom},
    }};
}

Sprite9Info Sprite9Image::measure(const std::string& path) {
    Sprite9Info inf;
    if (engine::Engine::hasCurrent()) {
        auto ii = engine::Engine::current().images.info(path, engine::BaseDir::Resource);
        inf.width = ii.width;
        inf.height = ii.height;
    }
    inf.edges = defaultEdges(inf.width, inf.height);
    return inf;
}

const Sprite9Info& Sprite9InfoCache::info(const std::string& path) {
    if (auto it = map_.find(path); it != map_.end()) return it->second;
    // References into an unordered_map survive later insertions, so a returned reference stays
    // valid until clear() or the cache's end.
    return map_.emplace(path, Sprite9Image::measure(path)).first->second;
}

void Sprite9Image::setSize(std::optional<double> wOpt, std::optional<double> hOpt) {
    // All nine slices must exist, since subImg[n] on a missing number would insert a null pointer
    // that is then dereferenced.
    if (subImg.size() != 9) return;
    // The current size is read before any slice moves, because moving slices changes what the
    // group measures.
    const double w = wOpt.value_or(Group::width());
    const double h = hOpt.value_or(Group::height());
    auto& s = subImg;
    auto W = [&](int n) { return s[n]->storedWidth(); };
    auto Hh = [&](int n) { return s[n]->storedHeight(); };
    auto nonNeg = [](double v) { return std::max(0.0, v); };
    // Columns.
    for (int n : {1, 4, 7}) s[n]->x = 0;
    for (int n : {2, 5, 8}) s[n]->x = W(1);
    // Slices are anchored at their top-left corner, so x is a left edge: width 100 with a right
    // column of 6 puts it at 94.
    for (int n : {3, 6, 9}) s[n]->x = w - W(3);
    // Top row.
    s[2]->engine::DisplayObject::setWidth(nonNeg(w - W(1) - W(3)));
    for (int n : {1, 2, 3}) s[n]->y = 0;
    // Middle row.
    for (int n : {4, 5, 6}) s[n]->y = Hh(1);
    s[5]->engine::DisplayObject::setWidth(nonNeg(w - W(4) - W(6)));
    // Height 50 with corners of 3 and 4 leaves 43. A height below the corners' sum gives 0, so the
    // rows overlap instead of getting a negative size.
    const double midH = nonNeg(h - Hh(1) - Hh(7));
    for (int n : {4, 5, 6}) s[n]->engine::DisplayObject::setHeight(midH);
    // Bottom row.
    for (int n : {7, 8, 9}) s[n]->y = h - Hh(7);
    // Copies the width just given to the centre, so this has to come after the middle row.
    s[8]->engine::DisplayObject::setWidth(W(5));
    // The anchors again: the image stays anchored at the same fraction of its new size.
    setAnchor(anchorX, anchorY);
}

void Sprite9Image::setAnchor(double x, double y) {
    anchorChildren = true;
    anchorX = x;
    anchorY = y;
}

void Sprite9Image::setFillColor(double r, double g, double b, double a) {
    for (auto& [n, img] : subImg) img->setFillColor(r, g, b, a);
}

bool Sprite9Image::setProperty(std::string_view key, double v) {
    if (key == "width") {
        setSize(v, std::nullopt);
        return true;
    }
    if (key == "height") {
        setSize(std::nullopt, v);
        return true;
    }
    return Group::setProperty(key, v);
}

std::optional<double> Sprite9Image::getProperty(std::string_view key) const {
    if (key == "width") return Group::width();
    if (key == "height") return Group::height();
    return Group::getProperty(key);
}

Sprite9ImagePtr newSprite9Image(const Sprite9ImageOptions& o) {
    return detail::guarded<Sprite9Image>("newSprite9Image", [&](Sprite9ImagePtr& img) {
        // An empty path or one ending in a slash names no file, so it is rejected before any
        // object is created.
        if (o.path.empty() || o.path.back() == '/') throw Error("Failed to find image '" + o.path + "'");
        const Sprite9Info inf = o.infoCache ? o.infoCache->info(o.path) : Sprite9Image::measure(o.path);
        const double W = inf.width, H = inf.height;
        const double w = o.width.value_or(W), h = o.height.value_or(H);
        const Edges edges = o.edge.value_or(inf.edges);
        const auto rects = sliceFrames(W, H, edges);
        std::vector<engine::SheetFrame> frames(9);
        for (int i = 0; i < 9; ++i) {
            frames[i].x = rects[i][0];
            frames[i].y = rects[i][1];
            frames[i].width = std::max(0.0, rects[i][2]);
            frames[i].height = std::max(0.0, rects[i][3]);
        }
        auto sheet = engine::newImageSheet(o.path, engine::BaseDir::Resource, std::move(frames), W, H);
        img = std::make_shared<Sprite9Image>();
        img->path = o.path;
        img->edges = edges;
        img->x = o.x;
        img->y = o.y;
        engine::insertInto(o.parent, img);
        // Frame numbers start at 1, so frame n uses rects[n - 1]. The slice is also entered in
        // subImg, where setSize looks it up.
        auto make = [&](int n) {
            auto s = engine::newImageFromSheet(img.get(), sheet, n);
            if (!s) throw Error("Failed to find image '" + o.path + "'");
            s->use = engine::ArtUse::NineSlice;
            // The positions computed in setSize rely on this top-left anchor.
            s->anchorX = 0;
            s->anchorY = 0;
            img->subImg[n] = s;
            return s;
        };
        for (int n : {1, 3, 9, 7}) img->corner_t.push_back(make(n));
        for (int n : {2, 6, 8, 4}) img->border_t.push_back(make(n));
        img->center = make(5);
        // setSize ends by reapplying the stored anchors, so the requested ones are stored first;
        // it also needs the nine slices made above.
        img->setAnchor(o.anchorX, o.anchorY);
        img->setSize(w, h);
    });
}

}  // namespace ui
