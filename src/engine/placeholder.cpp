#include "engine/placeholder.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/engine.hpp"
#include "engine/textlayout.hpp"

namespace engine::placeholder {

namespace {

// Muted mid tones. The layouts' texts are mostly light, so panels and backgrounds take
// dark shades of them and button faces the tones themselves, which still carry dark labels.
constexpr Rgb kPalette[] = {
    {92, 112, 140},   // slate blue
    {108, 132, 104},  // sage
    {150, 108, 88},   // clay
    {124, 100, 134},  // plum
    {80, 124, 128},   // teal
    {152, 130, 84},   // ochre
    {146, 98, 108},   // rose
    {104, 116, 128},  // steel
};
constexpr int kPaletteSize = static_cast<int>(sizeof kPalette / sizeof kPalette[0]);
constexpr const char* kPressedSuffix = "_over";

Rgb mix(Rgb a, Rgb b, double t) {
    auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

std::string_view stemOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.find_last_of('.');
    return dot == std::string_view::npos ? path : path.substr(0, dot);
}

bool isPressed(const std::string& path) { return stemOf(path).ends_with(kPressedSuffix); }

// The path of the button picture a pressed one belongs to ("a/b_over.png" -> "a/b.png").
std::string unpressed(const std::string& path) {
    if (!isPressed(path)) return path;
    const std::string_view stem = stemOf(path);
    const size_t suffixAt = static_cast<size_t>(stem.data() - path.data()) + stem.size() - std::strlen(kPressedSuffix);
    return path.substr(0, suffixAt) + path.substr(suffixAt + std::strlen(kPressedSuffix));
}

// Only backgrounds and tiles may carry their file name; buttons and panels carry texts
// of their own.
bool carriesName(Kind k) { return k == Kind::Backdrop || k == Kind::Tile; }

// FNV-1a: a hash that is the same in every build and run.
uint32_t fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A rounded rectangle in pixels, filled with a vertical gradient.
struct Layer {
    double x0, y0, x1, y1, radius;
    Rgb top, bottom;
};

// How much of the pixel centred at (px, py) the rounded rectangle covers: its signed
// distance, smoothed over one pixel.
double coverage(double px, double py, const Layer& l) {
    const double hw = (l.x1 - l.x0) / 2, hh = (l.y1 - l.y0) / 2;
    if (!(hw > 0) || !(hh > 0)) return 0;
    const double r = std::clamp(l.radius, 0.0, std::min(hw, hh));
    const double qx = std::abs(px - (l.x0 + hw)) - (hw - r), qy = std::abs(py - (l.y0 + hh)) - (hh - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    const double outside = ox > 0 || oy > 0 ? std::sqrt(ox * ox + oy * oy) : 0.0;
    const double d = outside + std::min(std::max(qx, qy), 0.0) - r;
    return std::clamp(0.5 - d, 0.0, 1.0);
}

std::vector<Layer> layersOf(Kind kind, Rgb c, double W, double H) {
    const double m = std::min(W, H);
    switch (kind) {
        case Kind::Backdrop:
            return {{0, 0, W, H, 0, mix(c, kBlack, 0.2), mix(c, kBlack, 0.55)}};
        case Kind::Panel: {
            const double r = std::clamp(m * 0.1, 3.0, 16.0), b = std::clamp(m * 0.03, 1.5, 4.0), bevel = 1.5;
            const Rgb edge = mix(c, kBlack, 0.6), rim = mix(c, kWhite, 0.4);
            return {{0, 0, W, H, r, edge, edge},
                    {bevel, bevel, W - bevel, H - bevel, r - bevel, rim, rim},
                    {b + bevel, b + bevel, W - b - bevel, H - b - bevel, r - b - bevel, mix(c, kBlack, 0.22),
                     mix(c, kBlack, 0.32)}};
        }
        case Kind::Button:
        case Kind::ButtonPressed: {
            // Corners small enough to stay inside a nine-slice button's corner pieces.
            const double r = std::clamp(H * 0.22, 3.0, 14.0), o = 1.5, lip = std::clamp(H * 0.07, 2.0, 6.0);
            const bool pressed = kind == Kind::ButtonPressed;
            const Rgb top = pressed ? mix(c, kWhite, 0.32) : mix(c, kWhite, 0.1);
            const Rgb bottom = pressed ? mix(c, kWhite, 0.16) : mix(c, kBlack, 0.1);
            const Rgb edge = mix(c, kBlack, 0.45), under = mix(c, kBlack, pressed ? 0.15 : 0.3);
            return {{0, 0, W, H, r, edge, edge},
                    {o, o, W - o, H - o, r - o, under, under},
                    {o, o, W - o, H - o - lip, r - o, top, bottom}};
        }
        case Kind::Tile: {
            const double r = std::clamp(m * 0.12, 2.0, 14.0), b = std::clamp(m * 0.02, 1.0, 2.5);
            const Rgb border = mix(c, kBlack, 0.3);
            return {{0, 0, W, H, r, border, border}, {b, b, W - b, H - b, r - b, mix(c, kWhite, 0.3), mix(c, kWhite, 0.15)}};
        }
    }
    return {};
}

void fill(SDL_Surface* s, const std::vector<Layer>& layers) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        const double py = y + 0.5;
        for (int x = 0; x < s->w; ++x) {
            const double px = x + 0.5;
            double r = 0, g = 0, b = 0, a = 0;  // straight alpha
            for (const Layer& l : layers) {
                const double k = coverage(px, py, l);
                if (k <= 0) continue;
                const double t = l.y1 > l.y0 ? std::clamp((py - l.y0) / (l.y1 - l.y0), 0.0, 1.0) : 0;
                const double lr = l.top.r + (l.bottom.r - l.top.r) * t, lg = l.top.g + (l.bottom.g - l.top.g) * t,
                             lb = l.top.b + (l.bottom.b - l.top.b) * t;
                const double na = k + a * (1 - k);
                r = (lr * k + r * a * (1 - k)) / na;
                g = (lg * k + g * a * (1 - k)) / na;
                b = (lb * k + b * a * (1 - k)) / na;
                a = na;
            }
            Uint8* p = row + x * 4;
            p[0] = static_cast<Uint8>(std::lround(r));
            p[1] = static_cast<Uint8>(std::lround(g));
            p[2] = static_cast<Uint8>(std::lround(b));
            p[3] = static_cast<Uint8>(std::lround(a * 255));
        }
    }
}

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : -1;
}

// The name, or as much of it as fits in `room` pixels followed by an ellipsis; empty
// when not even that fits.
std::string cutToFit(TTF_Font* f, const std::string& name, int room) {
    const int full = textWidth(f, name);
    if (full >= 0 && full <= room) return name;
    const auto chars = utf8::chars(name);
    std::string prefix;
    std::string best;
    for (const auto& ch : chars) {
        prefix += ch.bytes;
        const std::string candidate = prefix + "\xE2\x80\xA6";
        const int w = textWidth(f, candidate);
        if (w < 0 || w > room) break;
        best = candidate;
    }
    return best;
}

void writeLabel(SDL_Surface* s, const std::string& path, Rgb ground, TTF_Font* font, int x, int y) {
    const int room = s->w - 2 * x;
    if (room <= 0 || y + TTF_FontHeight(font) > s->h - y) return;
    const std::string text = cutToFit(font, utf8::sanitize(labelText(path)), room);
    if (text.empty()) return;
    // Dim: the ground's own hue, a step toward contrast.
    const bool light = ground.r * 299 + ground.g * 587 + ground.b * 114 > 140 * 1000;
    const Rgb ink = light ? mix(ground, kBlack, 0.45) : mix(ground, kWhite, 0.4);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255});
    if (!glyphs) return;
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, s, &at);
    SDL_FreeSurface(glyphs);
}

}  // namespace

Kind kindOf(const std::string& path, ArtUse use, double w, double h) {
    if (use == ArtUse::NineSlice) return Kind::Panel;
    if (use == ArtUse::Button || use == ArtUse::NineSliceButton) return isPressed(path) ? Kind::ButtonPressed : Kind::Button;
    if (w >= Engine::kDesignWidth * 0.9 && h >= Engine::kDesignHeight * 0.5) return Kind::Backdrop;
    return Kind::Tile;
}

bool isSlice(ArtUse use) { return use == ArtUse::NineSlice || use == ArtUse::NineSliceButton; }

Rgb baseColour(const std::string& path) {
    // A pressed picture hashes as its button, so the pair shares a colour.
    const uint32_t h = fnv1a(unpressed(path));
    const Rgb c = kPalette[h % kPaletteSize];
    // Three shades of each colour: more pictures told apart.
    switch ((h / kPaletteSize) % 3) {
        case 0: return mix(c, kBlack, 0.1);
        case 1: return c;
        default: return mix(c, kWhite, 0.1);
    }
}

PixelSize textureSize(double w, double h) {
    if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0)) return {};
    const double s = std::min({1.0, Engine::kDesignWidth / w, Engine::kDesignHeight / h});
    auto px = [s](double v) { return static_cast<int>(std::max(1.0, std::round(v * s))); };
    return {px(w), px(h)};
}

bool hasLabel(Kind k, double w, double h) { return carriesName(k) && w >= kLabelMinSide && h >= kLabelMinSide; }

std::string labelText(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

SDL_Surface* paint(Kind kind, const std::string& path, PixelSize size, TTF_Font* labelFont) {
    if (size.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_LockSurface(s) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    const Rgb c = baseColour(path);
    const auto layers = layersOf(kind, c, size.w, size.h);
    fill(s, layers);
    SDL_UnlockSurface(s);
    if (labelFont && !layers.empty() && carriesName(kind)) {
        const Layer& ground = layers.back();
        const int x = static_cast<int>(std::lround(ground.x0 + std::max(6.0, ground.radius)));
        const int y = static_cast<int>(std::lround(ground.y0 + 4));
        writeLabel(s, path, ground.top, labelFont, x, y);
    }
    return s;
}

}  // namespace engine::placeholder
