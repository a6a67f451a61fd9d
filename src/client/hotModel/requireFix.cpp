/*
 * Looks a module up in the hot-update patch cache first and runs the caller's builtIn only when
 * that yields nothing usable, so the fallback's cost is paid only when needed.
 */
#include "client/hotModel/requireFix.hpp"

#include "client/hotModel/hotMod.hpp"
#include "engine/bounded_json.hpp"

namespace client::requireFix {

std::optional<nlohmann::json> patchedDocument(const HotMod* hot, const std::string& name,
                                              const std::function<void(const std::string&)>& print) {
    // A null HotMod counts as having no patch, so callers may ask without hot update set up.
    if (!hot) return std::nullopt;
    auto text = hot->resolveModule(name);
    if (!text) return std::nullopt;
    auto doc = engine::boundedJson::parse(*text);
    // A parsed JSON null is not discarded: it counts as a patched document and replaces the
    // built-in one.
    if (doc.is_discarded()) {
        if (print) print("requireFix: patched module " + name + " is no JSON document; the built-in one is used");
        return std::nullopt;
    }
    return doc;
}

nlohmann::json require(const HotMod* hot, const std::string& name, const std::function<nlohmann::json()>& builtIn,
                       const std::function<void(const std::string&)>& print) {
    if (auto doc = patchedDocument(hot, name, print)) return *doc;
    return builtIn ? builtIn() : nlohmann::json();
}

std::string requireText(const HotMod* hot, const std::string& name, const std::function<std::string()>& builtIn) {
    if (hot) {
        // Any cached text wins here, even an empty one, because nothing is parsed.
        if (auto text = hot->resolveModule(name)) return *text;
    }
    return builtIn ? builtIn() : std::string();
}

}  // namespace client::requireFix
