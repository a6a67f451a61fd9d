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

// FNV-1a: a hash that is the same in every build and run.
uint32_t fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A shape in pixels, filled with a vertical gradient: a rounded rectangle, or a convex
// polygon (clockwise on screen) when it has points.
struct Layer {
    double x0, y0, x1, y1, radius;
    Rgb top, bottom;
    std::vector<Point> poly = {};
    double alpha = 1;
};

// How much of the pixel centred at (px, py) the rounded rectangle covers: its signed
// distance, smoothed over one pixel.
double roundedCoverage(double px, double py, const Layer& l) {
    const double hw = (l.x1 - l.x0) / 2, hh = (l.y1 - l.y0) / 2;
    if (!(hw > 0) || !(hh > 0)) return 0;
    const double r = std::clamp(l.radius, 0.0, std::min(hw, hh));
    const double qx = std::abs(px - (l.x0 + hw)) - (hw - r), qy = std::abs(py - (l.y0 + hh)) - (hh - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    const double outside = ox > 0 || oy > 0 ? std::sqrt(ox * ox + oy * oy) : 0.0;
    const double d = outside + std::min(std::max(qx, qy), 0.0) - r;
    return std::clamp(0.5 - d, 0.0, 1.0);
}

// A convex polygon: the nearest edge's signed distance (exact inside, close enough outside
// for a one-pixel edge).
double polyCoverage(double px, double py, const std::vector<Point>& pts) {
    double d = -1e9;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Point a = pts[i], b = pts[(i + 1) % n];
        const double ex = b.x - a.x, ey = b.y - a.y, len = std::sqrt(ex * ex + ey * ey);
        if (len <= 0) continue;
        // Outward normal of a clockwise outline on screen (y down).
        d = std::max(d, ((px - a.x) * ey - (py - a.y) * ex) / len);
    }
    return std::clamp(0.5 - d, 0.0, 1.0);
}

Layer polygon(std::vector<Point> pts, Rgb top, Rgb bottom, double alpha = 1) {
    Layer l{1e9, 1e9, -1e9, -1e9, 0, top, bottom, std::move(pts), alpha};
    for (const Point& p : l.poly) {
        l.x0 = std::min(l.x0, p.x);
        l.y0 = std::min(l.y0, p.y);
        l.x1 = std::max(l.x1, p.x);
        l.y1 = std::max(l.y1, p.y);
    }
    return l;
}

Layer ellipse(double cx, double cy, double rx, double ry, Rgb c) {
    const double r = std::min(rx, ry);
    return {cx - rx, cy - ry, cx + rx, cy + ry, r, c, c};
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

// The theme behind a screen whose background is absent: a dusk sky over the roofs and
// walls of a palace, in the picture's own colour.
std::vector<Layer> backdropLayers(Rgb c, double W, double H) {
    std::vector<Layer> ls = layersOf(Kind::Backdrop, c, W, H);
    const Rgb roof = mix(c, kBlack, 0.62), wall = mix(c, kBlack, 0.5), far = mix(c, kBlack, 0.4);
    const double base = H * 0.8;
    // Far hall, then two near halls, each a wall under a roof with upturned eaves.
    auto hall = [&](double cx, double width, double wallTop, Rgb roofTone, Rgb wallTone) {
        const double eave = width * 0.62, ridge = width * 0.32, roofH = width * 0.16;
        ls.push_back({cx - width * 0.45, wallTop, cx + width * 0.45, base + 2, 0, wallTone, wallTone});
        ls.push_back(polygon({{cx - ridge, wallTop - roofH}, {cx + ridge, wallTop - roofH}, {cx + eave, wallTop + roofH * 0.15},
                              {cx - eave, wallTop + roofH * 0.15}},
                             roofTone, roofTone));
    };
    hall(W * 0.5, W * 0.55, base - H * 0.16, mix(far, kBlack, 0.15), far);
    hall(W * 0.12, W * 0.34, base - H * 0.09, roof, wall);
    hall(W * 0.88, W * 0.34, base - H * 0.09, roof, wall);
    // The ground.
    ls.push_back({0, base, W, H, 0, mix(c, kBlack, 0.58), mix(c, kBlack, 0.7)});
    return ls;
}

// A plaque for a title: a dark board with a light rim.
std::vector<Layer> plateLayers(Rgb c, double W, double H) {
    const double r = std::clamp(std::min(W, H) * 0.3, 3.0, 20.0), b = std::clamp(H * 0.06, 1.5, 4.0);
    const Rgb rim = mix(c, kWhite, 0.45), board = mix(c, kBlack, 0.55);
    return {{0, 0, W, H, r, mix(c, kBlack, 0.75), mix(c, kBlack, 0.75)},
            {1, 1, W - 1, H - 1, r - 1, rim, rim},
            {b + 1, b + 1, W - b - 1, H - b - 1, r - b - 1, mix(board, kWhite, 0.08), board}};
}

// A hall standing in its tile: walls, a door and a roof with upturned eaves.
std::vector<Layer> buildingLayers(Rgb c, double W, double H) {
    std::vector<Layer> ls = layersOf(Kind::Tile, mix(c, kWhite, 0.2), W, H);
    const double cx = W / 2, wallTop = H * 0.42, base = H * 0.78, width = W * 0.62;
    const Rgb wall = mix(c, kBlack, 0.15), roof = mix(c, kBlack, 0.6);
    ls.push_back({cx - width / 2, wallTop, cx + width / 2, base, 0, wall, mix(wall, kBlack, 0.15)});
    ls.push_back({cx - width * 0.1, base - (base - wallTop) * 0.6, cx + width * 0.1, base, 0, roof, roof});
    ls.push_back(polygon({{cx - width * 0.38, H * 0.2}, {cx + width * 0.38, H * 0.2}, {cx + width * 0.66, wallTop + H * 0.03},
                          {cx - width * 0.66, wallTop + H * 0.03}},
                         roof, mix(roof, kBlack, 0.2)));
    return ls;
}

enum class Part { Whole, Body, Head };

// A person in `seed`'s colours: a robe, a head and a hat or hair, standing in W x H
// (a body when tall, a head and shoulders when not); or only the robe, or only the head.
std::vector<Layer> figureLayers(uint32_t h, double W, double H, Part part = Part::Whole) {
    static constexpr Rgb kRobes[] = {{176, 58, 46},  {46, 112, 176}, {58, 150, 92},  {150, 92, 170}, {200, 140, 40},
                                     {40, 150, 160}, {190, 80, 120}, {110, 120, 60}, {90, 90, 160}, {170, 100, 60}};
    static constexpr Rgb kSkins[] = {{240, 210, 180}, {226, 190, 156}, {214, 176, 140}};
    // Ids that differ in one character hash close together: spread the bits first, then
    // take each feature from bits of its own.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    auto pick = [h](int shift, uint32_t n) { return (h >> shift) % n; };
    const Rgb robe = kRobes[pick(0, 10)], trim = mix(kRobes[pick(5, 10)], kWhite, 0.35), skin = kSkins[pick(10, 3)];
    const Rgb hair = mix(kRobes[pick(13, 10)], kBlack, 0.75), outline = mix(robe, kBlack, 0.55);
    const bool body = part == Part::Body || (part == Part::Whole && H > W * 1.3);
    const double cx = W / 2;
    double headR = body ? std::min(W * 0.16, H * 0.075) : std::min(W * 0.28, H * 0.24);
    double headY = body ? H * 0.08 + headR * 1.4 : H * 0.36;
    if (part == Part::Head) {
        headR = std::min(W * 0.4, H * 0.3);
        headY = H - headR * 1.25;
    }
    double shoulderY = headY + headR * 1.1, shoulder = body ? std::min(W * 0.3, headR * 2.3) : W * 0.4;
    if (part == Part::Body) {
        shoulderY = H * 0.02;
        shoulder = W * 0.3;
        headR = W * 0.12;
    }
    const double hem = body ? std::min(W * 0.46, shoulder * 1.7) : W * 0.48;
    const double bottom = H * (body ? 0.97 : 1.0);
    // Width grows with the id: slender, broad.
    const double build = 0.9 + 0.2 * pick(18, 3) / 2.0;
    std::vector<Layer> ls;
    if (part == Part::Head) {
        // A neck down to the frame's foot, where the body's collar takes over.
        ls.push_back({cx - headR * 0.35, headY, cx + headR * 0.35, H, 2, mix(skin, kBlack, 0.1), mix(skin, kBlack, 0.1)});
    } else {
    ls.push_back(polygon({{cx - shoulder * build - 2, shoulderY - 2}, {cx + shoulder * build + 2, shoulderY - 2},
                          {cx + hem * build + 2, bottom}, {cx - hem * build - 2, bottom}},
                         outline, outline));
    ls.push_back(polygon({{cx - shoulder * build, shoulderY}, {cx + shoulder * build, shoulderY}, {cx + hem * build, bottom - 2},
                          {cx - hem * build, bottom - 2}},
                         mix(robe, kWhite, 0.12), mix(robe, kBlack, 0.2)));
    // Collar and belt in the trim colour.
    ls.push_back(polygon({{cx - headR * 0.7, shoulderY - 1}, {cx + headR * 0.7, shoulderY - 1}, {cx, shoulderY + headR * 1.3}},
                         trim, trim));
    if (body) {
        const double beltY = shoulderY + (bottom - shoulderY) * 0.3, bw = shoulder * build + (hem - shoulder) * build * 0.3;
        ls.push_back({cx - bw, beltY, cx + bw, beltY + std::max(3.0, H * 0.02), 0, trim, mix(trim, kBlack, 0.2)});
    }
    }
    if (part == Part::Body) return ls;
    ls.push_back(ellipse(cx, headY, headR + 2, headR * 1.1 + 2, outline));
    ls.push_back(ellipse(cx, headY, headR, headR * 1.1, skin));
    // Hair or a hat by id: an official's cap, a bun, or hair down the sides.
    switch (pick(22, 3)) {
        case 0:
            ls.push_back({cx - headR * 1.05, headY - headR * 1.35, cx + headR * 1.05, headY - headR * 0.35, headR * 0.3,
                          hair, hair});
            ls.push_back({cx - headR * 2.1, headY - headR * 0.75, cx + headR * 2.1, headY - headR * 0.5, 2, hair, hair});
            break;
        case 1:
            ls.push_back(ellipse(cx, headY - headR * 0.75, headR * 1.05, headR * 0.55, hair));
            ls.push_back(ellipse(cx, headY - headR * 1.45, headR * 0.45, headR * 0.45, hair));
            break;
        default:
            ls.push_back(ellipse(cx, headY - headR * 0.6, headR * 1.1, headR * 0.7, hair));
            ls.push_back({cx - headR * 1.15, headY - headR * 0.4, cx - headR * 0.8, headY + headR * 1.3, headR * 0.15,
                          hair, hair});
            ls.push_back({cx + headR * 0.8, headY - headR * 0.4, cx + headR * 1.15, headY + headR * 1.3, headR * 0.15,
                          hair, hair});
            break;
    }
    return ls;
}

// A layer as one row of pixels meets it: its colour there, and the stretch of the row it
// covers fully (where no edge distance needs working out).
struct RowLayer {
    const Layer* layer;
    double r, g, b;
    double solidFrom, solidTo;  // empty when solidTo < solidFrom
};

// The colour of the pixel centred at (px, py): the row's layers composed over each other.
void shade(const std::vector<RowLayer>& row, double px, double py, Uint8* p) {
    double r = 0, g = 0, b = 0, a = 0;  // straight alpha
    for (const RowLayer& rl : row) {
        const Layer& l = *rl.layer;
        if (px < l.x0 - 1 || px > l.x1 + 1) continue;
        double k = 1;
        if (px < rl.solidFrom || px > rl.solidTo)
            k = l.alpha * (l.poly.empty() ? roundedCoverage(px, py, l) : polyCoverage(px, py, l.poly));
        if (k <= 0) continue;
        if (k >= 1) {
            r = rl.r, g = rl.g, b = rl.b, a = 1;
            continue;
        }
        const double na = k + a * (1 - k);
        r = (rl.r * k + r * a * (1 - k)) / na;
        g = (rl.g * k + g * a * (1 - k)) / na;
        b = (rl.b * k + b * a * (1 - k)) / na;
        a = na;
    }
    p[0] = static_cast<Uint8>(std::lround(r));
    p[1] = static_cast<Uint8>(std::lround(g));
    p[2] = static_cast<Uint8>(std::lround(b));
    p[3] = static_cast<Uint8>(std::lround(a * 255));
}

// Where a layer's edge may cross a row: the pixels that it neither surely misses nor surely
// covers whole, a pixel wider on either side; [from, to) in two stretches, either empty.
struct Span {
    int from, to;
};
void edgeSpans(const RowLayer& rl, int width, std::vector<Span>& out) {
    const Layer& l = *rl.layer;
    auto clampX = [width](double v) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(width))); };
    // Pixel x is centred at x + 0.5: it meets the layer when x0 - 1.5 <= x <= x1 + 0.5.
    const int lo = clampX(std::floor(l.x0 - 1.5) - 1), hi = clampX(std::ceil(l.x1 + 0.5) + 2);
    const int solidLo = clampX(std::ceil(rl.solidFrom - 0.5) + 1), solidHi = clampX(std::floor(rl.solidTo - 0.5));
    if (rl.solidTo < rl.solidFrom || solidLo >= solidHi) {
        if (lo < hi) out.push_back({lo, hi});
        return;
    }
    if (lo < solidLo) out.push_back({lo, solidLo});
    if (solidHi < hi) out.push_back({solidHi, hi});
}

void fill(SDL_Surface* s, const std::vector<Layer>& layers) {
    std::vector<RowLayer> row;
    row.reserve(layers.size());
    std::vector<Span> edges;
    for (int y = 0; y < s->h; ++y) {
        auto* pixels = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        const double py = y + 0.5;
        row.clear();
        for (const Layer& l : layers) {
            if (py < l.y0 - 1 || py > l.y1 + 1) continue;
            const double t = l.y1 > l.y0 ? std::clamp((py - l.y0) / (l.y1 - l.y0), 0.0, 1.0) : 0;
            RowLayer rl{&l, l.top.r + (l.bottom.r - l.top.r) * t, l.top.g + (l.bottom.g - l.top.g) * t,
                        l.top.b + (l.bottom.b - l.top.b) * t, 1, 0};
            // A rounded rectangle is solid between its rounded ends on the rows clear of its
            // corners, a pixel in from each edge.
            if (l.poly.empty() && l.alpha >= 1) {
                const double r = std::clamp(l.radius, 0.0, std::min(l.x1 - l.x0, l.y1 - l.y0) / 2);
                if (py >= l.y0 + r + 1 && py <= l.y1 - r - 1) {
                    rl.solidFrom = l.x0 + 1;
                    rl.solidTo = l.x1 - 1;
                } else if (py >= l.y0 + 1 && py <= l.y1 - 1) {
                    rl.solidFrom = l.x0 + r + 1;
                    rl.solidTo = l.x1 - r - 1;
                }
            }
            row.push_back(rl);
        }
        // Between the edges every layer either misses a pixel or covers it whole, the same
        // for each pixel of the stretch: one pixel worked out stands for all of it. Most of a
        // large picture is such stretches.
        edges.clear();
        for (const RowLayer& rl : row) edgeSpans(rl, s->w, edges);
        std::sort(edges.begin(), edges.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        int x = 0;
        size_t next = 0;
        while (x < s->w) {
            int edgeEnd = x;  // past the edges that start here or before
            while (next < edges.size() && edges[next].from <= edgeEnd) edgeEnd = std::max(edgeEnd, edges[next++].to);
            for (; x < edgeEnd; ++x) shade(row, x + 0.5, py, pixels + x * 4);
            if (x >= s->w) break;
            const int runEnd = next < edges.size() ? std::min(edges[next].from, s->w) : s->w;
            shade(row, x + 0.5, py, pixels + x * 4);
            for (int i = x + 1; i < runEnd; ++i) std::memcpy(pixels + i * 4, pixels + x * 4, 4);
            x = runEnd;
        }
    }
}

// What a selection ring leaves clear: all but its band, in the tile's corners.
Layer frameHole(double W, double H) {
    const double m = std::min(W, H);
    const double r = std::clamp(m * 0.12, 2.0, 14.0), band = std::clamp(m * 0.08, 3.0, 11.0);
    return {band, band, W - band, H - band, std::max(0.0, r - band), kBlack, kBlack};
}

// A selection ring: a dark edge, a light band and a dark inner edge round its hole.
std::vector<Layer> frameLayers(Rgb c, double W, double H) {
    const double m = std::min(W, H);
    const double r = std::clamp(m * 0.12, 2.0, 14.0), e = std::clamp(m * 0.015, 1.0, 2.0);
    const Layer hole = frameHole(W, H);
    const Rgb glow = mix(c, Rgb{255, 200, 60}, 0.85), edge = mix(c, kBlack, 0.55);
    return {{0, 0, W, H, r, edge, edge},
            {e, e, W - e, H - e, r - e, glow, mix(glow, kBlack, 0.15)},
            {hole.x0 - e, hole.y0 - e, hole.x1 + e, hole.y1 + e, hole.radius + e, edge, edge}};
}

// Clears what `hole` covers, its edge smoothed over a pixel.
void clearInside(SDL_Surface* s, const Layer& hole) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const double keep = 1 - roundedCoverage(x + 0.5, y + 0.5, hole);
            Uint8* px = row + x * 4;
            px[3] = static_cast<Uint8>(std::lround(px[3] * keep));
        }
    }
}

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : -1;
}

struct Ink {
    Rgb fill, outline;
    double outlineShare = 0.08;  // of the point size; 0: no outline
    bool bold = false;
};

// Writes the words centred in the box (pixels), as large as fits up to maxPt, on as few
// lines as it takes up to maxLines.
void writeWords(SDL_Surface* s, const std::string& text, const FontAt& fontAt, SDL_Rect box, int maxPt, int maxLines,
                const Ink& ink) {
    if (text.empty() || !fontAt || box.w <= 2 || box.h <= 4) return;
    int pt = std::min(maxPt, static_cast<int>(box.h * 0.8));
    std::vector<std::string> lines;
    TTF_Font* f = nullptr;
    for (; pt >= 7; pt = pt > 24 ? pt * 9 / 10 : pt - 1) {
        f = fontAt(pt);
        if (!f) return;
        for (int n = 1; n <= maxLines && lines.empty(); ++n) {
            if (TTF_FontLineSkip(f) * n > box.h) break;
            lines = wrapped(f, text, box.w, n);
        }
        if (!lines.empty()) break;
    }
    if (lines.empty() || !f) return;
    const int outlinePx = ink.outlineShare > 0 ? std::max(1, static_cast<int>(std::lround(pt * ink.outlineShare))) : 0;
    const int skip = TTF_FontLineSkip(f);
    const int total = skip * static_cast<int>(lines.size());
    int y = box.y + (box.h - total) / 2;
    const int style = TTF_GetFontStyle(f);
    if (ink.bold) TTF_SetFontStyle(f, style | TTF_STYLE_BOLD);
    for (const auto& line : lines) {
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{ink.fill.r, ink.fill.g, ink.fill.b, 255});
        SDL_Surface* rim = nullptr;
        if (glyphs && outlinePx > 0) {
            TTF_SetFontOutline(f, outlinePx);
            rim = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{ink.outline.r, ink.outline.g, ink.outline.b, 255});
            TTF_SetFontOutline(f, 0);
        }
        if (glyphs) {
            const int x = box.x + (box.w - glyphs->w) / 2;
            if (rim) {
                SDL_SetSurfaceBlendMode(rim, SDL_BLENDMODE_BLEND);
                SDL_Rect at{x - outlinePx, y - outlinePx, rim->w, rim->h};
                SDL_BlitSurface(rim, nullptr, s, &at);
            }
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_Rect at{x, y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, s, &at);
        }
        if (rim) SDL_FreeSurface(rim);
        if (glyphs) SDL_FreeSurface(glyphs);
        y += skip;
    }
    if (ink.bold) TTF_SetFontStyle(f, style);
}

// The colours of a number style, from its folder: bright fills with a dark rim.
Ink numberInk(const std::string& seed) {
    static constexpr Rgb kFills[] = {{255, 226, 120}, {255, 255, 255}, {140, 230, 120}, {255, 150, 110},
                                     {150, 210, 255}, {255, 190, 230}, {250, 200, 80},  {200, 255, 240}};
    const auto slash = seed.find_last_of('/');
    const uint32_t h = fnv1a(slash == std::string::npos ? std::string_view() : std::string_view(seed).substr(0, slash));
    const Rgb f = kFills[h % 8];
    return {f, mix(f, kBlack, 0.82), 0.1, (h / 8) % 2 == 0};
}

}  // namespace

std::vector<std::string> wrapped(TTF_Font* f, const std::string& text, int room, int maxLines) {
    std::vector<std::string> lines;
    std::string line;
    for (const auto& ch : utf8::chars(text)) {
        if (ch.bytes == "\n") {  // a line break of the words' own
            lines.push_back(line);
            line.clear();
            if (static_cast<int>(lines.size()) >= maxLines) return {};
            continue;
        }
        const std::string next = line + std::string(ch.bytes);
        const int w = textWidth(f, next);
        if (w < 0) return {};
        if (w <= room || line.empty()) {
            line = next;
            continue;
        }
        lines.push_back(line);
        line = ch.bytes == " " ? std::string() : std::string(ch.bytes);
        if (static_cast<int>(lines.size()) >= maxLines) return {};
    }
    if (!line.empty()) lines.push_back(line);
    for (const auto& l : lines)
        if (textWidth(f, l) > room) return {};
    return lines;
}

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

bool clearGround(Face f) { return f == Face::Number || f == Face::Figure || f == Face::Body || f == Face::Head; }

SDL_Surface* paint(Kind kind, const std::string& seed, PixelSize size, const Words& words, const FontAt& font) {
    if (size.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_LockSurface(s) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    const Rgb c = baseColour(seed);
    const double W = size.w, H = size.h;
    const Face face = words.face;
    std::vector<Layer> layers;
    if (face == Face::Figure || face == Face::Body || face == Face::Head) {
        const Part part = face == Face::Body ? Part::Body : face == Face::Head ? Part::Head : Part::Whole;
        layers = figureLayers(fnv1a(unpressed(seed)), W, H, part);
    } else if (face == Face::Number) {
        // A clear ground: only the character shows.
    } else if (kind == Kind::Backdrop || face == Face::Backdrop) {
        layers = backdropLayers(c, W, H);
    } else if ((face == Face::Button || face == Face::Tab) && kind == Kind::Tile) {
        layers = layersOf(Kind::Button, c, W, H);
    } else if (face == Face::Plate && kind == Kind::Tile) {
        layers = plateLayers(c, W, H);
    } else if (face == Face::Building && kind == Kind::Tile) {
        layers = buildingLayers(c, W, H);
    } else if (face == Face::Frame && kind == Kind::Tile) {
        layers = frameLayers(c, W, H);
    } else {
        layers = layersOf(kind, c, W, H);
    }
    fill(s, layers);
    if (face == Face::Frame && kind == Kind::Tile) clearInside(s, frameHole(W, H));
    SDL_UnlockSurface(s);

    const std::string text = utf8::sanitize(words.text);
    if (text.empty() || !font) return s;
    const int iw = size.w, ih = size.h;
    auto inset = [&](double fx, double fy) {
        const int dx = static_cast<int>(std::lround(iw * fx)), dy = static_cast<int>(std::lround(ih * fy));
        return SDL_Rect{dx, dy, iw - 2 * dx, ih - 2 * dy};
    };
    const Rgb light{255, 248, 232}, dark{40, 28, 20};
    switch (face) {
        case Face::Number: {
            Ink ink = numberInk(seed);
            writeWords(s, text, font, SDL_Rect{0, 0, iw, ih}, static_cast<int>(ih * 0.95), 1, ink);
            break;
        }
        case Face::Figure: {
            // The name on a small plate across the lower part.
            const int ph = std::clamp(ih / 9, 14, 44), pw = std::clamp(iw * 7 / 10, 40, 260);
            const SDL_Rect plate{(iw - pw) / 2, ih - ph - ih / 30, pw, ph};
            SDL_Surface* board = paint(Kind::Tile, seed + "#plate", {pw, ph}, {}, {});
            if (board) {
                // Darken it so light ink reads on it.
                SDL_SetSurfaceColorMod(board, 90, 80, 70);
                SDL_Rect at = plate;
                SDL_BlitSurface(board, nullptr, s, &at);
                SDL_FreeSurface(board);
            }
            writeWords(s, text, font, SDL_Rect{plate.x + 3, plate.y + 1, plate.w - 6, plate.h - 2}, ph, 1,
                       {light, dark, 0.0});
            break;
        }
        case Face::Plate:
            // A tall plate reads top to bottom, a character a line.
            writeWords(s, text, font, inset(0.06, ih > iw * 3 / 2 ? 0.06 : 0.12), 64, ih > iw * 3 / 2 ? 8 : 1,
                       {{255, 232, 170}, {50, 30, 14}, 0.08, true});
            break;
        case Face::Building: {
            const SDL_Rect band{static_cast<int>(iw * 0.08), static_cast<int>(ih * 0.78), static_cast<int>(iw * 0.84),
                                static_cast<int>(ih * 0.2)};
            writeWords(s, text, font, band, 40, 1, {light, dark, 0.1, true});
            break;
        }
        case Face::Button:
        case Face::Tab:
            writeWords(s, text, font, inset(0.1, 0.14), 44, 2, {light, mix(c, kBlack, 0.7), 0.09, true});
            break;
        case Face::Body:
        case Face::Head:
        case Face::Backdrop:
        case Face::Frame:
            break;  // parts of a figure carry no plate; a screen's own texts stand on a backdrop; a frame only marks
        case Face::Icon:
        case Face::Plain:
            if (kind == Kind::Panel || kind == Kind::Backdrop) break;  // texts of their own go on panels
            // Up to three lines, larger on a large picture (a page of a guide).
            writeWords(s, text, font, inset(0.08, 0.1), std::clamp(std::min(iw, ih) / 8, 40, 64), 3,
                       {light, dark, 0.1});
            break;
    }
    return s;
}

}  // namespace engine::placeholder
