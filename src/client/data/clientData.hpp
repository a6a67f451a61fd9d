#pragma once
// clientData: the tables fixed in the client (attribute pills, resource names, alliance
// positions, rule texts, unlock conditions, scene addresses, visit places and persons, the
// opening story and the campaign story script). Their content is the JSON document
// "assets/data/clientData.json" (and "assets/data/passStory.json"), which a hot-update
// patch of the same name may replace.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"
#include "client/util/loose.hpp"

namespace client {

class ClientData {
public:
    using json = nlohmann::json;
    static constexpr const char* kDocument = "assets/data/clientData.json";
    static constexpr const char* kPassStoryDocument = "assets/data/passStory.json";

    // Reads both documents from a resource folder and builds the tables; false when the
    // main document is missing or not JSON (the tables then stay empty).
    bool init(const std::string& resourceDir);
    // Builds the tables from the documents' content: computes every pill's `detail` and
    // fills `servantPropsIndex`. Unknown or malformed parts are left out.
    void load(const json& doc, const json& passStory = nullptr);
    // After login: visit persons of a wife take that wife's `info` and `sIdentity`.
    void initData(const cfg::Table& wifeTable);

    // The tables by name (servantProps keyed by propID, servantPropsIndex by formatNum ...).
    json data = json::object();
    const json& table(std::string_view name) const { return loose::get(data, name); }

    static std::optional<json> readDocument(const std::string& path);
};

}  // namespace client
