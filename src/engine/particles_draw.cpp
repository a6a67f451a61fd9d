/*
 * Turns an emitter's particles into coloured quads and hands them to SDL as one indexed triangle
 * list. drawParticles has particleGeometry refill the caller's two buffers, stops if nothing is
 * visible, and otherwise draws them under a blend mode that it sets for the call and then puts
 * back. Reusing the buffers from frame to frame spares new allocations once they have grown.
 */
#include "engine/particles_draw.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Clamps, then rounds to the nearest step: 0.5 gives 127.5, so 128.
Uint8 byte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
}  // namespace

bool particleGeometry(const Emitter& e, const Affine& m, double alpha, std::vector<SDL_Vertex>& verts,
                      std::vector<int>& indices) {
    verts.clear();
    indices.clear();
    const size_t n = e.particleCount();
    // Written as a negation so that a NaN alpha is refused too; the size and colour tests below do
    // the same.
    if (n == 0 || !(alpha > 0)) return false;
    verts.reserve(n * 4);
    indices.reserve(n * 6);
    const auto& list = e.particles();
    for (size_t i = 0; i < n; ++i) {
        const Particle& q = list[i];
        const double h = q.size / 2;
        if (!(h > 0) || !(q.color.a > 0)) continue;
        const Point c = e.particlePosition(i);
        // The half side is already multiplied in. At 90 degrees cs is 0 and sn is h, so the first
        // corner moves from top left to (h, -h), top right.
        const double cs = std::cos(q.rotation * kDegToRad) * h, sn = std::sin(q.rotation * kDegToRad) * h;
        // Corners turned clockwise on screen: (-1,-1), (1,-1), (1,1), (-1,1).
        const double cx[4] = {-cs + sn, cs + sn, cs - sn, -cs - sn};
        const double cy[4] = {-sn - cs, sn - cs, sn + cs, -sn + cs};
        const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
        const SDL_Color col{byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a * alpha)};
        // Taken from the vertices so far, not from i * 4, because skipped particles add none. The
        // second square drawn has base 4 and the triangles 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(verts.size());
        for (int k = 0; k < 4; ++k) {
            const Point p = m.apply(c.x + cx[k], c.y + cy[k]);
            verts.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, col, {u[k], v[k]}});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return !indices.empty();
}

void drawParticles(SDL_Renderer* r, SDL_Texture* texture, const Emitter& e, const Affine& m, double alpha,
                   std::vector<SDL_Vertex>& verts, std::vector<int>& indices) {
    if (!r || !particleGeometry(e, m, alpha, verts, indices)) return;
    const SDL_BlendMode want = e.params().additive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_BlendMode saved = SDL_BLENDMODE_BLEND;
    // SDL_RenderGeometry blends by the texture's mode when there is one, else by the renderer's
    // draw mode, so only the one that counts is changed and restored.
    if (texture) {
        SDL_GetTextureBlendMode(texture, &saved);
        SDL_SetTextureBlendMode(texture, want);
    } else {
        SDL_GetRenderDrawBlendMode(r, &saved);
        SDL_SetRenderDrawBlendMode(r, want);
    }
    SDL_RenderGeometry(r, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    if (texture) SDL_SetTextureBlendMode(texture, saved);
    else SDL_SetRenderDrawBlendMode(r, saved);
}

}  // namespace engine
