#include "engine/window.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include <SDL_syswm.h>

#include "engine/engine.hpp"
#include "engine/shared_library.hpp"
#include "engine/ttf.hpp"

namespace engine {

namespace {
constexpr int64_t kFramesPerSecond = 60;
// Further behind than this and the pacing starts afresh instead of racing to catch up.
constexpr int64_t kMaxLagFrames = 5;

std::string keyName(SDL_Keycode sym) {
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) return "back";
    std::string name = SDL_GetKeyName(sym);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// One step of the loop at real time: a tick now, or, on a virtual clock, the time that
// passed since the last step.
void step(Engine& e, int64_t& lastMs, int64_t nowMs) {
    if (e.virtualClock) {
        e.advance(std::max<int64_t>(nowMs - lastMs, 0));
    } else {
        e.tick(true);
    }
    lastMs = nowMs;
}

// The name of the GL a renderer draws with; empty when it is not a GL renderer.
std::string glName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Where the window's frame is kept between frames. SDL's software renderer draws into the
// window's own pixels, which stay. A GL that rasterises on the processor keeps its back
// buffer over a present, and copying a canvas to it would cost as much as a frame: the
// back buffer is kept, checked every frame. Elsewhere the back buffer is lost on present:
// a canvas.
Retain keptIn(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return Retain::Canvas;
    if (info.flags & SDL_RENDERER_SOFTWARE) return Retain::Output;
    return rasterisesOnProcessor(glName(r)) ? Retain::Output : Retain::Canvas;
}

// Whether the X server offers direct rendering (DRI2 or DRI3); true when it cannot be asked.
bool x11DirectRendering(SDL_Window* win) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(win, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return true;
    using QueryExtension = int(Display*, const char*, int*, int*, int*);
    QueryExtension* query = nullptr;
    std::string missing;
    if (void* x11 = openLibrary("libX11.so.6", nullptr)) bindFunction(x11, query, "XQueryExtension", missing);
    if (!query) return true;
    int opcode = 0, event = 0, error = 0;
    return query(wm.info.x11.display, "DRI3", &opcode, &event, &error) ||
           query(wm.info.x11.display, "DRI2", &opcode, &event, &error);
}

// SDL's software renderer drawing into the window's own pixels (never a texture SDL would
// copy them through: that is a GL again).
SDL_Renderer* windowPixelsRenderer(SDL_Window* win) {
    // Set before the window's pixels are first asked for: SDL chooses their kind once. A
    // user's own SDL_FRAMEBUFFER_ACCELERATION still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
}

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

bool rasterisesOnProcessor(const std::string& glRenderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (glRenderer.find(cpu) != std::string::npos) return true;
    return false;
}

bool drawsInWindowPixels(const std::string& videoDriver, bool directRendering, const std::string& glRenderer) {
    return videoDriver == "x11" && (!directRendering || rasterisesOnProcessor(glRenderer));
}

void translateEvent(Engine& e, const SDL_Event& ev, const Letterbox& box, WindowEvents& st) {
    switch (ev.type) {
        case SDL_QUIT:
            if (!st.quit) e.input.system(SystemEvent::Exit);
            st.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!st.suspended) e.input.system(SystemEvent::Suspend);
                    st.suspended = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (st.suspended) e.input.system(SystemEvent::Resume);
                    st.suspended = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A drag that loses the window is not finished anywhere.
                    if (st.mouseDown) e.input.touchCancel(0);
                    st.mouseDown = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (!st.quit) e.input.system(SystemEvent::Exit);
                    st.quit = true;
                    break;
                default:
                    break;
            }
            // The output may have lost what was presented last: draw the next frame anew.
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN) {
                if (auto* sr = dynamic_cast<SdlRenderer*>(e.renderer.get())) sr->invalidate();
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (auto* sr = dynamic_cast<SdlRenderer*>(e.renderer.get())) sr->invalidate();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) {
                if (st.mouseDown) break;
                Point p = box.toContent(ev.button.x, ev.button.y);
                e.input.touchDown(p.x, p.y, 0);
                st.mouseDown = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (st.mouseDown) {
                Point p = box.toContent(ev.motion.x, ev.motion.y);
                e.input.touchMove(p.x, p.y, 0);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT && st.mouseDown) {
                Point p = box.toContent(ev.button.x, ev.button.y);
                e.input.touchUp(p.x, p.y, 0);
                st.mouseDown = false;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat) break;  // a held key is one press
            std::string name = keyName(ev.key.keysym.sym);
            if (!name.empty()) e.input.key(name, ev.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            e.input.text(ev.text.text);
            break;
        default:
            break;
    }
}

std::unique_ptr<Window> Window::open(const std::string& title, std::string* error) {
#ifdef __linux__
    // SDL would fall back to its offscreen driver, a window nobody sees; and asking
    // Wayland without a compositor prints to the console. Only real displays, unless
    // the user chose a driver.
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
        auto set = [](const char* name) { const char* v = SDL_getenv(name); return v && *v; };
        std::string drivers;
        if (set("DISPLAY")) drivers = "x11";
        if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) {
            if (error) *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // As large as fits the screen, never larger than the design size.
    double scale = 0.5;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min({1.0, 0.92 * usable.w / Engine::kDesignWidth, 0.92 * usable.h / Engine::kDesignHeight});
    }
    const int w = std::max(1, static_cast<int>(Engine::kDesignWidth * scale));
    const int h = std::max(1, static_cast<int>(Engine::kDesignHeight * scale));
    SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE);
    if (!win) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Where the GL could only rasterise on the processor, the window draws into its own
    // pixels; known before a GL is made where the X server offers no direct rendering
    // (making one loads a driver that stays resident).
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    const std::string driver = videoDriver ? videoDriver : "";
    SDL_Renderer* ren = nullptr;
    if (drawsInWindowPixels(driver, x11DirectRendering(win), "")) ren = windowPixelsRenderer(win);
    if (!ren) {
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
        if (ren && drawsInWindowPixels(driver, true, glName(ren))) {
            SDL_DestroyRenderer(ren);
            ren = windowPixelsRenderer(win);
            if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) {
        if (error) *error = SDL_GetError();
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(win, ren));
}

Window::~Window() {
    SDL_DestroyRenderer(ren_);
    SDL_DestroyWindow(win_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::install(Engine& e) {
    std::shared_ptr<FontStore> fonts;
    if (auto* tm = dynamic_cast<TtfMeasurer*>(e.measurer.get())) {
        fonts = tm->fonts();
    } else {
        fonts = std::make_shared<FontStore>(e.paths, e.log);
        e.measurer = std::make_unique<TtfMeasurer>(fonts);
    }
    auto renderer = std::make_unique<SdlRenderer>(ren_, e, fonts, true);
    renderer->setRetain(keptIn(ren_), SDL_GetWindowPixelFormat(win_));
    e.renderer = std::move(renderer);
    // Opening the audio device can take long where there is none: it opens at the loop's
    // next step once the first frame is on the screen. Until then the recording back end
    // takes the sounds: the volumes set meanwhile and the music asked for carry over;
    // sounds that play once are not heard.
    soundPending_ = true;
    framePresented_ = false;
    e.loop.onRender = [this, render = e.loop.onRender]() {
        if (render) render();
        framePresented_ = true;
    };
}

void Window::openSound(Engine& e) {
    if (!soundPending_ || !framePresented_) return;
    soundPending_ = false;
    std::string why;
    if (auto s = openMixerSound(e.paths, e.log, &why)) {
        takeOver(*s, *e.sound);
        e.sound = std::move(s);
    } else {
        e.log.line("no sound: " + why);
    }
}

void Window::run(Engine& e, std::optional<int64_t> stopAfterMs) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t origin = SDL_GetPerformanceCounter();
    int64_t frame = 0;
    const int64_t start = steadyMs();
    int64_t last = start;
    for (;;) {
        openSound(e);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win_, &ww, &wh);
        const Letterbox box = Letterbox::fit(ww, wh);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) translateEvent(e, ev, box, state_);
        const int64_t now = steadyMs();
        step(e, last, now);
        if (state_.quit || e.exitRequested) break;
        if (stopAfterMs && now - start >= *stopAfterMs) break;

        ++frame;
        const uint64_t deadline = origin + static_cast<uint64_t>(frame) * freq / kFramesPerSecond;
        const uint64_t t = SDL_GetPerformanceCounter();
        if (t < deadline) {
            SDL_Delay(static_cast<Uint32>((deadline - t) * 1000 / freq));
        } else if (t - deadline > static_cast<uint64_t>(kMaxLagFrames) * freq / kFramesPerSecond) {
            origin = t;
            frame = 0;
        }
    }
}

void runHeadless(Engine& e, std::optional<int64_t> stopAfterMs) {
    using clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::nanoseconds(1'000'000'000 / kFramesPerSecond);
    auto origin = clock::now();
    int64_t frame = 0;
    const int64_t start = steadyMs();
    int64_t last = start;
    for (;;) {
        const int64_t now = steadyMs();
        step(e, last, now);
        if (e.exitRequested) break;
        if (stopAfterMs && now - start >= *stopAfterMs) break;

        ++frame;
        const auto deadline = origin + frame * frameLength;
        const auto t = clock::now();
        if (t < deadline) {
            std::this_thread::sleep_until(deadline);
        } else if (t - deadline > kMaxLagFrames * frameLength) {
            origin = t;
            frame = 0;
        }
    }
}

}  // namespace engine
