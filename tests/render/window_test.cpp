// What of the window driver runs without a display: the letter-box and the translation of
// SDL events into engine input; on SDL's offscreen driver, when the sound device opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/window.hpp"

namespace {

using engine::Letterbox;

TEST(Letterbox, FitsTheDesignAreaAndCentresIt) {
    struct Case {
        double w, h, scale, offX, offY;
    } cases[] = {
        {750, 1334, 1, 0, 0},        // exact
        {1500, 1334, 1, 375, 0},     // bars left and right
        {375, 1334, 0.5, 0, 333.5},  // bars above and below
        {1500, 2668, 2, 0, 0},       // twice the size
        {0, 0, 1, 0, 0},             // no size yet
    };
    for (const auto& c : cases) {
        auto b = Letterbox::fit(c.w, c.h);
        EXPECT_DOUBLE_EQ(b.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(b.offsetX, c.offX) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(b.offsetY, c.offY) << c.w << "x" << c.h;
        auto p = b.toContent(c.offX + 375 * c.scale, c.offY + 667 * c.scale);
        EXPECT_DOUBLE_EQ(p.x, 375);
        EXPECT_DOUBLE_EQ(p.y, 667);
        auto q = b.transform().apply(375, 667);
        EXPECT_DOUBLE_EQ(q.x, c.offX + 375 * c.scale);
    }
}

class WindowEvents : public ::testing::Test {
protected:
    WindowEvents() {
        auto pad = engine::newRect(e.stage.get(), 375, 667, 750, 1334);
        pad->addEventListener("touch", engine::TouchListener([this](engine::TouchEvent& ev) {
                                  touches.push_back(std::string(engine::phaseName(ev.phase)) + " " +
                                                    std::to_string(static_cast<int>(ev.x)) + "," +
                                                    std::to_string(static_cast<int>(ev.y)));
                                  return true;
                              }));
        e.input.addKeyListener([this](const engine::KeyEvent& k) {
            keys.push_back(k.keyName + (k.down ? " down" : " up"));
            return false;
        });
        e.input.addSystemListener([this](engine::SystemEvent s) { system.push_back(s); });
        e.input.textSink = [this](const std::string& t) { typed += t; };
    }
    void send(const SDL_Event& ev) {
        engine::translateEvent(e, ev, box, state);
        e.advance(0);
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
        } else {
            ev.button.x = x;
            ev.button.y = y;
            ev.button.button = button;
        }
        return ev;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.sym = sym;
        ev.key.repeat = repeat ? 1 : 0;
        return ev;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = what;
        return ev;
    }
    engine::Engine e;
    Letterbox box = Letterbox::fit(1500, 1334);  // bars of 375 on either side
    engine::WindowEvents state;
    std::vector<std::string> touches, keys;
    std::vector<engine::SystemEvent> system;
    std::string typed;
};

TEST_F(WindowEvents, TheLeftButtonIsTouchZeroInContentCoordinates) {
    send(mouse(SDL_MOUSEMOTION, 500, 500));  // no button: no touch
    send(mouse(SDL_MOUSEBUTTONDOWN, 750, 667));
    send(mouse(SDL_MOUSEBUTTONDOWN, 760, 667, SDL_BUTTON_RIGHT));  // other buttons: nothing
    send(mouse(SDL_MOUSEMOTION, 800, 700));
    send(mouse(SDL_MOUSEBUTTONUP, 810, 710));
    send(mouse(SDL_MOUSEMOTION, 820, 720));
    EXPECT_EQ(touches, (std::vector<std::string>{"began 375,667", "moved 425,700", "ended 435,710"}));
}

TEST_F(WindowEvents, LosingFocusCancelsADrag) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 750, 667));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(mouse(SDL_MOUSEBUTTONUP, 750, 667));
    EXPECT_EQ(touches, (std::vector<std::string>{"began 375,667", "cancelled 375,667"}));
}

TEST_F(WindowEvents, KeysGoByNameAndEscapeIsBack) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // held: one press
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_a));
    send(key(SDL_KEYDOWN, SDLK_RETURN));
    send(key(SDL_KEYDOWN, SDLK_F5));
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "a down", "return down", "f5 down"}));
}

TEST_F(WindowEvents, TypedTextGoesToTheTextSink) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    std::snprintf(ev.text.text, sizeof ev.text.text, "%s", "中a");
    send(ev);
    EXPECT_EQ(typed, "中a");
}

TEST_F(WindowEvents, MinimiseSuspendsRestoreResumesAndCloseExits) {
    send(window(SDL_WINDOWEVENT_RESTORED));  // not suspended: nothing to resume
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(state.quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(window(SDL_WINDOWEVENT_CLOSE));
    send(quit);
    EXPECT_TRUE(state.quit);
    using S = engine::SystemEvent;
    EXPECT_EQ(system, (std::vector<S>{S::Suspend, S::Resume, S::Exit}));
}

// A window draws into its own pixels with SDL's software renderer only where its GL would
// rasterise on the processor and the video driver gives it pixels of its own (X11).
TEST(WindowDrawing, IntoItsOwnPixelsOnlyWhereTheGlIsTheProcessorOnX11) {
    struct Case {
        const char* driver;
        bool directRendering;
        const char* gl;
        bool windowPixels;
    } cases[] = {
        {"x11", false, "", true},                                // Xvfb, a remote display: asked before a GL
        {"x11", true, "", false},                                // a GPU may draw: a GL is made and asked
        {"x11", true, "llvmpipe (LLVM 15.0.7, 256 bits)", true},  // direct rendering, no GPU driver
        {"x11", true, "softpipe", true},
        {"x11", true, "Mesa X11 Software Rasterizer", true},
        {"x11", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"x11", true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7)", false},  // LLVM, not llvmpipe
        {"wayland", false, "llvmpipe (LLVM 15.0.7, 256 bits)", false},  // no pixels of its own there
        {"offscreen", false, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::drawsInWindowPixels(c.driver, c.directRendering, c.gl), c.windowPixels)
            << c.driver << " " << c.directRendering << " " << c.gl;
}

}  // namespace

namespace {

// A window on SDL's offscreen video driver and silent audio driver: the sound device opens
// at the loop step after the first frame, never inside the tick that draws it.
TEST(WindowSound, OpensAtTheStepAfterTheFirstPresentedFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto window = engine::Window::open("test", &why);
    if (!window) GTEST_SKIP() << "no offscreen video: " << why;
    {
        engine::Engine e;
        window->install(e);
        engine::Sound* before = e.sound.get();
        window->run(e, 0);  // a step before any frame was drawn
        EXPECT_EQ(e.sound.get(), before);
        e.tick(true);  // the first frame: drawn and presented without waiting for the device
        EXPECT_EQ(e.sound.get(), before);
        window->run(e, 0);  // the next step opens the device
        if (e.sound.get() == before) GTEST_SKIP() << "no audio with the dummy driver";
        engine::Sound* opened = e.sound.get();
        window->run(e, 0);
        EXPECT_EQ(e.sound.get(), opened);  // once
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace

namespace {

// A window on the offscreen video driver keeps its frame and presents only a frame that
// drew differently; what moves presents every frame, and what it shows there is what a
// whole redraw shows.
TEST(WindowFrames, PresentsOnlyWhatDrewDifferently) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
    auto window = engine::Window::open("test", &why);
    if (!window) GTEST_SKIP() << "no offscreen video: " << why;
    {
        engine::Engine e;
        window->install(e);
        auto* r = dynamic_cast<engine::SdlRenderer*>(e.renderer.get());
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->retain(), engine::Retain::None);
        auto still = engine::newRect(nullptr, 200, 300, 120, 80);
        still->setFillColor(0.2, 0.5, 0.8);
        auto moving = engine::newRoundedRect(nullptr, 100, 700, 90, 60, 12);
        moving->setFillColor(0.9, 0.4, 0.1, 0.7);
        e.tick(true);
        const int64_t first = r->framesDrawn();
        EXPECT_EQ(first, 1);
        for (int i = 0; i < 5; ++i) e.tick(true);
        EXPECT_EQ(r->framesDrawn(), first);  // nothing changed: nothing presented
        for (int i = 1; i <= 5; ++i) {
            moving->x = 100 + 7 * i;
            e.tick(true);
            EXPECT_EQ(r->framesDrawn(), first + i);
            EXPECT_TRUE(r->lastFrame().drew);
            // The box and what lies under it, not the screen.
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(window->sdlRenderer(), &w, &h);
            EXPECT_LT(r->lastFrame().pixels, int64_t{w} * h / 10);
        }
        // What the window holds is the whole frame as drawn anew.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window->sdlRenderer(), &w, &h);
        std::vector<Uint32> kept(static_cast<size_t>(w) * h), whole(kept.size());
        ASSERT_EQ(SDL_RenderReadPixels(window->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, kept.data(), w * 4), 0);
        r->invalidate();
        e.tick(true);
        ASSERT_EQ(SDL_RenderReadPixels(window->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, whole.data(), w * 4), 0);
        EXPECT_TRUE(kept == whole);
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
