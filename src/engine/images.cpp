// Natural sizes of images. A file that is there is decoded once by SDL_image; art that is
// absent takes its size from the manifest, so that layouts depending on it still hold.
#include <SDL_image.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/bounded_json.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/placeholder_art.hpp"
#include "engine/resources.hpp"

namespace engine {

namespace {
constexpr const char* kManifest = "assets/manifest.json";

bool usableSize(const nlohmann::json& v, double* w, double* h) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return false;
    *w = v[0].get<double>();
    *h = v[1].get<double>();
    return std::isfinite(*w) && std::isfinite(*h) && *w >= 0 && *h >= 0;
}

}  // namespace

void ImageStore::loadManifest() {
    auto text = files::read(paths_, kManifest, BaseDir::Resource);
    if (!text) return;  // no art sizes to know of
    auto doc = boundedJson::parse(*text);
    if (!doc.is_object()) {
        log_.once("image manifest " + paths_.resolve(kManifest, BaseDir::Resource) + " is not a JSON object; ignored");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        double w = 0, h = 0;
        if (usableSize(it.value(), &w, &h)) {
            setManifestSize(it.key(), w, h);
        } else {
            log_.once("image manifest: bad size for " + it.key() + "; ignored");
        }
    }
}

void ImageStore::setManifestSize(const std::string& path, double w, double h) {
    manifest_[path] = {w, h};
    // An absent file measured before now takes the new size.
    auto it = cache_.find(paths_.resolve(path, BaseDir::Resource));
    if (it != cache_.end() && !it->second.found) cache_.erase(it);
}

ImageInfo ImageStore::info(const std::string& path, BaseDir dir) {
    const std::string full = paths_.resolve(path, dir);
    if (auto it = cache_.find(full); it != cache_.end()) return it->second;

    ImageInfo info;
    bool undecodable = false;
    if (!path.empty()) {
        if (SDL_Surface* s = IMG_Load(full.c_str())) {
            info = {true, static_cast<double>(s->w), static_cast<double>(s->h)};
            SDL_FreeSurface(s);
        } else if (files::exists(paths_, path, dir) && !files::isDir(paths_, path, dir)) {
            undecodable = true;
            log_.once("image " + full + " does not decode (" + SDL_GetError() + "); drawn as a placeholder");
        }
    }
    if (!info.found) {
        auto m = dir == BaseDir::Resource ? manifest_.find(path) : manifest_.end();
        if (m != manifest_.end()) {
            info.width = m->second.first;
            info.height = m->second.second;
        } else {
            info.width = info.height = kPlaceholderSize;
        }
        // Counted, not printed: the program says once how many there are.
        if (!undecodable) notePlaceholder(*this, full);
    }
    cache_[full] = info;
    return info;
}

void ImageStore::forget(const std::string& path, BaseDir dir) { cache_.erase(paths_.resolve(path, dir)); }

}  // namespace engine
