#pragma once
// The window's renderer drawing into a 750 x 1334 software surface, for benchmarks that
// time frames as they are drawn. SDL queues drawing until it is flushed: flush() ends a
// frame the way presenting does.
#include <SDL.h>

#include <memory>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/sdl_renderer.hpp"
#include "engine/ttf.hpp"

namespace bench {

class SoftTarget {
public:
    SoftTarget() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(engine::Engine::kDesignWidth),
                                                  static_cast<int>(engine::Engine::kDesignHeight), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
        if (!surface_) throw std::runtime_error(SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw std::runtime_error(SDL_GetError());
    }
    ~SoftTarget() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftTarget(const SoftTarget&) = delete;
    SoftTarget& operator=(const SoftTarget&) = delete;

    // Makes this target the engine's renderer (text through SDL_ttf); every frame tick draws,
    // the whole frame (Retain::None) or what changed in it (Retain::Output: the surface
    // keeps the last frame). The engine must go before this target.
    engine::SdlRenderer& install(engine::Engine& e, engine::Retain retain = engine::Retain::None) {
        auto fonts = std::make_shared<engine::FontStore>(e.paths, e.log);
        e.measurer = std::make_unique<engine::TtfMeasurer>(fonts);
        auto r = std::make_unique<engine::SdlRenderer>(renderer_, e, fonts, false);
        r->setRetain(retain, surface_);
        engine::SdlRenderer& out = *r;
        e.renderer = std::move(r);
        return out;
    }
    SDL_Surface* surface() const { return surface_; }
    void flush() { SDL_RenderFlush(renderer_); }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace bench
