#pragma once
// Particle emitters taking the parameter set of the common particle designer tool: a
// gravity mode (particles fly off at an angle and speed and are pulled by gravity and
// by radial and tangential accelerations) and a radial mode (particles circle the
// source while their radius shrinks or grows). An emitter is a display object like any
// other; the engine steps every live emitter once a frame. The simulation runs headless
// too, and a seeded generator makes it repeat exactly.
//
// The designer's coordinates point y up (angle 90 emits upwards, a negative gravityy
// pulls down) unless the file says "yCoordFlipped": -1, in which case they point down as
// the screen does. Particle positions are reported in the emitter's own (screen-oriented)
// coordinates; particles move along with the emitter.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/log.hpp"

namespace engine {

struct EmitterParams {
    enum Type { Gravity = 0, Radial = 1 };
    int emitterType = Gravity;
    int maxParticles = 100;
    double duration = -1;      // seconds of emission; -1: endless
    double emissionRate = 0;   // particles a second; 0: maxParticles / particleLifespan
    double particleLifespan = 1, particleLifespanVariance = 0;
    double angle = 0, angleVariance = 0;  // degrees
    double speed = 0, speedVariance = 0;
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    // Gravity mode.
    double gravityx = 0, gravityy = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    // Radial mode.
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // Looks.
    Color startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    double startParticleSize = 16, startParticleSizeVariance = 0;
    double finishParticleSize = -1, finishParticleSizeVariance = 0;  // -1: the start size
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    int blendFuncSource = 770, blendFuncDestination = 771;  // GL blend factors
    bool yCoordFlipped = false;  // the file's "yCoordFlipped" is -1: y points down
    std::string textureFileName;

    // Reads the designer's keys; absent or non-numeric keys keep their defaults and
    // values are held to sane ranges (no negative counts or lives).
    static EmitterParams fromJson(const nlohmann::json& j);
    bool additive() const { return blendFuncDestination == 1; }
    double rate() const;  // particles a second
};
using EmitterParamsPtr = std::shared_ptr<const EmitterParams>;

struct Particle {
    double x = 0, y = 0;  // designer coordinates
    double vx = 0, vy = 0;
    double radialAccel = 0, tangentialAccel = 0;
    double angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radial mode (radians)
    Color color, deltaColor;
    double size = 0, deltaSize = 0;
    double rotation = 0, deltaRotation = 0;
    double timeToLive = 0;
};

class Emitter : public DisplayObject {
public:
    Emitter(EmitterParamsPtr params, uint64_t seed);

    const EmitterParams& params() const { return *params_; }
    const EmitterParamsPtr& sharedParams() const { return params_; }
    // The texture, resolved in the folder the parameter file came from.
    std::string texturePath;
    BaseDir textureDir = BaseDir::Resource;

    // "playing", "stopped" or "paused". A stopped emitter emits no more, but the live
    // particles run out their lives; a paused one freezes.
    const std::string& state() const { return state_; }
    void start();
    void stop();
    void pause();

    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's place in the emitter's coordinates (y down).
    Point particlePosition(size_t i) const;
    double elapsed() const { return elapsed_; }

    // Advances to the uptime now; the engine calls it on every frame.
    void update(int64_t now);
    // Advances the simulation by dt seconds.
    void step(double dt);

    double width() const override { return 0; }
    double height() const override { return 0; }
    void setWidth(double) override {}
    void setHeight(double) override {}

private:
    void emitOne();
    double rand11();  // uniform in [-1, 1)
    EmitterParamsPtr params_;
    std::vector<Particle> particles_;
    std::string state_ = "playing";
    double elapsed_ = 0, emitCounter_ = 0;
    double ySign_ = -1;  // designer y to emitter y
    int64_t last_ = -1;
    uint64_t rng_;
};
using EmitterPtr = std::shared_ptr<Emitter>;

// The engine's list of live emitters, stepped once a frame.
class Emitters {
public:
    void add(const EmitterPtr& e) { list_.push_back(e); }
    // Steps every live one; one whose event handler throws is reported and the rest go on.
    void update(int64_t now, Log& log);
    size_t count() const { return list_.size(); }
    // Seeds differ from emitter to emitter and repeat from run to run.
    uint64_t nextSeed() { return 0x9E3779B97F4A7C15ull * ++made_; }

private:
    std::vector<std::weak_ptr<Emitter>> list_;
    uint64_t made_ = 0;
};

// A new emitter in the parent (the stage when null), playing from now, stepped by the
// bound engine. Null parameters give null.
EmitterPtr newEmitter(Group* parent, EmitterParamsPtr params);

}  // namespace engine
