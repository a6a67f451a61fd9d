#pragma once
// requireFix: loading a data-driven module by name through the patch cache. A patched
// document replaces the built-in one; a patched text that is no JSON document is
// reported and the built-in one kept.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace client {

class HotMod;

namespace requireFix {

// The patched document of the module when a patch holds one that decodes, else nothing.
std::optional<nlohmann::json> patchedDocument(const HotMod* hot, const std::string& name,
                                              const std::function<void(const std::string&)>& print = {});
// The patched document, else builtIn().
nlohmann::json require(const HotMod* hot, const std::string& name, const std::function<nlohmann::json()>& builtIn,
                       const std::function<void(const std::string&)>& print = {});
// The patched text of a text module, else builtIn().
std::string requireText(const HotMod* hot, const std::string& name, const std::function<std::string()>& builtIn);

}  // namespace requireFix
}  // namespace client
