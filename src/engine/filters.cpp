/*
 * Makes blurred copies of surfaces on the CPU, maps blend modes to SDL's, and composites masked
 * objects through off-screen layers. A masked draw opens a layer with begin over the visible part
 * of the mask's box, lets the caller draw into it, then end cuts the layer by the mask's alpha and
 * puts it on the earlier target. begin and end work on a stack of open layers, so masked objects
 * can nest. Layer textures come from a pool that endFrame trims, while mask pictures stay cached
 * until destruction. A probe in the constructor chooses between the GPU and read-back paths.
 */
#include "engine/filters.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/log.hpp"

namespace engine::filters {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int64_t kLayerKeepFrames = 120;
// blurRadius, blurKey and blurredCopy share this cap, so a radius above it gets the key that
// matches the pixels made for it.
constexpr double kMaxBlurPx = 64;

SDL_BlendMode screenMode() {
    // Colour becomes src * srcAlpha + dst * (1 - src) and the target keeps its alpha: an opaque
    // 128 over 128 gives about 192. A renderer may refuse a composed mode like this one;
    // applyBlendMode then falls back.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode sdlMode(BlendMode m) {
    switch (m) {
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Screen: return screenMode();
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Box radii of three passes whose sum approximates a Gaussian of standard deviation s.
std::array<int, 3> boxRadii(double s) {
    const double ideal = std::sqrt(12 * s * s / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // An odd box width has a centre pixel, so a pass does not shift the picture. ideal is at least
    // 1, so lower stays at least 1 too.
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    // m is how many of the three passes take the narrower box. For s = 2, ideal is 4.12, lower 3,
    // upper 5 and m = round(1.5) = 2: widths 3, 3, 5 and radii 1, 1, 2.
    const double m = std::round((12 * s * s - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> r{};
    for (int i = 0; i < 3; ++i) r[i] = ((i < m ? lower : upper) - 1) / 2;
    return r;
}

// One box pass along rows (step 4 bytes) or columns (step pitch), premultiplied RGBA.
void boxPass(std::vector<float>& src, std::vector<float>& dst, int w, int h, int radius, bool horizontal) {
    // A running sum makes the cost per pixel independent of the radius. src and dst must be
    // different buffers: the window still subtracts source pixels at positions whose output has
    // already been written.
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    const float inv = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> size_t {
            // Positions past either end repeat the edge pixel, so borders do not fade towards
            // transparent. It also keeps the index valid when the radius exceeds the line length.
            i = std::clamp(i, 0, len - 1);
            const int x = horizontal ? i : l, y = horizontal ? l : i;
            return (static_cast<size_t>(y) * w + x) * 4;
        };
        float acc[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c) acc[c] += src[at(i) + c];
        for (int i = 0; i < len; ++i) {
            const size_t o = at(i);
            for (int c = 0; c < 4; ++c) dst[o + c] = acc[c] * inv;
            // Slides the window for the next pixel: the one entering on the right is added, the
            // one leaving on the left is taken off.
            const size_t in = at(i + radius + 1), out = at(i - radius);
            for (int c = 0; c < 4; ++c) acc[c] += src[in + c] - src[out + c];
        }
    }
}
}  // namespace

std::optional<BlendMode> blendModeByName(std::string_view name) {
    if (name == "normal") return BlendMode::Normal;
    if (name == "add") return BlendMode::Add;
    if (name == "multiply") return BlendMode::Multiply;
    if (name == "screen") return BlendMode::Screen;
    return std::nullopt;
}

const char* blendModeName(BlendMode m) {
    switch (m) {
        case BlendMode::Add: return "add";
        case BlendMode::Multiply: return "multiply";
        case BlendMode::Screen: return "screen";
        case BlendMode::Normal: break;
    }
    return "normal";
}

bool applyBlendMode(SDL_Renderer* r, SDL_Texture* tex, BlendMode m) {
    const SDL_BlendMode mode = sdlMode(m);
    const int rc = tex ? SDL_SetTextureBlendMode(tex, mode) : SDL_SetRenderDrawBlendMode(r, mode);
    if (rc == 0) return true;
    // A refused mode would leave the texture or the draw state with whatever mode an earlier draw
    // had set.
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    else SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return false;
}

Affine maskPlacement(const DisplayObject& o, double maskW, double maskH) {
    // Centre of the object: a group's origin, else the middle of its box.
    double cx = 0, cy = 0;
    if (!o.isGroup()) {
        cx = o.width() / 2;
        cy = o.height() / 2;
    }
    const double rad = o.mask.rotation * kPi / 180;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double sx = o.mask.xScale, sy = o.mask.yScale;
    Affine m;
    // Scale is applied first, then rotation, both about the picture's top-left corner; the
    // translation below moves the centre into place.
    m.a = cs * sx;
    m.b = sn * sx;
    m.c = -sn * sy;
    m.d = cs * sy;
    // The picture's centre lands on the object's centre plus the mask offset.
    const double hx = maskW / 2, hy = maskH / 2;
    // A 40 x 20 mask at scale 2 without rotation or offset, on a 100 x 50 leaf: tx = 50 - 2 * 20 =
    // 10 and ty = 25 - 2 * 10 = 5.
    m.tx = cx + o.mask.x - (m.a * hx + m.c * hy);
    m.ty = cy + o.mask.y - (m.b * hx + m.d * hy);
    return m;
}

double blurRadius(const GaussianBlur& b) {
    if (!std::isfinite(b.size) || !std::isfinite(b.sigma) || b.size <= 0 || b.sigma <= 0) return 0;
    // Size 20 with sigma 255 gives 10, and with sigma 128 about 5.02. A larger sigma counts as
    // 255.
    return std::min(kMaxBlurPx, b.size * std::min(b.sigma, 255.0) / 255.0 / 2);
}

std::string blurKey(double radiusPx) {
    // Rounds to the nearest half pixel: 5.02 gives "#blur5", 0.25 gives "#blur0.5", and 0.2 rounds
    // to nothing and gives the empty key. A radius that is not finite counts as no blur.
    const double halves = std::isfinite(radiusPx) ? std::round(std::min(radiusPx, kMaxBlurPx) * 2) : 0;
    if (halves <= 0) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "#blur%g", halves / 2);
    return buf;
}

SDL_Surface* blurredCopy(SDL_Surface* src, double radiusPx) {
    if (!src) return nullptr;
    // The caller owns the result and frees it. When there is nothing to blur or the lock fails, it
    // is a plain converted copy.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s || !(radiusPx > 0) || s->w <= 0 || s->h <= 0) return s;
    if (SDL_LockSurface(s) != 0) return s;
    const int w = s->w, h = s->h;
    std::vector<float> a(static_cast<size_t>(w) * h * 4), b(a.size());
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8* p = row + x * 4;
            const float al = p[3] / 255.0f;
            float* q = &a[(static_cast<size_t>(y) * w + x) * 4];
            // Colour is weighted by alpha before averaging; otherwise the hidden colour of
            // transparent pixels would bleed into the edges. Colour and alpha both stay on a 0 to
            // 255 scale.
            q[0] = p[0] * al, q[1] = p[1] * al, q[2] = p[2] * al, q[3] = p[3];
        }
    }
    for (int radius : boxRadii(std::min(radiusPx, kMaxBlurPx))) {
        // A box of radius 0 changes nothing. Skipping both directions together matters: each
        // horizontal pass goes from a to b and its vertical pass back to a, where the final pixels
        // are read.
        if (radius <= 0) continue;
        boxPass(a, b, w, h, radius, true);
        boxPass(b, a, w, h, radius, false);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            Uint8* p = row + x * 4;
            const float* q = &a[(static_cast<size_t>(y) * w + x) * 4];
            const float al = q[3];
            // Undoes the weighting: colour 200 at alpha 51 was stored as 40, and 40 * 255 / 51 is
            // 200 again. Alpha up to 0.5 gets black instead of a division by almost nothing.
            const float k = al > 0.5f ? 255.0f / al : 0.0f;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>(std::clamp(q[c] * k + 0.5f, 0.0f, 255.0f));
            p[3] = static_cast<Uint8>(std::clamp(al + 0.5f, 0.0f, 255.0f));
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

SDL_Surface* maskAlphaSurface(SDL_Surface* grey) {
    if (!grey) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(grey, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    if (SDL_LockSurface(s) != 0) return s;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + x * 4;
            // Integer luminance with weights adding up to 1000; the 500 rounds to nearest. Grey
            // 128 at alpha 128 ends as alpha (128 * 128 + 127) / 255 = 64.
            const int l = (p[0] * 299 + p[1] * 587 + p[2] * 114 + 500) / 1000;
            p[3] = static_cast<Uint8>((l * p[3] + 127) / 255);
            p[0] = p[1] = p[2] = 255;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// ---------------------------------------------------------------- MaskLayers

MaskLayers::MaskLayers(SDL_Renderer* r, Log* log) : r_(r), log_(log) {
    // multiplyAlpha_ scales the target's colour and alpha by the source's alpha and adds none of
    // the source's colour. premultiplied_ adds source colour as it is, because a layer's colour
    // already carries its alpha.
    multiplyAlpha_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Custom modes are what the GPU path needs; the software renderer refuses them.
    if (SDL_Texture* probe = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        // Both modes must be accepted for the GPU path. If the probe texture cannot be made, gpu_
        // stays false and masks are read back.
        gpu_ = SDL_SetTextureBlendMode(probe, multiplyAlpha_) == 0 &&
               SDL_SetTextureBlendMode(probe, premultiplied_) == 0;
        SDL_DestroyTexture(probe);
    }
}

// Has to run while the renderer still exists, since destroying an SDL renderer frees its textures
// as well.
MaskLayers::~MaskLayers() {
    for (auto& p : pool_)
        if (p->tex) SDL_DestroyTexture(p->tex);
    for (auto& [k, m] : masks_) {
        if (m.texture) SDL_DestroyTexture(m.texture);
        if (m.alpha) SDL_FreeSurface(m.alpha);
    }
}

const MaskLayers::MaskImage& MaskLayers::mask(const std::string& fullPath) {
    auto it = masks_.find(fullPath);
    if (it != masks_.end()) return it->second;
    MaskImage m;
    if (SDL_Surface* grey = IMG_Load(fullPath.c_str())) {
        m.alpha = maskAlphaSurface(grey);
        SDL_FreeSurface(grey);
    }
    if (m.alpha) {
        m.w = m.alpha->w;
        m.h = m.alpha->h;
        m.texture = SDL_CreateTextureFromSurface(r_, m.alpha);
        if (m.texture) {
            // The mask's alpha has to be written into the cleared mask layer unchanged, not
            // blended with it.
            SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(m.texture, SDL_ScaleModeLinear);
        }
    }
    if (!m.ok() && log_) log_->once("mask " + fullPath + " cannot be loaded; what it masks is hidden");
    // Failures are stored too, which is what stops a retry. References to entries of an
    // unordered_map survive later insertions, so drawMasked can hold one while nested draws load
    // further masks.
    return masks_.emplace(fullPath, m).first->second;
}

bool MaskLayers::drawMasked(const DisplayObject& o, const Affine& objectMatrix, const SDL_Rect& clip,
                            const std::string& maskFullPath, const DrawFn& draw) {
    const MaskImage& m = mask(maskFullPath);
    if (!m.ok()) return false;
    const Affine maskToOutput = objectMatrix * maskPlacement(o, m.w, m.h);
    // Nothing shows outside the mask picture: the layer covers only its box.
    Bounds b;
    for (auto [px, py] : {std::pair{0.0, 0.0}, {1.0 * m.w, 0.0}, {0.0, 1.0 * m.h}, {1.0 * m.w, 1.0 * m.h}}) {
        const Point p = maskToOutput.apply(px, py);
        b.add(p.x, p.y);
    }
    // One infinite or NaN corner makes the whole sum non-finite, so a single test covers all four
    // bounds.
    if (!std::isfinite(b.xMin + b.xMax + b.yMin + b.yMax)) return false;
    // Rounds outwards so that partly covered edge pixels are kept. The clamp comes before the cast
    // because converting an out-of-range double to int is undefined.
    const auto lo = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1e8, 1e8)); };
    const auto hi = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), -1e8, 1e8)); };
    const int x0 = std::max(clip.x, lo(b.xMin)), y0 = std::max(clip.y, lo(b.yMin));
    const int x1 = std::min(clip.x + clip.w, hi(b.xMax)), y1 = std::min(clip.y + clip.h, hi(b.yMax));
    if (x1 <= x0 || y1 <= y0) return false;
    const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    Affine offset;
    if (!begin(area, &offset)) return false;
    draw(offset, SDL_Rect{0, 0, area.w, area.h});
    end(m, maskToOutput);
    return true;
}

bool MaskLayers::drawAlone(const MaskImage& m, const Affine& maskToLayer, SDL_Texture* into, int w, int h,
                           const std::function<void()>& draw) {
    if (!into || SDL_SetRenderTarget(r_, into) != 0) return false;
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    if (!m.ok() || !begin(SDL_Rect{0, 0, w, h}, nullptr)) return false;
    // Set before draw(), on the entry just pushed; masked objects inside draw() push entries of
    // their own, which blend normally. After a successful call `into` is still the render target,
    // as it was the one current at begin.
    open_.back().alone = true;
    draw();
    end(m, maskToLayer);
    return true;
}

MaskLayers::Pooled* MaskLayers::acquire(int w, int h, bool target) {
    for (auto& p : pool_) {
        // Sizes must match exactly, because end copies whole textures onto equal areas without
        // scaling. A reused texture still holds old pixels: the callers clear or overwrite it.
        if (!p->inUse && p->w == w && p->h == h && p->target == target) {
            p->inUse = true;
            p->lastUsed = frame_;
            return p.get();
        }
    }
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32,
                                       target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return nullptr;
    // Each Pooled has its own allocation, so pointers held in open_ stay valid when the pool grows
    // or is trimmed.
    pool_.push_back(std::make_unique<Pooled>(Pooled{t, w, h, target, true, frame_}));
    return pool_.back().get();
}

bool MaskLayers::begin(const SDL_Rect& area, Affine* offset) {
    if (area.w <= 0 || area.h <= 0) return false;
    Pooled* layer = acquire(area.w, area.h, true);
    if (!layer) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, layer->tex) != 0) {
        // Gives the layer back to the pool; left marked in use, it could be neither reused nor
        // freed by endFrame.
        layer->inUse = false;
        return false;
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    // Normal blending onto transparent black leaves premultiplied colour: red 255 at alpha 128 is
    // stored as about 128 with alpha 128. end relies on that.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    open_.push_back({layer, previous, area});
    // Moves the area's corner to the layer's origin: with an area at (100, 50), output pixel (100,
    // 50) becomes layer pixel (0, 0).
    if (offset) *offset = Affine{1, 0, 0, 1, -static_cast<double>(area.x), -static_cast<double>(area.y)};
    return true;
}

void MaskLayers::end(const MaskImage& m, const Affine& maskToOutput) {
    if (open_.empty()) return;
    const Open o = open_.back();
    open_.pop_back();
    if (!m.ok()) {
        // Nothing of a masked object shows without its mask picture.
    } else if (gpu_) {
        // The mask is first drawn into a cleared layer of the same size. Multiplying the mask's
        // quad straight onto the object would leave pixels outside the quad untouched; here they
        // meet alpha 0 and vanish.
        Pooled* shown = acquire(o.area.w, o.area.h, true);
        if (shown && SDL_SetRenderTarget(r_, shown->tex) == 0) {
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderClear(r_);
            const Affine toLayer = Affine{1, 0, 0, 1, -static_cast<double>(o.area.x), -static_cast<double>(o.area.y)} *
                                   maskToOutput;
            auto vert = [&](double x, double y, float u, float v) {
                Point p = toLayer.apply(x, y);
                return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, {255, 255, 255, 255}, {u, v}};
            };
            const SDL_Vertex v[4] = {vert(0, 0, 0, 0), vert(m.w, 0, 1, 0), vert(m.w, m.h, 1, 1), vert(0, m.h, 0, 1)};
            static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(r_, m.texture, v, 4, kIdx, 6);
            SDL_SetRenderTarget(r_, o.layer->tex);
            SDL_SetTextureBlendMode(shown->tex, multiplyAlpha_);
            SDL_RenderCopy(r_, shown->tex, nullptr, nullptr);
            SDL_SetRenderTarget(r_, o.previous);
            // A texture drawn alone was cleared beforehand, so a plain copy keeps the
            // premultiplied pixels that aloneBlend() expects.
            SDL_SetTextureBlendMode(o.layer->tex, o.alone ? SDL_BLENDMODE_NONE : premultiplied_);
            SDL_RenderCopy(r_, o.layer->tex, nullptr, &o.area);
        } else {
            SDL_SetRenderTarget(r_, o.previous);
        }
        if (shown) shown->inUse = false;
    } else {
        softwareEnd(o, m, maskToOutput);
    }
    if (SDL_GetRenderTarget(r_) != o.previous) SDL_SetRenderTarget(r_, o.previous);
    // Released last: while it is marked in use, acquire cannot hand this same layer out as the
    // mask layer.
    o.layer->inUse = false;
}

void MaskLayers::softwareEnd(const Open& o, const MaskImage& m, const Affine& maskToOutput) {
    const int w = o.area.w, h = o.area.h;
    std::vector<Uint8> px(static_cast<size_t>(w) * h * 4);
    // Reads the current target, so the layer must still be set here; only then is the previous
    // target restored, ahead of the early return below.
    const bool read = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) == 0;
    SDL_SetRenderTarget(r_, o.previous);
    const auto inv = maskToOutput.inverse();
    // A mask scaled to zero has no inverse, and nothing is drawn.
    if (!read || !inv || SDL_LockSurface(m.alpha) != 0) return;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint8* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Also keeps the division by alpha below from dividing by zero.
            if (p[3] == 0) continue;
            // Maps the pixel's centre back into the mask picture, where the nearest pixel is taken
            // without smoothing.
            const Point q = inv->apply(o.area.x + x + 0.5, o.area.y + y + 0.5);
            int cover = 0;
            if (q.x >= 0 && q.y >= 0 && q.x < m.w && q.y < m.h) {
                const auto* row = static_cast<const Uint8*>(m.alpha->pixels) +
                                  static_cast<ptrdiff_t>(static_cast<int>(q.y)) * m.alpha->pitch;
                cover = row[static_cast<int>(q.x) * 4 + 3];
            }
            // The layer holds premultiplied colour: straighten it while cutting the alpha.
            const int a = p[3];
            // 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The limit is needed because
            // additive drawing can raise colour above the layer's alpha.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>(std::min(255, (p[c] * 255 + a / 2) / a));
            p[3] = static_cast<Uint8>((a * cover + 127) / 255);
        }
    }
    SDL_UnlockSurface(m.alpha);
    Pooled* shown = acquire(w, h, false);
    if (!shown) return;
    SDL_UpdateTexture(shown->tex, nullptr, px.data(), w * 4);
    // The pixels are now straight, not premultiplied, so ordinary blending is right here.
    SDL_SetTextureBlendMode(shown->tex, o.alone ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r_, shown->tex, nullptr, &o.area);
    shown->inUse = false;
}

void MaskLayers::endFrame() {
    ++frame_;
    std::erase_if(pool_, [this](const std::unique_ptr<Pooled>& p) {
        // Layers still open are kept whatever their age. One last acquired at frame 10 goes when
        // the counter reaches 131, the first difference above 120.
        if (p->inUse || frame_ - p->lastUsed <= kLayerKeepFrames) return false;
        SDL_DestroyTexture(p->tex);
        return true;
    });
}

}  // namespace engine::filters
