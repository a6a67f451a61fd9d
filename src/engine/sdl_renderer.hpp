#pragma once
// Draws the stage with an SDL_Renderer: the window's, or a software one over a surface
// for snapshots. Every shape goes through SDL_RenderGeometry with the object's full
// transform, so rotation, scale and mirroring need no special cases. A retained renderer
// keeps the last frame and draws again only the rectangles whose drawing changed; where the
// drawing moved by whole pixels it moves the kept pixels, and what lies under a large shape
// that stays (a dimming layer) it keeps drawn apart, to redraw a changed rectangle over it
// from a copy.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/contrast.hpp"
#include "engine/damage.hpp"
#include "engine/display.hpp"
#include "engine/filters.hpp"
#include "engine/placeholder.hpp"
#include "engine/sprite.hpp"
#include "engine/renderer.hpp"

namespace engine {

class Engine;
class FontStore;

// Where the design area sits in an output: scaled to fit, centred, bars around it.
struct Letterbox {
    double scale = 1, offsetX = 0, offsetY = 0;
    static Letterbox fit(double outputWidth, double outputHeight);
    Point toContent(double ox, double oy) const { return {(ox - offsetX) / scale, (oy - offsetY) / scale}; }
    Affine transform() const { return {scale, 0, 0, scale, offsetX, offsetY}; }  // content -> output
};

// What a renderer keeps of the last frame between frames.
//   None: nothing; every frame that differs from the last is drawn whole.
//   Output: the output keeps its pixels (a software surface): only what changed is drawn.
//   Canvas: the frame is kept in a texture of the output's size; only what changed is drawn
//     into it, and it is copied to the output (a window's, whose pixels may be lost on
//     present). A window in Output mode reads a few pixels back to check that its back
//     buffer kept the last frame, and turns to Canvas when it does not.
enum class Retain { None, Output, Canvas };

// What the last frame cost.
struct FrameStats {
    bool drew = false;         // anything reached the output
    int64_t pixels = 0;        // output pixels written: clears, shapes and the canvas copied out
    int shapes = 0;            // shapes recorded (those inside their clip)
    int shapesDrawn = 0;       // shapes sent to SDL, once per region redrawn
    int calls = 0;             // geometry calls that sent them (retained frames)
    int regions = 0;           // rectangles redrawn (1 for a whole frame)
};

class SdlRenderer : public Renderer {
public:
    // present: a window's renderer (draws and presents a frame that differs from the last).
    SdlRenderer(SDL_Renderer* r, Engine& e, std::shared_ptr<FontStore> fonts, bool present);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(Stage& stage) override;
    bool isWindow() const override { return present_; }
    // Draws the stage into the output through the letter-box; no present. Not retained, it
    // clears the output and draws everything; with skipUnchanged, a frame whose drawing would
    // be the same as the last one's is not drawn again (false): the output still holds it.
    // Retained, only the rectangles where the drawing differs from the last frame's are
    // drawn again (false when there are none).
    bool draw(Stage& stage, const Letterbox& box, bool skipUnchanged = false);
    // `format`: the pixel format of the output's pixels, given for a software surface, in
    // which the canvas and the scratch texture (where a redraw that its rectangle must not
    // cut is made) are kept, so that blending rounds there as on the output. Canvas falls
    // back to None where the renderer has no target textures. The next frame draws whole.
    void setRetain(Retain mode, Uint32 format = SDL_PIXELFORMAT_UNKNOWN);
    // Output kept in that software surface (the renderer's own): a frame whose drawing moved
    // by whole pixels (a map dragged, a list scrolled) moves the kept pixels and draws only
    // what they do not hold. Canvas moves its canvas the same way.
    void setRetain(Retain mode, SDL_Surface* output);
    Retain retain() const { return retain_; }
    // Software renderers: a picture that would be scaled as it is copied is scaled once into
    // a texture of its own, kept, and copied from there pixel for pixel, which a clip then
    // cuts exactly. On in the retained modes; None draws as SDL scales, unless turned on.
    void setPrescale(bool on) { prescale_ = on; }
    // The output lost its content (a window uncovered or resized): the next frame draws whole.
    void invalidate() { lastValid_ = false; }
    // Frames drawn and frames skipped as unchanged.
    int64_t framesDrawn() const { return drawn_; }
    int64_t framesSkipped() const { return skipped_; }
    const FrameStats& lastFrame() const { return stats_; }
    int64_t pixelsDrawn() const { return pixels_; }  // over every frame
    int64_t callsMade() const { return calls_; }     // over every retained frame
    const std::shared_ptr<FontStore>& fonts() const { return fonts_; }
    // Keeps the contrast of every text drawn from now on (contrast.hpp); off by default.
    void keepContrast(bool on) { keepContrast_ = on; }
    const std::vector<TextContrast>& lastContrast() const { return contrastOut_; }

private:
    // A picture's colours in a coarse grid (straight RGBA, 0 to 1): what lies under a text.
    struct Tones {
        int w = 0, h = 0;
        std::vector<Color> cells;
        Color at(double u, double v) const;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;  // null: could not be made (not retried)
        int w = 0, h = 0;
        int64_t lastUsed = 0;
        uint64_t id = 0;      // never reused: a frame's shapes name their texture by it
        bool opaque = false;  // every pixel has full alpha
        int bandY0 = 0, bandY1 = 0;  // the longest run of rows with full alpha all across
        // The box of its pixels that are not fully transparent ([x0, x1) x [y0, y1)), when
        // known: blended normally, the others change nothing.
        bool inked = false;
        int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;
        std::shared_ptr<const Tones> tones;
    };
    // Something drawn this frame that a text may stand on: its box on the output, and its
    // colour (a flat one, or the tones of its texture over the box).
    struct Ground {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the part of the texture the box shows
        Color flat;
        const Tones* tones = nullptr;
        double alpha = 1;
        bool standIn = false;
    };
    using Clip = damage::Box;

    void drawObject(DisplayObject& o, const Affine& parent, double alpha);
    void drawImage(Image& img, const Affine& m, double alpha);
    void drawSprite(Sprite& s, const Affine& m, double alpha);
    void drawRect(Rect& r, const Affine& m, double alpha);
    void drawText(Text& t, const Affine& m, double alpha);
    void drawLines(const std::vector<TextLine>& lines, const std::string& font, double size, double lineHeight,
                   double boxWidth, double boxHeight, TextAlign align, const Color& top, const Color& bottom,
                   const Affine& m, double alpha, const Text* owner = nullptr);

    void fillPolygon(const std::vector<Point>& pts, const Affine& m, SDL_Color c);
    void strokeRing(const std::vector<Point>& outer, const std::vector<Point>& inner, const Affine& m, SDL_Color c);
    void addTriangle(int i, int j, int k);
    void quad(const Cached* tex, const Affine& m, double x0, double y0, double x1, double y1, double u0, double v0,
              double u1, double v1, SDL_Color top, SDL_Color bottom);
    void setClipNow(const Clip& c);

    Cached* imageTexture(const std::string& fullPath, bool gray, double blurPx);
    Cached* textTexture(const std::string& font, int pointSize, const std::string& text);
    // The stand-in of absent art, w x h points, made once per kind, path and size.
    Cached* placeholderTexture(placeholder::Kind kind, const std::string& path, double w, double h, bool gray,
                               const DisplayObject* owner, ArtUse use);
    Cached made(SDL_Surface* s, bool mayBeOpaque);  // a texture of the surface, which it frees
    static std::shared_ptr<const Tones> tonesOf(SDL_Surface* s);
    void addGround(const Affine& m, double x0, double y0, double x1, double y1, const Cached* c, double u0, double v0,
                   double u1, double v1, const Color& flat, double alpha, bool standIn);
    // The colour under a point of the output, as drawn so far; `standIn` is set when a
    // stand-in is part of it.
    Color groundAt(double x, double y, bool* standIn) const;
    void sweep();

    // A frame is first recorded as draw commands, so that what changed since the last one
    // can be told before anything reaches the output, then replayed in batches.
    struct Command {
        SDL_Texture* tex = nullptr;
        uint64_t texId = 0;
        BlendMode blend = BlendMode::Normal;
        Clip clip;
        Clip box;    // the pixels it may touch: its vertices' box a pixel wider, in its clip
        Clip cover;  // the pixels it surely paints opaque; empty for most shapes
        bool exact = true;   // draws the same pixels under any clip that holds them all
        bool cut = false;    // its clip cuts it
        bool flat = false;   // an untextured upright rectangle of one colour on whole pixels
        bool solid = false;  // an upright quad opaque all over, of a normal blend
        int vStart = 0, vCount = 0, iStart = 0, iCount = 0;
    };
    struct Recording {
        std::vector<Command> commands;
        std::vector<uint64_t> hashes;  // one per command: texture, blend, clip and geometry
        std::vector<SDL_Vertex> verts;
        std::vector<int> indices;  // relative to their command's first vertex
        int outW = 0, outH = 0;    // the output it was drawn to
        void clear() {
            commands.clear();
            hashes.clear();
            verts.clear();
            indices.clear();
        }
    };
    void beginOutput();  // clear the output (the canvas) and set its state
    void replayAll(const Recording& rec);
    // Draws the listed commands (in order) with their clips cut to `region`, except, with
    // `spill`, those that would draw differently when cut: they keep their own clip.
    void replay(const Recording& rec, const std::vector<uint32_t>& list, const Clip& region, bool spill);
    // Redraws shapes [from, to) of the frame in the regions (at most 8) of `into` (null: the
    // output), over a copy of `ground` there (null: the clear).
    void redrawRegions(const std::vector<Clip>& regions, size_t from, size_t to, SDL_Texture* into,
                       SDL_Texture* ground);
    // Output in a window: pixels read back before a present and again before the next
    // frame tell whether the back buffer kept what was presented.
    struct Probe {
        int x, y;
        Uint32 pixel;
    };
    std::vector<Probe> probes_;
    int outputLost_ = 0;
    void noteOutput(int w, int h);
    bool outputKept();
    bool retained() const { return retain_ == Retain::Output || (retain_ == Retain::Canvas && canvas_); }
    bool ensureCanvas(int w, int h);
    SDL_Texture* scratch(int w, int h);
    // A masked object: drawn alone into a layer kept with it, which the frame then draws.
    void drawMasked(DisplayObject& o, const Affine& parent, double parentAlpha);
    struct MaskedLayer {
        std::weak_ptr<DisplayObject> owner;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t key = 0;  // of what it shows: its place, mask and the object's own drawing
        uint64_t id = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const DisplayObject*, MaskedLayer> masked_;
    bool sameCommand(const Recording& a, size_t i, const Recording& b, size_t j) const;
    // Command j of b is command i of a moved by (dx, dy) whole pixels, and draws the same
    // pixels moved so.
    bool sameMoved(const Recording& a, size_t i, const Recording& b, size_t j, int dx, int dy) const;
    uint64_t moveKey(const Recording& rec, size_t i) const;
    // Where the last frame's drawing moved by whole pixels gives fewer pixels to draw: moves
    // the kept pixels and leaves in regions_ what is still to draw (true).
    bool drawMoved(const damage::Region& changed);
    void movePixels(int dx, int dy);
    bool sameFrame(const Recording& a, const Recording& b) const;
    void countPixels(const SDL_Vertex* v, const int* idx, int ni, const Clip& clip);

    SDL_Renderer* r_;
    Engine& e_;
    std::shared_ptr<FontStore> fonts_;
    bool present_;
    bool exactClip_ = false;  // SDL cuts every shape at the clip without changing its pixels
    int64_t frame_ = 0;
    Clip clip_;
    std::unordered_map<std::string, Cached> images_;
    std::unordered_map<std::string, Cached> texts_;
    std::unordered_map<std::string, Cached> placeholders_;
    uint64_t nextTextureId_ = 1;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Ground> grounds_;  // of the frame being drawn
    int standInGrounds_ = 0;       // how many of them are stand-ins
    bool keepContrast_ = false;
    std::vector<TextContrast> contrastOut_, contrastNow_;
    std::unique_ptr<filters::MaskLayers> layers_;  // made on the first mask
    DisplayObject* masking_ = nullptr;             // the object being drawn into its mask layer
    BlendMode blend_ = BlendMode::Normal;          // of the leaf being drawn
    Recording frameRec_, lastRec_;
    bool lastValid_ = false;
    int64_t drawn_ = 0, skipped_ = 0;
    Retain retain_ = Retain::None;
    Uint32 outputFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    SDL_Surface* output_ = nullptr;   // Output: the surface that keeps the frame, when known
    SDL_Texture* canvas_ = nullptr;   // Canvas: the kept frame
    SDL_Texture* canvasBack_ = nullptr;  // the canvas a move is copied into
    SDL_Texture* scratch_ = nullptr;  // where a region that must not be cut is drawn first
    // The lower shapes of the frame, [0, baseCount_), up to the topmost large one that stayed
    // (a dimming layer, a backdrop), kept drawn on their own and redrawn where they change: a
    // region changed above them is redrawn from a copy of them and the shapes above. 0: none.
    SDL_Texture* base_ = nullptr;
    size_t baseCount_ = 0;
    size_t quietSplit_ = 0;  // where the frame would be split, and for how many frames
    int quietFrames_ = 0;
    int baseW_ = 0, baseH_ = 0;
    std::vector<uint32_t> keptPlace_;  // of each kept shape of the last frame, its place there
    std::vector<Clip> baseRegions_;
    void keepBase(const Clip& whole);  // brings the kept lower shapes to this frame's, or lets them go
    int canvasW_ = 0, canvasH_ = 0, scratchW_ = 0, scratchH_ = 0;
    damage::Matcher matcher_;
    damage::MoveFinder mover_;
    damage::Move move_;
    std::vector<damage::Placed> placedOld_, placedNew_;
    std::vector<char> movedOld_, movedNew_;
    std::vector<int> movedBefore_;
    std::vector<damage::Box> rest_, strips_;
    std::vector<char> keptOld_, keptNew_;
    std::vector<uint32_t> list_;
    std::vector<Clip> regions_;
    struct Item {
        uint32_t k;      // the shape
        uint8_t region;  // the region it is drawn in
        Clip piece;      // the part of that region it is drawn in
    };
    std::vector<Item> items_;
    std::vector<Clip> covers_;
    std::vector<int> batch_;
    std::vector<SDL_Vertex> batchVerts_;
    FrameStats stats_;
    int64_t pixels_ = 0, calls_ = 0;
    bool prescale_ = false;
    struct PrescaleKey {
        uint64_t texId;
        float uv[4];
        int w, h;
        bool operator==(const PrescaleKey& o) const {
            return texId == o.texId && std::memcmp(uv, o.uv, sizeof uv) == 0 && w == o.w && h == o.h;
        }
    };
    struct PrescaleHash {
        size_t operator()(const PrescaleKey& k) const {
            uint64_t h = k.texId * 0x9E3779B97F4A7C15ull;
            uint32_t bits[6];
            std::memcpy(bits, k.uv, sizeof k.uv);
            bits[4] = static_cast<uint32_t>(k.w);
            bits[5] = static_cast<uint32_t>(k.h);
            for (uint32_t b : bits) h = (h ^ b) * 0x100000001b3ull;
            return static_cast<size_t>(h);
        }
    };
    std::unordered_map<PrescaleKey, Cached, PrescaleHash> prescaled_;
    // The picture of that texture and quad scaled to the quad's size; null if none can be made.
    const Cached* prescaled(const Cached& tex, const SDL_Vertex* v);
    // Records a shape of the frame (or of a masked object's layer).
    void geometry(const Cached* tex, const SDL_Vertex* v, int nv, const int* idx, int ni);
};

// Draws the stage at design size into a new RGBA32 surface, as snapshotPng does (the caller
// frees it); null and a log line on failure. With `contrast`, what measureTextContrast gives
// for that drawing too.
SDL_Surface* snapshotSurface(Engine& e, std::vector<TextContrast>* contrast = nullptr);

}  // namespace engine
