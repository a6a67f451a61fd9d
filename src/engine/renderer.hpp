#pragma once
// Drawing the stage. The window back end draws with SDL2's renderer; the headless one
// draws nothing; snapshots draw with SDL2's software renderer into a PNG.
#include <memory>
#include <string>

#include "engine/display.hpp"

namespace engine {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Stage& stage) = 0;
    virtual bool isWindow() const { return false; }
};

class HeadlessRenderer : public Renderer {
public:
    void render(Stage&) override {}
};

// Draws the stage at design size into a PNG file. False (and a log line) on failure.
bool snapshotPng(Engine& e, const std::string& file);

}  // namespace engine
