/*
 * Builds the client's fixed tables from JSON documents and later completes the visit persons from
 * the wife table. init reads the files and passes their content to load, which rebuilds data from
 * nothing. initData then edits findIntro in place, so it has to run after load, and again after
 * any further load, which would drop the filled-in fields.
 */
#include "client/data/clientData.hpp"

#include <fstream>
#include <sstream>

#include "engine/bounded_json.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// An id outside 1 to 4 gives an empty name, so the pill's detail text then simply lacks the
// attribute.
std::string attrName(int64_t i) {
    switch (i) {
    case 1: return "武力";
    case 2: return "智力";
    case 3: return "政治";
    case 4: return "魅力";
    default: return "";
    }
}

// Tables taken from the document as they stand.
constexpr const char* kPlainTables[] = {
    "alliancePosition", "systemRules", "sceneUnlockConfig", "baseAttr", "mail", "producing",
    "gotoScene", "book", "findType", "findIntro", "story", "getServantProp",
    "needShowServantListProp",
};

}  // namespace

// A file that cannot be opened and one that does not parse both give nothing; the caller cannot
// tell them apart.
std::optional<json> ClientData::readDocument(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    json doc = engine::boundedJson::parse(ss.str());
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

bool ClientData::init(const std::string& resourceDir) {
    auto doc = readDocument(resourceDir + "/" + kDocument);
    // The story document is optional: without it a null is passed on, and load falls back to the
    // main document's own "passStory".
    auto story = readDocument(resourceDir + "/" + kPassStoryDocument);
    if (!doc) {
        data = json::object();
        return false;
    }
    load(*doc, story ? *story : json());
    return true;
}

void ClientData::load(const json& doc, const json& passStory) {
    data = json::object();
    // Pills keyed by propID and by their sub code in award formats.
    json props = json::object();
    json index = json::object();
    for (const json& p : loose::list(loose::get(doc, "servantProps"))) {
        const int64_t propID = loose::integer(loose::get(p, "propID"));
        // Entries without a positive propID are skipped. Of two entries with the same propID, the
        // later one replaces the earlier.
        if (propID <= 0) continue;
        json e = json::object();
        e["propID"] = propID;
        e["name"] = loose::str(p, "name");
        e["value"] = loose::num(p, "value", 0);
        e["specialtyID"] = loose::integer(loose::get(p, "specialtyID"));
        e["formatNum"] = loose::integer(loose::get(p, "formatNum"));
        e["detail"] = "服用的门客增加" + numText(e["value"].get<double>()) + "点" +
                      attrName(e["specialtyID"].get<int64_t>()) + "属性";
        props[std::to_string(propID)] = e;
        // The index holds a second copy of the entry, so a later change to one table does not show
        // in the other. Pills without a positive formatNum are found by propID only.
        if (e["formatNum"].get<int64_t>() > 0) index[std::to_string(e["formatNum"].get<int64_t>())] = e;
    }
    data["servantProps"] = std::move(props);
    data["servantPropsIndex"] = std::move(index);
    for (const char* name : kPlainTables) {
        const json& t = loose::get(doc, name);
        // A null table is not stored, so its key stays absent from data; initData relies on find
        // to notice a missing findIntro.
        if (!t.is_null()) data[name] = t;
    }
    const json& story = passStory.is_object() ? passStory : loose::get(doc, "passStory");
    if (story.is_object()) data["passStory"] = story;
}

void ClientData::initData(const cfg::Table& wifeTable) {
    auto it = data.find("findIntro");
    if (it == data.end()) return;
    // Writes through references into data. Persons without a positive wifeID, or whose wife has no
    // row, keep the values they had.
    auto fill = [&](json& persons) {
        if (!persons.is_array()) return;
        for (json& person : persons) {
            if (!person.is_object()) continue;
            const int64_t wifeID = loose::integer(loose::get(person, "wifeID"));
            if (wifeID <= 0) continue;
            const json& row = wifeTable.at(static_cast<size_t>(wifeID));
            if (!row.is_object()) continue;
            person["intro"] = loose::get(row, "info");
            person["ID"] = loose::get(row, "sIdentity");
        }
    };
    // The groups of persons may be keyed by place or stand in a plain list; both shapes are filled
    // alike.
    if (it->is_object())
        for (auto& [place, persons] : it->items()) fill(persons);
    else if (it->is_array())
        for (json& persons : *it) fill(persons);
}

}  // namespace client
