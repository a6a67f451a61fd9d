/*
 * Builds particle emitters from JSON files, keeping parsed parameters in a cache so that emitters
 * of one file share them. newEmitter gets the parameters from loadParams, which also derives the
 * texture path from the particle file's name, and falls back to an empty group when loading or
 * creation fails.
 */
#include "client/tools/particleDesigner.hpp"

#include <nlohmann/json.hpp>

#include "engine/bounded_json.hpp"
#include "engine/files.hpp"

namespace client {

std::string ParticleDesigner::texturePath(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const auto dot = stem.rfind('.'); dot != std::string::npos) stem.erase(dot);
    // The part between the first two underscores names the texture: "fx/a_star_2.json" gives
    // "fx/star.png", and "a_star.json" gives "star.png". Without an underscore the whole stem is
    // used.
    if (const auto first = stem.find('_'); first != std::string::npos) {
        const auto second = stem.find('_', first + 1);
        stem = stem.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    return (folder.empty() ? "" : folder + "/") + stem + ".png";
}

engine::EmitterParamsPtr ParticleDesigner::loadParams(const std::string& path, engine::BaseDir baseFolder) {
    const std::string full = e_.paths.resolve(path, baseFolder);
    // Keyed by the resolved path, so equal names in different base folders stay apart. Failures
    // are not cached, and a later call reads the file again.
    if (auto it = cache_.find(full); it != cache_.end()) return it->second;
    auto text = engine::files::read(e_.paths, path, baseFolder);
    if (!text) {
        e_.log.once("particle file " + full + " cannot be read");
        return nullptr;
    }
    const auto doc = engine::boundedJson::parse(*text);
    if (doc.is_discarded() || !doc.is_object()) {
        e_.log.once("particle file " + full + " is not a JSON object");
        return nullptr;
    }
    auto params = std::make_shared<engine::EmitterParams>(engine::EmitterParams::fromJson(doc));
    params->textureFileName = texturePath(path);
    cache_[full] = params;
    return params;
}

engine::ObjectPtr ParticleDesigner::newEmitter(const std::string& path, engine::BaseDir baseFolder) {
    if (auto params = loadParams(path, baseFolder)) {
        if (auto em = engine::newEmitter(nullptr, params)) {
            em->texturePath = params->textureFileName;
            // The texture path comes from the particle file's path alone, so it needs the same
            // base folder.
            em->textureDir = baseFolder;
            return em;
        }
    }
    return engine::newGroup(nullptr);
}

}  // namespace client
