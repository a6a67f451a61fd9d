// Queries of the player record: attribute totals, office and VIP rows, production figures,
// owned servants and props, title validity, name checks and the clock resync.
#include <algorithm>
#include <cmath>

#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

const json& nullJson() {
    // The value is static so that a reference returned to a caller stays valid after the call.
    static const json n;
    return n;
}

// Zero and negative ids all map to position 0, because a negative one cast directly would become a
// huge index.
size_t pos(int64_t id) { return id > 0 ? static_cast<size_t>(id) : 0; }

double childAttrOf(const ChildModel& c, int64_t i) {
    switch (i) {
    case 1: return c.force;
    case 2: return c.brains;
    case 3: return c.political;
    case 4: return c.charm;
    default: return 0;
    }
}

// Characters as the text helpers count them: every byte that does not continue a
// multi-byte sequence starts one.
size_t charCount(const std::string& s) {
    // Bytes 128 to 191 continue a UTF-8 sequence. "a中" has four bytes, two of them continuations,
    // so it counts as 2.
    size_t n = 0;
    for (unsigned char c : s)
        if (c < 128 || c > 191) ++n;
    return n;
}

constexpr const char* kIdeographicSpace = "\xE3\x80\x80";

}  // namespace

// Only owned servants count, while every child record does. The sum is worked out afresh on each
// call.
double UserModel::getAttr(int64_t i) {
    double sum = 0;
    for (auto& [id, s] : data.servants)
        if (s && s->isLock == 0) sum += s->getAttr(i).total;
    return sum + getChildAttr(i);
}

double UserModel::getChildAttr(int64_t i) const {
    double sum = 0;
    for (const auto& [id, c] : data.childs) {
        if (!c) continue;
        sum += childAttrOf(*c, i);
        // The family's attribute is added to the child's own only at status 5 or 6, and only when
        // a family record exists.
        if ((c->status == 5 || c->status == 6) && c->family) sum += childAttrOf(*c->family, i);
    }
    return sum;
}

// These four getters also store the result in the record, so a direct read of data.force is only
// as fresh as the last call.
double UserModel::getForce() { return data.force = getAttr(1); }
double UserModel::getBrains() { return data.brains = getAttr(2); }
double UserModel::getPolitical() { return data.political = getAttr(3); }
double UserModel::getCharm() { return data.charm = getAttr(4); }

double UserModel::getInfluence() {
    // The total refreshes the four stored attributes as well, at the cost of four passes over
    // servants and children.
    data.influence = getForce() + getBrains() + getPolitical() + getCharm();
    return data.influence;
}

double UserModel::getFavor() {
    double sum = 0;
    for (auto& [id, w] : data.wives)
        if (w && w->isLock == 0) sum += w->favor;
    return data.favor = sum;
}

// Every 1000 force adds the soldiers' number once more: 1000 soldiers with 500 force give 1000 *
// 1.5 = 1500. Passing a force skips getForce, and with it the update of data.force.
double UserModel::getFightValue(std::optional<double> soldier, std::optional<double> force) {
    const double s = soldier.value_or(data.soldier);
    const double f = force ? *force : getForce();
    return std::floor(s * (1 + f / 1000));
}

std::string UserModel::getOfficeName(std::optional<int64_t> officeLV) const {
    const json& row = getOfficeCfg(officeLV);
    if (row.is_null()) return "无";
    return loose::str(row, "name");
}

const json& UserModel::getOfficeCfg(std::optional<int64_t> officeLV) const {
    return serverData_.row("office", pos(officeLV.value_or(data.officeLV)));
}

const json& UserModel::getNextOfficeCfg(std::optional<int64_t> officeLV) const {
    return serverData_.row("office", pos(officeLV.value_or(data.officeLV) + 1));
}

bool UserModel::getIsCanUp() const {
    const json& next = getNextOfficeCfg();
    // No next row means that the top office is reached, so there is nothing to rise to. Otherwise
    // exp equal to the requirement is enough.
    if (next.is_null()) return false;
    return data.exp >= loose::num(next, "exp", 0);
}

const json& UserModel::getVipConfig(std::optional<int64_t> vipLV) const {
    return serverData_.row("vip", pos(vipLV.value_or(data.vipLV)));
}

double UserModel::getEnergy() const { return loose::num(getVipConfig(), "energy", 0); }
double UserModel::getVitalityMax() const { return loose::num(getVipConfig(), "vitality", 0); }
double UserModel::getPhysicalMax() const { return loose::num(getVipConfig(), "physical", 0); }

double UserModel::getProducingNumber(int64_t id) {
    switch (id) {
    case 1: return getCharm();      // soldiers
    case 2: return getBrains();     // money
    case 3: return getPolitical();  // food
    default: return 0;
    }
}

// The numbering differs from getProducingNumber: item 1 is money here but soldiers there, so an id
// cannot be passed from one to the other unchanged.
double UserModel::getProducingMax(int64_t item) const {
    const json& row = getOfficeCfg();
    switch (item) {
    case 1: return loose::num(row, "moneyMaxTimes", 0);
    case 2: return loose::num(row, "foodMaxTimes", 0);
    case 3: return loose::num(row, "soldierMaxTimes", 0);
    case 4: return loose::num(row, "affairsMaxTimes", 0);
    default: return 0;
    }
}

double UserModel::getProducingCoolTime() {
    const double brains = getBrains();
    const cfg::Table& rules = loose::list(serverData_.table("warehouseRuleList"));
    // The search runs from the last row back, so the rows must be in ascending order of min. The
    // comparison is strict: with mins 0, 100 and 500, brains of 100 takes the row of 0 and 101 the
    // row of 100. No match gives 1800.
    for (size_t k = rules.size(); k > 0; --k) {
        const json& row = rules[k - 1];
        if (loose::num(row, "min", 0) < brains) return loose::num(row, "seconds", 1800);
    }
    return 1800;
}

const json& UserModel::getCurMapConfig(std::optional<int64_t> mapID) const {
    const int64_t id = mapID ? *mapID : loose::intAt(data.map, 2);
    const json& row = serverData_.row("map", pos(id));
    if (!row.is_null()) return row;
    const size_t last = loose::size(serverData_.table("map"));
    // An id just past the table falls back to the last map: with 50 maps, 51 gives row 50.
    if (id > 0 && static_cast<size_t>(id) > last) return serverData_.row("map", pos(id - 1));
    return nullJson();
}

const json& UserModel::getPreMapConfig() const {
    return serverData_.row("map", pos(loose::intAt(data.map, 2) - 1));
}

std::vector<ServantModel*> UserModel::getExistServants() const {
    std::vector<ServantModel*> out;
    // The walk stops at the first id without a record, so ids must run from 1 without gaps: with
    // 1, 2 and 4 present, 4 is not reached. getExistProps and getClothProps walk the same way.
    for (int64_t id = 1;; ++id) {
        ServantModel* s = servant(id);
        if (!s) break;
        if (s->isLock == 0) out.push_back(s);
    }
    return out;
}

std::vector<ServantModel*> UserModel::getExistServantByType(int64_t type) const {
    std::vector<ServantModel*> out;
    // This goes over the container itself, so gaps in the ids do not end it.
    for (const auto& [id, s] : data.servants)
        if (s && s->isLock == 0 && s->servantType == type) out.push_back(s.get());
    return out;
}

std::vector<PropModel*> UserModel::getExistProps() const {
    std::vector<PropModel*> out;
    for (int64_t id = 1;; ++id) {
        PropModel* p = prop(id);
        if (!p) break;
        // Status -2 is left out here because getClothProps collects those props.
        if (p->number != 0 && p->status >= -1) out.push_back(p);
    }
    return out;
}

std::vector<PropModel*> UserModel::getClothProps() const {
    std::vector<PropModel*> out;
    for (int64_t id = 1;; ++id) {
        PropModel* p = prop(id);
        if (!p) break;
        if (p->status == -2) out.push_back(p);
    }
    return out;
}

std::vector<int64_t> UserModel::getAllHonorProps() { return {62, 63, 64, 65, 66, 67, 68}; }

double UserModel::propEnd(const PropModel& p) {
    // The expiry is moved to the next multiple of 86400 seconds: 100000 + 86400 = 186400 lies in
    // day 2 and ends at 259200. A sum exactly on a boundary still gets the whole following day.
    return (std::floor((p.getTime + p.expiredSeconds) / 86400) + 1) * 86400;
}

int64_t UserModel::getHonor() {
    if (data.honorID == 0) return 0;
    const PropModel* p = prop(data.honorID);
    // The title holds only while its prop has status -2 and has not run out; the end moment itself
    // still counts. Otherwise the stored id is cleared, so this query can change the record.
    if (p && p->status == -2 && propEnd(*p) >= now()) return getHonorID(data.honorID);
    data.honorID = 0;
    return 0;
}

int64_t UserModel::getSelkFigureID() {
    if (data.selkFigureID > 0) {
        // Prop 99 carries the time limit for this figure. Once it is missing or has run out, the
        // stored id is cleared, and here the end moment no longer counts.
        const PropModel* p = prop(99);
        if (p && now() < propEnd(*p)) return data.selkFigureID;
    }
    data.selkFigureID = 0;
    return 0;
}

std::optional<std::string> UserModel::checkNickName(const std::string& text, int64_t max) {
    // The result is the message for the first rule broken, and nullopt means accepted. Length is
    // counted in characters, not bytes, so a Chinese character uses 1 of max, not 3.
    if (static_cast<int64_t>(charCount(text)) > max)
        return "长度不能超过" + numText(static_cast<double>(max)) + "个字符！";
    if (text.empty()) return std::string("不能为空！");
    if (text.find(' ') != std::string::npos || text.find(kIdeographicSpace) != std::string::npos)
        return std::string("不允许包含空格！");
    if (text.find('\\') != std::string::npos) return std::string("不允许包含\\！");
    if (text.find('"') != std::string::npos) return std::string("不允许包含\"！");
    return std::nullopt;
}

std::optional<std::string> UserModel::checkContent(const std::string& text) {
    // Spaces are removed only from this working copy: they are allowed in the text, but a text
    // made of nothing else counts as empty.
    std::string t;
    t.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
        } else if (text.compare(i, 3, kIdeographicSpace) == 0) {
            // The ideographic space takes three bytes and must be skipped whole. Other multi-byte
            // characters are copied byte by byte and stay intact.
            i += 3;
        } else {
            t += text[i++];
        }
    }
    if (t.empty()) return std::string("不能为空！");
    if (t.find('\\') != std::string::npos) return std::string("不允许包含\\！");
    if (t.find('"') != std::string::npos) return std::string("不允许包含\"！");
    return std::nullopt;
}

void UserModel::initServerTime() {
    if (!services.isInGame || !services.isInGame()) return;
    NetRequest r;
    r.data = {{"cmd", "010104"}};
    r.ackFunc = scope_.wrap([this](const json& reply) {
        auto dt = loose::toNumber(loose::get(reply, "dt"));
        if (!dt) {
            writeLog("010104: reply without dt; clock kept");
            return;
        }
        // A server time 600 seconds or more ahead leads to a new login instead of a clock change.
        // A smaller lead, such as 599, or a server time behind the local one simply sets the
        // clock.
        if (*dt - now() >= 600) {
            if (services.relogin) services.relogin();
        } else if (services.setCurTime) {
            services.setCurTime(*dt);
        }
    });
    net_.call(std::move(r));
}

}  // namespace client
