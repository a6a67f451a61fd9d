#pragma once
// One cache of configuration tables (the tables common to all server areas, or those of
// one area): table id -> the record [id, version, rows] kept as its JSON text, with its
// version. The text is the compact form: it is what the cache file holds, and the tables
// are mapped from it in one pass when they are loaded.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace client {

class ConfigCache {
public:
    using json = nlohmann::json;
    struct Record {
        double version = 0;
        std::string text;  // [id, version, rows]
    };

    const std::map<std::string, Record>& records() const { return records_; }
    bool empty() const { return records_.empty(); }
    size_t size() const { return records_.size(); }
    const Record* find(const std::string& id) const;
    bool contains(const std::string& id) const { return find(id) != nullptr; }
    // The version of a record; nothing when there is none.
    std::optional<double> version(const std::string& id) const;
    // Stores a record (a list [id, version, rows]) under an id, replacing what was there.
    void put(const std::string& id, const json& record);
    bool erase(const std::string& id);
    void clear();
    double versionSum() const;
    // The record decoded (tests and tools; the mapping reads the text).
    json record(const std::string& id) const;

    // Set by every change; the owner clears it once the cache is on disk.
    bool changed = false;

    // The body of a cache file: a header line, then one record a line (JSON text holds no
    // raw line breaks).
    std::string fileText() const;
    // A cache from a file body; nothing when the body is not one.
    static std::optional<ConfigCache> fromFileText(std::string_view text);

private:
    std::map<std::string, Record> records_;
};

}  // namespace client
