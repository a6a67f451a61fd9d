#pragma once
// storageData: the small persistent store in the documents folder: the save file
// "data.json" (settings, the own account panels' accounts, local settings of the account
// in use), the last-area file "dataArea.jpg", and the cached configuration tables, each
// cache in an enciphered file of its own so that a settings save stays small.
// Every write goes through a temporary file renamed over the old one, so a crash leaves
// the previous file whole.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/data/configCache.hpp"
#include "client/sdks/liblua.hpp"
#include "engine/engine.hpp"

namespace client {

class StorageData {
public:
    using json = nlohmann::json;
    static constexpr const char* kSaveFile = "data.json";
    static constexpr const char* kAreaFile = "dataArea.jpg";

    StorageData(engine::Engine& e, const Liblua& bridge);
    ~StorageData();
    StorageData(const StorageData&) = delete;
    StorageData& operator=(const StorageData&) = delete;

    // The save table: Application, CommonConfig, AreaConfig, Account, UserData. The
    // cached tables are not in it (CommonConfig and the areas' `server` maps stay empty):
    // they are in the caches below.
    json data = json::object();

    static constexpr const char* kCommonCacheFile = "configCommon.dat";
    // The cache file of an area: "configArea_<area>.dat", the area's text with anything
    // but letters, digits, '-' and '_' written as %XX.
    static std::string areaCacheFile(const json& areaType);
    // A name areaCacheFile makes, or the common cache's.
    static bool isCacheFile(std::string_view name);
    // The caches of configuration tables, read from their files when first asked for; a
    // missing or damaged file is an empty cache (the next sync fetches the tables again).
    ConfigCache& commonConfig();
    ConfigCache& areaServerConfig(const json& areaType);
    // Writes every cache that changed since it was last written; false when one could
    // not be written (it stays marked as changed).
    bool saveConfigCaches();

    // Loads the save file, merges the defaults and saves on suspend and exit. A save file
    // that does not decode, whose installation key was lost, or whose records the defaults
    // would replace for their wrong type, is renamed beside it
    // ("data.json.kept-<local time digits>") before anything overwrites it; temporary
    // files of saves and cache writes cut off before their rename are removed. Both are
    // reported on log.
    void init();
    // Writes the changed table caches, then the whole table; false (and the old file
    // untouched) when it cannot. A table the same as the one the file was last read with
    // or written with, in the present form, is not written again.
    bool saveStroage();
    // The area of "dataArea.jpg" (null when it does not decode), else UserData.areaType.
    json getLastArea() const;
    bool saveLastArea(const json& areaType);
    void initUserData();
    // The cache entry of an area, made when missing, with its `server` and `client` maps.
    json& getAreaConfig(const json& areaType);
    // What the server's docUpdate asks: the area's cached tables and the common ones go.
    void clearConfigCache(const json& areaType);

    static json userDataDefaults();
    // The body of an upload of "data.json": the table without Account (the passwords stay
    // on the device), in the bridge's cipher that the log server reads.
    std::string uploadBody() const;

    // Defaults that are tables are merged into the target's table under the same key;
    // other defaults are set only where the target has no value.
    static void merge(json& target, const json& defaults);

    // The installation's key (nothing when it can neither be read nor made).
    const std::optional<std::string>& installKey() const { return installKey_; }

    // Debug output; the local time text of the first start ("%Y-%m-%d %H:%M:%S").
    std::function<void(const std::string&)> log;
    std::function<std::string()> localTimeText;

private:
    void report(const std::string& line) const;
    // Renames the save file aside; its new name, or empty when it cannot be renamed.
    std::string keepAside(const std::string& now);
    ConfigCache& cacheOf(const std::string& file);
    // Tables of a save file of the older form, which kept them inside: moved to the caches.
    void takeTablesOut();

    engine::Engine& e_;
    const Liblua& bridge_;
    std::optional<std::string> installKey_;
    std::map<std::string, ConfigCache> caches_;  // by file name, as read
    int systemListener_ = 0;
    // The table's JSON text as the save file holds it, when known.
    std::optional<std::string> savedText_;
};

}  // namespace client
