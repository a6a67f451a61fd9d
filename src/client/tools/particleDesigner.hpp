#pragma once
// particleDesigner: particle emitters made from the designer tool's parameter files under
// "assets/particle/". Parameters are read once per file and shared by every emitter of
// it; the texture is always the PNG beside the file named by the texture rule; a caller
// always gets a display object back.
#include <map>
#include <memory>
#include <string>

#include "engine/emitter.hpp"
#include "engine/engine.hpp"

namespace client {

class ParticleDesigner {
public:
    explicit ParticleDesigner(engine::Engine& e) : e_(e) {}

    // The file's parameters with textureFileName fixed by the texture rule, from the
    // cache or read now; null when the file cannot be read or does not decode (nothing is
    // cached then, so a later call tries again).
    engine::EmitterParamsPtr loadParams(const std::string& path, engine::BaseDir baseFolder = engine::BaseDir::Resource);
    // A new emitter (on the stage) of those parameters; an empty group when there are none.
    engine::ObjectPtr newEmitter(const std::string& path, engine::BaseDir baseFolder = engine::BaseDir::Resource);

    // The texture rule: the file's folder, "/", the file name without extension (or the
    // piece between its first and second "_"), ".png".
    static std::string texturePath(const std::string& path);

    size_t cacheSize() const { return cache_.size(); }

private:
    engine::Engine& e_;
    std::map<std::string, engine::EmitterParamsPtr> cache_;  // resolved path -> parameters
};

}  // namespace client
