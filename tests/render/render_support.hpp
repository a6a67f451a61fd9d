#pragma once
// Small helpers of the render tests: a scratch folder, PNG files made on the spot, and
// pixels read back from a snapshot.
#include "harness/tempDir.hpp"
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/renderer.hpp"
#include "engine/sprite.hpp"

namespace render_test {

using TempDir = testing_harness::TempDir;

struct Fill {
    SDL_Rect rect;
    SDL_Color color;
};

// A PNG of the given size, transparent, with the listed rectangles filled.
inline bool writePng(const std::string& file, int w, int h, std::initializer_list<Fill> fills) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const auto& f : fills) SDL_FillRect(s, &f.rect, SDL_MapRGBA(s->format, f.color.r, f.color.g, f.color.b, f.color.a));
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// The pixels of a PNG file, read back as RGBA.
class Picture {
public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            s_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (s_) SDL_FreeSurface(s_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return s_ != nullptr; }
    int width() const { return s_ ? s_->w : 0; }
    int height() const { return s_ ? s_->h : 0; }
    SDL_Color at(int x, int y) const {
        if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {0, 0, 0, 0};
        const auto* p = static_cast<const Uint8*>(s_->pixels) + static_cast<ptrdiff_t>(y) * s_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* s_ = nullptr;
};

// A fresh engine over its own resource folder (start() makes it, once the folder holds what
// the test puts there), drawn into a PNG on demand.
struct StandInScene {
    TempDir dir;
    std::unique_ptr<engine::Engine> e;
    void start() {
        engine::EngineOptions o;
        o.resourceDir = dir.path();
        o.temporaryDir = dir.file("tmp");
        e = std::make_unique<engine::Engine>(o);
    }
    std::shared_ptr<engine::Image> image(const std::string& path, double x, double y, double w, double h,
                                         engine::ArtUse use = engine::ArtUse::Picture) {
        auto img = engine::newImage(e->stage.get(), path, engine::BaseDir::Resource, w, h);
        img->use = use;
        img->x = x;
        img->y = y;
        return img;
    }
    std::unique_ptr<Picture> shot() {
        const std::string file = dir.file("shot.png");
        if (!engine::snapshotPng(*e, file)) return nullptr;
        return std::make_unique<Picture>(file);
    }
};

}  // namespace render_test
