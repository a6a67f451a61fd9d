// The floor of the start-up benchmarks: a process that loads the program's libraries and
// exits, or (--window) opens a window with SDL's default renderer, clears it, presents that
// one frame and exits; --window-pixels does the same with SDL's software renderer in the
// window's own pixels. Nothing of the client runs.
#include <SDL.h>

#include <algorithm>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) return 0;
    const bool pixels = std::strcmp(argv[1], "--window-pixels") == 0;
    if (!pixels && std::strcmp(argv[1], "--window") != 0) return 0;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (pixels) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    constexpr double kW = 750, kH = 1334;
    double scale = 0.5;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0, 0.92 * usable.w / kW, 0.92 * usable.h / kH});
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(kW * scale), static_cast<int>(kH * scale),
                                       SDL_WINDOW_RESIZABLE);
    if (!win) return 1;
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, pixels ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) return 1;
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    SDL_RenderPresent(ren);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
