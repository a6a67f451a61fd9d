#pragma once
// serverData: the server's configuration tables. Keeps every table in two caches (per
// server area and common to all areas, each in a cache file of its own), brings them up
// to date at login with "020100"/"020101", and maps each table's positional rows into
// named records when the table is first asked for.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/configCache.hpp"
#include "client/data/configTable.hpp"
#include "client/data/mappedTable.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/util/loose.hpp"
#include "engine/scope.hpp"

namespace client {

class ServerData;

// The mapped tables by name. A table is mapped from the caches when it is first asked for
// and kept until its record changes: one that is never asked for costs only its cached
// text, one asked for its compact form, and each record it holds is made when first read.
class ConfigTables {
public:
    using json = nlohmann::json;
    explicit ConfigTables(const ServerData& owner) : owner_(owner) {}
    ConfigTables(const ConfigTables&) = delete;
    ConfigTables& operator=(const ConfigTables&) = delete;

    // A table; null when neither cache holds a readable record of it.
    const cfg::Table& get(std::string_view name) const;
    // The table as one value to change in place (tests, tools): mapped first, null when
    // absent. Records read from it before are no longer valid.
    json& operator[](std::string_view name);
    bool contains(std::string_view name) const { return !get(name).is_null(); }
    // The tables present (maps every one).
    size_t size() const;
    // Tables mapped so far, absent ones included.
    size_t mapped() const { return tables_.size(); }
    // Drops the mapped form of one table, or of all: it maps again when next asked for.
    void forget(std::string_view name);
    void clear() { tables_.clear(); }

private:
    const ServerData& owner_;
    mutable std::map<std::string, cfg::Table, std::less<>> tables_;
};

class ServerData {
public:
    using json = nlohmann::json;
    using Callback = std::function<void()>;

    // Full syncs allowed before giving up on a version sum that never matches.
    static constexpr int kMaxSyncRounds = 3;
    static constexpr const char* kSyncFailedText = "服务器连接失败，请重启游戏！";

    explicit ServerData(NetCaller& net);
    ~ServerData();
    ServerData(const ServerData&) = delete;
    ServerData& operator=(const ServerData&) = delete;

    // The schema: table id -> entry {name, fields, indexBy}. Fixed in the client.
    static const std::map<std::string, std::shared_ptr<const cfg::Layout>>& schema();

    // Where the caches live: the current area's cache and the common one of storageData.
    // Unset: caches owned here.
    std::function<ConfigCache&()> areaConfigCache;
    std::function<ConfigCache&()> commonConfigCache;
    // Runs after a sync step changed a cache (storageData writes the changed cache files).
    std::function<void()> cachesChanged;
    // The player record's guid, sent with both sync commands.
    std::function<std::string()> guid;
    std::function<void(const std::string&)> log;  // debug output

    // Entry point: `ver` is the version sum of the role creation or login reply; the
    // callback runs once the mapped tables are current.
    void checkConfigTotalVer(const json& ver, Callback callback = {});
    void checkConfigsVersion(Callback callback);  // "020100"
    void updateConfigs(Callback callback);        // "020101"

    double getCurtTotalVersion() const;

    // The caches are current: every mapped table is dropped and maps again from them when
    // it is next asked for.
    void loadAllConfig();
    // Maps the cached record of one id (area cache first); none without a record.
    std::optional<json> loadConfig(const std::string& id) const;
    // The same in compact form.
    std::optional<cfg::Table> loadTable(const std::string& id) const;
    // Maps one configuration table [id, version, rows] by the schema entry of its id;
    // an id without an entry gives null.
    static json mapConfig(const json& record);
    // The same from the record's JSON text, in one pass; null also for text that is no
    // record.
    static json mapConfigText(const std::string& id, std::string_view recordText);
    static json mapKeyValue(const cfg::Layout& entry, const json& rows) {
        return cfg::mapKeyValue(entry, rows);
    }

    // The table id of a schema entry's name; none for a name without one.
    static const std::string* idOf(std::string_view name);

    // Mapped tables by name (lists of records, or objects keyed by the indexBy column).
    // Read with loose::at / loose::get.
    ConfigTables data{*this};
    bool loaded() const { return loaded_; }
    // A mapped table by name, mapped when first asked for; null when absent.
    const cfg::Table& table(std::string_view name) const { return data.get(name); }
    // The record at a 1-based position (or key) of a table; null when absent.
    const json& row(std::string_view tableName, size_t pos1) const {
        return loose::at(table(tableName), pos1);
    }

private:
    enum class Cache { Area, Common };
    ConfigCache& areaCache();
    ConfigCache& commonCache();
    const ConfigCache& areaCacheC() const { return const_cast<ServerData*>(this)->areaCache(); }
    const ConfigCache& commonCacheC() const { return const_cast<ServerData*>(this)->commonCache(); }
    void check(const json& ver, Callback callback);
    void compare(const json& listed, ConfigCache& cache, Cache which);
    void notifyChanged();
    void forgetTable(const std::string& id);
    void writeLog(const std::string& line) const;

    NetCaller& net_;
    ConfigCache ownArea_;
    ConfigCache ownCommon_;
    std::vector<std::string> wanted_;
    std::map<std::string, Cache> idCache_;
    bool loaded_ = false;
    int syncsDone_ = 0;  // syncs of the running check
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
