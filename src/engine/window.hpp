#pragma once
// The real-time drivers of the loop: a window (SDL2 video, 60 frames a second, events
// into Engine::input) and a headless one that only keeps time.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdl_renderer.hpp"

namespace engine {

class Engine;

// What the window's event translation remembers between events.
struct WindowEvents {
    bool suspended = false;   // minimised: Suspend sent, Resume owed
    bool mouseDown = false;   // the left button is down: touch 0 is in progress
    bool quit = false;        // close or quit: Exit sent, the driver stops
};

// A GL renderer's name (GL_RENDERER) that rasterises on the processor: Mesa's llvmpipe,
// softpipe and older software rasteriser.
bool rasterisesOnProcessor(const std::string& glRenderer);
// Whether a window draws with SDL's software renderer straight into its own pixels rather
// than through a GL: where that GL rasterises on the processor (it shades the game's
// pictures many times slower than SDL's blitters, and copies a whole-window texture to
// present) and the video driver gives a window pixels of its own (X11: a present is a copy
// into shared memory; Wayland has none, a GL it stays). On X11 a server without direct
// rendering (no DRI2 or DRI3: Xvfb, a remote display) gives only such a GL; otherwise the
// GL made tells by its name (`glRenderer`, empty before one is made).
bool drawsInWindowPixels(const std::string& videoDriver, bool directRendering, const std::string& glRenderer);

// One SDL event into engine input. Mouse positions are window coordinates; `box` is the
// letter-box of the design area in the window.
void translateEvent(Engine& e, const SDL_Event& ev, const Letterbox& box, WindowEvents& state);

class Window {
public:
    // Null, with the reason in *error, when SDL video does not start (no display).
    static std::unique_ptr<Window> open(const std::string& title, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Installs the window's renderer and SDL_ttf text metrics into the engine, and the
    // SDL2_mixer sound at the first step of run() after a frame has been drawn. The engine
    // must be destroyed (or its renderer replaced) before the window.
    void install(Engine& e);
    // Drives the loop in real time until the window closes, the engine asks to exit, or
    // stopAfterMs have passed.
    void run(Engine& e, std::optional<int64_t> stopAfterMs);

    SDL_Window* sdlWindow() const { return win_; }
    SDL_Renderer* sdlRenderer() const { return ren_; }

private:
    Window(SDL_Window* w, SDL_Renderer* r) : win_(w), ren_(r) {}
    void openSound(Engine& e);
    SDL_Window* win_;
    SDL_Renderer* ren_;
    WindowEvents state_;
    bool soundPending_ = false;
    bool framePresented_ = false;
};

// Ticks the loop at 60 frames a second in real time, without video, until the engine
// asks to exit or stopAfterMs have passed.
void runHeadless(Engine& e, std::optional<int64_t> stopAfterMs);

}  // namespace engine
