/*
 * Keeps the cached configuration records in step with the server and maps them into tables on
 * demand. A check compares the sum of the cached versions with the announced one; while they
 * differ, one request lists the versions, a second fetches the records that changed, and the sum
 * in its reply is checked again, up to a fixed number of rounds. Records lie in an area cache and
 * a common cache. wanted_ and idCache_ carry the state from the first request to the second, so
 * they belong to one sync at a time.
 */
#include "client/data/serverData.hpp"

#include <algorithm>

#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// One row of the schema. In fields, commas part the columns, and a name with braces holds nested
// columns of its own, as in reward{goal,rewardFormat}. The order of the names matters, since rows
// carry values by position.
struct EntrySpec {
    const char* id;
    const char* name;
    const char* fields;  // nullptr: raw rows
    size_t indexBy;
};

// Table ids after 9015 and their column orders are ours; the server's tables follow them.
constexpr EntrySpec kSchema[] = {
    {"9001", "office", "officeLV,name,exp,unLockServantID,moneyMaxTimes,foodMaxTimes,soldierMaxTimes,affairsMaxTimes,salaryFormat", 0},
    {"9002", "servants", "servantID,name,specialtyID,servantType,sort,books,unLockFormat,skills,halo", 0},
    {"9003", "books", "bookID,name,specialtyID,star,aptitude,content", 0},
    {"9004", "servantLV", "lv,exp", 0},
    {"9005", "specialty", "specialtyID,name", 0},
    {"9006", "map", "mapID,name,imageID,bossID,bossName,bossScript,bossSynopsis,imageID,title,bossOfficeLV,prestige,prisonerID", 0},
    {"9007", "mapNPC", "npcID,name,npcType", 0},
    {"9008", "mapStronghold", "mapID,strongholdID,maxProgress,initForce,forceAddition,initSoldier,soldierAddition,addressID,addressName,isBoss,battleImageID", 0},
    {"9009", "props", "propID,name,sort,effect,status,isExpired,expiredSeconds,propUrl,propVer", 0},
    {"9010", "findLuckGold", "min,max,luckGold", 0},
    {"9011", "vip", "vipLV,minRMB,minGold,childProperty,physical,energy,freeLuck,vitality,miracle", 1},
    {"9012", "gift", "giftID,propFormat,startTime,endTime,cost,buyTimes,vip,sort", 0},
    {"9013", "favourable", "giftID,name,giftFormat,cost,startTime,endTime,sort,buyTimes,vip", 0},
    {"9014", "wife", "wifeID,name,favor,info,unLock,sIdentity,skill{favor,name,effectFormat,maxLV,skillID,skillType},place,charm", 0},
    {"9015", "rank", "rewardIndex,gold,content", 0},
    {"9016", "achieve", "achieveID,title,name,reward{rewardID,rewardFormat}", 0},
    {"9017", "activeLimit", "acitveType,name,content,reward{goal,rewardFormat}", 0},
    {"9018", "activeTime", "activeType,activeDetail{activeID,smallType,name,title,plain,iStart,iEnd,aStart,aEnd,pStart,pEnd,computeTime}", 0},
    {"9019", "activityDayRecharge", "RMB,title,rewardFormat,unLockRMB,isDaily", 0},
    {"9020", "activityRecharge", "RMB,gold,unLockRMB", 0},
    {"9021", "affairs", "affairsID,question{questionID,questionTxt,answer{answerID,answerTxt,rewardFormat}}", 0},
    {"9022", "alliance", "lv,exp,maxNum,deputyNum,eliteNum", 0},
    {"9023", "allianceAward", "activeID,rankDetail{minRank,maxRank,rewardFormat}", 0},
    {"9024", "allianceBoss", "bossLV,bossName,imageID,maxBlood,openLV,wealth,gold,exp,contribution", 0},
    {"9025", "allianceBuild", "buildID,buildName,costFormat,rewardFormat", 0},
    {"9026", "allianceExchange", "exchangeID,lv,rewardFormat,contribution,limitTimes", 0},
    {"9027", "allpowerful", "activeID,activityUrl,activityVer,maxBlood,noticeTxt,buttionTxt,animation,name", 0},
    {"9028", "bookExp", "star,exp", 0},
    {"9029", "buyItem", "activeID,buy{propID,limitTimes,costFormat,sceneID,integral}", 0},
    {"9030", "childExp", "lv,exp", 0},
    {"9031", "childIdentity", "identityID,min,max,marryGold,marryFormat,marryRewardFormat", 0},
    {"9032", "childSeat", nullptr, 0},
    {"9033", "collegeSeat", "seatID,seconds,rewardFormat,gold", 0},
    {"9034", "exchangeItem", "activeID,exchange{exchangeID,exchangeFormat,limitTimes,integral}", 0},
    {"9035", "feastBase", "feastType,name,seatNum,holdGold,holdFormat,expiredSeconds", 0},
    {"9036", "feastExchangeDic", "exchangeID,exchangeFormat,costFormat", 0},
    {"9037", "feastJoin", "joinType,name,joinFormat,joinRewardFormat,holdScore", 0},
    {"9038", "legion", "legionID,name,power", 0},
    {"9039", "mapPrisoner", "prisonerID,name,needPrestige,maxTimes,rewardFormat", 0},
    {"9040", "mapStrongholdAddition", nullptr, 0},
    {"9041", "miracle", "miracleID,name,text,explain,multiple,vipLV", 0},
    {"9042", "mission", "missionID,name,goal,initGoal,rewardFormat,acitvePoint", 0},
    {"9043", "missionActive", "activeID,goal,rewardFormat", 0},
    {"9044", "multiRankAward", "rankType,personConfig{min,max,award},areaConfig{min,max,award}", 0},
    {"9045", "onceAward", "activeID,rankDetail{minRank,maxRank,rewardFormat}", 0},
    {"9046", "planDic", "planID,name,planName,planType,value,propID,isShow", 0},
    {"9047", "positionAdditionDic", nullptr, 0},
    {"9048", "propsMix", "mixID,configType,sort,productFormat,materialFormat,maxTimes,canTimeout,aStart,aEnd", 0},
    {"9049", "propsMixArea", "mixID,configType,sort,productFormat,materialFormat,maxTimes,canTimeout,aStart,aEnd", 0},
    {"9050", "raid", "raidType,pStart,pEnd", 0},
    {"9051", "raidExchange", "exchangeID,needIntegral,mutiple,maxTimes,rewardFormat", 0},
    {"9052", "rankGrowth", "rankType,rankDetail{min,max,rewardFormat}", 0},
    {"9053", "rankGrowth2", "rankType,rankDetail{min,max,getAllianceRankreward{position,rewardFormat}}", 0},
    {"9054", "rechargeReward", nullptr, 0},
    {"9055", "servantChat", "servantID,content", 0},
    {"9056", "servantHalo", "haloID,haloLVConfig{effectFormat,upgradeFormat}", 0},
    {"9057", "servantHaloBase", "haloID,lv,name,imageID", 0},
    {"9058", "servantHonor", "honorID,name,maxServantLV,maxBookLV,needFormat,rewardFormat", 0},
    {"9059", "servantSkill", "skillID,name,effectTxt,initial,expList", 0},
    {"9060", "signReward", "day,rewardFormat", 0},
    {"9061", "tradeLevel", "levelNum,levelName,imageID,money,brains", 0},
    {"9062", "warehouseRuleList", "min,seconds", 0},
    {"9063", "wifeSkillExp", nullptr, 0},
    {"9064", "yamenBuff", "buffType,levelID,star,gold", 0},
    {"9065", "yamenBuff_first", "buffType,levelID,star,gold", 0},
    {"9066", "yamenCombo", "levelID,WinTimes", 0},
    {"9067", "yamenCombo_reward", nullptr, 0},
};

}  // namespace

// Built on first use and kept until the program ends. The layouts are shared pointers so that a
// table can hold on to the one it was made with.
const std::map<std::string, std::shared_ptr<const cfg::Layout>>& ServerData::schema() {
    static const auto s = [] {
        std::map<std::string, std::shared_ptr<const cfg::Layout>> m;
        for (const EntrySpec& e : kSchema)
            m[e.id] = e.fields ? cfg::Layout::parse(e.name, e.fields, e.indexBy)
                               : cfg::Layout::rawEntry(e.name, e.indexBy);
        return m;
    }();
    return s;
}

// The reverse of the schema, from name to id. The pointer leads into a static map and stays valid;
// an unknown name gives null. Were two entries to share a name, emplace would keep the one with
// the lower id.
const std::string* ServerData::idOf(std::string_view name) {
    static const auto byName = [] {
        std::map<std::string, std::string, std::less<>> m;
        for (const auto& [id, entry] : schema()) m.emplace(entry->name, id);
        return m;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

// Maps a table on its first read and keeps it, although the method is const. An unknown name or an
// unreadable record is kept as an absent table, so it is not tried again until it is forgotten.
// forget() destroys the table, so a reference returned earlier must not be used after it.
const cfg::Table& ConfigTables::get(std::string_view name) const {
    auto it = tables_.find(name);
    if (it == tables_.end()) {
        cfg::Table t;  // absent: no readable record
        if (const std::string* id = ServerData::idOf(name))
            if (auto mapped = owner_.loadTable(*id)) t = std::move(*mapped);
        it = tables_.emplace(std::string(name), std::move(t)).first;
    }
    return it->second;
}

ConfigTables::json& ConfigTables::operator[](std::string_view name) {
    get(name);
    // The get() above has put an entry under this name, absent or not, so find cannot miss. The
    // table stays in its editable form from here on.
    return tables_.find(name)->second.editable();
}

// Reads each table of the schema first, so this maps whatever was not mapped yet. Absent tables
// are held in tables_ but not counted.
size_t ConfigTables::size() const {
    for (const auto& [id, entry] : ServerData::schema()) get(entry->name);
    size_t n = 0;
    for (const auto& [name, t] : tables_) n += t.is_null() ? 0 : 1;
    return n;
}

void ConfigTables::forget(std::string_view name) {
    auto it = tables_.find(name);
    if (it != tables_.end()) tables_.erase(it);
}

ServerData::ServerData(NetCaller& net) : net_(net) {}

// Pending reply handlers capture this and are ended here.
ServerData::~ServerData() { scope_.close(); }

// The hook's cache is used when one is set, otherwise the object's own. The hook is asked on each
// call, so it must keep giving the same cache during a sync.
ConfigCache& ServerData::areaCache() { return areaConfigCache ? areaConfigCache() : ownArea_; }

ConfigCache& ServerData::commonCache() { return commonConfigCache ? commonConfigCache() : ownCommon_; }

void ServerData::notifyChanged() {
    // The changed flags are read here but not cleared.
    if (cachesChanged && (areaCache().changed || commonCache().changed)) cachesChanged();
}

// Mapped tables are kept by name and records by id, so the id is translated first. An id outside
// the schema has no table to drop.
void ServerData::forgetTable(const std::string& id) {
    const auto& s = schema();
    auto it = s.find(id);
    if (it != s.end()) data.forget(it->second->name);
}

void ServerData::writeLog(const std::string& line) const {
    if (log) log(line);
}

// With versions adding up to 12 in the area cache and 30 in the common one, this is 42, the number
// compared with the server's.
double ServerData::getCurtTotalVersion() const {
    return areaCacheC().versionSum() + commonCacheC().versionSum();
}

// Only a new check resets the round count. The repeat after a fetch calls check() directly, so the
// count goes on and the limit holds.
void ServerData::checkConfigTotalVer(const json& ver, Callback callback) {
    syncsDone_ = 0;
    check(ver, std::move(callback));
}

void ServerData::check(const json& ver, Callback callback) {
    // A missing or unreadable version counts as 0.
    const double want = loose::num(ver, 0);
    if (getCurtTotalVersion() == want) {
        // Drops the mapped tables before the callback, so whatever it reads is mapped from the
        // current records.
        loadAllConfig();
        if (callback) callback();
        return;
    }
    // The count starts at 0 and rises before each sync, so kMaxSyncRounds syncs are sent at most.
    // After that an error is shown and the callback is not run.
    if (syncsDone_ >= kMaxSyncRounds) {
        // The server keeps answering tables whose sum is not the one it announced.
        writeLog("serverData: version sum " + numText(getCurtTotalVersion()) + " still differs from " +
                 numText(want) + " after " + std::to_string(syncsDone_) + " syncs");
        net_.showError(kSyncFailedText, json{{"stat", -5}, {"msg", kSyncFailedText}});
        return;
    }
    ++syncsDone_;
    checkConfigsVersion(std::move(callback));
}

// Each listed pair is an id and its version. With 9001 cached at version 3 and listed at 4, the id
// goes into wanted_, and idCache_ notes which cache its record belongs to; listed at 3 it is left
// alone.
void ServerData::compare(const json& listed, ConfigCache& cache, Cache which) {
    std::vector<std::string> named;
    for (const json& pair : loose::list(listed)) {
        const json& idv = loose::at(pair, 1);
        if (idv.is_null()) continue;
        std::string id = loose::text(idv);
        named.push_back(id);
        auto version = cache.version(id);
        // Any difference counts, so a lower version on the server is fetched too.
        if (!version || *version != loose::numAt(pair, 2)) {
            wanted_.push_back(id);
            idCache_[id] = which;
        }
    }
    // Records the server no longer lists are removed. Their ids are gathered first because erasing
    // inside the loop would disturb the iteration. A missing list counts as an empty one and so
    // clears the whole cache.
    std::vector<std::string> gone;
    for (const auto& [id, record] : cache.records())
        if (std::find(named.begin(), named.end(), id) == named.end()) gone.push_back(id);
    for (const auto& id : gone) {
        cache.erase(id);
        forgetTable(id);
    }
}

void ServerData::checkConfigsVersion(Callback callback) {
    wanted_.clear();
    idCache_.clear();
    NetRequest r;
    r.data = {{"cmd", "020100"}, {"guid", guid ? guid() : std::string()}};
    r.ackFunc = scope_.wrap([this, callback = std::move(callback)](const json& reply) {
        compare(loose::get(reply, "info_Area"), areaCache(), Cache::Area);
        compare(loose::get(reply, "info_Common"), commonCache(), Cache::Common);
        // Reports removals now, so they do not depend on the second request succeeding.
        notifyChanged();
        updateConfigs(callback);
    });
    net_.call(std::move(r));
}

// Sent even when wanted_ is empty, because the check can only go on from the version in this
// reply.
void ServerData::updateConfigs(Callback callback) {
    NetRequest r;
    r.data = {{"cmd", "020101"}, {"guid", guid ? guid() : std::string()}, {"action", wanted_}};
    r.ackFunc = scope_.wrap([this, callback = std::move(callback)](const json& reply) {
        for (const json& record : loose::list(loose::get(reply, "info"))) {
            const json& idv = loose::at(record, 1);
            if (idv.is_null() || !record.is_array()) continue;
            std::string id = loose::text(idv);
            auto it = idCache_.find(id);
            // Without an entry in idCache_ there is no telling which cache the record belongs to.
            if (it == idCache_.end()) {
                writeLog("serverData: table " + id + " was not asked for; ignored");
                continue;
            }
            ConfigCache& cache = it->second == Cache::Area ? areaCache() : commonCache();
            cache.put(id, record);
            // Drops the table mapped from the former record, so the next read maps the new one.
            forgetTable(id);
        }
        notifyChanged();
        // Compares with the version of this reply and not the one that began the check, so a
        // change on the server in between is followed.
        check(loose::get(reply, "ver"), callback);
    });
    net_.call(std::move(r));
}

// Gives the table as a plain value, where loadTable gives the compact form. Both look in the area
// cache first, so an area record hides a common one with the same id.
std::optional<json> ServerData::loadConfig(const std::string& id) const {
    const ConfigCache::Record* r = areaCacheC().find(id);
    if (!r) r = commonCacheC().find(id);
    if (!r) return std::nullopt;
    json mapped = mapConfigText(id, r->text);
    if (mapped.is_null()) return std::nullopt;
    return mapped;
}

std::optional<cfg::Table> ServerData::loadTable(const std::string& id) const {
    const ConfigCache::Record* r = areaCacheC().find(id);
    if (!r) r = commonCacheC().find(id);
    if (!r) return std::nullopt;
    const auto& s = schema();
    auto it = s.find(id);
    if (it == s.end()) return std::nullopt;
    // Text that is no readable record gives nothing, which ConfigTables::get keeps as an absent
    // table.
    return cfg::Table::fromRecordText(it->second, r->text);
}

// An id outside the schema and text that cannot be mapped both give null, which loadConfig turns
// into nothing.
json ServerData::mapConfigText(const std::string& id, std::string_view recordText) {
    const auto& s = schema();
    auto it = s.find(id);
    if (it == s.end()) return nullptr;
    auto mapped = cfg::mapRecordText(*it->second, recordText);
    if (!mapped) return nullptr;
    return std::move(*mapped);
}

// The same mapping for a record already parsed: the id is its first item and the rows its third.
json ServerData::mapConfig(const json& record) {
    const auto& s = schema();
    auto it = s.find(loose::textAt(record, 1));
    if (it == s.end()) return nullptr;
    return cfg::mapKeyValue(*it->second, loose::at(record, 3));
}

// Maps nothing itself. It empties the mapped tables, and each is built again when it is next read.
void ServerData::loadAllConfig() {
    data.clear();
    loaded_ = true;
}

}  // namespace client
