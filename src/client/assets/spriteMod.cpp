/*
 * Loads sprite-sheet modules by dotted name, checks them strictly and keeps them in a cache. load
 * turns the name into a path, reads the JSON text and passes it to parse, which accepts a sheet
 * only if its frames and names fit together completely. A failure at any step gives a null module
 * and a log line, and that null is cached as well. Frame positions count from 1 in the data, the
 * error texts and the index, while the frames vector counts from 0.
 */
#include "client/assets/spriteMod.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/bounded_json.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"

namespace client {

namespace {

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A whole number of pixels, 0 or more.
bool pixels(const nlohmann::json& o, const char* key, double* out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0 || v > 1e6 || v != std::floor(v)) return false;
    *out = v;
    return true;
}

// Returns false so that a caller can record the reason and leave in one statement; a null why
// drops the text.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// On failure *out may already hold some of the fields, so the caller has to discard it.
bool readFrame(const nlohmann::json& f, size_t pos, engine::SheetFrame* out, std::string* why) {
    const std::string at = "frame " + std::to_string(pos);
    if (!f.is_object()) return fail(why, at + " is not a record");
    if (!pixels(f, "x", &out->x) || !pixels(f, "y", &out->y) || !pixels(f, "width", &out->width) ||
        !pixels(f, "height", &out->height))
        return fail(why, at + " lacks x, y, width or height");
    if (out->width <= 0 || out->height <= 0) return fail(why, at + " is empty");
    // Trimming is all or nothing: none of the four keys means an untrimmed frame, one to three of
    // them is an error.
    const int trimKeys = static_cast<int>(f.contains("sourceX")) + f.contains("sourceY") +
                         f.contains("sourceWidth") + f.contains("sourceHeight");
    if (trimKeys == 0) return true;
    if (trimKeys != 4 || !pixels(f, "sourceX", &out->sourceX) || !pixels(f, "sourceY", &out->sourceY) ||
        !pixels(f, "sourceWidth", &out->sourceWidth) || !pixels(f, "sourceHeight", &out->sourceHeight))
        return fail(why, at + " has incomplete trimming");
    // The trimmed rectangle may touch the canvas edge but not cross it: sourceX 10 with width 30
    // fits a sourceWidth of 40, but not one of 39.
    if (out->sourceX + out->width > out->sourceWidth || out->sourceY + out->height > out->sourceHeight)
        return fail(why, at + " lies outside its canvas");
    out->trimmed = true;
    return true;
}

}  // namespace

// The result is a 1-based position, so the matching entry of sheet.frames is one lower. The log is
// used only while an engine is current, which lets a parsed module be queried without one.
std::optional<int> SheetModule::getFrameIndex(std::string_view frameName) const {
    auto it = frameIndex.find(std::string(frameName));
    if (it != frameIndex.end()) return it->second;
    if (engine::Engine::hasCurrent())
        engine::Engine::current().log.once("sheet " + name + " has no frame \"" + std::string(frameName) + "\"");
    return std::nullopt;
}

// partStart is true while the current part has no character yet. A dot in that state, or the end
// of the name, means an empty part, so "a..b", ".a", "a." and "" all give an empty path.
std::string SpriteMod::modulePath(std::string_view dotted) {
    std::string path;
    bool partStart = true;
    for (char c : dotted) {
        if (c == '.') {
            if (partStart) return {};
            path += '/';
            partStart = true;
        } else if (isNameChar(c)) {
            path += c;
            partStart = false;
        } else {
            return {};
        }
    }
    return partStart ? std::string{} : path;
}

std::optional<SheetModule> SpriteMod::parse(std::string_view text, std::string* why) {
    auto bad = [why](std::string reason) -> std::optional<SheetModule> {
        fail(why, std::move(reason));
        return std::nullopt;
    };
    auto doc = engine::boundedJson::parse(text);
    if (doc.is_discarded() || !doc.is_object()) return bad("not a JSON record");
    auto sheet = doc.find("sheet");
    auto index = doc.find("frameIndex");
    if (sheet == doc.end() || !sheet->is_object() || index == doc.end() || !index->is_object())
        return bad("no sheet or frameIndex");
    SheetModule m;
    if (!pixels(*sheet, "sheetContentWidth", &m.sheet.sheetContentWidth) ||
        !pixels(*sheet, "sheetContentHeight", &m.sheet.sheetContentHeight))
        return bad("no image size");
    auto frames = sheet->find("frames");
    if (frames == sheet->end() || !frames->is_array() || frames->empty())
        return bad("no frames");
    for (size_t i = 0; i < frames->size(); ++i) {
        engine::SheetFrame f;
        // readFrame has already filled *why here, so bad() is not called and the more exact reason
        // survives.
        if (!readFrame((*frames)[i], i + 1, &f, why)) return std::nullopt;
        if (f.x + f.width > m.sheet.sheetContentWidth || f.y + f.height > m.sheet.sheetContentHeight)
            return bad("frame " + std::to_string(i + 1) + " lies outside the image");
        m.sheet.frames.push_back(f);
    }
    // Every position named exactly once.
    const int n = static_cast<int>(m.sheet.frames.size());
    // One slot more than there are frames, because positions run from 1 to n and slot 0 stays
    // unused.
    std::vector<bool> named(n + 1, false);
    for (auto it = index->begin(); it != index->end(); ++it) {
        const auto& v = it.value();
        if (!v.is_number_integer()) return bad("frame " + it.key() + " has no position");
        const auto pos = v.get<int64_t>();
        // The range tests must come before named[pos], which does no bounds check of its own.
        if (pos < 1 || pos > n || named[pos]) return bad("frame " + it.key() + " has a bad position");
        named[pos] = true;
        m.frameIndex.emplace(it.key(), static_cast<int>(pos));
    }
    // The positions are distinct and within 1..n, so n names cover every frame; fewer names mean
    // that some frame has none.
    if (static_cast<int>(m.frameIndex.size()) != n) return bad("frames without a name");
    return m;
}

size_t SpriteMod::loadedCount() const {
    size_t n = 0;
    // Failed names sit in the cache as null pointers and add nothing.
    for (const auto& [k, m] : cache_) n += m ? 1 : 0;
    return n;
}

SheetModulePtr SpriteMod::load(std::string_view dottedName) {
    const std::string key(dottedName);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    SheetModulePtr result;
    const std::string path = modulePath(dottedName);
    if (path.empty()) {
        e_.log.line("sprite sheet: \"" + key + "\" is no module name");
    } else if (auto text = engine::files::read(e_.paths, path + ".json", engine::BaseDir::Resource); !text) {
        e_.log.line("sprite sheet: no module " + key);
    } else {
        std::string why;
        if (auto m = parse(*text, &why)) {
            // The data text does not carry the module's name, so it is set here, before the module
            // becomes const; getFrameIndex uses it in its log line.
            m->name = key;
            result = std::make_shared<const SheetModule>(std::move(*m));
        } else {
            e_.log.line("sprite sheet: module " + key + " is malformed (" + why + ")");
        }
    }
    cache_.emplace(key, result);  // a failed name stays failed: one log line
    return result;
}

}  // namespace client
