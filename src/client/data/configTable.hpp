#pragma once
// Schema entries of the configuration tables and the mapping of positional rows into
// records keyed by column name. Records are fresh values: a mapped table shares nothing
// with the cached rows it came from.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace client::cfg {

using json = nlohmann::json;

struct Layout;

// One column: a plain name, or a name whose value (a list of rows) a nested entry maps.
struct Field {
    std::string name;
    std::shared_ptr<const Layout> nested;
};

// A schema entry {name, fields, indexBy}.
struct Layout {
    std::string name;
    bool hasFields = false;  // without fields the rows stay raw
    std::vector<Field> fields;
    size_t indexBy = 0;      // 1-based column; 0: records are numbered 1..n
    // Columns ordered by name, each name once with its later column: records are built
    // in key order.
    std::vector<std::pair<std::string, size_t>> byName;

    // An entry from a field list such as "a,b,c{d,e}" (nested entries in braces).
    static std::shared_ptr<const Layout> parse(std::string name, std::string_view fieldList,
                                               size_t indexBy = 0);
    static std::shared_ptr<const Layout> rawEntry(std::string name, size_t indexBy = 0);
};

// mapKeyValue: a list of records 1..n in row order, or with indexBy an object keyed by the
// raw value (as text) of that column; a later row with the same key replaces the earlier,
// and rows without a key are skipped. A column name that occurs twice keeps its later
// column. Rows sent as a map keep their keys. Anything else maps to an empty list.
json mapKeyValue(const Layout& entry, const json& rows);
// A row as a record of the entry (raw entries: the row itself).
json mapRow(const Layout& entry, const json& row);
// The same for a row that is let go: its values move into the record.
json mapRow(const Layout& entry, json&& row);

// Nesting deeper than this in a record's text is refused.
constexpr int kMaxRecordDepth = 64;
// mapKeyValue over the rows (position 3) of a record [id, version, rows] given as JSON
// text, in one pass: each row is read and mapped in turn, and no parsed copy of the whole
// table is made. Nothing for text that is not such a record, or nests too deep.
std::optional<json> mapRecordText(const Layout& entry, std::string_view recordText);

}  // namespace client::cfg
