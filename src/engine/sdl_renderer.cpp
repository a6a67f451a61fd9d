#include "engine/sdl_renderer.hpp"

#include "engine/emitter.hpp"
#include "engine/particles_draw.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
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

// 64-bit FNV-1a.
uint64_t hashBytes(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}
bool whole(float v) { return v == std::floor(v); }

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
    // SDL's software renderer turns an upright textured quad into a scaled blit, whose
    // samples move when the clip cuts it; the others cut shapes at the clip exactly.
    SDL_RendererInfo info{};
    exactClip_ = SDL_GetRendererInfo(r_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
    for (auto* cache : {&images_, &texts_, &placeholders_})
        for (auto& [k, c] : *cache)
            if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [o, l] : masked_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [k, c] : prescaled_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (canvasBack_) SDL_DestroyTexture(canvasBack_);
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (base_) SDL_DestroyTexture(base_);
}

void SdlRenderer::setRetain(Retain mode, Uint32 format) {
    retain_ = mode;
    prescale_ = mode != Retain::None;
    outputFormat_ = format;
    output_ = nullptr;
    lastValid_ = false;
}

void SdlRenderer::setRetain(Retain mode, SDL_Surface* output) {
    setRetain(mode, output ? output->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN});
    output_ = output;
}

void SdlRenderer::render(Stage& stage) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // A window shows what it last presented: an unchanged frame is not presented again.
    if (draw(stage, Letterbox::fit(w, h), present_) && present_) SDL_RenderPresent(r_);
}

bool SdlRenderer::ensureCanvas(int w, int h) {
    if (canvas_ && canvasW_ == w && canvasH_ == h) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (canvasBack_) SDL_DestroyTexture(canvasBack_);
    canvasBack_ = nullptr;
    const Uint32 format = outputFormat_ != SDL_PIXELFORMAT_UNKNOWN ? outputFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
    canvas_ = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    canvasW_ = w;
    canvasH_ = h;
    lastValid_ = false;
    if (!canvas_) {
        e_.log.once(std::string("no canvas to keep frames in (") + SDL_GetError() + "): every frame is drawn whole");
        return false;
    }
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    return true;
}

SDL_Texture* SdlRenderer::scratch(int w, int h) {
    if (scratch_ && scratchW_ == w && scratchH_ == h) return scratch_;
    if (scratch_) SDL_DestroyTexture(scratch_);
    // The format of what it is copied into, so that blending rounds the same way there.
    const Uint32 format = outputFormat_ != SDL_PIXELFORMAT_UNKNOWN ? outputFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
    scratch_ = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    scratchW_ = w;
    scratchH_ = h;
    if (scratch_) SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    return scratch_;
}

bool SdlRenderer::draw(Stage& stage, const Letterbox& box, bool skipUnchanged) {
    ++frame_;
    stats_ = {};
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(r_, &outW, &outH) != 0) outW = outH = 0;
    if (retain_ == Retain::Canvas && !ensureCanvas(outW, outH) && canvas_ == nullptr) retain_ = Retain::None;
    if (canvas_ && retain_ == Retain::Canvas) SDL_SetRenderTarget(r_, canvas_);
    if (present_ && retain_ == Retain::Output && lastValid_ && !outputKept()) {
        // The window's back buffer did not keep the last frame: drawn whole, and after a
        // few such frames kept in a canvas instead.
        lastValid_ = false;
        if (++outputLost_ >= 3) {
            e_.log.once("the window does not keep its pixels over a present: frames are kept in a canvas");
            retain_ = Retain::Canvas;
            return draw(stage, box, skipUnchanged);
        }
    }
    frameRec_.clear();
    frameRec_.outW = outW;
    frameRec_.outH = outH;
    grounds_.clear();
    standInGrounds_ = 0;
    contrastNow_.clear();
    // Nothing draws into the bars.
    clip_ = {static_cast<int>(std::lround(box.offsetX)), static_cast<int>(std::lround(box.offsetY)),
             static_cast<int>(std::lround(box.offsetX + Engine::kDesignWidth * box.scale)),
             static_cast<int>(std::lround(box.offsetY + Engine::kDesignHeight * box.scale))};
    drawObject(stage, box.transform(), 1);
    stats_.shapes = static_cast<int>(frameRec_.commands.size());
    if (keepContrast_) std::swap(contrastOut_, contrastNow_);
    bool drew = true;
    const bool comparable = lastValid_ && lastRec_.outW == outW && lastRec_.outH == outH;
    const Clip whole{0, 0, outW, outH};
    regions_.clear();
    if (retained() && comparable) {
        // The boxes of the shapes that went, came or changed, in both frames.
        damage::Region region;
        matcher_.match(
            lastRec_.hashes, frameRec_.hashes,
            [this](size_t i, size_t j) { return sameCommand(lastRec_, i, frameRec_, j); }, keptOld_, keptNew_);
        for (size_t i = 0; i < keptOld_.size(); ++i)
            if (!keptOld_[i]) region.add(lastRec_.commands[i].box);
        for (size_t j = 0; j < keptNew_.size(); ++j)
            if (!keptNew_[j]) region.add(frameRec_.commands[j].box);
        // Drawn moved, or in the changed rectangles, or whole when they take most of it.
        const bool moved = drawMoved(region);
        if (!moved && region.area() * 10 > whole.area() * 6) {
            regions_.push_back(whole);
        } else if (!moved) {
            for (const Clip& r : region.boxes())
                if (!r.meet(whole).empty()) regions_.push_back(r.meet(whole));
        }
        if (regions_.empty() && !moved) drew = false;
    } else if (retained()) {
        regions_.push_back(whole);
    } else if (skipUnchanged && comparable && sameFrame(frameRec_, lastRec_)) {
        drew = false;
    }
    if (retained() && comparable && drew) {
        keepBase(whole);
    } else if (!(retained() && comparable)) {
        baseCount_ = 0;
        quietFrames_ = 0;
    }
    if (drew && retained()) {
        redrawRegions(regions_, baseCount_, frameRec_.commands.size(),
                      canvas_ && retain_ == Retain::Canvas ? canvas_ : nullptr, baseCount_ > 0 ? base_ : nullptr);
    } else if (drew) {
        // Everything, as recorded: the picture the retained ways must give.
        replayAll(frameRec_);
    }
    std::swap(frameRec_, lastRec_);
    lastValid_ = true;
    if (drew) {
        if (layers_) layers_->endFrame();
        SDL_RenderSetClipRect(r_, nullptr);
        if (canvas_ && retain_ == Retain::Canvas) {
            SDL_SetRenderTarget(r_, nullptr);
            SDL_RenderCopy(r_, canvas_, nullptr, nullptr);
            stats_.pixels += int64_t{canvasW_} * canvasH_;
        }
        if (present_ && retain_ == Retain::Output) noteOutput(outW, outH);
        ++drawn_;
    } else {
        if (canvas_ && retain_ == Retain::Canvas) SDL_SetRenderTarget(r_, nullptr);
        ++skipped_;
    }
    stats_.drew = drew;
    pixels_ += stats_.pixels;
    calls_ += stats_.calls;
    if (frame_ % kSweepEvery == 0) sweep();
    return drew;
}

void SdlRenderer::noteOutput(int w, int h) {
    // A few pixels spread over the output, and one where this frame drew: what it holds
    // there is read again before the next frame.
    probes_.clear();
    for (int k = 1; k <= 4; ++k) probes_.push_back({w * (2 * k - 1) / 8, h * (9 - 2 * k) / 8, 0});
    if (!regions_.empty()) {
        const Clip& r = regions_.front();
        probes_.push_back({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, 0});
    }
    for (Probe& p : probes_) {
        const SDL_Rect one{std::clamp(p.x, 0, std::max(0, w - 1)), std::clamp(p.y, 0, std::max(0, h - 1)), 1, 1};
        SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &p.pixel, 4);
        p.x = one.x;
        p.y = one.y;
    }
}

bool SdlRenderer::outputKept() {
    for (const Probe& p : probes_) {
        Uint32 now = 0;
        const SDL_Rect one{p.x, p.y, 1, 1};
        if (SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &now, 4) != 0 || now != p.pixel) return false;
    }
    return true;
}

void SdlRenderer::beginOutput() {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    if (canvas_ && retain_ == Retain::Canvas) {
        w = canvasW_;
        h = canvasH_;
    } else {
        SDL_GetRendererOutputSize(r_, &w, &h);
    }
    stats_.pixels += int64_t{w} * h;
    ++stats_.regions;
}

bool SdlRenderer::sameCommand(const Recording& a, size_t i, const Recording& b, size_t j) const {
    const Command &x = a.commands[i], &y = b.commands[j];
    if (x.texId != y.texId || x.blend != y.blend || !(x.clip == y.clip) || x.vCount != y.vCount ||
        x.iCount != y.iCount)
        return false;
    return std::memcmp(a.verts.data() + x.vStart, b.verts.data() + y.vStart, sizeof(SDL_Vertex) * x.vCount) == 0 &&
           std::memcmp(a.indices.data() + x.iStart, b.indices.data() + y.iStart, sizeof(int) * x.iCount) == 0;
}

uint64_t SdlRenderer::moveKey(const Recording& rec, size_t i) const {
    const Command& c = rec.commands[i];
    const SDL_Vertex* v = rec.verts.data() + c.vStart;
    uint64_t h = 0xcbf29ce484222325ull;
    const int head[3] = {static_cast<int>(c.blend), c.vCount, c.iCount};
    h = hashBytes(h, &c.texId, sizeof c.texId);
    h = hashBytes(h, head, sizeof head);
    const double fx = std::floor(static_cast<double>(v[0].position.x)), fy = std::floor(static_cast<double>(v[0].position.y));
    for (int k = 0; k < c.vCount; ++k) {
        const double x = v[k].position.x, y = v[k].position.y;
        const double ox = std::floor(x), oy = std::floor(y);
        const float part[2] = {static_cast<float>(x - ox), static_cast<float>(y - oy)};
        const int offset[2] = {static_cast<int>(ox - fx), static_cast<int>(oy - fy)};
        h = hashBytes(h, part, sizeof part);
        h = hashBytes(h, offset, sizeof offset);
        h = hashBytes(h, &v[k].color, sizeof v[k].color);
        h = hashBytes(h, &v[k].tex_coord, sizeof v[k].tex_coord);
    }
    return hashBytes(h, rec.indices.data() + c.iStart, sizeof(int) * static_cast<size_t>(c.iCount));
}

namespace {
// The same place within a pixel, whole pixels apart by d; and SDL takes both to the same
// pixel moved by d: it rounds a position toward zero, so a fraction does not cross zero.
bool movedBy(float a, float b, int d) {
    const double x = a, y = b, fa = std::floor(x), fb = std::floor(y);
    if (fb - fa != d || x - fa != y - fb) return false;
    return x == fa || (x > 0) == (y > 0);
}
}  // namespace

bool SdlRenderer::sameMoved(const Recording& a, size_t i, const Recording& b, size_t j, int dx, int dy) const {
    const Command &x = a.commands[i], &y = b.commands[j];
    if (x.texId != y.texId || x.blend != y.blend || x.vCount != y.vCount || x.iCount != y.iCount) return false;
    // Its clip stayed, or moved with it.
    if (!(y.clip == x.clip) && !(y.clip == x.clip.moved(dx, dy))) return false;
    if (std::memcmp(a.indices.data() + x.iStart, b.indices.data() + y.iStart, sizeof(int) * x.iCount) != 0)
        return false;
    const SDL_Vertex* va = a.verts.data() + x.vStart;
    const SDL_Vertex* vb = b.verts.data() + y.vStart;
    for (int k = 0; k < x.vCount; ++k) {
        if (std::memcmp(&va[k].color, &vb[k].color, sizeof(SDL_Color)) != 0 ||
            std::memcmp(&va[k].tex_coord, &vb[k].tex_coord, sizeof(SDL_FPoint)) != 0)
            return false;
        if (!movedBy(va[k].position.x, vb[k].position.x, dx) || !movedBy(va[k].position.y, vb[k].position.y, dy))
            return false;
    }
    return true;
}

bool SdlRenderer::drawMoved(const damage::Region& changed) {
    const Recording &a = lastRec_, &b = frameRec_;
    const Clip whole{0, 0, b.outW, b.outH};
    const bool movable = (retain_ == Retain::Output && output_ && output_->w == b.outW && output_->h == b.outH &&
                          SDL_GetRenderTarget(r_) == nullptr) ||
                         (retain_ == Retain::Canvas && canvas_);
    // Worth a look where much changed.
    if (!movable || whole.empty() || changed.area() * 8 < whole.area()) return false;
    auto place = [](const Recording& rec, size_t i, uint64_t key, std::vector<damage::Placed>& out) {
        const Command& c = rec.commands[i];
        const SDL_FPoint p = rec.verts[static_cast<size_t>(c.vStart)].position;
        out.push_back({key, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), c.box.area(),
                       static_cast<uint32_t>(i)});
    };
    placedOld_.clear();
    placedNew_.clear();
    for (size_t i = 0; i < keptOld_.size(); ++i)
        if (!keptOld_[i]) place(a, i, moveKey(a, i), placedOld_);
    for (size_t j = 0; j < keptNew_.size(); ++j)
        if (!keptNew_[j]) place(b, j, moveKey(b, j), placedNew_);
    mover_.find(
        placedOld_, placedNew_,
        [&](uint32_t i, uint32_t j, int dx, int dy) { return sameMoved(a, i, b, j, dx, dy); }, move_);
    if (move_.pairs.empty()) return false;
    const int dx = move_.dx, dy = move_.dy;
    // What the moved pixels do not hold: the strip they leave, what did not move (where it
    // is and where its old pixels went), and what a clip that stayed cuts differently.
    movedOld_.assign(a.commands.size(), 0);
    movedNew_.assign(b.commands.size(), 0);
    rest_.clear();
    for (const auto& [i, j] : move_.pairs) {
        movedOld_[i] = movedNew_[j] = 1;
        const Command &x = a.commands[i], &y = b.commands[j];
        const Clip was = x.box.moved(dx, dy);
        if (!y.exact && (x.cut || y.cut)) {
            // Cut, it samples differently: drawn again.
            rest_.push_back(y.box);
            rest_.push_back(was);
            continue;
        }
        damage::subtract(y.box, x.clip.moved(dx, dy), rest_);
        damage::subtract(was, y.clip, rest_);
    }
    // A flat rectangle that stayed paints every pixel of its box alike: moved under or over
    // it, the pixels are right but where its box and the box moved differ, if it keeps its
    // place among what moved.
    movedBefore_.assign(a.commands.size() + 1, 0);
    for (size_t i = 0; i < movedOld_.size(); ++i) movedBefore_[i + 1] = movedBefore_[i] + movedOld_[i];
    size_t j = 0, newBefore = 0;
    for (size_t i = 0; i < movedOld_.size(); ++i) {
        if (movedOld_[i]) continue;
        const Command& x = a.commands[i];
        if (keptOld_[i]) {
            // Its partner: the next kept shape of this frame (kept shapes pair in order).
            for (; j < keptNew_.size() && !keptNew_[j]; ++j) newBefore += movedNew_[j];
            if (j < keptNew_.size() && x.flat && static_cast<size_t>(movedBefore_[i]) == newBefore) {
                damage::subtract(x.box, x.box.moved(dx, dy), rest_);
                damage::subtract(x.box.moved(dx, dy), x.box, rest_);
            } else {
                rest_.push_back(x.box.moved(dx, dy));
                if (j < keptNew_.size()) rest_.push_back(b.commands[j].box);
            }
            if (j < keptNew_.size()) newBefore += movedNew_[j++];
            continue;
        }
        rest_.push_back(x.box.moved(dx, dy));
    }
    for (size_t k = 0; k < movedNew_.size(); ++k)
        if (!movedNew_[k] && !keptNew_[k]) rest_.push_back(b.commands[k].box);
    // The strip the moved pixels leave (one or two boxes) stays apart from the rest, which
    // lies where they went: merged with it, a bar along the top would take the whole screen.
    const Clip kept = whole.meet(whole.moved(dx, dy));
    strips_.clear();
    damage::subtract(whole, kept, strips_);
    damage::Region left(8 - strips_.size());
    for (const Clip& r : rest_) left.add(r.meet(kept));
    int64_t area = left.area();
    for (const Clip& r : strips_) area += r.area();
    // Moving the pixels costs about a quarter of drawing them once.
    if (area + kept.area() / 4 >= std::min(changed.area(), whole.area())) return false;
    if (retain_ == Retain::Canvas && !canvasBack_) {
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_QueryTexture(canvas_, &format, nullptr, nullptr, nullptr);
        canvasBack_ = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, canvasW_, canvasH_);
        if (!canvasBack_) return false;
        SDL_SetTextureBlendMode(canvasBack_, SDL_BLENDMODE_NONE);
    }
    movePixels(dx, dy);
    stats_.pixels += kept.area();
    regions_ = strips_;
    for (const Clip& r : left.boxes()) regions_.push_back(r);
    return true;
}

void SdlRenderer::movePixels(int dx, int dy) {
    const int w = retain_ == Retain::Canvas ? canvasW_ : output_->w;
    const int h = retain_ == Retain::Canvas ? canvasH_ : output_->h;
    const Clip to = Clip{0, 0, w, h}.meet(Clip{0, 0, w, h}.moved(dx, dy));
    if (to.empty()) return;
    const SDL_Rect dst{to.x0, to.y0, to.x1 - to.x0, to.y1 - to.y0};
    const SDL_Rect src{to.x0 - dx, to.y0 - dy, dst.w, dst.h};
    if (retain_ == Retain::Canvas) {
        SDL_SetRenderTarget(r_, canvasBack_);
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_RenderCopy(r_, canvas_, &src, &dst);
        std::swap(canvas_, canvasBack_);
        SDL_SetRenderTarget(r_, canvas_);
        return;
    }
    // The surface is the renderer's output: what it queued goes there first.
    SDL_RenderFlush(r_);
    if (SDL_MUSTLOCK(output_) && SDL_LockSurface(output_) != 0) return;
    const int bpp = output_->format->BytesPerPixel;
    auto* pixels = static_cast<Uint8*>(output_->pixels);
    const size_t row = static_cast<size_t>(dst.w) * static_cast<size_t>(bpp);
    auto copyRow = [&](int y) {
        std::memmove(pixels + static_cast<ptrdiff_t>(y) * output_->pitch + static_cast<ptrdiff_t>(dst.x) * bpp,
                     pixels + static_cast<ptrdiff_t>(y - dy) * output_->pitch + static_cast<ptrdiff_t>(src.x) * bpp,
                     row);
    };
    // Rows in the order that reads each before it is written over.
    if (dy > 0)
        for (int y = to.y1 - 1; y >= to.y0; --y) copyRow(y);
    else
        for (int y = to.y0; y < to.y1; ++y) copyRow(y);
    if (SDL_MUSTLOCK(output_)) SDL_UnlockSurface(output_);
}

bool SdlRenderer::sameFrame(const Recording& a, const Recording& b) const {
    if (a.hashes != b.hashes) return false;
    for (size_t i = 0; i < a.commands.size(); ++i)
        if (!sameCommand(a, i, b, i)) return false;
    return true;
}

void SdlRenderer::replayAll(const Recording& rec) {
    beginOutput();
    list_.resize(rec.commands.size());
    for (size_t i = 0; i < list_.size(); ++i) list_[i] = static_cast<uint32_t>(i);
    replay(rec, list_, Clip{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29}, false);
}

using damage::subtract;

void SdlRenderer::keepBase(const Clip& whole) {
    const Recording &a = lastRec_, &b = frameRec_;
    // The split: just over the topmost large shape that stayed.
    size_t top = b.commands.size();
    for (size_t j = b.commands.size(); j-- > 0;) {
        if (keptNew_[j] && b.commands[j].box.area() * 2 >= whole.area()) {
            top = j;
            break;
        }
    }
    if (top == b.commands.size()) {
        baseCount_ = 0;
        quietFrames_ = 0;
        return;
    }
    // Its partner in the last frame (kept shapes pair in order).
    keptPlace_.clear();
    for (size_t i = 0; i < keptOld_.size(); ++i)
        if (keptOld_[i]) keptPlace_.push_back(static_cast<uint32_t>(i));
    size_t rank = 0;
    for (size_t j = 0; j < top; ++j) rank += keptNew_[j];
    if (rank >= keptPlace_.size()) {
        baseCount_ = 0;
        quietFrames_ = 0;
        return;
    }
    const size_t splitOld = keptPlace_[rank] + 1, split = top + 1;
    // What changed under it.
    damage::Region under;
    for (size_t i = 0; i < splitOld; ++i)
        if (!keptOld_[i]) under.add(a.commands[i].box.meet(whole));
    for (size_t j = 0; j < split; ++j)
        if (!keptNew_[j]) under.add(b.commands[j].box.meet(whole));
    const bool quiet = under.area() * 4 < whole.area();
    const bool same = baseCount_ > 0 && baseCount_ == splitOld;
    quietFrames_ = quiet && (quietSplit_ == splitOld || same) ? quietFrames_ + 1 : quiet ? 1 : 0;
    quietSplit_ = split;
    if (same && quiet) {
        // Kept: redrawn where what lies under the split changed.
        baseCount_ = split;
        baseRegions_.assign(under.boxes().begin(), under.boxes().end());
        if (!baseRegions_.empty()) {
            SDL_Texture* target = SDL_GetRenderTarget(r_);
            SDL_SetRenderTarget(r_, base_);
            redrawRegions(baseRegions_, 0, split, base_, nullptr);  // may let it go
            SDL_SetRenderTarget(r_, target);
        }
        return;
    }
    baseCount_ = 0;
    // Made once the split has stayed, with little changing under it, for a few frames, and
    // something over it changes.
    size_t changedOver = 0;
    for (size_t j = split; j < b.commands.size(); ++j) changedOver += !keptNew_[j];
    if (quietFrames_ < 3 || changedOver == 0) return;
    const int w = b.outW, h = b.outH;
    if (!base_ || baseW_ != w || baseH_ != h) {
        if (base_) SDL_DestroyTexture(base_);
        const Uint32 format = outputFormat_ != SDL_PIXELFORMAT_UNKNOWN ? outputFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
        base_ = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        baseW_ = w;
        baseH_ = h;
        if (!base_) return;
        SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
    }
    SDL_Texture* target = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, base_) != 0) return;
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    stats_.pixels += int64_t{w} * h;
    list_.resize(split);
    for (size_t i = 0; i < list_.size(); ++i) list_[i] = static_cast<uint32_t>(i);
    replay(b, list_, Clip{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29}, false);
    SDL_SetRenderTarget(r_, target);
    baseCount_ = split;
}

void SdlRenderer::redrawRegions(const std::vector<Clip>& regions, size_t from, size_t to, SDL_Texture* into,
                                SDL_Texture* ground) {
    const auto& cmds = frameRec_.commands;
    const size_t nr = std::min<size_t>(regions.size(), 8);
    // What each shape draws in each region, from the top down: what an opaque shape above
    // covers there is not drawn (a shape that a clip cuts exactly is cut to what shows).
    items_.clear();
    uint8_t covered = 0;  // regions covered whole: nothing below, not even the clear
    std::vector<Clip> pieces, rest;
    for (size_t i = 0; i < nr; ++i) {
        const Clip& region = regions[i];
        covers_.clear();
        for (size_t k = to; k-- > from;) {
            const Command& c = cmds[k];
            const Clip part = c.box.meet(region);
            if (part.empty()) continue;
            pieces.assign(1, part);
            for (const Clip& cover : covers_) {
                rest.clear();
                for (const Clip& p : pieces) subtract(p, cover, rest);
                pieces.swap(rest);
                if (pieces.empty() || pieces.size() > 8) break;
            }
            if (pieces.empty()) continue;
            // Cut to what shows where that saves much (a call costs more than slivers of
            // pixels, above all on a GPU driver), and only where a clip cuts it exactly.
            int64_t shown = 0;
            for (const Clip& p : pieces) shown += p.area();
            const int64_t saved = part.area() - shown;
            const int64_t perCall = exactClip_ ? 16384 : 4096;  // pixels a call costs, about
            if (!c.exact || pieces.size() > 8 ||
                saved < std::max<int64_t>(perCall * static_cast<int64_t>(pieces.size()), part.area() / 4))
                pieces.assign(1, part);
            for (const Clip& p : pieces) items_.push_back({static_cast<uint32_t>(k), static_cast<uint8_t>(i), p});
            const Clip cover = c.cover.meet(region);
            if (cover.empty()) continue;
            if (cover == region) {
                covered |= static_cast<uint8_t>(1u << i);
                break;
            }
            // Kept: the four largest.
            if (covers_.size() < 4) {
                covers_.push_back(cover);
            } else {
                auto least = std::min_element(covers_.begin(), covers_.end(),
                                              [](const Clip& x, const Clip& y) { return x.area() < y.area(); });
                if (least->area() < cover.area()) *least = cover;
            }
        }
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& x, const Item& y) { return x.k < y.k; });
    // A shape that SDL would draw differently when a region cuts it is drawn uncut, once,
    // into a scratch texture where the regions are made, and they are copied from there.
    auto straddles = [&](const Item& it) { return !cmds[it.k].exact && !regions[it.region].contains(cmds[it.k].box); };
    bool spill = false;
    for (const Item& it : items_) spill = spill || straddles(it);
    SDL_Texture* base = into;
    SDL_Texture* target = spill ? scratch(frameRec_.outW, frameRec_.outH) : base;
    if (spill && !target) {
        if (into && into == base_) {
            baseCount_ = 0;  // made again when it is next kept
        } else {
            replayAll(frameRec_);
        }
        return;
    }
    if (target != base) SDL_SetRenderTarget(r_, target);
    stats_.regions += static_cast<int>(nr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    for (size_t i = 0; i < nr; ++i) {
        if (covered >> i & 1) continue;
        setClipNow(regions[i]);
        const SDL_Rect rect{regions[i].x0, regions[i].y0, regions[i].x1 - regions[i].x0, regions[i].y1 - regions[i].y0};
        // The clear, or the kept bottom of the frame.
        if (ground) SDL_RenderCopy(r_, ground, &rect, &rect);
        else SDL_RenderFillRect(r_, &rect);
        stats_.pixels += regions[i].area();
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    // Sends shapes [from, to) of the list, all of one texture, blend and clip, in one call.
    auto send = [&](size_t from, size_t to, const Clip& clip) {
        const Command& c = cmds[items_[from].k];
        const SDL_Vertex* v = frameRec_.verts.data() + c.vStart;
        const int* idx = frameRec_.indices.data() + c.iStart;
        int nv = c.vCount, ni = c.iCount;
        if (to > from + 1) {
            batchVerts_.clear();
            batch_.clear();
            for (size_t q = from; q < to; ++q) {
                const Command& d = cmds[items_[q].k];
                const int shift = static_cast<int>(batchVerts_.size());
                batchVerts_.insert(batchVerts_.end(), frameRec_.verts.begin() + d.vStart,
                                   frameRec_.verts.begin() + d.vStart + d.vCount);
                for (int k = 0; k < d.iCount; ++k) batch_.push_back(frameRec_.indices[d.iStart + k] + shift);
            }
            v = batchVerts_.data();
            idx = batch_.data();
            nv = static_cast<int>(batchVerts_.size());
            ni = static_cast<int>(batch_.size());
        }
        setClipNow(clip);
        countPixels(v, idx, ni, clip);
        stats_.shapesDrawn += static_cast<int>(to - from);
        ++stats_.calls;
        const bool custom = c.blend != BlendMode::Normal;
        if (custom) filters::applyBlendMode(r_, c.tex, c.blend);
        if (c.solid) {
            // Opaque all over: blending gives the same pixels as copying, which is cheaper.
            if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_NONE);
            else SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(r_, c.tex, v, nv, idx, ni);
        if (c.solid) {
            if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
            else SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        }
        if (custom) filters::applyBlendMode(r_, c.tex, BlendMode::Normal);
    };
    if (exactClip_ && !spill) {
        // A GPU driver's cost is in its calls: region by region, neighbours of one texture,
        // blend and clip go in one call (SDL cuts them at the clip exactly).
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& x, const Item& y) { return x.region < y.region; });
        for (size_t i = 0; i < items_.size();) {
            const Command& c = cmds[items_[i].k];
            const Clip clip = c.clip.meet(items_[i].piece);
            size_t j = i + 1;
            while (j < items_.size()) {
                const Command& d = cmds[items_[j].k];
                if (d.tex != c.tex || d.blend != c.blend || d.solid != c.solid || !(d.clip.meet(items_[j].piece) == clip))
                    break;
                ++j;
            }
            send(i, j, clip);
            i = j;
        }
    } else {
        // One call a shape: SDL's software renderer takes some pairs of triangles across
        // shapes for rectangles.
        uint32_t spilled = UINT32_MAX;  // the last shape drawn uncut
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            const Command& c = cmds[it.k];
            const bool uncut = spill && straddles(it);
            if (uncut && spilled == it.k) continue;
            if (uncut) spilled = it.k;
            send(i, i + 1, uncut ? c.clip : c.clip.meet(it.piece));
        }
    }
    if (target != base) {
        SDL_SetRenderTarget(r_, base);
        for (size_t i = 0; i < nr; ++i) {
            const SDL_Rect rect{regions[i].x0, regions[i].y0, regions[i].x1 - regions[i].x0, regions[i].y1 - regions[i].y0};
            SDL_RenderSetClipRect(r_, &rect);
            SDL_RenderCopy(r_, target, &rect, &rect);
            stats_.pixels += regions[i].area();
        }
    }
}

void SdlRenderer::countPixels(const SDL_Vertex* v, const int* idx, int ni, const Clip& clip) {
    double area = 0;
    for (int t = 0; t + 2 < ni; t += 3) {
        const float x[3] = {v[idx[t]].position.x, v[idx[t + 1]].position.x, v[idx[t + 2]].position.x};
        const float y[3] = {v[idx[t]].position.y, v[idx[t + 1]].position.y, v[idx[t + 2]].position.y};
        area += damage::triangleArea(x, y, clip);
    }
    stats_.pixels += std::llround(area);
}

void SdlRenderer::replay(const Recording& rec, const std::vector<uint32_t>& list, const Clip& region, bool spill) {
    const size_t n = list.size();
    bool clipSet = false;
    Clip current;
    auto clipOf = [&](const Command& c) {
        return spill && !c.exact && !region.contains(c.box) ? c.clip : c.clip.meet(region);
    };
    for (size_t i = 0; i < n;) {
        const Command& c = rec.commands[list[i]];
        const Clip clip = clipOf(c);
        if (!clipSet || !(clip == current)) {
            setClipNow(clip);
            current = clip;
            clipSet = true;
        }
        // Neighbours with the same texture, blend and clip whose vertices follow on go out
        // in one call.
        size_t j = i + 1;
        int vEnd = c.vStart + c.vCount;
        while (j < n && list[j] == list[j - 1] + 1) {
            const Command& d = rec.commands[list[j]];
            if (d.tex != c.tex || d.blend != c.blend || !(d.clip == c.clip) || d.vStart != vEnd || !(clipOf(d) == clip))
                break;
            vEnd += d.vCount;
            ++j;
        }
        const int* idx = rec.indices.data() + c.iStart;
        int ni = c.iCount;
        if (j > i + 1) {
            batch_.clear();
            for (size_t k = i; k < j; ++k) {
                const Command& d = rec.commands[list[k]];
                const int shift = d.vStart - c.vStart;
                for (int q = 0; q < d.iCount; ++q) batch_.push_back(rec.indices[d.iStart + q] + shift);
            }
            idx = batch_.data();
            ni = static_cast<int>(batch_.size());
        }
        const SDL_Vertex* v = rec.verts.data() + c.vStart;
        countPixels(v, idx, ni, clip);
        stats_.shapesDrawn += static_cast<int>(j - i);
        const bool custom = c.blend != BlendMode::Normal;
        if (custom) filters::applyBlendMode(r_, c.tex, c.blend);
        SDL_RenderGeometry(r_, c.tex, v, vEnd - c.vStart, idx, ni);
        if (custom) filters::applyBlendMode(r_, c.tex, BlendMode::Normal);
        i = j;
    }
}

void SdlRenderer::drawMasked(DisplayObject& o, const Affine& parent, double parentAlpha) {
    if (!layers_) layers_ = std::make_unique<filters::MaskLayers>(r_, &e_.log);
    const std::string full = e_.paths.resolve(o.mask.path, o.mask.baseDir);
    const filters::MaskLayers::MaskImage& m = layers_->mask(full);
    if (!m.ok()) return;  // nothing of a masked object shows without its mask picture
    const Affine objectMatrix = parent * (o.isGroup() ? static_cast<Group&>(o).childTransform() : o.localTransform());
    const Affine maskToOutput = objectMatrix * filters::maskPlacement(o, m.w, m.h);
    // Nothing shows outside the mask picture: the layer covers only its box.
    Bounds b;
    for (auto [px, py] : {std::pair{0.0, 0.0}, {1.0 * m.w, 0.0}, {0.0, 1.0 * m.h}, {1.0 * m.w, 1.0 * m.h}}) {
        const Point p = maskToOutput.apply(px, py);
        b.add(p.x, p.y);
    }
    if (!std::isfinite(b.xMin + b.xMax + b.yMin + b.yMax)) return;
    const auto lo = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1e8, 1e8)); };
    const auto hi = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), -1e8, 1e8)); };
    const Clip area = Clip{lo(b.xMin), lo(b.yMin), hi(b.xMax), hi(b.yMax)}.meet(clip_);
    if (area.empty()) return;
    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    const Affine offset{1, 0, 0, 1, -static_cast<double>(area.x0), -static_cast<double>(area.y0)};

    // The object's own drawing in the layer's pixels, recorded apart from the frame's.
    Recording inside;
    std::swap(inside, frameRec_);
    const Clip saved = clip_;
    clip_ = {0, 0, w, h};
    DisplayObject* outer = masking_;
    masking_ = &o;
    drawObject(o, offset * parent, parentAlpha);
    masking_ = outer;
    clip_ = saved;
    std::swap(inside, frameRec_);

    uint64_t key = 0xcbf29ce484222325ull;
    const double place[6] = {maskToOutput.a, maskToOutput.b, maskToOutput.c, maskToOutput.d, maskToOutput.tx,
                             maskToOutput.ty};
    const int where[4] = {area.x0, area.y0, w, h};
    key = hashBytes(key, place, sizeof place);
    key = hashBytes(key, where, sizeof where);
    key = hashBytes(key, full.data(), full.size());
    key = hashBytes(key, inside.hashes.data(), inside.hashes.size() * sizeof(uint64_t));

    // Kept with the object: drawn again only when what it shows changed.
    MaskedLayer& layer = masked_[&o];
    if (layer.owner.lock().get() != &o) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        layer = MaskedLayer{};
        layer.owner = o.weak_from_this();
    }
    layer.lastUsed = frame_;
    if (!layer.texture || layer.w != w || layer.h != h || layer.key != key) {
        if (!layer.texture || layer.w != w || layer.h != h) {
            if (layer.texture) SDL_DestroyTexture(layer.texture);
            layer.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
            layer.w = w;
            layer.h = h;
            if (layer.texture) {
                SDL_SetTextureBlendMode(layer.texture, layers_->aloneBlend());
                SDL_SetTextureScaleMode(layer.texture, SDL_ScaleModeLinear);
            }
        }
        SDL_Texture* target = SDL_GetRenderTarget(r_);
        std::vector<uint32_t> all(inside.commands.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint32_t>(i);
        const bool ok = layers_->drawAlone(m, offset * maskToOutput, layer.texture, w, h, [&] {
            replay(inside, all, Clip{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29}, false);
        });
        SDL_SetRenderTarget(r_, target);
        layer.key = key;
        layer.id = nextTextureId_++;
        if (!ok) return;
    }
    if (!layer.texture) return;
    Cached c;
    c.texture = layer.texture;
    c.w = w;
    c.h = h;
    c.id = layer.id;
    blend_ = BlendMode::Normal;
    const SDL_Color white{255, 255, 255, 255};
    quad(&c, Affine{}, area.x0, area.y0, area.x1, area.y1, 0, 0, 1, 1, white, white);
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
        drawMasked(o, parent, parentAlpha);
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
        }
        // Nothing changes the tree while it draws; the index stays in range if it did.
        const auto& kids = g->children();
        for (size_t i = 0; i < kids.size(); ++i) drawObject(*kids[i], inner, alpha);
        if (o.kind == Kind::Container) {
            clip_ = saved;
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
                geometry(c && c->texture ? c : nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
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
            quad(c, m, 0, 0, cw, ch, 0, 0, 1, 1, tint, tint);
            addGround(m, 0, 0, cw, ch, c, 0, 0, 1, 1, {}, alpha, true);
        }
        return;
    }
    const double ox = f->trimmed ? f->sourceX : 0, oy = f->trimmed ? f->sourceY : 0;
    const double u0 = f->x / c->w, v0 = f->y / c->h, u1 = (f->x + f->width) / c->w, v1 = (f->y + f->height) / c->h;
    quad(c, m, ox, oy, ox + f->width, oy + f->height, u0, v0, u1, v1, tint, tint);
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
                quad(c, m, x0, y0, x1, y1, 0, 0, 1, 1, tint, tint);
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
        quad(c, m, f.offX * sx, f.offY * sy, (f.offX + f.w) * sx, (f.offY + f.h) * sy, u0, v0, u1, v1, tint,
             tint);
        addGround(m, f.offX * sx, f.offY * sy, (f.offX + f.w) * sx, (f.offY + f.h) * sy, c, u0, v0, u1, v1, {},
                  groundAlpha, standIn);
    } else {
        quad(c, m, 0, 0, w, h, 0, 0, 1, 1, tint, tint);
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
                quad(c, m, x + dx * o, y + dy * o, x + tw + dx * o, y + th + dy * o, 0, 0, 1, 1, rc, rc);
            measured.kept = std::min({measured.kept, contrast::ratio(c0, rim), contrast::ratio(c1, rim)});
        } else {
            measured.kept = std::min(measured.kept, least);
        }
        measured.ratio = std::min(measured.ratio, least);
        measured.onStandIn = measured.onStandIn || standIn;
        measured.outlined = measured.outlined || outline;
        anyLine = true;
        quad(c, m, x, y, x + tw, y + th, 0, 0, 1, 1, toSdl(c0, alpha), toSdl(c1, alpha));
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

void SdlRenderer::quad(const Cached* tex, const Affine& m, double x0, double y0, double x1, double y1, double u0,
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
        const auto tones = tonesOf(s);
        c = made(s, true);
        c.tones = tones;
        if (!c.texture) {
            e_.log.once("image " + full + " cannot be drawn (" + SDL_GetError() + "); drawn as a placeholder");
        }
        it = images_.emplace(key, c).first;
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
        // The words are written at point sizes of the texture's pixels, in the default font,
        // resized as sizes are tried: a face kept open per size costs memory for good.
        auto font = [this](int pt) -> TTF_Font* { return fonts_->resized("", pt); };
        SDL_Surface* s = placeholder::paint(kind, seed, px, words, font);
        if (s && gray) {
            SDL_Surface* g = grayCopy(s);
            SDL_FreeSurface(s);
            s = g;
        }
        const auto tones = tonesOf(s);
        c = made(s, true);
        c.tones = tones;
        it = placeholders_.emplace(std::move(key), c).first;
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
            c = made(TTF_RenderUTF8_Blended(f, clean.c_str(), SDL_Color{255, 255, 255, 255}), false);
        }
        it = texts_.emplace(std::move(key), c).first;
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
            } else {
                ++it;
            }
        }
    };
    prune(texts_, kTextKeepFrames);
    prune(images_, kImageKeepFrames);
    prune(placeholders_, kImageKeepFrames);
    for (auto it = prescaled_.begin(); it != prescaled_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = prescaled_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = masked_.begin(); it != masked_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames || it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = masked_.erase(it);
        } else {
            ++it;
        }
    }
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

SDL_Surface* snapshotSurface(Engine& e, std::vector<TextContrast>* contrast) {
    const int w = static_cast<int>(Engine::kDesignWidth), h = static_cast<int>(Engine::kDesignHeight);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        e.log.line(std::string("snapshot: no surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        e.log.line(std::string("snapshot: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SdlRenderer painter(r, e, fontsOf(e), false);
        painter.keepContrast(contrast != nullptr);
        painter.draw(*e.stage, Letterbox{});
        SDL_RenderFlush(r);
        if (contrast) *contrast = painter.lastContrast();
    }
    SDL_DestroyRenderer(r);
    return surface;
}

bool snapshotPng(Engine& e, const std::string& file) {
    SDL_Surface* surface = snapshotSurface(e);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) e.log.line("snapshot: cannot write " + file + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}


SdlRenderer::Cached SdlRenderer::made(SDL_Surface* s, bool mayBeOpaque) {
    Cached c;
    c.id = nextTextureId_++;
    if (!s) return c;
    if (mayBeOpaque) {
        // The longest run of rows with full alpha all across: what the picture surely hides.
        const SDL_PixelFormat* f = s->format;
        if (f->Amask == 0 && SDL_HasColorKey(s) == SDL_FALSE) {
            c.bandY1 = s->h;
        } else if (f->BytesPerPixel == 4 && SDL_LockSurface(s) == 0) {
            int run = 0;
            for (int y = 0; y < s->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                                  static_cast<ptrdiff_t>(y) * s->pitch);
                bool full = true;
                for (int x = 0; x < s->w && full; ++x) full = (row[x] & f->Amask) == f->Amask;
                run = full ? run + 1 : 0;
                if (run > c.bandY1 - c.bandY0) {
                    c.bandY0 = y + 1 - run;
                    c.bandY1 = y + 1;
                }
            }
            SDL_UnlockSurface(s);
        }
        c.opaque = c.bandY0 == 0 && c.bandY1 == s->h;
    }
    if (s->format->Amask != 0 && s->format->BytesPerPixel == 4 && SDL_HasColorKey(s) == SDL_FALSE &&
        SDL_LockSurface(s) == 0) {
        // Where it has ink: what lies outside that box it leaves as it is.
        const Uint32 amask = s->format->Amask;
        int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              static_cast<ptrdiff_t>(y) * s->pitch);
            int first = 0, last = s->w - 1;
            while (first < s->w && (row[first] & amask) == 0) ++first;
            if (first == s->w) continue;
            while ((row[last] & amask) == 0) --last;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last + 1);
            y0 = std::min(y0, y);
            y1 = y + 1;
        }
        SDL_UnlockSurface(s);
        c.inked = true;
        c.inkX0 = x0, c.inkY0 = y0, c.inkX1 = x1, c.inkY1 = y1;
    }
    c.texture = textureOf(r_, s, &c.w, &c.h);
    if (!c.texture) c.opaque = false, c.bandY0 = c.bandY1 = 0;
    return c;
}

// Every shape goes through here, so that a leaf's blend mode reaches all its pieces.
const SdlRenderer::Cached* SdlRenderer::prescaled(const Cached& tex, const SDL_Vertex* v) {
    // As SDL's software renderer takes the quad: a rectangle from the top-left corner,
    // its size rounded down.
    const float fw = v[1].position.x - v[0].position.x, fh = v[3].position.y - v[0].position.y;
    if (!(fw >= 1 && fh >= 1 && fw < 16384 && fh < 16384)) return nullptr;
    const int w = static_cast<int>(fw), h = static_cast<int>(fh);
    PrescaleKey key{tex.id, {v[0].tex_coord.x, v[0].tex_coord.y, v[2].tex_coord.x, v[2].tex_coord.y}, w, h};
    auto it = prescaled_.find(key);
    if (it == prescaled_.end()) {
        Cached c;
        c.id = nextTextureId_++;
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        SDL_QueryTexture(tex.texture, &format, nullptr, nullptr, nullptr);
        c.texture = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        c.w = w;
        c.h = h;
        c.opaque = tex.opaque;
        // Its rows that sample only rows of the band (two more each way for the filter).
        const double top = v[0].tex_coord.y * tex.h, rows = (v[2].tex_coord.y - v[0].tex_coord.y) * tex.h;
        if (tex.bandY1 > tex.bandY0 && rows > 0) {
            const double k = rows / h;  // source rows a row
            c.bandY0 = std::clamp(static_cast<int>(std::ceil((tex.bandY0 + 2 - top) / k)), 0, h);
            c.bandY1 = std::clamp(static_cast<int>(std::floor((tex.bandY1 - 2 - top) / k)), 0, h);
            if (c.bandY1 < c.bandY0) c.bandY1 = c.bandY0;
        }
        if (tex.opaque) c.bandY0 = 0, c.bandY1 = h;
        SDL_Texture* target = SDL_GetRenderTarget(r_);
        if (c.texture && SDL_SetRenderTarget(r_, c.texture) == 0) {
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderClear(r_);
            const SDL_Color white{255, 255, 255, 255};
            const float fx = static_cast<float>(w), fy = static_cast<float>(h);
            const SDL_Vertex q[4] = {{{0, 0}, white, v[0].tex_coord},
                                     {{fx, 0}, white, v[1].tex_coord},
                                     {{fx, fy}, white, v[2].tex_coord},
                                     {{0, fy}, white, v[3].tex_coord}};
            static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(r_, tex.texture, q, 4, kIdx, 6);
            SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            stats_.pixels += int64_t{w} * h;
        } else if (c.texture) {
            SDL_DestroyTexture(c.texture);
            c.texture = nullptr;
        }
        SDL_SetRenderTarget(r_, target);
        it = prescaled_.emplace(key, c).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

namespace {
// The pixels an upright picture's quad may change: its ink box carried from the texture to
// the output, with a margin for what filtering spreads when it is scaled up. False when the
// quad is not upright or its texture places not so.
bool inkReach(const SDL_Vertex* v, double w, double h, int x0, int y0, int x1, int y1, damage::Box& out) {
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[3];
    const bool upright = a.position.y == b.position.y && b.position.x == c.position.x &&
                         c.position.y == d.position.y && d.position.x == a.position.x;
    const bool uv = a.tex_coord.y == b.tex_coord.y && b.tex_coord.x == c.tex_coord.x &&
                    c.tex_coord.y == d.tex_coord.y && d.tex_coord.x == a.tex_coord.x;
    const double du = static_cast<double>(b.tex_coord.x) - a.tex_coord.x;
    const double dv = static_cast<double>(d.tex_coord.y) - a.tex_coord.y;
    if (!upright || !uv || du == 0 || dv == 0 || w <= 0 || h <= 0) return false;
    if (x1 <= x0 || y1 <= y0) {
        out = {};
        return true;
    }
    const double kx = (static_cast<double>(b.position.x) - a.position.x) / du;  // output pixels a unit of u
    const double ky = (static_cast<double>(d.position.y) - a.position.y) / dv;
    const auto mapX = [&](double u) { return a.position.x + (u - a.tex_coord.x) * kx; };
    const auto mapY = [&](double t) { return a.position.y + (t - a.tex_coord.y) * ky; };
    const double ax = mapX(x0 / w), bx = mapX(x1 / w), ay = mapY(y0 / h), by = mapY(y1 / h);
    const double mx = std::ceil(std::abs(kx) / w) + 2, my = std::ceil(std::abs(ky) / h) + 2;
    const double lx = std::min(ax, bx) - mx, hx = std::max(ax, bx) + mx;
    const double ly = std::min(ay, by) - my, hy = std::max(ay, by) + my;
    if (!(std::abs(lx) < 1e8 && std::abs(hx) < 1e8 && std::abs(ly) < 1e8 && std::abs(hy) < 1e8)) return false;
    out = {static_cast<int>(std::floor(lx)), static_cast<int>(std::floor(ly)), static_cast<int>(std::ceil(hx)),
           static_cast<int>(std::ceil(hy))};
    return true;
}
}  // namespace

void SdlRenderer::geometry(const Cached* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    SDL_Vertex snapped[4], moved[4];
    bool scaled = false;  // an upright picture the right way round, one colour, scaled
    if ((!tex || tex->texture) && !exactClip_ && nv == 4 && ni == 6 && idx[0] == 0 && idx[1] == 1 && idx[2] == 2 &&
        idx[3] == 0 && idx[4] == 2 && idx[5] == 3) {
        const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[3];
        const auto same = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
        const bool upright = a.position.y == b.position.y && b.position.x == c.position.x &&
                             c.position.y == d.position.y && d.position.x == a.position.x &&
                             a.position.x < b.position.x && a.position.y < d.position.y;
        const bool uv = !tex || (a.tex_coord.y == b.tex_coord.y && b.tex_coord.x == c.tex_coord.x &&
                                 c.tex_coord.y == d.tex_coord.y && d.tex_coord.x == a.tex_coord.x &&
                                 a.tex_coord.x < b.tex_coord.x && a.tex_coord.y < d.tex_coord.y);
        const bool oneColour = same(a.color, b.color) && same(a.color, c.color) && same(a.color, d.color);
        if (upright && uv && oneColour) {
            // SDL's software renderer fills an upright rectangle (or copies a picture into
            // it) from its corner and its size each rounded down: rectangles meeting at an
            // edge (the pieces of a nine-slice scaled, a dim around a hole) would leave a
            // pixel's gap between them. Its edges are rounded down instead, so that they
            // meet; on whole pixels nothing changes.
            const float x0 = std::trunc(a.position.x), y0 = std::trunc(a.position.y);
            const float x1 = std::trunc(b.position.x), y1 = std::trunc(d.position.y);
            snapped[0] = {{x0, y0}, a.color, a.tex_coord};
            snapped[1] = {{x1, y0}, a.color, b.tex_coord};
            snapped[2] = {{x1, y1}, a.color, c.tex_coord};
            snapped[3] = {{x0, y1}, a.color, d.tex_coord};
            if (x1 > x0 && y1 > y0) {
                v = snapped;
                scaled = tex && (x1 - x0 != tex->w * (b.tex_coord.x - a.tex_coord.x) ||
                                 y1 - y0 != tex->h * (d.tex_coord.y - a.tex_coord.y));
            }
        }
    }
    // Blended normally, a picture changes nothing outside its ink.
    damage::Box ink;
    const bool inkKnown = tex && tex->inked && blend_ == BlendMode::Normal && nv == 4 && ni == 6 &&
                          inkReach(v, tex->w, tex->h, tex->inkX0, tex->inkY0, tex->inkX1, tex->inkY1, ink);
    if (scaled && prescale_) {
        // Scaled as it is copied, a clip would move its samples: it is scaled once into a
        // texture of its own and copied from there, pixel for pixel.
        if (const Cached* p = prescaled(*tex, v)) {
            const float x0 = v[0].position.x, y0 = v[0].position.y;
            const float pw = static_cast<float>(p->w), ph = static_cast<float>(p->h);
            const SDL_Color colour = v[0].color;
            moved[0] = {{x0, y0}, colour, {0, 0}};
            moved[1] = {{x0 + pw, y0}, colour, {1, 0}};
            moved[2] = {{x0 + pw, y0 + ph}, colour, {1, 1}};
            moved[3] = {{x0, y0 + ph}, colour, {0, 1}};
            tex = p;
            v = moved;
        }
    }
    SDL_Texture* t = tex ? tex->texture : nullptr;
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < nv; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    Command c;
    // An upright quad: SDL's software renderer draws it as a rectangle.
    bool upright = false;
    if (nv == 4 && ni == 6) {
        int xs = 0, ys = 0;
        for (int i = 0; i < 4; ++i) {
            xs += v[i].position.x == x0 || v[i].position.x == x1;
            ys += v[i].position.y == y0 || v[i].position.y == y1;
        }
        upright = xs == 4 && ys == 4;
    }
    const bool aligned = whole(x0) && whole(y0) && whole(x1) && whole(y1);
    // The pixels it may touch: those its box reaches into (a rectangle's edges are
    // rounded down; other shapes get a pixel more each way). Outside its clip a shape
    // draws nothing: it is left out.
    const int margin = upright ? 0 : 1;
    const Clip reach{static_cast<int>(std::floor(x0)) - margin, static_cast<int>(std::floor(y0)) - margin,
                     static_cast<int>(std::ceil(x1)) + margin, static_cast<int>(std::ceil(y1)) + margin};
    c.box = reach.meet(clip_);
    if (c.box.empty()) return;
    c.cut = !clip_.contains(reach);
    if (!t && upright && whole(x0) && whole(y0) && whole(x1) && whole(y1)) {
        c.flat = true;
        for (int i = 1; i < nv && c.flat; ++i) c.flat = std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) == 0;
    }
    c.tex = t;
    c.texId = tex ? tex->id : 0;
    c.blend = blend_;
    c.clip = clip_;
    if (t && upright && !exactClip_) {
        // Copied pixel for pixel (whole pixels, as many as the texture's part has) is
        // cut exactly; a scaled copy is not.
        const double du = std::abs(static_cast<double>(v[2].tex_coord.x) - v[0].tex_coord.x) * tex->w;
        const double dv = std::abs(static_cast<double>(v[2].tex_coord.y) - v[0].tex_coord.y) * tex->h;
        c.exact = aligned && std::abs((x1 - x0) - du) < 1e-3 && std::abs((y1 - y0) - dv) < 1e-3;
    } else {
        // Triangles are cut exactly; so is a quad of several colours (drawn as two).
        bool oneColour = true;
        for (int i = 1; i < nv && oneColour; ++i)
            oneColour = std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) == 0;
        c.exact = !t || exactClip_ || !(nv > 4 || (upright && oneColour));
    }
    // Cut exactly, it draws nothing outside its ink: left out where it has none there.
    if (inkKnown && c.exact) {
        c.box = c.box.meet(ink);
        if (c.box.empty()) return;
    }
    bool opaque = upright && blend_ == BlendMode::Normal && (!t || tex->bandY1 > tex->bandY0);
    for (int i = 0; i < nv && opaque; ++i) opaque = v[i].color.a == 255;
    // (On a GPU blending is no dearer; a driver that compiles a shader per blend would
    // only compile one more.)
    c.solid = opaque && !exactClip_ && (!t || tex->opaque);
    if (opaque) {
        // The pixels it surely paints: all of them on whole pixels, else a pixel less;
        // of a picture, the rows its band of opaque rows lands on.
        double top = y0, bottom = y1;
        const bool canonical = v[0].position.x == x0 && v[0].position.y == y0 && v[2].position.y == y1;
        if (t && !(tex->opaque && canonical)) {
            const double t0 = v[0].tex_coord.y * tex->h, t1 = v[2].tex_coord.y * tex->h;
            if (!canonical || !(t1 > t0)) {
                opaque = false;
            } else {
                // Unscaled and on whole pixels, a row is a row; else two rows more each way.
                const double k = (y1 - y0) / (t1 - t0);
                const double m = c.exact && std::abs(k - 1) < 1e-6 ? 0 : 2;
                top = y0 + std::max(0.0, tex->bandY0 + m - t0) * k;
                bottom = y0 + std::max(0.0, std::min(t1, tex->bandY1 - m) - t0) * k;
            }
        }
        const int in = aligned && top == y0 && bottom == y1 ? 0 : 1;
        if (opaque && bottom > top) {
            c.cover = Clip{static_cast<int>(std::ceil(x0)) + in, static_cast<int>(std::ceil(top)) + in,
                           static_cast<int>(std::floor(x1)) - in, static_cast<int>(std::floor(bottom)) - in}
                          .meet(clip_);
        }
    }
    c.vStart = static_cast<int>(frameRec_.verts.size());
    c.vCount = nv;
    c.iStart = static_cast<int>(frameRec_.indices.size());
    c.iCount = ni;
    frameRec_.verts.insert(frameRec_.verts.end(), v, v + nv);
    frameRec_.indices.insert(frameRec_.indices.end(), idx, idx + ni);
    frameRec_.commands.push_back(c);
    uint64_t h = 0xcbf29ce484222325ull;
    const int head[6] = {static_cast<int>(c.blend), c.clip.x0, c.clip.y0, c.clip.x1, c.clip.y1, nv};
    h = hashBytes(h, &c.texId, sizeof c.texId);
    h = hashBytes(h, head, sizeof head);
    h = hashBytes(h, v, sizeof(SDL_Vertex) * static_cast<size_t>(nv));
    h = hashBytes(h, idx, sizeof(int) * static_cast<size_t>(ni));
    frameRec_.hashes.push_back(h);
}
}  // namespace engine
