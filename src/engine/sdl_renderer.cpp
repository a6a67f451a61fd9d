#include "engine/sdl_renderer.hpp"

#include "engine/emitter.hpp"
#include "engine/particles_draw.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.hpp"
#include "engine/placeholder.hpp"
#include "engine/placeholder_art.hpp"
#include "engine/textlayout.hpp"
#include "engine/ttf.hpp"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Frames a cached texture may go unused before it is let go: texts change often
// (timers, counters), art rarely.
constexpr int64_t kTextKeepFrames = 120;
constexpr int64_t kImageKeepFrames = 600;
constexpr int64_t kSweepEvery = 60;

Uint8 channel(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255), 0L, 255L)); }

SDL_Color toSdl(const Color& c, double alpha) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

Color lerp(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

double pixelScale(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// Unit circle points of a quarter turn in `segments` steps, made once per step count.
const std::vector<Point>& quarterArc(int segments) {
    static std::vector<Point> arcs[25];
    segments = std::clamp(segments, 1, 24);
    auto& arc = arcs[segments];
    if (arc.empty()) {
        for (int s = 0; s <= segments; ++s) {
            const double a = (kPi / 2) * s / segments;
            arc.push_back({std::cos(a), std::sin(a)});
        }
    }
    return arc;
}

// Outline of a rectangle with round corners, clockwise from the top-left arc; `segments`
// steps per corner (the same for every radius, so that two outlines pair up point by point).
std::vector<Point> roundedOutline(double x0, double y0, double x1, double y1, double radius, int segments) {
    std::vector<Point> pts;
    radius = std::clamp(radius, 0.0, std::max(0.0, std::min(x1 - x0, y1 - y0) / 2));
    const Point centres[4] = {{x0 + radius, y0 + radius}, {x1 - radius, y0 + radius},
                              {x1 - radius, y1 - radius}, {x0 + radius, y1 - radius}};
    const auto& arc = quarterArc(segments);
    pts.reserve(4 * arc.size());
    // Corner c starts at angle pi + c * pi/2: the quarter arc turned by c quarter turns.
    for (int c = 0; c < 4; ++c) {
        for (const Point& u : arc) {
            double cx = u.x, cy = u.y;  // angle a, turned by pi + c * pi/2
            for (int t = 0; t < (c + 2) % 4; ++t) {
                const double nx = -cy;
                cy = cx;
                cx = nx;
            }
            pts.push_back({centres[c].x + radius * cx, centres[c].y + radius * cy});
        }
    }
    return pts;
}

// Far outside any output, or not a number: nothing SDL should be asked to rasterise.
bool drawable(const Point& p) { return std::abs(p.x) < 1e7 && std::abs(p.y) < 1e7; }

int cornerSegments(double radiusPixels) {
    if (radiusPixels <= 0.5) return 1;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(radiusPixels) * 2)), 2, 24);
}

// A texture of a surface, which it frees: blended and smoothly scaled. Null when either
// is missing.
SDL_Texture* textureOf(SDL_Renderer* r, SDL_Surface* s, int* w, int* h) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// A gray copy of a surface (luma of sRGB), alpha kept.
SDL_Surface* grayCopy(SDL_Surface* src) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    if (SDL_LockSurface(s) != 0) return s;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + x * 4;
            const auto l = static_cast<Uint8>((p[0] * 299 + p[1] * 587 + p[2] * 114 + 500) / 1000);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace

Letterbox Letterbox::fit(double w, double h) {
    Letterbox b;
    if (!(w > 0) || !(h > 0)) return b;
    b.scale = std::min(w / Engine::kDesignWidth, h / Engine::kDesignHeight);
    b.offsetX = (w - Engine::kDesignWidth * b.scale) / 2;
    b.offsetY = (h - Engine::kDesignHeight * b.scale) / 2;
    return b;
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, Engine& e, std::shared_ptr<FontStore> fonts, bool present)
    : r_(r), e_(e), fonts_(std::move(fonts)), present_(present) {
    if (!fonts_) fonts_ = std::make_shared<FontStore>(e_.paths, e_.log);
}

SdlRenderer::~SdlRenderer() {
    for (auto* cache : {&images_, &texts_, &placeholders_})
        for (auto& [k, c] : *cache)
            if (c.texture) SDL_DestroyTexture(c.texture);
}

void SdlRenderer::render(Stage& stage) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // A window shows what it last presented: an unchanged frame is not presented again.
    if (draw(stage, Letterbox::fit(w, h), present_) && present_) SDL_RenderPresent(r_);
}

bool SdlRenderer::draw(Stage& stage, const Letterbox& box, bool skipUnchanged) {
    ++frame_;
    frameRec_.clear();
    grounds_.clear();
    standInGrounds_ = 0;
    contrastNow_.clear();
    recording_ = true;
    // Nothing draws into the bars.
    clip_ = {static_cast<int>(std::lround(box.offsetX)), static_cast<int>(std::lround(box.offsetY)),
             static_cast<int>(std::lround(box.offsetX + Engine::kDesignWidth * box.scale)),
             static_cast<int>(std::lround(box.offsetY + Engine::kDesignHeight * box.scale))};
    drawObject(stage, box.transform(), 1);
    frameRec_.textures = textureEpoch_;
    if (keepContrast_) std::swap(contrastOut_, contrastNow_);
    bool drew = true;
    if (recording_) {
        recording_ = false;
        if (skipUnchanged && lastValid_ && sameFrame(frameRec_, lastRec_)) {
            drew = false;
        } else {
            beginOutput();
            replay(frameRec_);
        }
        std::swap(frameRec_, lastRec_);
        lastValid_ = true;
    } else {
        // Drawn at once (masks): not comparable with the next frame.
        lastValid_ = false;
    }
    if (drew) {
        if (layers_) layers_->endFrame();
        SDL_RenderSetClipRect(r_, nullptr);
        ++drawn_;
    } else {
        ++skipped_;
    }
    if (frame_ % kSweepEvery == 0) sweep();
    return drew;
}

void SdlRenderer::beginOutput() {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::sameFrame(const Recording& a, const Recording& b) {
    auto sameBytes = [](const auto& x, const auto& y) {
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0);
    };
    return a.textures == b.textures && a.commands == b.commands && sameBytes(a.verts, b.verts) &&
           sameBytes(a.indices, b.indices);
}

void SdlRenderer::replay(const Recording& rec) {
    std::vector<int> batch;
    const size_t n = rec.commands.size();
    bool clipSet = false;
    Clip current;
    for (size_t i = 0; i < n;) {
        const Command& c = rec.commands[i];
        if (!clipSet || !(c.clip == current)) {
            setClipNow(c.clip);
            current = c.clip;
            clipSet = true;
        }
        // Neighbours with the same texture, blend and clip whose vertices follow on go out
        // in one call.
        size_t j = i + 1;
        int vEnd = c.vStart + c.vCount;
        while (j < n && rec.commands[j].tex == c.tex && rec.commands[j].blend == c.blend &&
               rec.commands[j].clip == c.clip && rec.commands[j].vStart == vEnd) {
            vEnd += rec.commands[j].vCount;
            ++j;
        }
        const int* idx = rec.indices.data() + c.iStart;
        int ni = c.iCount;
        if (j > i + 1) {
            batch.clear();
            for (size_t k = i; k < j; ++k) {
                const Command& d = rec.commands[k];
                const int shift = d.vStart - c.vStart;
                for (int q = 0; q < d.iCount; ++q) batch.push_back(rec.indices[d.iStart + q] + shift);
            }
            idx = batch.data();
            ni = static_cast<int>(batch.size());
        }
        const bool custom = c.blend != BlendMode::Normal;
        if (custom) filters::applyBlendMode(r_, c.tex, c.blend);
        SDL_RenderGeometry(r_, c.tex, rec.verts.data() + c.vStart, vEnd - c.vStart, idx, ni);
        if (custom) filters::applyBlendMode(r_, c.tex, BlendMode::Normal);
        i = j;
    }
}

void SdlRenderer::goImmediate() {
    if (!recording_) return;
    recording_ = false;
    beginOutput();
    replay(frameRec_);
    setClipNow(clip_);
}

void SdlRenderer::setClip(const Clip& c) {
    if (!recording_) setClipNow(c);
}

void SdlRenderer::setClipNow(const Clip& c) {
    SDL_Rect rect{c.x0, c.y0, std::max(0, c.x1 - c.x0), std::max(0, c.y1 - c.y0)};
    SDL_RenderSetClipRect(r_, &rect);
}

void SdlRenderer::drawObject(DisplayObject& o, const Affine& parent, double parentAlpha) {
    if (!o.isVisible || o.isDead()) return;
    const double alpha = parentAlpha * std::clamp(std::isfinite(o.alpha) ? o.alpha : 0.0, 0.0, 1.0);
    if (alpha <= 0) return;

    if (o.mask.active() && masking_ != &o) {
        goImmediate();
        if (!layers_) layers_ = std::make_unique<filters::MaskLayers>(r_, &e_.log);
        DisplayObject* outer = masking_;
        masking_ = &o;
        const Clip saved = clip_;
        const Affine objectMatrix =
            parent * (o.isGroup() ? static_cast<Group&>(o).childTransform() : o.localTransform());
        layers_->drawMasked(o, objectMatrix, {clip_.x0, clip_.y0, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0},
                            e_.paths.resolve(o.mask.path, o.mask.baseDir),
                            [&](const Affine& offset, const SDL_Rect& c) {
                                clip_ = {c.x, c.y, c.x + c.w, c.y + c.h};
                                setClip(clip_);
                                drawObject(o, offset * parent, parentAlpha);
                            });
        masking_ = outer;
        clip_ = saved;
        setClip(clip_);
        return;
    }

    if (o.isGroup()) {
        auto* g = static_cast<Group*>(&o);
        const Affine inner = parent * g->childTransform();
        const Clip saved = clip_;
        if (o.kind == Kind::Container) {
            Bounds b;
            const Bounds lb = g->localBounds();
            for (auto [px, py] : {std::pair{lb.xMin, lb.yMin}, {lb.xMax, lb.yMin}, {lb.xMin, lb.yMax}, {lb.xMax, lb.yMax}}) {
                Point p = inner.apply(px, py);
                b.add(p.x, p.y);
            }
            if (!std::isfinite(b.xMin + b.xMax + b.yMin + b.yMax)) return;
            auto px = [](double v) { return static_cast<int>(std::clamp<double>(std::lround(v), -1e8, 1e8)); };
            Clip c{std::max(clip_.x0, px(b.xMin)), std::max(clip_.y0, px(b.yMin)), std::min(clip_.x1, px(b.xMax)),
                   std::min(clip_.y1, px(b.yMax))};
            if (c.empty()) return;
            clip_ = c;
            setClip(clip_);
        }
        // Nothing changes the tree while it draws; the index stays in range if it did.
        const auto& kids = g->children();
        for (size_t i = 0; i < kids.size(); ++i) drawObject(*kids[i], inner, alpha);
        if (o.kind == Kind::Container) {
            clip_ = saved;
            setClip(clip_);
        }
        return;
    }

    const Affine m = parent * o.localTransform();
    blend_ = o.blendMode;
    // The kind names the class (each is set by its class's constructor).
    switch (o.kind) {
        case Kind::Image: drawImage(static_cast<Image&>(o), m, alpha); break;
        case Kind::Rect:
        case Kind::RoundedRect: drawRect(static_cast<Rect&>(o), m, alpha); break;
        case Kind::Text: drawText(static_cast<Text&>(o), m, alpha); break;
        case Kind::Sprite: drawSprite(static_cast<Sprite&>(o), m, alpha); break;
        case Kind::Emitter: {
            auto& em = static_cast<Emitter&>(o);
            Cached* c = em.texturePath.empty()
                            ? nullptr
                            : imageTexture(e_.paths.resolve(em.texturePath, em.textureDir), false, 0);
            if (particleGeometry(em, m, alpha, verts_, indices_)) {
                if (em.params().additive()) blend_ = BlendMode::Add;
                geometry(c ? c->texture : nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
            }
            break;
        }
        default: break;
    }
    blend_ = BlendMode::Normal;
}

void SdlRenderer::drawSprite(Sprite& s, const Affine& m, double alpha) {
    const ImageSheet* sheet = s.currentSheet();
    const SheetFrame* f = s.currentFrame();
    if (!sheet || !f) return;
    const double cw = f->canvasWidth(), ch = f->canvasHeight();
    Cached* c = sheet->missing ? nullptr : imageTexture(e_.paths.resolve(sheet->path, sheet->baseDir), s.grayscale, 0);
    const SDL_Color tint = toSdl(s.hasFill ? s.fill : Color{}, alpha);
    if (!c || !c->texture) {
        // Absent art: a tile of the frame's canvas.
        c = placeholderTexture(placeholder::Kind::Tile, sheet->path, cw, ch, s.grayscale, &s, ArtUse::Picture);
        if (c && c->texture) {
            quad(c->texture, m, 0, 0, cw, ch, 0, 0, 1, 1, tint, tint);
            addGround(m, 0, 0, cw, ch, c, 0, 0, 1, 1, {}, alpha, true);
        }
        return;
    }
    const double ox = f->trimmed ? f->sourceX : 0, oy = f->trimmed ? f->sourceY : 0;
    const double u0 = f->x / c->w, v0 = f->y / c->h, u1 = (f->x + f->width) / c->w, v1 = (f->y + f->height) / c->h;
    quad(c->texture, m, ox, oy, ox + f->width, oy + f->height, u0, v0, u1, v1, tint, tint);
    addGround(m, ox, oy, ox + f->width, oy + f->height, c, u0, v0, u1, v1, {}, alpha, false);
}

void SdlRenderer::drawImage(Image& img, const Affine& m, double alpha) {
    const double w = img.width(), h = img.height();
    const double blurPx = img.blur ? filters::blurRadius(*img.blur) : 0;
    Cached* c = img.missing ? nullptr : imageTexture(e_.paths.resolve(img.path, img.baseDir), img.grayscale, blurPx);
    const SDL_Color tint = toSdl(img.hasFill ? img.fill : Color{}, alpha);
    double texW = c ? c->w : 0, texH = c ? c->h : 0;
    const bool standIn = !c || !c->texture;
    const double groundAlpha = alpha * (img.hasFill ? img.fill.a : 1);
    if (standIn) {
        // Absent art. A nine-slice piece cuts its part out of one panel of the whole
        // picture's size, as it would cut the picture; anything else is a shape of its own size.
        const bool slice = placeholder::isSlice(img.use) && img.frame && img.frame->sheetW > 0 && img.frame->sheetH > 0;
        if (!slice) {
            // A frame of a sheet stands in where its picture would be on its canvas.
            double x0 = 0, y0 = 0, x1 = w, y1 = h;
            if (img.frame && img.frame->w > 0 && img.frame->h > 0) {
                const Image::Frame& f = *img.frame;
                const double cw = f.canvasW > 0 ? f.canvasW : f.w, ch = f.canvasH > 0 ? f.canvasH : f.h;
                const double sx = cw > 0 ? w / cw : 1, sy = ch > 0 ? h / ch : 1;
                x0 = f.offX * sx;
                y0 = f.offY * sy;
                x1 = (f.offX + f.w) * sx;
                y1 = (f.offY + f.h) * sy;
            }
            const double pw = x1 - x0, ph = y1 - y0;
            c = placeholderTexture(placeholder::kindOf(img.path, img.use, pw, ph), img.path, pw, ph, img.grayscale, &img,
                                   img.use);
            if (c && c->texture) {
                quad(c->texture, m, x0, y0, x1, y1, 0, 0, 1, 1, tint, tint);
                addGround(m, x0, y0, x1, y1, c, 0, 0, 1, 1, {}, groundAlpha, true);
            }
            return;
        }
        texW = img.frame->sheetW;
        texH = img.frame->sheetH;
        c = placeholderTexture(placeholder::kindOf(img.path, img.use, texW, texH), img.path, texW, texH, img.grayscale,
                               &img, img.use);
        if (!c || !c->texture) return;
    }
    if (img.frame) {
        const Image::Frame& f = *img.frame;
        const double cw = f.canvasW > 0 ? f.canvasW : f.w, ch = f.canvasH > 0 ? f.canvasH : f.h;
        if (!(cw > 0) || !(ch > 0)) return;
        const double sx = w / cw, sy = h / ch;
        const double u0 = f.x / texW, v0 = f.y / texH, u1 = (f.x + f.w) / texW, v1 = (f.y + f.h) / texH;
        quad(c->texture, m, f.offX * sx, f.offY * sy, (f.offX + f.w) * sx, (f.offY + f.h) * sy, u0, v0, u1, v1, tint,
             tint);
        addGround(m, f.offX * sx, f.offY * sy, (f.offX + f.w) * sx, (f.offY + f.h) * sy, c, u0, v0, u1, v1, {},
                  groundAlpha, standIn);
    } else {
        quad(c->texture, m, 0, 0, w, h, 0, 0, 1, 1, tint, tint);
        addGround(m, 0, 0, w, h, c, 0, 0, 1, 1, {}, groundAlpha, false);
    }
}

void SdlRenderer::drawRect(Rect& r, const Affine& m, double alpha) {
    const double w = r.width(), h = r.height();
    if (!(w >= 0) || !(h >= 0)) return;
    const double radius = r.kind == Kind::RoundedRect ? std::max(0.0, r.cornerRadius) : 0.0;
    const double sw = std::isfinite(r.strokeWidth) ? std::max(0.0, r.strokeWidth) : 0.0;
    if (radius == 0 && sw == 0 && r.blendMode == BlendMode::Normal) {
        // A plain box: one quad, no outline. (SDL's software renderer draws such a quad as a
        // filled rectangle, which keeps to the normal blend only.)
        if (r.hasFill && w > 0 && h > 0) {
            const SDL_Color c = toSdl(r.fill, alpha);
            quad(nullptr, m, 0, 0, w, h, 0, 0, 0, 0, c, c);
            addGround(m, 0, 0, w, h, nullptr, 0, 0, 1, 1, r.fill, alpha * r.fill.a, false);
        }
        return;
    }
    const double scale = pixelScale(m);
    // Square corners need one step each, whatever the stroke.
    const int seg = radius > 0 ? cornerSegments((radius + sw / 2) * scale) : 1;
    if (r.hasFill) {
        fillPolygon(roundedOutline(0, 0, w, h, radius, seg), m, toSdl(r.fill, alpha));
        // Its box less the corners: what a text inside it stands on.
        const double in = std::min(radius * 0.3, std::min(w, h) / 2);
        addGround(m, in, in, w - in, h - in, nullptr, 0, 0, 1, 1, r.fill, alpha * r.fill.a, false);
    }
    if (sw > 0) {
        // The stroke straddles the edge.
        const double half = sw / 2;
        const double ix = std::min(half, w / 2), iy = std::min(half, h / 2);
        auto outer = roundedOutline(-half, -half, w + half, h + half, radius > 0 ? radius + half : 0, seg);
        auto inner = roundedOutline(ix, iy, w - ix, h - iy, std::max(0.0, radius - half), seg);
        strokeRing(outer, inner, m, toSdl(r.strokeColor, alpha));
    }
}

void SdlRenderer::drawText(Text& t, const Affine& m, double alpha) {
    const Color top = t.gradient ? t.gradient->first : t.fill;
    const Color bottom = t.gradient ? t.gradient->second : t.fill;
    drawLines(t.lines(), t.font, t.fontSize, t.lineHeight(), t.width(), t.height(), t.align, top, bottom, m, alpha, &t);
}

void SdlRenderer::drawLines(const std::vector<TextLine>& lines, const std::string& font, double size,
                            double lineHeight, double boxWidth, double boxHeight, TextAlign align,
                            const Color& top, const Color& bottom, const Affine& m, double alpha, const Text* owner) {
    if (!(size > 0) || lines.empty()) return;
    TextContrast measured;
    measured.text = owner;
    bool anyLine = false;
    // Glyphs are made at the size they take on the output, so that scaled text stays sharp.
    const int pt = FontStore::pointSize(size * std::clamp(pixelScale(m), 0.05, 16.0));
    const double k = size / pt;  // local units per texture pixel
    const double total = boxHeight > 0 ? boxHeight : lineHeight * static_cast<double>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.empty()) continue;
        Cached* c = textTexture(font, pt, lines[i].text);
        if (!c || !c->texture) continue;
        const double tw = c->w * k, th = c->h * k;
        double x = 0;
        if (align == TextAlign::Center) x = (boxWidth - tw) / 2;
        else if (align == TextAlign::Right) x = boxWidth - tw;
        const double y = static_cast<double>(i) * lineHeight + (lineHeight - th) / 2;
        const double t0 = total > 0 ? std::clamp(y / total, 0.0, 1.0) : 0;
        const double t1 = total > 0 ? std::clamp((y + th) / total, 0.0, 1.0) : 1;
        const Color c0 = lerp(top, bottom, t0), c1 = lerp(top, bottom, t1);
        // What the line stands on, at points inside its glyph box (the box has some air
        // above and below the glyphs). Without stand-ins in the frame, only when asked.
        double least = 21;
        bool standIn = false;
        const bool measure = standInGrounds_ > 0 || keepContrast_;
        for (auto [fx, fy] : {std::pair{0.5, 0.5}, {0.2, 0.35}, {0.8, 0.35}, {0.2, 0.65}, {0.8, 0.65}}) {
            if (!measure) break;
            const Point p = m.apply(x + tw * fx, y + th * fy);
            bool s = false;
            const Color under = groundAt(p.x, p.y, &s);
            standIn = standIn || s;
            least = std::min({least, contrast::ratio(c0, under), contrast::ratio(c1, under)});
        }
        const bool outline = standIn && least < contrast::kLeast;
        if (outline) {
            // Black or white around the glyphs, a little over a pixel wide on the output.
            const Color rim = contrast::outlineFor(lerp(c0, c1, 0.5));
            const SDL_Color rc = toSdl({rim.r, rim.g, rim.b, std::min(c0.a, c1.a)}, alpha);
            const double o = std::max(1.0, pt / 16.0) * k;
            for (auto [dx, dy] : {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
                quad(c->texture, m, x + dx * o, y + dy * o, x + tw + dx * o, y + th + dy * o, 0, 0, 1, 1, rc, rc);
            measured.kept = std::min({measured.kept, contrast::ratio(c0, rim), contrast::ratio(c1, rim)});
        } else {
            measured.kept = std::min(measured.kept, least);
        }
        measured.ratio = std::min(measured.ratio, least);
        measured.onStandIn = measured.onStandIn || standIn;
        measured.outlined = measured.outlined || outline;
        anyLine = true;
        quad(c->texture, m, x, y, x + tw, y + th, 0, 0, 1, 1, toSdl(c0, alpha), toSdl(c1, alpha));
    }
    if (keepContrast_ && anyLine && owner) contrastNow_.push_back(measured);
}

Color SdlRenderer::Tones::at(double u, double v) const {
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    const int i = std::clamp(static_cast<int>(u * w), 0, w - 1), j = std::clamp(static_cast<int>(v * h), 0, h - 1);
    return cells[static_cast<size_t>(j) * w + i];
}

std::shared_ptr<const SdlRenderer::Tones> SdlRenderer::tonesOf(SDL_Surface* src) {
    if (!src || src->w <= 0 || src->h <= 0) return nullptr;
    SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_RGBA32 ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    auto t = std::make_shared<Tones>();
    t->w = std::min(s->w, 16);
    t->h = std::min(s->h, 16);
    t->cells.resize(static_cast<size_t>(t->w) * t->h);
    if (SDL_LockSurface(s) == 0) {
        for (int j = 0; j < t->h; ++j)
            for (int i = 0; i < t->w; ++i) {
                // A few pixels of the cell, averaged with their alpha as weight.
                const int x0 = i * s->w / t->w, x1 = std::max(x0 + 1, (i + 1) * s->w / t->w);
                const int y0 = j * s->h / t->h, y1 = std::max(y0 + 1, (j + 1) * s->h / t->h);
                const int sx = std::max(1, (x1 - x0) / 4), sy = std::max(1, (y1 - y0) / 4);
                double r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                for (int y = y0; y < y1; y += sy)
                    for (int x = x0; x < x1; x += sx) {
                        const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
                        const double pa = p[3] / 255.0;
                        r += p[0] / 255.0 * pa;
                        g += p[1] / 255.0 * pa;
                        b += p[2] / 255.0 * pa;
                        a += pa;
                        ++n;
                    }
                Color& c = t->cells[static_cast<size_t>(j) * t->w + i];
                c = a > 0 ? Color{r / a, g / a, b / a, a / n} : Color{0, 0, 0, 0};
            }
        SDL_UnlockSurface(s);
    }
    if (s != src) SDL_FreeSurface(s);
    return t;
}

void SdlRenderer::addGround(const Affine& m, double x0, double y0, double x1, double y1, const Cached* c, double u0,
                            double v0, double u1, double v1, const Color& flat, double alpha, bool standIn) {
    if (!(alpha > 0.02)) return;
    Bounds b;
    for (auto [px, py] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
        const Point p = m.apply(px, py);
        b.add(p.x, p.y);
    }
    if (!std::isfinite(b.xMin + b.xMax + b.yMin + b.yMax) || b.width() <= 0 || b.height() <= 0) return;
    Ground g;
    g.x0 = static_cast<float>(b.xMin);
    g.y0 = static_cast<float>(b.yMin);
    g.x1 = static_cast<float>(b.xMax);
    g.y1 = static_cast<float>(b.yMax);
    // A mirrored quad shows its texture the other way round.
    const Point a = m.apply(x0, y0), d = m.apply(x1, y1);
    g.u0 = static_cast<float>(a.x <= d.x ? u0 : u1);
    g.u1 = static_cast<float>(a.x <= d.x ? u1 : u0);
    g.v0 = static_cast<float>(a.y <= d.y ? v0 : v1);
    g.v1 = static_cast<float>(a.y <= d.y ? v1 : v0);
    g.flat = flat;
    g.tones = c && c->tones ? c->tones.get() : nullptr;
    if (c && !g.tones) return;  // a picture of unknown colours: nothing to say about it
    g.alpha = std::clamp(alpha, 0.0, 1.0);
    g.standIn = standIn;
    if (standIn) ++standInGrounds_;
    grounds_.push_back(g);
}

Color SdlRenderer::groundAt(double x, double y, bool* standIn) const {
    auto colourOf = [&](const Ground& g, Color* out) {
        if (x < g.x0 || x > g.x1 || y < g.y0 || y > g.y1) return false;
        Color c = g.flat;
        if (g.tones) {
            const double fu = (x - g.x0) / std::max(1e-6f, g.x1 - g.x0), fv = (y - g.y0) / std::max(1e-6f, g.y1 - g.y0);
            c = g.tones->at(g.u0 + (g.u1 - g.u0) * fu, g.v0 + (g.v1 - g.v0) * fv);
        }
        c.a *= g.alpha;
        *out = c;
        return c.a > 0.01;
    };
    // The topmost thing that covers the point fully, then what lies over it.
    size_t from = 0;
    Color c{0, 0, 0, 1};  // the cleared output
    for (size_t i = grounds_.size(); i-- > 0;) {
        Color g;
        if (colourOf(grounds_[i], &g) && g.a >= 0.98) {
            from = i;
            break;
        }
    }
    for (size_t i = from; i < grounds_.size(); ++i) {
        Color g;
        if (!colourOf(grounds_[i], &g)) continue;
        c = {c.r + (g.r - c.r) * g.a, c.g + (g.g - c.g) * g.a, c.b + (g.b - c.b) * g.a, 1};
        if (grounds_[i].standIn) *standIn = true;
    }
    return c;
}

void SdlRenderer::fillPolygon(const std::vector<Point>& pts, const Affine& m, SDL_Color c) {
    if (pts.size() < 3 || c.a == 0) return;
    verts_.clear();
    indices_.clear();
    for (const auto& p : pts) {
        Point q = m.apply(p.x, p.y);
        if (!drawable(q)) return;
        verts_.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)}, c, {0, 0}});
    }
    // Convex outlines: a fan from the first point.
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) addTriangle(0, i, i + 1);
    if (indices_.empty()) return;
    geometry(nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlRenderer::strokeRing(const std::vector<Point>& outer, const std::vector<Point>& inner, const Affine& m,
                             SDL_Color c) {
    if (outer.size() != inner.size() || outer.size() < 3 || c.a == 0) return;
    verts_.clear();
    indices_.clear();
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        Point o = m.apply(outer[i].x, outer[i].y), q = m.apply(inner[i].x, inner[i].y);
        if (!drawable(o) || !drawable(q)) return;
        verts_.push_back({{static_cast<float>(o.x), static_cast<float>(o.y)}, c, {0, 0}});
        verts_.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)}, c, {0, 0}});
    }
    for (int i = 0; i < n; ++i) {
        const int a = 2 * i, b = 2 * i + 1, a2 = 2 * ((i + 1) % n), b2 = a2 + 1;
        addTriangle(a, b, a2);
        addTriangle(b, b2, a2);
    }
    if (indices_.empty()) return;
    geometry(nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

// Triangles without area are left out: they draw nothing, and SDL's software renderer
// misreads some runs of them as rectangles.
void SdlRenderer::addTriangle(int i, int j, int k) {
    const SDL_FPoint &p = verts_[i].position, &q = verts_[j].position, &r = verts_[k].position;
    const float area = (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
    if (std::abs(area) < 1e-4f) return;
    indices_.insert(indices_.end(), {i, j, k});
}

void SdlRenderer::quad(SDL_Texture* tex, const Affine& m, double x0, double y0, double x1, double y1, double u0,
                       double v0, double u1, double v1, SDL_Color top, SDL_Color bottom) {
    if (top.a == 0 && bottom.a == 0) return;
    auto vert = [&](double x, double y, double u, double v, SDL_Color c) {
        Point p = m.apply(x, y);
        return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c,
                          {static_cast<float>(u), static_cast<float>(v)}};
    };
    for (Point p : {m.apply(x0, y0), m.apply(x1, y0), m.apply(x1, y1), m.apply(x0, y1)})
        if (!drawable(p)) return;
    const SDL_Vertex v[4] = {vert(x0, y0, u0, v0, top), vert(x1, y0, u1, v0, top), vert(x1, y1, u1, v1, bottom),
                             vert(x0, y1, u0, v1, bottom)};
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    geometry(tex, v, 4, kIdx, 6);
}

SdlRenderer::Cached* SdlRenderer::imageTexture(const std::string& full, bool gray, double blurPx) {
    const std::string blur = filters::blurKey(blurPx);
    std::string key = gray ? full + "\n#gray" : full;
    if (!blur.empty()) key += "\n" + blur;
    auto it = images_.find(key);
    if (it == images_.end()) {
        Cached c;
        SDL_Surface* s = IMG_Load(full.c_str());
        if (s && gray) {
            SDL_Surface* g = grayCopy(s);
            SDL_FreeSurface(s);
            s = g;
        }
        if (s && !blur.empty()) {
            SDL_Surface* b = filters::blurredCopy(s, blurPx);
            SDL_FreeSurface(s);
            s = b;
        }
        c.tones = tonesOf(s);
        c.texture = textureOf(r_, s, &c.w, &c.h);
        if (!c.texture) {
            e_.log.once("image " + full + " cannot be drawn (" + SDL_GetError() + "); drawn as a placeholder");
        }
        it = images_.emplace(key, c).first;
        ++textureEpoch_;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

SdlRenderer::Cached* SdlRenderer::placeholderTexture(placeholder::Kind kind, const std::string& path, double w,
                                                    double h, bool gray, const DisplayObject* owner, ArtUse use) {
    const placeholder::PixelSize px = placeholder::textureSize(w, h);
    if (px.empty()) return nullptr;
    // A sheet frame the program named is a picture of its own.
    std::string seed = path;
    if (owner) {
        auto it = owner->fields.find(kFrameNameField);
        if (it != owner->fields.end())
            if (const auto* frame = std::any_cast<std::string>(&it->second)) seed += "#" + *frame;
    }
    std::string key = std::to_string(static_cast<int>(kind));
    key += '\n';
    key += seed;
    key += '\n';
    key += std::to_string(px.w) + "x" + std::to_string(px.h);
    if (gray) key += "\n#gray";
    auto it = placeholders_.find(key);
    if (it == placeholders_.end()) {
        Cached c;
        placeholder::Words words;
        words.face = faceOf(e_, seed, use, w, h);
        if (words.face == Face::Number) {
            words.text = glyphOf(e_, path);
        } else {
            words.text = captionOf(e_, seed != path ? seed : path);
            if (words.text.empty() && seed != path) words.text = captionOf(e_, path);
            // A figure nobody named shows its id: the last part of the frame or file name.
            if (words.text.empty() && words.face == Face::Figure) {
                std::string id = seed.substr(seed.find_last_of("/#") + 1);
                if (auto dot = id.find_last_of('.'); dot != std::string::npos) id.resize(dot);
                words.text = id;
            }
        }
        // The words are written at point sizes of the texture's pixels, in the default font.
        auto font = [this](int pt) -> TTF_Font* { return fonts_->font("", pt); };
        SDL_Surface* s = placeholder::paint(kind, seed, px, words, font);
        if (s && gray) {
            SDL_Surface* g = grayCopy(s);
            SDL_FreeSurface(s);
            s = g;
        }
        c.tones = tonesOf(s);
        c.texture = textureOf(r_, s, &c.w, &c.h);
        it = placeholders_.emplace(std::move(key), c).first;
        ++textureEpoch_;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

SdlRenderer::Cached* SdlRenderer::textTexture(const std::string& font, int pt, const std::string& text) {
    const std::string& file = fonts_->resolvedFile(font);
    if (file.empty()) return nullptr;
    const std::string clean = utf8::sanitize(text);
    if (clean.empty()) return nullptr;
    std::string key = file;
    key += '\n';
    key += std::to_string(pt);
    key += '\n';
    key += clean;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Cached c;
        // White glyphs; the colour comes from the vertices, so one texture serves every colour.
        if (TTF_Font* f = fonts_->font(font, pt)) {
            c.texture = textureOf(r_, TTF_RenderUTF8_Blended(f, clean.c_str(), SDL_Color{255, 255, 255, 255}), &c.w, &c.h);
        }
        it = texts_.emplace(std::move(key), c).first;
        ++textureEpoch_;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void SdlRenderer::sweep() {
    auto prune = [this](std::unordered_map<std::string, Cached>& cache, int64_t keep) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed > keep) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
                ++textureEpoch_;
            } else {
                ++it;
            }
        }
    };
    prune(texts_, kTextKeepFrames);
    prune(images_, kImageKeepFrames);
    prune(placeholders_, kImageKeepFrames);
}

namespace {
std::shared_ptr<FontStore> fontsOf(Engine& e) {
    if (auto* tm = dynamic_cast<TtfMeasurer*>(e.measurer.get())) return tm->fonts();
    if (auto* sr = dynamic_cast<SdlRenderer*>(e.renderer.get())) return sr->fonts();
    return nullptr;
}
}  // namespace

std::vector<TextContrast> measureTextContrast(Engine& e) {
    const int w = static_cast<int>(Engine::kDesignWidth), h = static_cast<int>(Engine::kDesignHeight);
    std::vector<TextContrast> out;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (r) {
        SdlRenderer painter(r, e, fontsOf(e), false);
        painter.keepContrast(true);
        painter.draw(*e.stage, Letterbox{});
        out = painter.lastContrast();
        SDL_DestroyRenderer(r);
    } else {
        e.log.line(std::string("contrast: no software renderer: ") + SDL_GetError());
    }
    if (surface) SDL_FreeSurface(surface);
    return out;
}

bool snapshotPng(Engine& e, const std::string& file) {
    const int w = static_cast<int>(Engine::kDesignWidth), h = static_cast<int>(Engine::kDesignHeight);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        e.log.line(std::string("snapshot: no surface: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        e.log.line(std::string("snapshot: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    {
        SdlRenderer painter(r, e, fontsOf(e), false);
        painter.draw(*e.stage, Letterbox{});
        SDL_RenderFlush(r);
    }
    SDL_DestroyRenderer(r);
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) e.log.line("snapshot: cannot write " + file + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine

namespace engine {
// Every shape goes through here, so that a leaf's blend mode reaches all its pieces.
void SdlRenderer::geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    if (recording_) {
        Command c;
        c.tex = tex;
        c.blend = blend_;
        c.clip = clip_;
        c.vStart = static_cast<int>(frameRec_.verts.size());
        c.vCount = nv;
        c.iStart = static_cast<int>(frameRec_.indices.size());
        c.iCount = ni;
        frameRec_.verts.insert(frameRec_.verts.end(), v, v + nv);
        frameRec_.indices.insert(frameRec_.indices.end(), idx, idx + ni);
        frameRec_.commands.push_back(c);
        return;
    }
    const bool custom = blend_ != BlendMode::Normal;
    if (custom) filters::applyBlendMode(r_, tex, blend_);
    SDL_RenderGeometry(r_, tex, v, nv, idx, ni);
    if (custom) filters::applyBlendMode(r_, tex, BlendMode::Normal);
}
}  // namespace engine
