#pragma once
// Draws the stage with an SDL_Renderer: the window's, or a software one over a surface
// for snapshots. Every shape goes through SDL_RenderGeometry with the object's full
// transform, so rotation, scale and mirroring need no special cases.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/contrast.hpp"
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

class SdlRenderer : public Renderer {
public:
    // present: a window's renderer (clears, draws and presents on every frame).
    SdlRenderer(SDL_Renderer* r, Engine& e, std::shared_ptr<FontStore> fonts, bool present);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(Stage& stage) override;
    bool isWindow() const override { return present_; }
    // Clears the output and draws the stage into it through the letter-box; no present.
    // With skipUnchanged, a frame whose drawing would be the same as the last one's is not
    // drawn again (false): the output still holds it.
    bool draw(Stage& stage, const Letterbox& box, bool skipUnchanged = false);
    // The output lost its content (a window uncovered or resized): the next frame draws.
    void invalidate() { lastValid_ = false; }
    // Frames drawn and frames skipped as unchanged.
    int64_t framesDrawn() const { return drawn_; }
    int64_t framesSkipped() const { return skipped_; }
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
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const Clip&) const = default;
    };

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
    void quad(SDL_Texture* tex, const Affine& m, double x0, double y0, double x1, double y1, double u0, double v0,
              double u1, double v1, SDL_Color top, SDL_Color bottom);
    void setClip(const Clip& c);     // recorded with the next shapes, or set at once
    void setClipNow(const Clip& c);

    Cached* imageTexture(const std::string& fullPath, bool gray, double blurPx);
    Cached* textTexture(const std::string& font, int pointSize, const std::string& text);
    // The stand-in of absent art, w x h points, made once per kind, path and size.
    Cached* placeholderTexture(placeholder::Kind kind, const std::string& path, double w, double h, bool gray,
                               const DisplayObject* owner, ArtUse use);
    static std::shared_ptr<const Tones> tonesOf(SDL_Surface* s);
    void addGround(const Affine& m, double x0, double y0, double x1, double y1, const Cached* c, double u0, double v0,
                   double u1, double v1, const Color& flat, double alpha, bool standIn);
    // The colour under a point of the output, as drawn so far; `standIn` is set when a
    // stand-in is part of it.
    Color groundAt(double x, double y, bool* standIn) const;
    void sweep();

    // A frame is first recorded as draw commands, so that an unchanged one can be told
    // apart before anything reaches the output, then replayed in batches.
    struct Command {
        SDL_Texture* tex = nullptr;
        BlendMode blend = BlendMode::Normal;
        Clip clip;
        int vStart = 0, vCount = 0, iStart = 0, iCount = 0;
        bool operator==(const Command&) const = default;
    };
    struct Recording {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> verts;
        std::vector<int> indices;  // relative to their command's first vertex
        uint64_t textures = 0;     // textureEpoch_ when recorded
        void clear() {
            commands.clear();
            verts.clear();
            indices.clear();
        }
    };
    void beginOutput();               // clear the output and set its state
    void replay(const Recording& rec);
    void goImmediate();               // a mask: what was recorded goes out, the rest draws at once
    static bool sameFrame(const Recording& a, const Recording& b);

    SDL_Renderer* r_;
    Engine& e_;
    std::shared_ptr<FontStore> fonts_;
    bool present_;
    int64_t frame_ = 0;
    Clip clip_;
    std::unordered_map<std::string, Cached> images_;
    std::unordered_map<std::string, Cached> texts_;
    std::unordered_map<std::string, Cached> placeholders_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Ground> grounds_;  // of the frame being drawn
    int standInGrounds_ = 0;       // how many of them are stand-ins
    bool keepContrast_ = false;
    std::vector<TextContrast> contrastOut_, contrastNow_;
    std::unique_ptr<filters::MaskLayers> layers_;  // made on the first mask
    DisplayObject* masking_ = nullptr;             // the object being drawn into its mask layer
    BlendMode blend_ = BlendMode::Normal;          // of the leaf being drawn
    bool recording_ = false;
    Recording frameRec_, lastRec_;
    bool lastValid_ = false;
    uint64_t textureEpoch_ = 0;  // moves whenever a texture is made or freed
    int64_t drawn_ = 0, skipped_ = 0;
    void geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni);
};

}  // namespace engine
