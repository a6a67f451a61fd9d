#include "harness/layoutCheck.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>

#include "client/ui/module/button.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/shadowText.hpp"
#include "client/ui/module/strokeText.hpp"
#include "engine/scrollview.hpp"
#include "engine/sdl_renderer.hpp"

namespace testing_harness::layout {

namespace {

using engine::Affine;
using engine::Color;
using engine::DisplayObject;
using engine::Kind;

constexpr double kW = engine::Engine::kDesignWidth, kH = engine::Engine::kDesignHeight;
// What is fainter than this is not counted as shown.
constexpr double kShownAlpha = 0.05;
// A box or picture at least this opaque hides what lies under it; a dimming mask this
// opaque starts a layer.
constexpr double kOpaqueAlpha = 0.6;
constexpr double kCoverAlpha = 0.3;
// Share of the pixels under a text that must meet the contrast.
constexpr double kContrastShare = 0.9;

// ---------------------------------------------------------------- contrast (WCAG 2)

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }
double contrastOf(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// ---------------------------------------------------------------- boxes

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return !(x1 > x0) || !(y1 > y0); }
    double w() const { return empty() ? 0 : x1 - x0; }
    double h() const { return empty() ? 0 : y1 - y0; }
    Box meet(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
    Box join(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool within(const Box& o, double tol) const {
        return x0 >= o.x0 - tol && y0 >= o.y0 - tol && x1 <= o.x1 + tol && y1 <= o.y1 + tol;
    }
    bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
const Box kDesign{0, 0, kW, kH};

Box mapped(const Affine& m, double x0, double y0, double x1, double y1) {
    Box b{1e18, 1e18, -1e18, -1e18};
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        const engine::Point p = m.apply(x, y);
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Two boxes share more than the tolerance both ways.
bool meets(const Box& a, const Box& b, double tol) {
    const Box m = a.meet(b);
    return m.w() > tol && m.h() > tol;
}

// ---------------------------------------------------------------- what is drawn

constexpr double kFar = 1e9;
struct Clip {
    Box box = kDesign;                          // all clips, the design area's too
    Box scrolled{-kFar, -kFar, kFar, kFar};     // the clips of scroll views only
    Box plain{-kFar, -kFar, kFar, kFar};        // the other clips
    bool cuts = false;                          // there is one of those
};

enum class TextRole { Plain, Outlined, Decoration };

struct TextLine {
    int order = 0;
    const engine::Text* text = nullptr;
    std::string shown;
    Box ink;      // where the letters are
    Box visible;  // the part the clips let through
    Box placed;   // the part the scroll views let through, shown or not
    Clip clip;
    double alpha = 1;
    Color top, bottom;  // the fill at the line's top and bottom
    TextRole role = TextRole::Plain;
    Color outline;  // of an outlined text
};

struct Shape {
    int order = 0;
    const DisplayObject* obj = nullptr;
    Box visible, placed;
    bool opaque = false;
};

struct Widget {
    int order = 0;  // where its drawing starts
    int end = 0;    // the order after its last piece
    const DisplayObject* obj = nullptr;
    Box visible, placed;  // of its pieces
    Clip clip;
};

struct Drawn {
    std::vector<TextLine> lines;
    std::vector<Shape> shapes;
    std::vector<Widget> buttons, panels;
    int layerStart = 0;  // the order of the last thing covering the design area
    int next = 0;
};

bool scrollsChildren(const DisplayObject* parent) {
    return dynamic_cast<const engine::ScrollView*>(parent) || dynamic_cast<const ui::CusScrollView*>(parent);
}

double alphaOf(const DisplayObject& o) { return std::clamp(std::isfinite(o.alpha) ? o.alpha : 0.0, 0.0, 1.0); }

class Collector {
public:
    explicit Collector(Drawn& d) : d_(d) {}

    void visit(DisplayObject& o, const Affine& parent, double parentAlpha, const Clip& clip) {
        if (!o.isVisible || o.isDead()) return;
        const double alpha = parentAlpha * alphaOf(o);
        if (alpha <= 0) return;
        if (o.isGroup()) {
            group(static_cast<engine::Group&>(o), parent, alpha, clip);
            return;
        }
        leaf(o, parent * o.localTransform(), alpha, clip);
    }

private:
    void group(engine::Group& g, const Affine& parent, double alpha, const Clip& clip) {
        const Affine inner = parent * g.childTransform();
        Clip c = clip;
        if (g.kind == Kind::Container) {
            const engine::Bounds lb = g.localBounds();
            const Box own = mapped(inner, lb.xMin, lb.yMin, lb.xMax, lb.yMax);
            c.box = clip.box.meet(own);
            if (scrollsChildren(g.parent())) {
                c.scrolled = clip.scrolled.meet(own);
            } else {
                c.plain = clip.plain.meet(own);
                c.cuts = true;
            }
            if (c.scrolled.empty() || c.plain.empty()) return;
        }
        const int start = d_.next;
        const size_t shapesBefore = d_.shapes.size();
        const size_t linesBefore = d_.lines.size();
        auto* stroke = dynamic_cast<ui::StrokeText*>(&g);
        auto* shadow = dynamic_cast<ui::ShadowText*>(&g);
        for (const auto& kid : g.children()) {
            roleOf_ = TextRole::Plain;
            if (stroke && kid.get() != stroke->textObj.get()) roleOf_ = TextRole::Decoration;
            if (stroke && kid.get() == stroke->textObj.get() && !stroke->strokeObjects.empty()) {
                roleOf_ = TextRole::Outlined;
                outline_ = stroke->strokeObjects.front()->fill;
            }
            if (shadow && kid.get() == shadow->shadowObj.get()) roleOf_ = TextRole::Decoration;
            visit(*kid, inner, alpha, c);
        }
        roleOf_ = TextRole::Plain;
        const bool button = dynamic_cast<ui::Button*>(&g) != nullptr;
        const bool panel = g.className == "Sprite9Image";
        if (!button && !panel) return;
        Widget w;
        w.order = start;
        w.end = d_.next;
        w.obj = &g;
        w.clip = c;
        for (size_t i = shapesBefore; i < d_.shapes.size(); ++i) {
            w.visible = w.visible.join(d_.shapes[i].visible);
            w.placed = w.placed.join(d_.shapes[i].placed);
        }
        for (size_t i = linesBefore; i < d_.lines.size(); ++i) {
            w.visible = w.visible.join(d_.lines[i].visible);
            w.placed = w.placed.join(d_.lines[i].placed);
        }
        if (w.placed.empty()) return;
        (button ? d_.buttons : d_.panels).push_back(w);
    }

    void leaf(DisplayObject& o, const Affine& m, double alpha, const Clip& clip) {
        const int order = d_.next++;
        if (o.kind == Kind::Text) {
            text(static_cast<engine::Text&>(o), m, alpha, clip, order);
            return;
        }
        if (o.kind != Kind::Image && o.kind != Kind::Rect && o.kind != Kind::RoundedRect && o.kind != Kind::Sprite) return;
        const engine::Bounds lb = o.localBounds();
        if (lb.empty) return;
        Shape s;
        s.order = order;
        s.obj = &o;
        const Box raw = mapped(m, lb.xMin, lb.yMin, lb.xMax, lb.yMax);
        s.visible = clip.box.meet(raw);
        s.placed = clip.scrolled.meet(raw);
        if (s.placed.empty()) return;
        double fillAlpha = alpha;
        if (o.kind == Kind::Rect || o.kind == Kind::RoundedRect) fillAlpha = o.hasFill ? alpha * o.fill.a : 0;
        s.opaque = fillAlpha >= kOpaqueAlpha && o.blendMode == engine::BlendMode::Normal;
        // A box or picture over the whole design area starts a layer: a backdrop, a dialog's dim.
        if (fillAlpha >= kCoverAlpha && s.visible.w() >= kW - 2 && s.visible.h() >= kH - 2) d_.layerStart = order;
        d_.shapes.push_back(s);
    }

    void text(engine::Text& t, const Affine& m, double alpha, const Clip& clip, int order) {
        const auto& lines = t.lines();
        const double lh = t.lineHeight();
        if (lines.empty() || !(t.fontSize > 0)) return;
        const Color top = t.gradient ? t.gradient->first : t.fill;
        const Color bottom = t.gradient ? t.gradient->second : t.fill;
        const double total = lh * static_cast<double>(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& s = lines[i].text;
            if (s.find_first_not_of(" \t\r\n") == std::string::npos) continue;
            const double w = lines[i].width;
            double x = 0;
            if (t.align == engine::TextAlign::Center) x = (t.width() - w) / 2;
            else if (t.align == engine::TextAlign::Right) x = t.width() - w;
            // The letters fill most of the em square, centred on the line.
            const double mid = (static_cast<double>(i) + 0.5) * lh, half = t.fontSize * 0.45;
            TextLine l;
            l.order = order;
            l.text = &t;
            l.shown = s;
            l.ink = mapped(m, x, mid - half, x + w, mid + half);
            l.clip = clip;
            l.visible = clip.box.meet(l.ink);
            l.placed = clip.scrolled.meet(l.ink);
            l.alpha = alpha;
            const double t0 = total > 0 ? std::clamp((mid - half) / total, 0.0, 1.0) : 0;
            const double t1 = total > 0 ? std::clamp((mid + half) / total, 0.0, 1.0) : 1;
            auto lerp = [&](double k) {
                return Color{top.r + (bottom.r - top.r) * k, top.g + (bottom.g - top.g) * k,
                             top.b + (bottom.b - top.b) * k, top.a + (bottom.a - top.a) * k};
            };
            l.top = lerp(t0);
            l.bottom = lerp(t1);
            l.role = roleOf_;
            l.outline = outline_;
            if (l.placed.empty() || alpha * std::max(top.a, bottom.a) < kShownAlpha) continue;
            d_.lines.push_back(l);
        }
    }

    Drawn& d_;
    TextRole roleOf_ = TextRole::Plain;
    Color outline_;
};

// ---------------------------------------------------------------- naming

std::string nameOf(const DisplayObject* o) {
    // The last few names on the way down from the stage.
    std::vector<std::string> names;
    for (const DisplayObject* p = o; p && p->parent() && names.size() < 3; p = p->parent()) {
        if (!p->name.empty()) names.push_back(p->name);
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    if (out.empty()) out = o && !o->className.empty() ? o->className : engine::kindName(o ? o->kind : Kind::Group);
    if (o && o->kind == Kind::Image) {
        const std::string& path = static_cast<const engine::Image*>(o)->path;
        out += " (" + path.substr(path.rfind('/') + 1) + ")";
    }
    return out;
}

std::string nameOf(const TextLine& l) { return "\"" + l.shown + "\" " + nameOf(l.text); }

std::string boxText(const Box& b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", b.x0, b.y0, b.w(), b.h());
    return buf;
}

// ---------------------------------------------------------------- the ground under texts

class Ground {
public:
    explicit Ground(engine::Engine& e) {
        // The stage without its texts: what every text is read against.
        std::vector<engine::Text*> hidden;
        engine::walk(*e.stage, [&](DisplayObject& o, int) {
            if (o.kind == Kind::Text && o.isVisible) hidden.push_back(static_cast<engine::Text*>(&o));
        });
        for (auto* t : hidden) t->isVisible = false;
        s_ = engine::snapshotSurface(e);
        for (auto* t : hidden) t->isVisible = true;
    }
    ~Ground() {
        if (s_) SDL_FreeSurface(s_);
    }
    Ground(const Ground&) = delete;
    Ground& operator=(const Ground&) = delete;
    bool ok() const { return s_ != nullptr; }

    // The share of the pixels under the line that meet the contrast with its colour.
    double share(const TextLine& l, double minContrast) const {
        const Box b = l.visible.meet(kDesign);
        if (b.empty() || !s_) return 1;
        const int x0 = static_cast<int>(std::floor(b.x0)), x1 = static_cast<int>(std::ceil(b.x1));
        const int y0 = static_cast<int>(std::floor(b.y0)), y1 = static_cast<int>(std::ceil(b.y1));
        int total = 0, good = 0;
        const auto* px = static_cast<const Uint8*>(s_->pixels);
        for (int y = std::max(0, y0); y < std::min(s_->h, y1); ++y) {
            const double k = y1 > y0 ? (y - y0 + 0.5) / (y1 - y0) : 0;
            const Color ink{l.top.r + (l.bottom.r - l.top.r) * k, l.top.g + (l.bottom.g - l.top.g) * k,
                            l.top.b + (l.bottom.b - l.top.b) * k, (l.top.a + (l.bottom.a - l.top.a) * k) * l.alpha};
            for (int x = std::max(0, x0); x < std::min(s_->w, x1); ++x) {
                const Uint8* p = px + static_cast<ptrdiff_t>(y) * s_->pitch + x * 4;
                double gr = p[0] / 255.0, gg = p[1] / 255.0, gb = p[2] / 255.0;
                if (l.role == TextRole::Outlined) {
                    const double oa = l.outline.a * l.alpha;
                    gr = l.outline.r * oa + gr * (1 - oa);
                    gg = l.outline.g * oa + gg * (1 - oa);
                    gb = l.outline.b * oa + gb * (1 - oa);
                }
                // The letters as they come out over this pixel.
                const double a = std::clamp(ink.a, 0.0, 1.0);
                const double lr = ink.r * a + gr * (1 - a), lg = ink.g * a + gg * (1 - a), lb = ink.b * a + gb * (1 - a);
                ++total;
                if (contrastOf(luminance(lr, lg, lb), luminance(gr, gg, gb)) >= minContrast) ++good;
            }
        }
        return total ? static_cast<double>(good) / total : 1;
    }

private:
    SDL_Surface* s_ = nullptr;
};

std::string colourText(const Color& c) {
    char buf[16];
    auto ch = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
    return buf;
}

}  // namespace

std::vector<Fault> check(engine::Engine& e, const Options& o) {
    Drawn d;
    Collector(d).visit(*e.stage, {}, 1, Clip{});
    const double tol = o.tolerance;
    std::vector<Fault> out;
    auto top = [&](int order) { return order > d.layerStart; };

    // A text under opaque pictures or boxes drawn after it: hidden when wholly covered,
    // a fault when partly.
    std::vector<const TextLine*> shown, offscreen;
    for (const TextLine& l : d.lines) {
        if (!top(l.order)) continue;
        if (l.visible.empty()) {
            if (l.role != TextRole::Decoration) offscreen.push_back(&l);
            continue;
        }
        const Shape* cover = nullptr;
        bool hidden = false;
        for (const Shape& s : d.shapes) {
            if (s.order < l.order || !s.opaque || !meets(s.visible, l.visible, tol)) continue;
            if (l.visible.within(s.visible, 0)) {
                hidden = true;
                break;
            }
            if (!cover) cover = &s;
        }
        if (hidden) continue;
        shown.push_back(&l);
        if (cover && l.role != TextRole::Decoration)
            out.push_back({"covered", nameOf(l) + " " + boxText(l.visible) + " under " + nameOf(cover->obj) + " " +
                                          boxText(cover->visible)});
    }

    for (size_t i = 0; i < shown.size(); ++i) {
        const TextLine& a = *shown[i];
        if (a.role == TextRole::Decoration) continue;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const TextLine& b = *shown[j];
            if (b.role == TextRole::Decoration || a.text == b.text) continue;
            if (meets(a.visible, b.visible, tol))
                out.push_back({"overlap", nameOf(a) + " " + boxText(a.visible) + " and " + nameOf(b) + " " +
                                              boxText(b.visible)});
        }
    }

    for (const auto* list : {&shown, &offscreen}) {
        for (const TextLine* l : *list) {
            if (l->role == TextRole::Decoration) continue;
            if (!l->placed.within(kDesign, tol)) {
                out.push_back({"outside", nameOf(*l) + " " + boxText(l->placed)});
            } else if (l->clip.cuts && !l->ink.within(l->clip.plain, tol)) {
                out.push_back({"cut", nameOf(*l) + " " + boxText(l->ink) + " by the clip " + boxText(l->clip.plain)});
            }
        }
    }
    for (const auto* list : {&d.buttons, &d.panels}) {
        for (const Widget& w : *list) {
            if (!top(w.order)) continue;
            if (!w.placed.within(kDesign, tol)) out.push_back({"outside", nameOf(w.obj) + " " + boxText(w.placed)});
        }
    }

    for (const Widget& b : d.buttons) {
        if (!top(b.order) || b.visible.empty()) continue;
        const auto* btn = static_cast<const ui::Button*>(b.obj);
        bool worded = false;
        for (const TextLine* l : shown) {
            if (l->role == TextRole::Decoration) continue;
            const double cx = (l->visible.x0 + l->visible.x1) / 2, cy = (l->visible.y0 + l->visible.y1) / 2;
            if (b.visible.contains(cx, cy)) worded = true;
        }
        // Real art carries its own words.
        if (auto* img = dynamic_cast<const engine::Image*>(btn->defaultImage.get()); img && !img->missing) worded = true;
        if (!worded) out.push_back({"no caption", nameOf(b.obj) + " " + boxText(b.visible)});
    }

    Ground ground(e);
    if (!ground.ok()) {
        out.push_back({"contrast", "the stage could not be drawn"});
        return out;
    }
    for (const TextLine* l : shown) {
        if (l->role == TextRole::Decoration) continue;
        const double share = ground.share(*l, o.minContrast);
        if (share < kContrastShare) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " (%.0f%% of the ground meets %.1f:1)", share * 100, o.minContrast);
            out.push_back({"contrast", nameOf(*l) + " " + colourText(l->top) + buf});
        }
    }
    return out;
}

std::string describe(const Fault& f) { return f.rule + ": " + f.what; }

}  // namespace testing_harness::layout
