#pragma once
// Drawing helpers for masks, blur and blend modes, for the SDL renderer.
//
// Masks: a masked object (any kind, a group with everything in it) is drawn into a
// transparent layer, the layer keeps only what the mask picture shows, and the result is
// put onto the output. With custom blend modes (every hardware renderer) all of that
// stays on the GPU; the software renderer (snapshots) reads the layer back instead.
//
// Blur: a blurred copy of an image, made once per (quantised) blur strength, so that a
// tween of the blur reuses a handful of textures.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"

namespace engine {
class Log;
}

namespace engine::filters {

// "normal", "add", "multiply", "screen".
std::optional<BlendMode> blendModeByName(std::string_view name);
const char* blendModeName(BlendMode m);

// Sets the blend mode for the next draw of a texture (or, with no texture, of plain
// geometry). False when the renderer cannot do it; normal blending is set then.
bool applyBlendMode(SDL_Renderer* r, SDL_Texture* tex, BlendMode m);

// Where the mask picture (maskW x maskH pixels) lies in the object's coordinates: its
// geometry for a leaf (the same space as localTransform), its children's space for a group.
// Output placement = (the object's matrix) * maskPlacement(...).
Affine maskPlacement(const DisplayObject& o, double maskW, double maskH);

// Standard deviation in pixels of a blur filter; 0 for none. The filter reaches blurSize
// pixels; sigma (0 to 255) tells how much of that reach the bell fills.
double blurRadius(const GaussianBlur& b);
// Cache key of a blur radius, quantised to half pixels; empty for none.
std::string blurKey(double radiusPx);
// A blurred copy (RGBA32) of a surface: three box passes each way approximate the
// Gaussian. Null when the surface cannot be converted. The source is left as it is.
SDL_Surface* blurredCopy(SDL_Surface* src, double radiusPx);

// A grey-scale mask picture as white with alpha = luminance x alpha (RGBA32).
SDL_Surface* maskAlphaSurface(SDL_Surface* grey);

class MaskLayers {
public:
    // log: where a mask picture that cannot be loaded is reported (once each).
    explicit MaskLayers(SDL_Renderer* r, Log* log = nullptr);
    ~MaskLayers();
    MaskLayers(const MaskLayers&) = delete;
    MaskLayers& operator=(const MaskLayers&) = delete;

    struct MaskImage {
        SDL_Surface* alpha = nullptr;  // kept for the software path
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool ok() const { return alpha && texture; }
    };
    // The mask picture of a full path, loaded once (a missing one: not ok, not retried).
    const MaskImage& mask(const std::string& fullPath);

    // Redirects drawing into a fresh transparent layer over `area` (output pixels).
    // Draw the object through `offset` * (its output matrix), with no clip beyond the
    // layer. False: no layer could be made; nothing was changed.
    bool begin(const SDL_Rect& area, Affine* offset);
    // Keeps of the layer what the mask shows (placed in output pixels by maskToOutput),
    // draws it onto the target current at begin, and makes that target current again. The
    // caller restores its clip rectangle afterwards.
    void end(const MaskImage& m, const Affine& maskToOutput);
    // The whole masked drawing of one object. objectMatrix takes the object's coordinates
    // (a leaf's geometry, a group's children's space) to the current target; clip is the
    // target's clip rectangle. draw(offset, layerClip) must draw the object itself,
    // unmasked, through offset * (the matrix it would use) and within layerClip. Without
    // its mask picture nothing of the object shows. False when nothing was drawn.
    using DrawFn = std::function<void(const Affine& offset, const SDL_Rect& layerClip)>;
    bool drawMasked(const DisplayObject& o, const Affine& objectMatrix, const SDL_Rect& clip,
                    const std::string& maskFullPath, const DrawFn& draw);
    // The masked object alone, kept for later frames: `into` (a target texture of w x h
    // pixels) is cleared and receives what drawMasked would put over the output, such that
    // drawing it with aloneBlend() at its place there gives the same pixels. draw() must
    // draw the object, unmasked, in the texture's pixels; maskToLayer places the mask
    // picture there. False when nothing was drawn (`into` then shows nothing).
    bool drawAlone(const MaskImage& m, const Affine& maskToLayer, SDL_Texture* into, int w, int h,
                   const std::function<void()>& draw);
    SDL_BlendMode aloneBlend() const { return gpu_ ? premultiplied_ : SDL_BLENDMODE_BLEND; }
    // Call once a frame: frees layers unused for a while.
    void endFrame();
    bool onGpu() const { return gpu_; }

private:
    struct Pooled {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool target = true;
        bool inUse = false;
        int64_t lastUsed = 0;
    };
    struct Open {
        Pooled* layer;
        SDL_Texture* previous;
        SDL_Rect area;
        bool alone = false;  // copied into a texture of its own rather than blended over
    };
    Pooled* acquire(int w, int h, bool target);
    void softwareEnd(const Open& o, const MaskImage& m, const Affine& maskToOutput);

    SDL_Renderer* r_;
    Log* log_;
    bool gpu_ = false;
    SDL_BlendMode multiplyAlpha_{}, premultiplied_{};
    std::vector<std::unique_ptr<Pooled>> pool_;
    std::vector<Open> open_;
    std::unordered_map<std::string, MaskImage> masks_;
    int64_t frame_ = 0;
};

}  // namespace engine::filters
