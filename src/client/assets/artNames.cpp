/*
 * Finds a display name for a picture path by matching its folder to a configuration table and its
 * file name to a row id. artName does the lookup and answers "" whenever a step fails;
 * wireArtNames installs it as the engine's caption resolver. The tables are looked up in the
 * context on each call, so nothing is cached here.
 */
#include "client/assets/artNames.hpp"

#include <charconv>
#include <optional>
#include <string_view>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "engine/engine.hpp"
#include "engine/placeholder_art.hpp"

namespace client {

namespace {

// Folders of pictures named "<id>.png" and the table column that names them.
struct Family {
    std::string_view folder;
    std::string_view table;
    std::string_view column;
};
// The first folder that prefixes the path decides, and artName tries no further entry. The closing
// slash keeps similar folders apart: without it "role" would also match paths under "role_1".
constexpr Family kFamilies[] = {
    {"assets/image/props/icon/", "props", "name"},
    {"assets/image/user/title/", "props", "name"},
    {"assets/image/user/palace/title/", "props", "name"},
    {"assets/image/servant/full/", "servants", "name"},
    {"assets/image/servant/half/", "servants", "name"},
    {"assets/image/servant/name1/", "servants", "name"},
    {"assets/image/servant/name2/", "servants", "name"},
    {"assets/image/servant/info/", "servants", "name"},
    {"assets/image/servant/ability/", "specialty", "name"},
    {"assets/image/servant/bookUp/", "specialty", "name"},
    {"assets/image/servant/honor/", "servantHonor", "name"},
    {"assets/image/servant/skill/", "servantSkill", "name"},
    {"assets/image/wives/role/", "wife", "name"},
    {"assets/image/wives/role_1/", "wife", "name"},
    {"assets/image/wives/head/", "wife", "name"},
    {"assets/image/wives/name/", "wife", "name"},
    {"assets/image/office/name/", "office", "name"},
    {"assets/image/office/name1/", "office", "name"},
    {"assets/image/office/up_title/", "office", "name"},
    {"assets/image/tip/playoffice/", "office", "name"},
    {"assets/image/map/name/", "map", "name"},
    {"assets/image/map/npc_head/", "mapNPC", "name"},
    {"assets/image/map/npc_body/", "mapNPC", "name"},
    {"assets/image/map/npc_name/", "mapPrisoner", "name"},
    {"assets/image/map/nac_name1/", "mapPrisoner", "name"},
    {"assets/image/tip/miracle/", "miracle", "name"},
};

// The whole number a file name is ("12.png" -> 12); none for anything else.
std::optional<int64_t> idOf(std::string_view file) {
    const auto dot = file.find('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(file.data(), file.data() + dot, v);
    // The digits must reach the first dot: "12_1.png" stops at '_' and gives none. Zero and
    // negative numbers are refused too, which keeps the later cast to size_t from wrapping.
    if (ec != std::errc() || p != file.data() + dot || v <= 0) return std::nullopt;
    return v;
}

}  // namespace

std::string artName(const ServerData& tables, const std::string& path) {
    for (const Family& f : kFamilies) {
        if (!path.starts_with(f.folder)) continue;
        const std::string_view file = std::string_view(path).substr(f.folder.size());
        // Only files directly in the folder are named by id; a path into a subfolder gets no name.
        if (file.find('/') != std::string_view::npos) return {};
        const auto id = idOf(file);
        if (!id) return {};
        const nlohmann::json& row = tables.row(f.table, static_cast<size_t>(*id));
        if (!row.is_object()) return {};
        auto it = row.find(std::string(f.column));
        return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    return {};
}

// The resolver keeps a pointer to the context, which therefore must not move or die while the
// resolver is installed; the Context destructor clears it. Testing serverData inside the lambda
// allows wiring before the tables exist.
void wireArtNames(Context& c) {
    Context* cp = &c;
    engine::setCaptionResolver(c.engine, [cp](const std::string& path) -> std::string {
        return cp->serverData ? artName(*cp->serverData, path) : std::string();
    });
}

}  // namespace client
