/*
 * Simulates particle effects on the CPU: settings read from JSON become particles that are
 * emitted, aged and moved in steps of elapsed time. An emitter shares its settings through a
 * pointer and keeps its own particles, play state and random state. Once per update the registry
 * walks its emitters, each turns the clock into a time step, and the step first emits and then
 * advances what is alive. Settings are therefore read on every step, not only at creation.
 * Creation through newEmitter ties an emitter both to its parent, which owns it, and to the
 * registry that drives it.
 */
#include "engine/emitter.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/engine.hpp"

namespace engine {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Falls back to def when the key is absent, the value is not a number, or it is not finite, so a
// damaged entry costs one setting and not the whole effect.
double num(const nlohmann::json& j, const char* key, double def) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return def;
    const double v = it->get<double>();
    return std::isfinite(v) ? v : def;
}

// Each channel has its own key and default: with prefix "startColor" the red channel is read from
// "startColorRed", and a missing channel leaves the other three as given.
Color colour(const nlohmann::json& j, const char* prefix, const Color& def) {
    const std::string p(prefix);
    return {num(j, (p + "Red").c_str(), def.r), num(j, (p + "Green").c_str(), def.g),
            num(j, (p + "Blue").c_str(), def.b), num(j, (p + "Alpha").c_str(), def.a)};
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// splitmix64: small, fast and the same everywhere.
uint64_t nextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

// Input that is not an object yields plain defaults. Variances may be negative, since they are
// multiplied by a random factor of either sign.
EmitterParams EmitterParams::fromJson(const nlohmann::json& j) {
    EmitterParams p;
    if (!j.is_object()) return p;
    // Only exactly 1 selects Radial; any other value, or none, means Gravity.
    p.emitterType = num(j, "emitterType", 0) == 1 ? Radial : Gravity;
    // A designer file's counts are small; anything huge is a broken file.
    p.maxParticles = static_cast<int>(std::clamp(num(j, "maxParticles", p.maxParticles), 0.0, 100000.0));
    p.duration = num(j, "duration", p.duration);
    p.emissionRate = std::max(0.0, num(j, "emissionRate", 0));
    p.particleLifespan = std::max(0.0, num(j, "particleLifespan", p.particleLifespan));
    p.particleLifespanVariance = num(j, "particleLifespanVariance", 0);
    p.angle = num(j, "angle", 0);
    p.angleVariance = num(j, "angleVariance", 0);
    p.speed = num(j, "speed", 0);
    p.speedVariance = num(j, "speedVariance", 0);
    p.sourcePositionVariancex = num(j, "sourcePositionVariancex", 0);
    p.sourcePositionVariancey = num(j, "sourcePositionVariancey", 0);
    p.gravityx = num(j, "gravityx", 0);
    p.gravityy = num(j, "gravityy", 0);
    p.radialAcceleration = num(j, "radialAcceleration", 0);
    p.radialAccelVariance = num(j, "radialAccelVariance", 0);
    p.tangentialAcceleration = num(j, "tangentialAcceleration", 0);
    p.tangentialAccelVariance = num(j, "tangentialAccelVariance", 0);
    p.maxRadius = num(j, "maxRadius", 0);
    p.maxRadiusVariance = num(j, "maxRadiusVariance", 0);
    p.minRadius = num(j, "minRadius", 0);
    p.minRadiusVariance = num(j, "minRadiusVariance", 0);
    p.rotatePerSecond = num(j, "rotatePerSecond", 0);
    p.rotatePerSecondVariance = num(j, "rotatePerSecondVariance", 0);
    p.startColor = colour(j, "startColor", p.startColor);
    p.startColorVariance = colour(j, "startColorVariance", p.startColorVariance);
    p.finishColor = colour(j, "finishColor", p.finishColor);
    p.finishColorVariance = colour(j, "finishColorVariance", p.finishColorVariance);
    p.startParticleSize = num(j, "startParticleSize", p.startParticleSize);
    p.startParticleSizeVariance = num(j, "startParticleSizeVariance", 0);
    p.finishParticleSize = num(j, "finishParticleSize", p.finishParticleSize);
    p.finishParticleSizeVariance = num(j, "finishParticleSizeVariance", 0);
    p.rotationStart = num(j, "rotationStart", 0);
    p.rotationStartVariance = num(j, "rotationStartVariance", 0);
    p.rotationEnd = num(j, "rotationEnd", 0);
    p.rotationEndVariance = num(j, "rotationEndVariance", 0);
    p.blendFuncSource = static_cast<int>(num(j, "blendFuncSource", p.blendFuncSource));
    p.blendFuncDestination = static_cast<int>(num(j, "blendFuncDestination", p.blendFuncDestination));
    p.yCoordFlipped = num(j, "yCoordFlipped", 1) == -1;
    if (auto it = j.find("textureFileName"); it != j.end() && it->is_string()) p.textureFileName = it->get<std::string>();
    return p;
}

// An explicit rate wins. Otherwise the rate is the one that refills the emitter over one lifespan:
// 100 particles living 2 seconds give 50 per second. A zero lifespan without an explicit rate
// gives 0, and step then emits nothing.
double EmitterParams::rate() const {
    if (emissionRate > 0) return emissionRate;
    return particleLifespan > 0 ? maxParticles / particleLifespan : 0;
}

// ---------------------------------------------------------------- Emitter

Emitter::Emitter(EmitterParamsPtr params, uint64_t seed)
    : DisplayObject(Kind::Emitter), params_(std::move(params)), rng_(seed) {
    // From here on params_ is never null, which the other methods rely on.
    if (!params_) params_ = std::make_shared<EmitterParams>();
    ySign_ = params_->yCoordFlipped ? 1 : -1;
    particles_.reserve(static_cast<size_t>(params_->maxParticles));
    if (Engine::hasCurrent()) last_ = Engine::current().now();
}

// Only a start from "stopped" begins a new run; from "paused" the elapsed time and the emission
// remainder carry on.
void Emitter::start() {
    if (state_ == "stopped") {
        elapsed_ = 0;
        emitCounter_ = 0;
    }
    state_ = "playing";
}

// Ends emission only: step still ages and moves the particles already alive until they expire.
void Emitter::stop() { state_ = "stopped"; }

// Freezes particles as well as emission. update keeps moving last_ forward meanwhile, so resuming
// does not jump over the paused time.
void Emitter::pause() { state_ = "paused"; }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them to the range from -1
// inclusive to 1 exclusive.
double Emitter::rand11() { return static_cast<double>(nextRandom(rng_) >> 11) * 0x1.0p-52 - 1.0; }

// The simulation runs in the settings' own y direction; the sign is applied only on reading. An
// index names a particle only until the next step, because removal reorders the list.
Point Emitter::particlePosition(size_t i) const {
    if (i >= particles_.size()) return {};
    return {particles_[i].x, particles_[i].y * ySign_};
}

// The order of the random draws is part of the result: adding, dropping or moving one changes
// every later particle for the same seed.
void Emitter::emitOne() {
    const EmitterParams& p = *params_;
    Particle q;
    q.timeToLive = std::max(0.0, p.particleLifespan + p.particleLifespanVariance * rand11());
    // Divisor for the per-second changes below; the floor avoids dividing by zero when the drawn
    // lifetime is 0.
    const double life = std::max(q.timeToLive, 1e-6);
    q.x = p.sourcePositionVariancex * rand11();
    q.y = p.sourcePositionVariancey * rand11();

    const Color& s = p.startColor;
    const Color& sv = p.startColorVariance;
    q.color = {clamp01(s.r + sv.r * rand11()), clamp01(s.g + sv.g * rand11()), clamp01(s.b + sv.b * rand11()),
               clamp01(s.a + sv.a * rand11())};
    const Color& f = p.finishColor;
    const Color& fv = p.finishColorVariance;
    const Color end{clamp01(f.r + fv.r * rand11()), clamp01(f.g + fv.g * rand11()), clamp01(f.b + fv.b * rand11()),
                    clamp01(f.a + fv.a * rand11())};
    // Change per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    q.deltaColor = {(end.r - q.color.r) / life, (end.g - q.color.g) / life, (end.b - q.color.b) / life,
                    (end.a - q.color.a) / life};

    q.size = std::max(0.0, p.startParticleSize + p.startParticleSizeVariance * rand11());
    // A finish size of exactly -1 means the particle gets no size change, and no random number is
    // drawn for it.
    if (p.finishParticleSize != -1) {
        const double endSize = std::max(0.0, p.finishParticleSize + p.finishParticleSizeVariance * rand11());
        q.deltaSize = (endSize - q.size) / life;
    }
    q.rotation = p.rotationStart + p.rotationStartVariance * rand11();
    const double endRot = p.rotationEnd + p.rotationEndVariance * rand11();
    q.deltaRotation = (endRot - q.rotation) / life;

    const double a = (p.angle + p.angleVariance * rand11()) * kDegToRad;
    if (p.emitterType == EmitterParams::Gravity) {
        const double speed = p.speed + p.speedVariance * rand11();
        q.vx = std::cos(a) * speed;
        q.vy = std::sin(a) * speed;
        q.radialAccel = p.radialAcceleration + p.radialAccelVariance * rand11();
        q.tangentialAccel = p.tangentialAcceleration + p.tangentialAccelVariance * rand11();
    } else {
        const double startRadius = p.maxRadius + p.maxRadiusVariance * rand11();
        const double endRadius = p.minRadius + p.minRadiusVariance * rand11();
        q.radius = startRadius;
        q.deltaRadius = (endRadius - startRadius) / life;
        q.angle = a;
        // Despite its name the field holds radians per second after this conversion; step adds it
        // directly to the angle, which is in radians too.
        q.degreesPerSecond = (p.rotatePerSecond + p.rotatePerSecondVariance * rand11()) * kDegToRad;
        // Replaces the source position drawn above. The minus signs put the particle opposite its
        // angle: angle 0 with radius 10 starts at x = -10. step uses the same formula.
        q.x = -std::cos(a) * q.radius;
        q.y = -std::sin(a) * q.radius;
    }
    particles_.push_back(q);
}

void Emitter::step(double dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0) || state_ == "paused") return;
    const EmitterParams& p = *params_;
    const size_t cap = static_cast<size_t>(p.maxParticles);
    if (state_ == "playing") {
        const double rate = p.rate();
        if (rate > 0) {
            const double every = 1.0 / rate;
            // The counter holds time not yet spent on emission. At 50 per second a particle costs
            // 0.02 s, so a step of 0.05 s emits two and carries 0.01 s over.
            if (particles_.size() < cap) emitCounter_ += dt;
            while (particles_.size() < cap && emitCounter_ > every) {
                emitOne();
                emitCounter_ -= every;
            }
            // A full emitter does not save up a burst for later.
            if (particles_.size() >= cap) emitCounter_ = std::min(emitCounter_, every);
        }
        elapsed_ += dt;
        // A duration of -1 never ends. The check follows emission, so the step that passes the
        // limit still emits.
        if (p.duration != -1 && p.duration < elapsed_) state_ = "stopped";
    }

    const bool gravity = p.emitterType == EmitterParams::Gravity;
    const double gx = p.gravityx, gy = p.gravityy;
    for (size_t i = 0; i < particles_.size();) {
        Particle& q = particles_[i];
        q.timeToLive -= dt;
        if (q.timeToLive <= 0) {
            // Swap with the last: order does not matter and nothing moves but one.
            q = particles_.back();
            particles_.pop_back();
            // The index stays put, because the particle just moved into this slot has not been
            // advanced yet.
            continue;
        }
        if (gravity) {
            double rx = 0, ry = 0;
            // At the exact origin there is no outward direction; rx and ry stay 0 and only gravity
            // acts, with no division by zero.
            if (q.x != 0 || q.y != 0) {
                const double len = std::sqrt(q.x * q.x + q.y * q.y);
                rx = q.x / len;
                ry = q.y / len;
            }
            // Radial acceleration acts along (rx, ry), tangential along the perpendicular (-ry,
            // rx). At (3, 4) these are (0.6, 0.8) and (-0.8, 0.6).
            const double ax = rx * q.radialAccel - ry * q.tangentialAccel + gx;
            const double ay = ry * q.radialAccel + rx * q.tangentialAccel + gy;
            q.vx += ax * dt;
            q.vy += ay * dt;
            // Position uses the velocity just updated; swapping the two pairs of lines would
            // change every path.
            q.x += q.vx * dt;
            q.y += q.vy * dt;
        } else {
            q.angle += q.degreesPerSecond * dt;
            q.radius += q.deltaRadius * dt;
            q.x = -std::cos(q.angle) * q.radius;
            q.y = -std::sin(q.angle) * q.radius;
        }
        q.color.r += q.deltaColor.r * dt;
        q.color.g += q.deltaColor.g * dt;
        q.color.b += q.deltaColor.b * dt;
        q.color.a += q.deltaColor.a * dt;
        q.size = std::max(0.0, q.size + q.deltaSize * dt);
        q.rotation += q.deltaRotation * dt;
        ++i;
    }
}

void Emitter::update(int64_t now) {
    // A negative last_ means no time has been seen yet, so the first call only sets the reference
    // point.
    if (last_ < 0) {
        last_ = now;
        return;
    }
    const int64_t ms = now - last_;
    last_ = now;
    if (ms > 0) step(static_cast<double>(ms) / 1000.0);
}

void Emitters::update(int64_t now, Log& log) {
    // The count is fixed before the loop, so an emitter appended during it waits for the next
    // pass. The locked pointer keeps each emitter alive through its own update.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        auto e = list_[i].lock();
        if (e && !e->isDead()) log.guard("emitter", [&] { e->update(now); });
    }
    // Pruning waits until the loop is over, so indices stay valid during it. Removed emitters go
    // too, even while someone still holds them.
    std::erase_if(list_, [](const std::weak_ptr<Emitter>& w) {
        auto e = w.lock();
        return !e || e->isDead();
    });
}

// Returns null without settings. With no current engine the seed is always 1, so such emitters
// repeat the same sequence, and none is registered: the caller has to call update.
EmitterPtr newEmitter(Group* parent, EmitterParamsPtr params) {
    if (!params) return nullptr;
    const bool bound = Engine::hasCurrent();
    auto e = std::make_shared<Emitter>(std::move(params), bound ? Engine::current().emitters.nextSeed() : 1);
    insertInto(parent, e);
    if (bound) Engine::current().emitters.add(e);
    return e;
}

}  // namespace engine
