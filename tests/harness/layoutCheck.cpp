#include "harness/layoutCheck.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "client/model/propModel.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/shadowText.hpp"
#include "client/ui/module/strokeText.hpp"
#include "engine/contrast.hpp"
#include "engine/placeholder_art.hpp"
#include "engine/scrollview.hpp"
#include "engine/placeholder.hpp"
#include "engine/sprite.hpp"
#include "engine/textlayout.hpp"
#include "engine/ttf.hpp"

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
    Box clips{-kFar, -kFar, kFar, kFar};        // the clips and masks, not the design area
    Box plain{-kFar, -kFar, kFar, kFar};        // the clips of what does not scroll
    bool cuts = false;                          // there is one of those
    const DisplayObject* scroller = nullptr;    // the innermost scroll view
};

// Decoration: an outline's or a shadow's copy; Caption: the words a stand-in of absent art
// writes on itself.
enum class TextRole { Plain, Outlined, Decoration, Caption };

struct TextLine {
    int order = 0;
    const DisplayObject* owner = nullptr;  // the text, or the picture of a caption
    const engine::Text* text = nullptr;    // null for a caption
    std::string shown;
    Box ink;      // where the letters are
    Box visible;  // the part the clips let through
    Box placed;   // the part the scroll views let through, shown or not
    Clip clip;
    double alpha = 1;
    Color top, bottom;  // the fill at the line's top and bottom
    TextRole role = TextRole::Plain;
    Color outline;  // of an outlined text
    const std::vector<std::shared_ptr<engine::Text>>* copies = nullptr;  // its outline's copies
    bool moving = false;  // carried by an animation (a ticker, a bobbing plate)
};

struct Shape {
    int order = 0;
    const DisplayObject* obj = nullptr;
    Box visible, placed, raw;
    bool opaque = false;
    const DisplayObject* scroller = nullptr;  // the scroll view it moves with
    bool shown = false;  // not too faint to see
    bool gauge = false;  // the filled part of a progress bar: its length is a value
    bool moving = false;
};

struct Widget {
    bool control = false;  // a check box, slider, switch or item icon: read by what it shows or its label
    int order = 0;  // where its drawing starts
    int end = 0;    // the order after its last piece
    const DisplayObject* obj = nullptr;
    Box visible, placed, raw;  // of its pieces
    Clip clip;
};

struct Drawn {
    std::vector<TextLine> lines;
    std::vector<Shape> shapes;
    std::vector<Widget> buttons, panels;
    std::vector<Widget> lists;  // the clips of scroll views
    int layerStart = 0;  // the order of the last thing covering the design area
    int next = 0;
};

bool scrollsChildren(const DisplayObject* parent) {
    return dynamic_cast<const engine::ScrollView*>(parent) || dynamic_cast<const ui::CusScrollView*>(parent);
}

double alphaOf(const DisplayObject& o) { return std::clamp(std::isfinite(o.alpha) ? o.alpha : 0.0, 0.0, 1.0); }

class Collector {
public:
    Collector(Drawn& d, engine::Engine& e, const Options& o)
        : d_(d), e_(e), images_(e.images), measurer_(e.measurer.get()), moving_(o.moving) {
        if (auto* ttf = dynamic_cast<engine::TtfMeasurer*>(e.measurer.get())) fonts_ = ttf->fonts();
    }

    void visit(DisplayObject& o, const Affine& parent, double parentAlpha, const Clip& clip) {
        if (!o.isVisible || o.isDead()) return;
        const double alpha = parentAlpha * alphaOf(o);
        if (alpha <= 0) return;
        if (o.isGroup()) {
            group(static_cast<engine::Group&>(o), parent, alpha, clip);
            return;
        }
        const Affine m = parent * o.localTransform();
        Clip c = clip;
        masked(o, m, o.width() / 2, o.height() / 2, c);
        if (c.clips.empty()) return;
        leaf(o, m, alpha, c);
    }

private:
    // A bitmap mask shows nothing outside its picture: a clip of the picture's box (centred
    // on the object, moved and scaled; turned masks are taken by their upright box).
    void masked(const DisplayObject& o, const Affine& m, double cx, double cy, Clip& c) {
        if (!o.mask.active()) return;
        const engine::ImageInfo info = images_.info(o.mask.path, o.mask.baseDir);
        if (!info.found) {
            // A mask that cannot be loaded hides what it masks.
            c.clips = c.box = Box{};
            return;
        }
        const double hw = info.width * std::abs(o.mask.xScale) / 2, hh = info.height * std::abs(o.mask.yScale) / 2;
        const double x = cx + o.mask.x, y = cy + o.mask.y;
        const Box own = mapped(m, x - hw, y - hh, x + hw, y + hh);
        c.box = c.box.meet(own);
        c.clips = c.clips.meet(own);
    }

    void group(engine::Group& g, const Affine& parent, double alpha, const Clip& clip) {
        const Affine inner = parent * g.childTransform();
        Clip c = clip;
        if (g.kind == Kind::Container) {
            const engine::Bounds lb = g.localBounds();
            const Box own = mapped(inner, lb.xMin, lb.yMin, lb.xMax, lb.yMax);
            c.box = clip.box.meet(own);
            c.clips = clip.clips.meet(own);
            if (!scrollsChildren(g.parent())) {
                c.plain = clip.plain.meet(own);
                c.cuts = true;
            } else {
                c.scroller = g.parent();
                Widget list;
                list.order = d_.next;
                list.obj = g.parent();
                list.visible = c.box;
                list.placed = list.raw = own;
                d_.lists.push_back(list);
            }
        }
        masked(g, inner, 0, 0, c);
        if (c.clips.empty()) return;
        // A strip of pictures longer than the screen (a route, a courtyard) is a layer the
        // screen moves to show a screenful of it: what lies past the edge is scrolled there.
        if (strip(g, inner)) c.clips = c.clips.meet(kDesign);
        const int start = d_.next;
        const size_t shapesBefore = d_.shapes.size();
        const size_t linesBefore = d_.lines.size();
        auto* stroke = dynamic_cast<ui::StrokeText*>(&g);
        auto* shadow = dynamic_cast<ui::ShadowText*>(&g);
        for (const auto& kid : g.children()) {
            roleOf_ = TextRole::Plain;
            copies_ = nullptr;
            if (stroke && kid.get() != stroke->textObj.get()) roleOf_ = TextRole::Decoration;
            if (stroke && kid.get() == stroke->textObj.get() && !stroke->strokeObjects.empty()) {
                roleOf_ = TextRole::Outlined;
                outline_ = stroke->strokeObjects.front()->fill;
                copies_ = &stroke->strokeObjects;
            }
            if (shadow && kid.get() == shadow->shadowObj.get()) roleOf_ = TextRole::Decoration;
            visit(*kid, inner, alpha, c);
        }
        roleOf_ = TextRole::Plain;
        copies_ = nullptr;
        const bool button = dynamic_cast<ui::Button*>(&g) != nullptr;
        const bool panel = g.className == "Sprite9Image";
        if (!button && !panel) return;
        Widget w;
        w.control = control(g);
        w.order = start;
        w.end = d_.next;
        w.obj = &g;
        w.clip = c;
        for (size_t i = shapesBefore; i < d_.shapes.size(); ++i) {
            // A touch area is not a face, nor is the glow of an effect around it.
            if (!d_.shapes[i].shown || d_.shapes[i].obj->kind == Kind::Sprite) continue;
            w.visible = w.visible.join(d_.shapes[i].visible);
            w.placed = w.placed.join(d_.shapes[i].placed);
            w.raw = w.raw.join(d_.shapes[i].raw);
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
        s.placed = clip.clips.meet(raw);
        s.raw = raw;
        s.scroller = clip.scroller;
        if (s.placed.empty()) return;
        double fillAlpha = alpha;
        if (o.kind == Kind::Rect || o.kind == Kind::RoundedRect) fillAlpha = o.hasFill ? alpha * o.fill.a : 0;
        // An effect sheet's frames are glows and bursts that play by themselves; a stand-in
        // of a number or a figure stands on a clear ground.
        const bool effect = o.kind == Kind::Sprite;
        const bool clear = o.kind == Kind::Image && clearGround(static_cast<const engine::Image&>(o));
        s.opaque = !effect && !clear && fillAlpha >= kOpaqueAlpha && o.blendMode == engine::BlendMode::Normal;
        s.shown = fillAlpha >= kShownAlpha;
        s.moving = moving_.count(&o) > 0 || animated(o) || (effect && static_cast<const engine::Sprite&>(o).isPlaying());
        for (const DisplayObject* p = o.parent(); p && !s.gauge; p = p->parent()) s.gauge = p->className == "Progress";
        // A box or picture over the whole design area starts a layer: a backdrop, a dialog's dim.
        if (fillAlpha >= kCoverAlpha && s.visible.w() >= kW - 2 && s.visible.h() >= kH - 2) d_.layerStart = order;
        d_.shapes.push_back(s);
        if (o.kind == Kind::Image && s.shown) caption(static_cast<const engine::Image&>(o), m, fillAlpha, clip, order);
        // A picture drawn as a button that the screen made tappable is a button of its own (a
        // building, a figure or an icon is what it shows).
        if (o.kind == Kind::Image && s.shown && tappable(o) && buttonFaced(static_cast<const engine::Image&>(o))) {
            Widget w;
            w.order = order;
            w.end = order + 1;
            w.obj = &o;
            w.visible = s.visible;
            w.placed = s.placed;
            w.raw = s.raw;
            w.clip = clip;
            w.control = control(o);
            d_.buttons.push_back(w);
        }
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
            const double t0 = total > 0 ? std::clamp((mid - half) / total, 0.0, 1.0) : 0;
            const double t1 = total > 0 ? std::clamp((mid + half) / total, 0.0, 1.0) : 1;
            auto lerp = [&](double k) {
                return Color{top.r + (bottom.r - top.r) * k, top.g + (bottom.g - top.g) * k,
                             top.b + (bottom.b - top.b) * k, top.a + (bottom.a - top.a) * k};
            };
            if (alpha * std::max(top.a, bottom.a) < kShownAlpha) continue;
            // A run of spaces inside a line leaves room for a picture: the letters are the
            // words on either side of it.
            for (const auto& [from, to] : words(s)) {
                const double x0 = x + (from ? width(t, s.substr(0, from)) : 0);
                const double x1 = to == s.size() && from == 0 ? x + w : x0 + width(t, s.substr(from, to - from));
                TextLine l;
                l.order = order;
                l.owner = &t;
                l.text = &t;
                l.shown = s;
                l.ink = mapped(m, x0, mid - half, x1, mid + half);
                l.clip = clip;
                l.visible = clip.box.meet(l.ink);
                l.placed = clip.clips.meet(l.ink);
                l.alpha = alpha;
                l.top = lerp(t0);
                l.bottom = lerp(t1);
                l.role = roleOf_;
                l.moving = moving_.count(&t) > 0;
                l.outline = outline_;
                l.copies = copies_;
                if (!l.placed.empty()) d_.lines.push_back(l);
            }
        }
    }

    // A transition runs on it or on a group it stands in (a pulse, a slide, one waiting to
    // start).
    static bool tappable(const DisplayObject& o) { return o.hasTouchListeners() || o.hasTapListeners(); }
    bool buttonFaced(const engine::Image& img) {
        if (img.use == engine::ArtUse::Button || img.use == engine::ArtUse::NineSliceButton) return true;
        const engine::Face f = engine::faceOf(e_, img.path, img.use, img.width(), img.height());
        return f == engine::Face::Button || f == engine::Face::Tab;
    }
    // Within a check box, slider, switch or item icon (which the stand-in may not name).
    static bool control(const DisplayObject& o) {
        for (const DisplayObject* p = &o; p; p = p->parent()) {
            const std::string& k = p->className;
            if (k == "CheckBox" || k == "SliderBar" || k == "Switch" || k == "IconWithNum" ||
                dynamic_cast<const client::PropIconGroup*>(p))
                return true;
        }
        return false;
    }
    static bool strip(const engine::Group& g, const Affine& inner) {
        Box span;
        for (const auto& kid : g.children()) {
            if (kid->isGroup() || !kid->isVisible || kid->isDead()) continue;
            if (kid->kind != Kind::Image && kid->kind != Kind::Rect && kid->kind != Kind::Sprite) continue;
            const engine::Bounds lb = kid->localBounds();
            if (!lb.empty) span = span.join(mapped(inner * kid->localTransform(), lb.xMin, lb.yMin, lb.xMax, lb.yMax));
        }
        return span.w() > kW * 1.25 || span.h() > kH * 1.25;
    }
    static bool animated(const DisplayObject& o) {
        for (const DisplayObject* p = &o; p; p = p->parent())
            if (p->runningTransitions > 0) return true;
        return false;
    }
    bool clearGround(const engine::Image& img) {
        if (!img.missing) return false;
        std::string seed = img.path;
        if (auto it = img.fields.find(engine::kFrameNameField); it != img.fields.end())
            if (const auto* frame = std::any_cast<std::string>(&it->second)) seed += "#" + *frame;
        return engine::placeholder::clearGround(engine::faceOf(e_, seed, img.use, img.width(), img.height()));
    }

    // The words a stand-in writes on itself, where it writes them (as the placeholder
    // drawing lays them out: a region by the picture's face, the words centred in it as
    // large as fit).
    void caption(const engine::Image& img, const Affine& m, double alpha, const Clip& clip, int order) {
        if (!img.missing || !fonts_ || (engine::placeholder::isSlice(img.use) && img.frame)) return;
        std::string seed = img.path;
        if (auto it = img.fields.find(engine::kFrameNameField); it != img.fields.end())
            if (const auto* frame = std::any_cast<std::string>(&it->second)) seed += "#" + *frame;
        const double w = img.width(), h = img.height();
        const engine::placeholder::PixelSize px = engine::placeholder::textureSize(w, h);
        if (px.empty()) return;
        const engine::placeholder::Kind kind = engine::placeholder::kindOf(img.path, img.use, w, h);
        const engine::Face face = engine::faceOf(e_, seed, img.use, w, h);
        std::string words;
        if (face == engine::Face::Number) {
            words = engine::glyphOf(e_, img.path);
        } else {
            words = engine::captionOf(e_, seed);
            if (words.empty() && seed != img.path) words = engine::captionOf(e_, img.path);
        }
        const int iw = px.w, ih = px.h;
        auto inset = [&](double fx, double fy) {
            const int dx = static_cast<int>(std::lround(iw * fx)), dy = static_cast<int>(std::lround(ih * fy));
            return Region{dx, dy, iw - 2 * dx, ih - 2 * dy};
        };
        Region r;
        int maxPt = 0, maxLines = 1;
        switch (face) {
            case engine::Face::Number: r = {0, 0, iw, ih}, maxPt = static_cast<int>(ih * 0.95); break;
            case engine::Face::Figure:
                // The name plate at a figure's feet marks the stand-in, not the screen's words:
                // a figure stands behind desks, tables and plates.
                return;
            case engine::Face::Plate: r = inset(0.06, 0.12), maxPt = 64; break;
            case engine::Face::Building:
                r = {static_cast<int>(iw * 0.08), static_cast<int>(ih * 0.78), static_cast<int>(iw * 0.84),
                     static_cast<int>(ih * 0.2)};
                maxPt = 40;
                break;
            case engine::Face::Button:
            case engine::Face::Tab: r = inset(0.1, 0.14), maxPt = 44, maxLines = 2; break;
            case engine::Face::Icon:
            case engine::Face::Plain:
                if (kind == engine::placeholder::Kind::Panel || kind == engine::placeholder::Kind::Backdrop) return;
                r = inset(0.08, 0.1), maxPt = 40, maxLines = 3;
                break;
            default: return;
        }
        const std::string text = engine::utf8::sanitize(words);
        const Region ink = fit(text, r, maxPt, maxLines);
        if (ink.w <= 0 || ink.h <= 0) return;
        const double sx = w / iw, sy = h / ih;
        TextLine l;
        l.order = order;
        l.owner = &img;
        l.shown = text;
        l.ink = mapped(m, ink.x * sx, ink.y * sy, (ink.x + ink.w) * sx, (ink.y + ink.h) * sy);
        l.clip = clip;
        l.visible = clip.box.meet(l.ink);
        l.placed = clip.clips.meet(l.ink);
        l.alpha = alpha;
        l.role = TextRole::Caption;
        if (!l.placed.empty()) d_.lines.push_back(l);
    }

    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // The box of the words fitted into the region, as the placeholder drawing fits them: the
    // largest size up to maxPt at which they wrap into at most maxLines lines that fit; each
    // line's letters fill the middle of its line.
    Region fit(const std::string& text, const Region& box, int maxPt, int maxLines) {
        if (text.empty() || box.w <= 2 || box.h <= 4) return {};
        for (int pt = std::min(maxPt, static_cast<int>(box.h * 0.8)); pt >= 7; pt = pt > 24 ? pt * 9 / 10 : pt - 1) {
            TTF_Font* f = fonts_->font("", pt);
            if (!f) return {};
            std::vector<std::string> lines;
            for (int n = 1; n <= maxLines && lines.empty(); ++n) {
                if (TTF_FontLineSkip(f) * n > box.h) break;
                lines = engine::placeholder::wrapped(f, text, box.w, n);
            }
            if (lines.empty()) continue;
            int widest = 0;
            for (const auto& line : lines) widest = std::max(widest, textWidth(f, line));
            const int skip = TTF_FontLineSkip(f), total = skip * static_cast<int>(lines.size());
            const int air = (skip - static_cast<int>(pt * 0.9)) / 2;
            return {box.x + (box.w - widest) / 2, box.y + (box.h - total) / 2 + air, widest, total - 2 * air};
        }
        return {};
    }
    static int textWidth(TTF_Font* f, const std::string& s) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : -1;
    }

    // Byte ranges of the words of a line: what lies between runs of two spaces or more.
    static std::vector<std::pair<size_t, size_t>> words(const std::string& s) {
        std::vector<std::pair<size_t, size_t>> out;
        size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && s[i] == ' ') ++i;
            if (i >= s.size()) break;
            size_t end = i;
            while (end < s.size() && !(s[end] == ' ' && end + 1 < s.size() && s[end + 1] == ' ') &&
                   !(s[end] == ' ' && end + 1 == s.size()))
                ++end;
            out.emplace_back(i, end);
            i = end;
        }
        return out;
    }
    double width(const engine::Text& t, const std::string& part) {
        return measurer_ ? measurer_->textWidth(t.font, t.fontSize, part) : 0;
    }

    Drawn& d_;
    engine::Engine& e_;
    std::shared_ptr<engine::FontStore> fonts_;  // none without the real fonts: no captions
    engine::ImageStore& images_;
    engine::TextMeasurer* measurer_;
    const std::unordered_set<const DisplayObject*>& moving_;
    TextRole roleOf_ = TextRole::Plain;
    Color outline_;
    const std::vector<std::shared_ptr<engine::Text>>* copies_ = nullptr;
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

std::string nameOf(const TextLine& l) { return "\"" + l.shown + "\" " + nameOf(l.owner); }

std::string boxText(const Box& b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", b.x0, b.y0, b.w(), b.h());
    return buf;
}

// A label right beside a control, on its row or its column (a check box's "一键传唤").
bool beside(const Box& label, const Box& b) {
    constexpr double kGap = 40;
    const double across = std::min(label.y1, b.y1) - std::max(label.y0, b.y0);
    const double down = std::min(label.x1, b.x1) - std::max(label.x0, b.x0);
    const bool row = across >= 0.5 * std::min(label.h(), b.h()) &&
                     (std::abs(label.x0 - b.x1) <= kGap || std::abs(b.x0 - label.x1) <= kGap);
    const bool column = down >= 0.5 * std::min(label.w(), b.w()) &&
                        (std::abs(label.y0 - b.y1) <= kGap || std::abs(b.y0 - label.y1) <= kGap);
    return row || column;
}

// A stand-in that says what it is without words: a number, a figure.
bool telling(engine::Engine& e, const engine::Image& img) {
    std::string path = img.path;
    if (auto it = img.fields.find(engine::kFrameNameField); it != img.fields.end())
        if (const auto* frame = std::any_cast<std::string>(&it->second)) path += "#" + *frame;
    switch (engine::faceOf(e, path, img.use, img.width(), img.height())) {
        case engine::Face::Number:
        case engine::Face::Figure:
        case engine::Face::Body:
        case engine::Face::Head: return true;
        default: return false;
    }
}

// The part of the screen an object belongs to: its group that stands right in a scene's
// view, in the scenes' layer or on the stage; for a picture or text standing there itself,
// that view, layer or stage.
const DisplayObject* partOf(const DisplayObject* o, engine::Engine& e) {
    const DisplayObject* layer = e.scenes ? &e.scenes->layer() : nullptr;
    for (const DisplayObject* p = o; p && p->parent(); p = p->parent()) {
        const DisplayObject* up = p->parent();
        if (up == e.stage.get() || up == layer || (up->parent() && up->parent() == layer))
            return p->isGroup() ? p : up;
    }
    return o;
}

std::string colourText(const Color& c) {
    char buf[16];
    auto ch = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
    return buf;
}

}  // namespace

std::vector<Fault> check(engine::Engine& e, const Options& o) {
    Drawn d;
    Collector(d, e, o).visit(*e.stage, {}, 1, Clip{});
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
            if (s.order <= l.order || !s.opaque || s.moving || !meets(s.visible, l.visible, tol)) continue;
            // Rows of a scroll view pass under the fixed bars over it.
            if (l.clip.scroller && s.scroller != l.clip.scroller) continue;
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

    // A text runs past the edge of the picture or box it stands on (the topmost under its
    // middle; a nine-slice picture as a whole).
    for (const TextLine* l : shown) {
        if ((l->role != TextRole::Plain && l->role != TextRole::Outlined) || l->moving) continue;
        const double cx = (l->visible.x0 + l->visible.x1) / 2, cy = (l->visible.y0 + l->visible.y1) / 2;
        const Shape* under = nullptr;
        for (const Shape& sh : d.shapes) {
            if (sh.order >= l->order || !sh.opaque || sh.moving || sh.gauge || !sh.visible.contains(cx, cy)) continue;
            if (!under || sh.order > under->order) under = &sh;
        }
        // Only a ground of the text's own part of the screen: a fixed hint over a map that
        // scrolls beneath it stands on no picture of the map.
        if (!under || partOf(under->obj, e) != partOf(l->owner, e)) continue;
        Box ground = under->visible;
        const DisplayObject* groundObj = under->obj;
        for (const Widget& p : d.panels)
            if (under->order >= p.order && under->order < p.end) ground = p.visible, groundObj = p.obj;
        // Across, the letters must stay on it; up and down a few points of a letter's height
        // may pass its edge (a count on a strip narrower than the line).
        const double slack = std::max(tol, 0.3 * l->visible.h());
        const Box& v = l->visible;
        if (v.x0 < ground.x0 - tol || v.x1 > ground.x1 + tol || v.y0 < ground.y0 - slack || v.y1 > ground.y1 + slack)
            out.push_back({"overhang", nameOf(*l) + " " + boxText(l->visible) + " past " + nameOf(groundObj) + " " +
                                           boxText(ground)});
    }

    // A scroll view's rows run past the picture the list stands on.
    for (const Widget& list : d.lists) {
        if (!top(list.order) || list.visible.empty()) continue;
        const double cx = (list.visible.x0 + list.visible.x1) / 2, cy = (list.visible.y0 + list.visible.y1) / 2;
        const Shape* under = nullptr;
        for (const Shape& sh : d.shapes)
            if (sh.order < list.order && sh.opaque && !sh.moving && sh.visible.contains(cx, cy) &&
                (!under || sh.order > under->order))
                under = &sh;
        if (!under || partOf(under->obj, e) != partOf(list.obj, e)) continue;
        Box ground = under->visible;
        for (const Widget& p : d.panels)
            if (under->order >= p.order && under->order < p.end) ground = p.visible;
        if (ground.w() >= kW * 0.9 && ground.h() >= kH * 0.5) continue;  // a backdrop
        // A band crossing the list is scenery behind it, not the panel it stands on.
        const Box onGround = list.visible.meet(ground);
        if (onGround.w() * onGround.h() < 0.5 * list.visible.w() * list.visible.h()) continue;
        // What the rows show through the clip, not the clip itself, must stay on it.
        Box rows;
        for (const Shape& sh : d.shapes)
            if (sh.scroller == list.obj && sh.shown) rows = rows.join(sh.visible.meet(list.visible));
        if (!rows.empty() && !rows.within(ground, tol))
            out.push_back({"overhang", "the rows of " + nameOf(list.obj) + " " + boxText(rows) + " past " +
                                           nameOf(under->obj) + " " + boxText(ground)});
    }

    for (size_t i = 0; i < shown.size(); ++i) {
        const TextLine& a = *shown[i];
        if (a.role == TextRole::Decoration) continue;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const TextLine& b = *shown[j];
            if (b.role == TextRole::Decoration || a.owner == b.owner) continue;
            // A copy of the same words in the same place (a highlight over a button) reads as one.
            if (a.shown == b.shown && std::abs(a.visible.x0 - b.visible.x0) <= tol &&
                std::abs(a.visible.y0 - b.visible.y0) <= tol && std::abs(a.visible.x1 - b.visible.x1) <= tol &&
                std::abs(a.visible.y1 - b.visible.y1) <= tol)
                continue;
            if (meets(a.visible, b.visible, tol))
                out.push_back({"overlap", nameOf(a) + " " + boxText(a.visible) + " and " + nameOf(b) + " " +
                                              boxText(b.visible)});
        }
    }

    for (const auto* list : {&shown, &offscreen}) {
        for (const TextLine* l : *list) {
            if (l->role == TextRole::Decoration || l->role == TextRole::Caption || l->moving) continue;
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
        if (!top(b.order) || b.visible.empty() || b.control) continue;
        if (b.visible.w() * b.visible.h() < 0.5 * b.raw.w() * b.raw.h()) continue;  // mostly scrolled away
        bool worded = false;
        for (const TextLine* l : shown) {
            if (l->role == TextRole::Decoration) continue;
            const double cx = (l->visible.x0 + l->visible.x1) / 2, cy = (l->visible.y0 + l->visible.y1) / 2;
            if (b.visible.contains(cx, cy) || beside(l->visible, b.visible)) worded = true;
        }
        // Real art carries its own words, a stand-in those of its caption or number: a
        // picture of the button's own, or one laid over it.
        for (const Shape& sh : d.shapes) {
            if (worded || sh.order < b.order || !sh.shown || sh.obj->kind != Kind::Image) continue;
            const double cx = (sh.visible.x0 + sh.visible.x1) / 2, cy = (sh.visible.y0 + sh.visible.y1) / 2;
            // A picture laid over the button speaks for it when it is a label, not a badge
            // in its corner.
            if (sh.order >= b.end && (!b.visible.contains(cx, cy) || sh.visible.w() * sh.visible.h() <
                                                                         0.15 * b.visible.w() * b.visible.h()))
                continue;
            const auto* img = static_cast<const engine::Image*>(sh.obj);
            worded = !img->missing || !engine::captionOf(e, img->path).empty() || telling(e, *img);
        }
        if (!worded) out.push_back({"no caption", nameOf(b.obj) + " " + boxText(b.visible)});
    }

    // Pictures too (a figure, a tile, a box of a dialog), but not a backdrop, which may be
    // larger than the screen, nor what an animation carries, nor a sheet's frame (walkers
    // and effects stand in canvases wider than themselves).
    for (const Shape& sh : d.shapes) {
        if (!top(sh.order) || sh.moving || !sh.shown || sh.obj->kind != Kind::Image) continue;
        const Box b = sh.placed;
        if (b.w() >= kW * 0.9 && b.h() >= kH * 0.5) continue;
        if (!b.within(kDesign, tol)) out.push_back({"outside", nameOf(sh.obj) + " " + boxText(b)});
    }

    // Contrast as the renderer measures it under each text, outlines of its own counted;
    // a text outlined by its widget reads against that outline.
    std::unordered_map<const engine::Text*, engine::TextContrast> measured;
    const std::vector<engine::TextContrast> drawn = o.contrast ? std::vector<engine::TextContrast>{} : engine::measureTextContrast(e);
    for (const engine::TextContrast& m : o.contrast ? *o.contrast : drawn) measured[m.text] = m;
    std::unordered_set<const engine::Text*> seen;
    for (const TextLine* l : shown) {
        if (!l->text || l->role == TextRole::Decoration || !seen.insert(l->text).second) continue;
        // A row on its way in or out of a scroll view is read once it is in.
        if (!l->ink.within(l->visible, tol)) continue;
        double ratio = 21;
        if (l->role == TextRole::Outlined) {
            // It reads by its letters against the outline, or by the outlined shape against
            // the ground (what the outline's copies are measured against).
            ratio = std::min(engine::contrast::ratio(l->top, l->outline), engine::contrast::ratio(l->bottom, l->outline));
            double shape = 21;
            bool drawn = false;
            if (l->copies)
                for (const auto& copy : *l->copies)
                    if (auto it = measured.find(copy.get()); it != measured.end()) {
                        shape = std::min(shape, it->second.kept);
                        drawn = true;
                    }
            if (drawn) ratio = std::max(ratio, shape);
        } else if (auto it = measured.find(l->text); it != measured.end()) {
            ratio = it->second.kept;
        }
        if (ratio < o.minContrast) {
            char buf[48];
            std::snprintf(buf, sizeof buf, " (%.2f:1)", ratio);
            out.push_back({"contrast", nameOf(*l) + " " + colourText(l->top) + buf});
        }
    }
    return out;
}

std::unordered_set<const DisplayObject*> movingOver(engine::Engine& e, int64_t ms) {
    std::unordered_map<const DisplayObject*, Box> before;
    auto boxes = [&e](const std::function<void(const DisplayObject&, const Box&)>& fn) {
        engine::walk(*e.stage, [&](DisplayObject& o, int) {
            if (o.isGroup() || o.isDead()) return;
            const engine::Bounds b = o.contentBounds();
            fn(o, b.empty ? Box{} : Box{b.xMin, b.yMin, b.xMax, b.yMax});
        });
    };
    boxes([&](const DisplayObject& o, const Box& b) { before[&o] = b; });
    e.advance(ms);
    std::unordered_set<const DisplayObject*> out;
    boxes([&](const DisplayObject& o, const Box& b) {
        auto it = before.find(&o);
        if (it == before.end()) return;  // made meanwhile: nothing to compare
        const Box& a = it->second;
        if (std::abs(a.x0 - b.x0) + std::abs(a.y0 - b.y0) + std::abs(a.x1 - b.x1) + std::abs(a.y1 - b.y1) > 0.5)
            out.insert(&o);
    });
    return out;
}

std::string describe(const Fault& f) { return f.rule + ": " + f.what; }

}  // namespace testing_harness::layout
