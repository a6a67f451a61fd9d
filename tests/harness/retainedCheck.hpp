#pragma once
// The stage drawn two ways into two 750 x 1334 software surfaces: by a retained renderer
// that keeps its surface and redraws only what changed (or into a kept canvas), and by a
// renderer that draws every frame whole and naively (no culling), its scaled pictures made
// the same way. frame() draws both and counts the pixels that
// differ; a test runs it over frames of motion and expects none.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/engine.hpp"
#include "engine/sdl_renderer.hpp"
#include "engine/ttf.hpp"

namespace testing_harness {

class RetainedCheck {
public:
    explicit RetainedCheck(engine::Engine& e, engine::Retain retain = engine::Retain::Output) : e_(e) {
        std::shared_ptr<engine::FontStore> fonts;
        if (auto* tm = dynamic_cast<engine::TtfMeasurer*>(e.measurer.get())) fonts = tm->fonts();
        retained_ = std::make_unique<engine::SdlRenderer>(kept_.r, e, fonts, false);
        retained_->setRetain(retain, kept_.s);
        whole_ = std::make_unique<engine::SdlRenderer>(full_.r, e, fonts, false);
        whole_->setPrescale(true);  // the same pictures, drawn whole every frame
    }
    // Draws the stage both ways; the number of pixels that differ.
    int64_t frame() {
        retained_->draw(*e_.stage, engine::Letterbox{});
        whole_->draw(*e_.stage, engine::Letterbox{});
        SDL_RenderFlush(kept_.r);
        SDL_RenderFlush(full_.r);
        int64_t differ = 0;
        for (int y = 0; y < kept_.s->h; ++y) {
            const auto* a = static_cast<const Uint32*>(kept_.s->pixels) + y * (kept_.s->pitch / 4);
            const auto* b = static_cast<const Uint32*>(full_.s->pixels) + y * (full_.s->pitch / 4);
            if (std::memcmp(a, b, sizeof(Uint32) * kept_.s->w) == 0) continue;
            for (int x = 0; x < kept_.s->w; ++x) differ += a[x] != b[x];
        }
        return differ;
    }
    engine::SdlRenderer& retained() { return *retained_; }
    engine::SdlRenderer& whole() { return *whole_; }
    // Full-screen layers of pixels the retained renderer wrote in its last frame.
    double layers() const {
        return static_cast<double>(retained_->lastFrame().pixels) /
               (engine::Engine::kDesignWidth * engine::Engine::kDesignHeight);
    }

private:
    struct Surface {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(engine::Engine::kDesignWidth),
                                                        static_cast<int>(engine::Engine::kDesignHeight), 32,
                                                        SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        Surface() = default;
        Surface(const Surface&) = delete;
        Surface& operator=(const Surface&) = delete;
        ~Surface() {
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(s);
        }
    };
    engine::Engine& e_;
    Surface kept_, full_;  // before the renderers: they go first
    std::unique_ptr<engine::SdlRenderer> retained_, whole_;
};

}  // namespace testing_harness
