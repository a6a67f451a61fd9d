#pragma once
// Drawing an emitter's particles with an SDL renderer: one textured, tinted square per
// particle, turned by its rotation, all in one geometry call. Additive emitters blend
// additively. Without a texture each particle is a plain square of its colour.
#include <SDL.h>

#include <vector>

#include "engine/display.hpp"
#include "engine/emitter.hpp"

namespace engine {

// The particles' squares as vertices and indices (cleared first); false when none shows.
// m: the emitter's local coordinates to output pixels; alpha: the inherited alpha.
bool particleGeometry(const Emitter& e, const Affine& m, double alpha, std::vector<SDL_Vertex>& verts,
                      std::vector<int>& indices);

// particleGeometry drawn in one call. verts and indices are scratch buffers the caller
// keeps between frames.
void drawParticles(SDL_Renderer* r, SDL_Texture* texture, const Emitter& e, const Affine& m, double alpha,
                   std::vector<SDL_Vertex>& verts, std::vector<int>& indices);

}  // namespace engine
