/*
 * Holds the player's settings as one JSON table in memory, and the server's configuration tables
 * in separate caches, each with a file of its own. init has to run first: it obtains the
 * installation key, reads and repairs the save file, and moves configuration tables found inside
 * it into the caches. After that a cache is read from disk when it is first asked for, and
 * saveStroage writes the changed caches and then the settings. Without an installation key neither
 * cache nor settings content is read from or written to its encrypted file, and the program runs
 * on what is in memory.
 */
#include "client/data/storageData.hpp"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "client/data/installKey.hpp"
#include "client/data/saveCodec.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/sdks/model/accountStore.hpp"
#include "client/util/loose.hpp"
#include "engine/bounded_json.hpp"
#include "engine/files.hpp"
#include "engine/json_text.hpp"

namespace client {

using json = nlohmann::json;

namespace {
// The pattern yields 19 characters plus the terminator, which fits the buffer. keepAside later
// takes the digits of this text for a file name.
std::string systemLocalTime() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string areaKey(const nlohmann::json& areaType) { return loose::text(areaType); }

bool isEmptyTable(const json& v) { return v.is_null() || (v.is_object() && v.empty()); }

// A value loading may replace by a default without losing anything: none, or an empty
// table of either kind (an empty object and an empty list are written alike elsewhere).
bool nothingHeld(const json& v) { return v.is_null() || ((v.is_object() || v.is_array()) && v.empty()); }

// The fields of a read table that loading replaces by defaults because their type is
// wrong: the five records, the account lists and the entries in them.
std::vector<std::string> wrongTypes(const json& table) {
    // Has to run on the table as read, before merge: merge silently puts an object where a record
    // of another type stood, and nothing would be left to report.
    std::vector<std::string> out;
    // A field counts as wrong only if it is present, holds something and fails the type test. With
    // is_array, the text "x" is wrong, while null, {} and an absent key are not.
    auto wrong = [](const json& record, const char* key, bool (json::*is)() const noexcept) {
        auto it = record.find(key);
        return it != record.end() && !nothingHeld(*it) && !((*it).*is)();
    };
    for (const char* k : {"Application", "CommonConfig", "AreaConfig", "Account", "UserData"})
        if (wrong(table, k, &json::is_object)) out.push_back(k);
    auto account = table.find("Account");
    // The lists can only be looked up inside an object. An Account of another type is already in
    // the result by now, unless it held nothing.
    if (account == table.end() || !account->is_object()) return out;
    auto current = account->find("current");
    if (wrong(*account, "current", &json::is_array) ||
        (current != account->end() && !nothingHeld(*current) && current->is_array() && !accountStore::wellFormed(*current)))
        out.push_back("Account.current");
    auto history = account->find("history");
    // One malformed entry condemns the whole list; an empty list passes, since all_of is true for
    // no elements.
    if (wrong(*account, "history", &json::is_array) ||
        (history != account->end() && history->is_array() &&
         !std::all_of(history->begin(), history->end(), accountStore::wellFormed)))
        out.push_back("Account.history");
    return out;
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}
}  // namespace

// Escapes each byte outside letters, digits, '-' and '_' as '%' and two hex digits, so a path
// separator in an area key can't reach the file name. '/' is 0x2F, so the key "a/1" gives
// "configArea_a%2F1.dat". '%' itself becomes "%25", which keeps an escaped key apart from one that
// contains the same characters literally.
std::string StorageData::areaCacheFile(const json& areaType) {
    static const char* hex = "0123456789ABCDEF";
    std::string name = "configArea_";
    for (unsigned char c : areaKey(areaType)) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += hex[c >> 4];
            name += hex[c & 15];
        }
    }
    return name + ".dat";
}

// Must accept every name areaCacheFile makes, since init uses it to choose which leftover
// temporary files it may remove. The shortest area name is "configArea_.dat", 15 characters, from
// an empty key.
bool StorageData::isCacheFile(std::string_view name) {
    if (name == kCommonCacheFile) return true;
    constexpr std::string_view head = "configArea_", tail = ".dat";
    if (name.size() < head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) return false;
    for (unsigned char c : name.substr(head.size(), name.size() - head.size() - tail.size()))
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '%') return false;
    return true;
}

// The result is kept even when the file is absent or does not decode, so later calls get that same
// empty cache and don't read the disk again until the entry is dropped.
ConfigCache& StorageData::cacheOf(const std::string& file) {
    auto it = caches_.find(file);
    if (it != caches_.end()) return it->second;
    ConfigCache cache;
    if (installKey_) {
        if (auto bytes = engine::files::read(e_.paths, file, engine::BaseDir::Documents)) {
            // Undoes saveConfigCaches in reverse: that encrypts first and compresses second, so
            // this decompresses first and decrypts second.
            auto plain = bridge_.unaesBound(*installKey_, Liblua::ungzip(std::move(*bytes)));
            auto read = plain ? ConfigCache::fromFileText(*plain) : std::nullopt;
            if (read) {
                cache = std::move(*read);
            } else if (log) {
                log("config cache " + file + " does not decode; the tables are fetched again");
            }
        }
    }
    // What was just read matches the disk, so the next save has nothing to write for it.
    cache.changed = false;
    return caches_.emplace(file, std::move(cache)).first->second;
}

ConfigCache& StorageData::commonConfig() { return cacheOf(kCommonCacheFile); }

ConfigCache& StorageData::areaServerConfig(const json& areaType) { return cacheOf(areaCacheFile(areaType)); }

// One failure does not stop the loop: the other caches are still written, and the result is true
// only if none failed. A cache that failed keeps its changed mark.
bool StorageData::saveConfigCaches() {
    bool ok = true;
    for (auto& [file, cache] : caches_) {
        if (!cache.changed) continue;
        if (!installKey_) {
            ok = false;
            continue;
        }
        bool written;
        if (cache.empty()) {
            // An empty cache is represented by having no file. One that is already missing counts
            // as written, so remove is not called for it.
            written = !engine::files::exists(e_.paths, file, engine::BaseDir::Documents) ||
                      engine::files::remove(e_.paths, file, engine::BaseDir::Documents);
        } else {
            const std::string bytes = Liblua::gzip(bridge_.aesBound(*installKey_, cache.fileText()));
            // An empty encoding counts as a failure and leaves the previous file as it was.
            written = !bytes.empty() && engine::files::writeAtomic(e_.paths, file, engine::BaseDir::Documents, bytes);
        }
        if (written) cache.changed = false;
        ok = ok && written;
    }
    return ok;
}

// Moves tables that are still inside the settings into the caches, leaving empty objects behind so
// that they are no longer saved twice. The caches are marked changed, so the next save gives them
// files of their own.
void StorageData::takeTablesOut() {
    auto moveInto = [](json& tables, ConfigCache& cache) {
        if (!tables.is_object()) return;
        // Only lists are taken over as tables; an entry of another type goes away with the reset
        // below.
        for (auto it = tables.begin(); it != tables.end(); ++it)
            if (it->is_array()) cache.put(it.key(), *it);
        tables = json::object();
    };
    json& common = data["CommonConfig"];
    if (!isEmptyTable(common)) {
        // The old form is newer than any cache file beside it.
        caches_.erase(kCommonCacheFile);
        ConfigCache& c = caches_[kCommonCacheFile];
        moveInto(common, c);
        c.changed = true;
    }
    json& areas = data["AreaConfig"];
    if (!areas.is_object()) return;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
        if (!it->is_object()) continue;
        json& server = (*it)["server"];
        if (isEmptyTable(server)) continue;
        const std::string file = areaCacheFile(it.key());
        // Erasing first and then indexing makes a fresh, empty cache without reading the file.
        // Going through cacheOf would mix the moved tables with older ones from disk.
        caches_.erase(file);
        ConfigCache& c = caches_[file];
        moveInto(server, c);
        c.changed = true;
    }
}

StorageData::StorageData(engine::Engine& e, const Liblua& bridge) : e_(e), bridge_(bridge) {}

StorageData::~StorageData() {
    // The listener captures this object, so it must not outlive it.
    if (systemListener_) e_.input.removeSystemListener(systemListener_);
}

StorageData::json StorageData::userDataDefaults() {
    return {{"guid", ""},         {"nickName", ""},   {"fightViewUpDown", 0},
            {"raidViewUpDown", 0}, {"allianceID", 0}, {"allianceLV", 0}};
}

// Fills gaps without touching values that are there: {"a":1,"b":null} merged with
// {"a":5,"b":2,"c":{}} gives {"a":1,"b":2,"c":{}}. Where the default is an object the target
// becomes one too, whatever it held before; a plain value of another type is kept.
void StorageData::merge(json& target, const json& defaults) {
    if (!target.is_object()) target = json::object();
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (it->is_object()) {
            json& sub = target[it.key()];
            merge(sub, *it);
        } else if (!target.contains(it.key()) || target[it.key()].is_null()) {
            target[it.key()] = *it;
        }
    }
}

void StorageData::report(const std::string& line) const {
    if (log) {
        log(line);
    } else {
        e_.log.line(line);
    }
}

// Renames the save file to a name built from the digits of the time; "07:08:09" contributes
// "070809". If that name is taken, "-2", "-3" and so on are tried, so an earlier kept file is not
// replaced. An empty result means the rename failed and the file is still in its place.
std::string StorageData::keepAside(const std::string& now) {
    std::string stamp;
    for (char c : now)
        if (c >= '0' && c <= '9') stamp += c;
    const std::string base = std::string(kSaveFile) + ".kept-" + stamp;
    std::string name = base;
    for (int n = 2; engine::files::exists(e_.paths, name, engine::BaseDir::Documents); ++n) name = base + "-" + std::to_string(n);
    if (!engine::files::rename(e_.paths, kSaveFile, name, engine::BaseDir::Documents)) return {};
    return name;
}

void StorageData::init() {
    const auto& paths = e_.paths;
    // Saves cut off before their rename leave their temporary files behind.
    for (const char* file : {kSaveFile, kAreaFile}) {
        if (size_t n = engine::files::removeAtomicLeftovers(paths, file, engine::BaseDir::Documents))
            report("save file: removed " + std::to_string(n) + " unfinished temporary file(s) of " + file);
    }
    // So do the table caches, as large as the tables (megabytes each), of any area.
    for (const std::string& file : engine::files::atomicLeftoverTargets(paths, "", engine::BaseDir::Documents)) {
        if (!isCacheFile(file)) continue;
        if (size_t n = engine::files::removeAtomicLeftovers(paths, file, engine::BaseDir::Documents))
            report("config cache: removed " + std::to_string(n) + " unfinished temporary file(s) of " + file);
    }
    bool newKey = false;
    installKey_ = installKey::loadOrCreate(paths.documents, &newKey);
    if (!installKey_) report("save file: no key of this installation; the save file will not be written");

    data = json::object();
    savedText_.reset();
    const std::string now = localTimeText ? localTimeText() : systemLocalTime();
    if (!engine::files::exists(paths, kSaveFile, engine::BaseDir::Documents)) {
        // Without a key nothing is ever written into it.
        if (installKey_) engine::files::writeAtomic(paths, kSaveFile, engine::BaseDir::Documents, "");
    } else if (auto content = engine::files::read(paths, kSaveFile, engine::BaseDir::Documents)) {
        std::optional<json> table;
        bool presentForm = false;
        if (!content->empty())
            table = saveCodec::decode(*content, bridge_, installKey_.value_or(std::string()), &presentForm);
        const std::vector<std::string> wrong = table ? wrongTypes(*table) : std::vector<std::string>();
        // Taken before the defaults are merged in, and only for a file already in the present form
        // under the present key. In the other cases it stays unset, so the next save writes the
        // file anew even if no value changed.
        if (table && presentForm && !newKey) savedText_ = engine::jsonText(*table);
        if (table) data = std::move(*table);
        // A file that does not decode, one written under a key that is gone, or one whose
        // records the defaults would replace, is never overwritten: it stays beside the new one.
        if (!content->empty() && (!table || newKey || !wrong.empty())) {
            // Three cases lead here: the text did not decode, the key was made just now, or some
            // records have the wrong type. The last two can occur together, and then both are
            // named in the report.
            const std::string lostKey = "the key of this installation was missing or damaged";
            std::string why;
            if (!table) {
                why = newKey        ? "cannot be decoded (" + lostKey + ")"
                      : installKey_ ? "cannot be decoded"
                                    : "cannot be decoded (no key of this installation could be read or made)";
            } else {
                std::vector<std::string> buts;
                if (newKey) buts.push_back(lostKey);
                if (!wrong.empty()) buts.push_back(joined(wrong, ", ") + " had the wrong type");
                why = "was read, but " + joined(buts, ", and ");
            }
            const std::string after = !table          ? "; starting with defaults"
                                      : !wrong.empty() ? "; " + joined(wrong, ", ") + " start with defaults"
                                                       : "";
            const std::string kept = keepAside(now);
            if (!kept.empty()) {
                // The file in this place is now empty or gone, so a table with the same text must
                // not pass as already saved.
                savedText_.reset();
                if (installKey_) engine::files::writeAtomic(paths, kSaveFile, engine::BaseDir::Documents, "");
            }
            const std::string what = "save file: " + std::string(kSaveFile) + " " + why;
            if (kept.empty()) {
                report(what + "; it could not be kept aside");
            } else {
                report(what + "; kept as " + kept + after);
            }
        }
    }
    if (log) log("-------------------初始化存档--------------------------");

    json defaults = {
        {"Application", {{"buildVersion", 23}, {"installTime", now}, {"soundOpen", true}}},
        {"CommonConfig", json::object()},
        {"AreaConfig", json::object()},
        {"Account", {{"current", json::array()}, {"history", json::array()}}},
        {"UserData", json::object()},
    };
    // Empty lists are tables too: made where absent, never merged into.
    merge(data, defaults);
    // merge leaves a list default alone if the key holds some other non-null value, for example
    // {}. Later code can rely on both being arrays after this loop.
    for (const char* k : {"current", "history"}) {
        json& v = data["Account"][k];
        if (!v.is_array()) v = json::array();
    }
    // Plain passwords of an older save are sealed now and written so at the next save.
    accountStore::protect(data["Account"], installKey_);
    initUserData();
    // Clearing comes before the move, or the tables just taken out of the settings would be lost.
    // The merge above has already made both configuration records objects.
    caches_.clear();
    takeTablesOut();

    // Running init again reuses the listener instead of adding a second one that would save twice.
    if (!systemListener_) {
        systemListener_ = e_.input.addSystemListener([this](engine::SystemEvent ev) {
            if (ev == engine::SystemEvent::Suspend || ev == engine::SystemEvent::Exit) saveStroage();
        });
    }
}

// True means the settings on disk match the table in memory, whether written now or found
// unchanged. A cache that failed is only logged and does not alter the result.
bool StorageData::saveStroage() {
    if (!installKey_) return false;
    // The tables first, though the settings are written whatever becomes of them: a cache
    // that could not be written stays marked and goes with the next save.
    if (!saveConfigCaches() && log) log("config cache: not written; tried again at the next save");
    std::string text = engine::jsonText(data);
    // Start-up sets the sound switch as it was read: no write, and no wait for the disk.
    if (savedText_ && *savedText_ == text && engine::files::exists(e_.paths, kSaveFile, engine::BaseDir::Documents))
        return true;
    std::string bytes = saveCodec::encodeText(text, bridge_, *installKey_);
    if (bytes.empty()) return false;
    // Forgotten before the write and set only after it succeeds: a failed write then can't make
    // the next call skip its own.
    savedText_.reset();
    if (!engine::files::writeAtomic(e_.paths, kSaveFile, engine::BaseDir::Documents, bytes)) return false;
    savedText_ = std::move(text);
    return true;
}

// The area file takes precedence over the settings. If it exists but can't be read or parsed the
// answer is null, without falling back to UserData.
StorageData::json StorageData::getLastArea() const {
    const auto& paths = e_.paths;
    if (engine::files::exists(paths, kAreaFile, engine::BaseDir::Documents)) {
        auto content = engine::files::read(paths, kAreaFile, engine::BaseDir::Documents);
        if (!content) return nullptr;
        auto v = engine::boundedJson::parse(*content);
        if (v.is_discarded()) return nullptr;
        return loose::get(v, "areaType");
    }
    return loose::get(loose::get(data, "UserData"), "areaType");
}

// Written as plain JSON to its own file, so it needs no installation key and does not wait for a
// full save.
bool StorageData::saveLastArea(const json& areaType) {
    json v = {{"areaType", areaType}};
    return engine::files::writeAtomic(e_.paths, kAreaFile, engine::BaseDir::Documents, engine::jsonText(v));
}

void StorageData::initUserData() {
    if (!data.is_object()) data = json::object();
    json& ud = data["UserData"];
    merge(ud, userDataDefaults());
}

// Creates whatever is missing on the way, so asking for an unknown area adds an entry to the
// settings. The returned reference points into data and is void once data is replaced, as init
// does.
StorageData::json& StorageData::getAreaConfig(const json& areaType) {
    if (!data.is_object()) data = json::object();
    json& all = data["AreaConfig"];
    if (!all.is_object()) all = json::object();
    json& entry = all[areaKey(areaType)];
    if (!entry.is_object()) entry = json::object();
    for (const char* k : {"server", "client"}) {
        if (!entry[k].is_object()) entry[k] = json::object();
    }
    return entry;
}

// The common tables are shared, so clearing one area also empties them for the others. Only memory
// changes here; files are touched in saveConfigCaches.
void StorageData::clearConfigCache(const json& areaType) {
    json& entry = getAreaConfig(areaType);
    entry["server"] = json::object();
    entry["client"] = json::object();
    data["CommonConfig"] = json::object();
    areaServerConfig(areaType).clear();
    commonConfig().clear();
}

// Works on a copy, so removing Account leaves the live table intact. It uses aes rather than the
// aesBound of the cache files, so the installation key plays no part. Tables moved into the caches
// are not in data and therefore not in the upload.
std::string StorageData::uploadBody() const {
    json copy = data;
    if (copy.is_object()) copy.erase("Account");
    // Nor a session or password kept anywhere else in the table.
    copy = GDebug::maskValues(copy);
    return Liblua::gzip(bridge_.aes(engine::jsonText(copy)));
}

}  // namespace client
