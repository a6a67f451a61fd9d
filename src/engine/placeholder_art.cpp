#include "engine/placeholder_art.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/bounded_json.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"

namespace engine {

namespace {

constexpr const char* kCaptionFile = "assets/captions.json";
constexpr std::string_view kPressedSuffix = "_over";

// A reload replaces only captions, glyphs and faces; the hand-set tables, the resolver and the
// noted paths outlive it.
struct Art {
    bool loaded = false;
    std::unordered_map<std::string, std::string> captions, handCaptions, glyphs;
    std::vector<std::pair<std::string, Face>> faces, handFaces;  // longest prefix first
    CaptionResolver resolver;
    std::set<std::string> placeholders;
};

// One record per image store, which lives exactly as long as its engine (the engine's
// destructor lets it go).
std::unordered_map<const ImageStore*, std::unique_ptr<Art>>& registry() {
    static std::unordered_map<const ImageStore*, std::unique_ptr<Art>> r;
    return r;
}

Art& artOf(const ImageStore& store) {
    auto& slot = registry()[&store];
    // A store seen for the first time, or again after forgetPlaceholderArt, gets a fresh record
    // here, so callers need no null check.
    if (!slot) slot = std::make_unique<Art>();
    return *slot;
}

// Names match exactly, so "Button" is unknown. A new face needs its name both here and in
// faceName.
std::optional<Face> faceFromName(const std::string& s) {
    static const std::pair<const char*, Face> names[] = {
        {"plain", Face::Plain}, {"button", Face::Button},     {"tab", Face::Tab},       {"plate", Face::Plate},
        {"building", Face::Building}, {"icon", Face::Icon}, {"number", Face::Number}, {"figure", Face::Figure},
        {"body", Face::Body}, {"head", Face::Head},
        {"backdrop", Face::Backdrop}, {"frame", Face::Frame}};
    for (const auto& [n, f] : names)
        if (s == n) return f;
    return std::nullopt;
}

void sortFaces(std::vector<std::pair<std::string, Face>>& faces) {
    // With longer prefixes first, prefixFace can stop at its first match: given "a/" and "a/b/",
    // the path "a/b/c.png" takes the face of "a/b/".
    std::stable_sort(faces.begin(), faces.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void readFile(Engine& e, Art& a) {
    // Set before reading, so that an absent or malformed file is not tried again at each lookup;
    // after that only loadCaptions reads it.
    a.loaded = true;
    a.captions.clear();
    a.glyphs.clear();
    a.faces.clear();
    auto text = files::read(e.paths, kCaptionFile, BaseDir::Resource);
    if (!text) return;  // no words for stand-ins: they draw as plain shapes
    auto doc = boundedJson::parse(*text);
    if (!doc.is_object()) {
        e.log.once(std::string("caption file ") + kCaptionFile + " is not a JSON object; ignored");
        return;
    }
    // Hands each string entry of one section to `take`. A missing section, or one that is not an
    // object, adds nothing, and a value that is not a string is skipped without losing its
    // neighbours.
    auto strings = [&](const char* key, auto&& take) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_object()) return;
        for (auto kv = it->begin(); kv != it->end(); ++kv)
            if (kv.value().is_string()) take(kv.key(), kv.value().get<std::string>());
    };
    strings("captions", [&](const std::string& k, const std::string& v) { a.captions[k] = v; });
    strings("glyphs", [&](const std::string& k, const std::string& v) { a.glyphs[k] = v; });
    strings("faces", [&](const std::string& k, const std::string& v) {
        if (auto f = faceFromName(v)) a.faces.emplace_back(k, *f);
        else e.log.once("caption file: unknown face \"" + v + "\" for " + k + "; ignored");
    });
    sortFaces(a.faces);
}

Art& loadedArt(Engine& e) {
    Art& a = artOf(e.images);
    if (!a.loaded) readFile(e, a);
    return a;
}

// The result is a view into the argument, which must outlive it; unpressed also relies on this to
// find the stem's offset. The folders are cut first, so a dot in a folder name is not taken for an
// extension: "a.b/c" gives "c".
std::string_view stemOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.find_last_of('.');
    return dot == std::string_view::npos ? path : path.substr(0, dot);
}

// "a/b_over.png" -> "a/b.png"; anything else as it is.
std::string unpressed(const std::string& path) {
    const std::string_view stem = stemOf(path);
    if (!stem.ends_with(kPressedSuffix)) return path;
    // Offset of the suffix in the whole path. In "a/b_over.png" the stem starts at 2 and is 6
    // long, so 2 + 6 - 5 = 3: "a/b" is kept and joined to ".png" from offset 8.
    const size_t at = static_cast<size_t>(stem.data() - path.data()) + stem.size() - kPressedSuffix.size();
    return path.substr(0, at) + path.substr(at + kPressedSuffix.size());
}

// Expects a list ordered by sortFaces. The pointer goes into that list, so it holds only until the
// list changes; null when no prefix matches.
const Face* prefixFace(const std::vector<std::pair<std::string, Face>>& faces, const std::string& path) {
    for (const auto& [prefix, f] : faces)
        if (path.starts_with(prefix)) return &f;
    return nullptr;
}

}  // namespace

const char* faceName(Face f) {
    switch (f) {
        case Face::Plain: return "plain";
        case Face::Button: return "button";
        case Face::Tab: return "tab";
        case Face::Plate: return "plate";
        case Face::Building: return "building";
        case Face::Icon: return "icon";
        case Face::Number: return "number";
        case Face::Figure: return "figure";
        case Face::Body: return "body";
        case Face::Head: return "head";
        case Face::Backdrop: return "backdrop";
        case Face::Frame: return "frame";
    }
    return "plain";
}

void setCaptionResolver(Engine& e, CaptionResolver resolve) { artOf(e.images).resolver = std::move(resolve); }

void loadCaptions(Engine& e) { readFile(e, artOf(e.images)); }

void setCaption(Engine& e, const std::string& path, const std::string& words) {
    // Stored under the path as given, while captionOf asks for the button's path: words for a
    // pressed picture belong under "a.png", not "a_over.png".
    loadedArt(e).handCaptions[path] = words;
}

void setFace(Engine& e, const std::string& prefix, Face face) {
    Art& a = loadedArt(e);
    a.handFaces.emplace_back(prefix, face);
    sortFaces(a.handFaces);
}

std::string captionOf(Engine& e, const std::string& path) {
    if (path.empty()) return {};
    Art& a = loadedArt(e);
    const std::string key = unpressed(path);
    // An entry found ends the search even when its text is empty, so an empty caption keeps the
    // resolver from being asked.
    for (const auto* table : {&a.handCaptions, &a.captions})
        if (auto it = table->find(key); it != table->end()) return it->second;
    if (a.resolver) {
        // The resolver is the program's own code: an exception derived from std::exception is
        // logged and the picture goes without words. Answers are not kept, so each call that gets
        // this far asks again.
        try {
            return a.resolver(key);
        } catch (const std::exception& ex) {
            e.log.once("caption resolver failed for " + key + ": " + ex.what());
        }
    }
    return {};
}

Face faceOf(Engine& e, const std::string& path, ArtUse use, double w, double h) {
    Art& a = loadedArt(e);
    if (const Face* f = prefixFace(a.handFaces, path)) return *f;
    if (const Face* f = prefixFace(a.faces, path)) return *f;
    if (use == ArtUse::Button || use == ArtUse::NineSliceButton) return Face::Button;
    if (use == ArtUse::NineSlice) return Face::Plain;
    // Only pictures that are neither buttons nor nine-slices get here. Both limits must hold: one
    // as wide as the design area but 0.4 of its height stays Plain.
    if (w >= Engine::kDesignWidth * 0.9 && h >= Engine::kDesignHeight * 0.5) return Face::Backdrop;
    return Face::Plain;
}

std::string glyphOf(Engine& e, const std::string& path) {
    // Only the stem counts, whatever the folder: "x/7.png" looks up "7" and, with no entry, shows
    // "7".
    const std::string stem(stemOf(path));
    Art& a = loadedArt(e);
    if (auto it = a.glyphs.find(stem); it != a.glyphs.end()) return it->second;
    return stem;
}

// A set, so a picture noted several times counts once in the summary.
void notePlaceholder(ImageStore& store, const std::string& fullPath) { artOf(store).placeholders.insert(fullPath); }

const std::set<std::string>& placeholderPictures(Engine& e) { return artOf(e.images).placeholders; }

std::string placeholderSummary(Engine& e) {
    const size_t n = placeholderPictures(e).size();
    if (n == 0) return {};
    return std::to_string(n) + (n == 1 ? " picture was" : " pictures were") +
           " drawn as placeholders (the art is absent; --can-print 1 lists them)";
}

// Must run before the store's address can be used again, or a new store there would inherit this
// record. References into the record, such as the set from placeholderPictures, end here.
void forgetPlaceholderArt(const ImageStore& store) { registry().erase(&store); }

}  // namespace engine
