/*
 * Builds the JSON command of each shared request, passes it through one private send and, once the
 * reply is acknowledged, updates the player record or the chat caches before the caller's callback
 * runs. Chat loads read the send time of a cached row, send it as loadTime and add the reply's
 * rows to the same cache, so the next load goes on from there. Alliance replies must first pass
 * membershipCheck. Requests refused locally (no item left, report cooldown, unknown product) send
 * nothing and never call back. The acknowledgements hold this, so send ties them to scope_, which
 * the destructor closes.
 */
#include "client/gamelib/gReq.hpp"

#include <algorithm>

#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"
#include "client/util/slots.hpp"

namespace client {

// Each hook is paired with the name reported when it is empty; a hook added to Services must be
// added here as well, or its absence goes unreported.
bool GReq::Services::complete(std::vector<std::string>& missing) const {
    return slots::complete(missing, "toast", toast, "areaType", areaType, "deviceID", deviceID, "idfa", idfa,
                           "uptimeMs", uptimeMs, "chatPanelOpen", chatPanelOpen, "alert", alert,
                           "closeChatPanel", closeChatPanel, "homeORmap", homeORmap,
                           "blockTouches", blockTouches, "productList", productList, "channelID", channelID,
                           "gameID", gameID, "subAppID", subAppID, "userAccount", userAccount, "cVer", cVer,
                           "generalGUID", generalGUID, "log", log);
}

using json = nlohmann::json;

namespace {

// Alliance rows keep the send time one position further than the other two channels, so a caller
// of loadTime must pass the constant that fits its cache.
constexpr int kChatTimeField = 5;      // send time of server and cross-server rows
constexpr int kAllianceTimeField = 6;  // send time of alliance rows
constexpr int64_t kCrossHornProp = 129;
constexpr int64_t kRestoreProp = 71;

// Only null gives way to def: a caller's explicit 0 or "" is kept. The result is a copy, so it may
// outlive args.
json argOr(const json& args, const char* key, const json& def) {
    const json& v = loose::get(args, key);
    return v.is_null() ? def : v;
}

}  // namespace

// Both are held by reference and must outlive this object.
GReq::GReq(NetCaller& net, UserModel& user) : net_(net), user_(user) {}

// Closing the scope first keeps a reply that arrives later from running a lambda whose this is
// gone.
GReq::~GReq() { scope_.close(); }

void GReq::toast(const std::string& text) const {
    if (services.toast) services.toast(text);
}
json GReq::areaType() const { return services.areaType ? services.areaType() : json(""); }
std::string GReq::deviceID() const { return services.deviceID ? services.deviceID() : ""; }
std::string GReq::idfa() const { return services.idfa ? services.idfa() : ""; }
// Without a hook the clock stands at 0, which reqReport also reads as "no report yet", so no
// cooldown starts then.
double GReq::uptimeMs() const { return services.uptimeMs ? services.uptimeMs() : 0; }

// The one way out for the commands here. An empty ack is allowed, and the wrapper binds the reply
// to the life of this object, so callers may capture this in ack without a guard of their own.
void GReq::send(json command, std::function<void(const json&)> ack) {
    NetRequest r;
    r.data = std::move(command);
    r.ackFunc = scope_.wrap([ack = std::move(ack)](const json& reply) {
        if (!ack) return;
        ack(reply);
    });
    net_.call(std::move(r));
}

// Type 0 is server chat and 1 cross-server chat. For other types the null result means there is no
// cache: callers then send an empty loadTime and store no rows, but still hand the reply on. The
// pointer leads into data and is looked up again when the reply comes.
json* GReq::cacheOf(const json& chatType) {
    const int64_t t = loose::integer(chatType, 0);
    if (t == 0) return &data.refreshChatInfo;
    if (t == 1) return &data.refreshCrossChatInfo;
    return nullptr;
}

// Picks the row at the edge where the reply will be joined. With cached times 100, 200, 300,
// msgType 1 (older messages) sends 100 and any other value sends 300. An empty cache or a row
// without a time gives "". This relies on the caches staying oldest first.
json GReq::loadTime(const json& cache, int timeField, const json& msgType) {
    if (loose::size(cache) == 0) return "";
    const json& row = loose::integer(msgType, 0) == 1 ? cache.front() : cache.back();
    const json& t = loose::at(row, static_cast<size_t>(timeField));
    return t.is_null() ? json("") : t;
}

// Keeps the cache oldest first: with C, D cached and A, B in the reply, msgType 1 gives A, B, C, D
// and any other value C, D, A, B. Rows are not compared with those already held, so msgType must
// be the one loadTime was called with.
void GReq::addRows(json& cache, const json& rows, const json& msgType) {
    if (!cache.is_array()) cache = json::array();
    const json& list = loose::list(rows);
    if (loose::integer(msgType, 0) == 1)
        cache.insert(cache.begin(), list.begin(), list.end());  // older messages go in front
    else
        cache.insert(cache.end(), list.begin(), list.end());
}

void GReq::appendRows(json& cache, const json& rows) {
    if (!cache.is_array()) cache = json::array();
    const json& list = loose::list(rows);
    cache.insert(cache.end(), list.begin(), list.end());
}

// Each value falls back to the current one, so a reply with a short config or none leaves the
// settings as they were. all is false only for reqGetChat, which leaves the cross-server office
// rank untouched.
void GReq::takeConfig(const json& reply, bool all) {
    const json& config = loose::get(reply, "config");
    if (!config.is_array()) return;
    data.chatTime = loose::numAt(config, 1, data.chatTime);
    data.addChatTime = loose::numAt(config, 2, data.addChatTime);
    data.chatOffice = loose::numAt(config, 3, data.chatOffice);
    if (all) data.areaChatOffice = loose::numAt(config, 4, data.areaChatOffice);
}

// Wraps an alliance acknowledgement so that it runs only for sessionState 1; a missing state
// counts as 0. Otherwise neither the caches nor the caller's callback are reached, and the box
// appears only while a chat panel is open, so a background poll ends silently. ack is called
// without a test and must not be empty.
std::function<void(const json&)> GReq::membershipCheck(std::function<void(const json&)> ack) {
    return [this, ack = std::move(ack)](const json& reply) {
        if (loose::num(loose::get(reply, "sessionState"), 0) == 1) {
            ack(reply);
            return;
        }
        if (!services.chatPanelOpen || !services.chatPanelOpen() || !services.alert) return;
        services.alert("你已不在该联盟", [this] {
            if (services.closeChatPanel) services.closeChatPanel();
            if (services.homeORmap) services.homeORmap();
        });
    };
}

void GReq::reqUserInfo(const json& args, InfoCallback callback) {
    json cmd = {{"guid", user_.data.guid}, {"userID", loose::get(args, "userID")}};
    const json& area = loose::get(args, "areaType");
    // An area in args selects the chat-side command, which carries that area; without one the
    // plain command is sent.
    if (area.is_null()) {
        cmd["cmd"] = "120102";
    } else {
        cmd["cmd"] = "0005_CT";
        cmd["areaType"] = area;
    }
    send(std::move(cmd), [callback](const json& reply) {
        if (callback) callback(loose::get(reply, "info"));
    });
}

void GReq::reqChild(DoneCallback callback) {
    // The child list is fetched once: after a successful reply further calls answer at once from
    // the record. The flag is set only in the acknowledgement, so a failed request can be
    // repeated, and a second call made before the first reply sends again and merely refreshes the
    // children by id.
    if (user_.data.isCallChild == 1) {
        if (callback) callback();
        return;
    }
    send({{"cmd", "150100"}, {"guid", user_.data.guid}}, [this, callback](const json& reply) {
        user_.data.childSeat = loose::intAt(loose::get(reply, "info"), 1, user_.data.childSeat);
        for (const json& row : loose::list(loose::get(reply, "child"))) {
            const int64_t id = loose::intAt(row, 1);
            if (id <= 0) continue;
            if (ChildModel* c = user_.child(id)) {
                c->initData(row);
                continue;
            }
            // A child the record does not know yet joins it through its mother.
            auto c = std::make_shared<ChildModel>(&user_.env);
            // initData has to come first, since the mother is looked up by the mommy value it
            // fills in. If the record holds no such wife, the child is stored directly under its
            // id.
            c->initData(row);
            if (WifeModel* mother = user_.wife(c->mommy))
                mother->addChild(c);
            else
                user_.data.childs[id] = c;
        }
        user_.data.isCallChild = 1;
        if (callback) callback();
    });
}

void GReq::reqUseProp(const json& args, std::function<void(const json&, const json&)> callback) {
    const int64_t propID = loose::integer(loose::get(args, "propID"));
    PropModel* p = user_.prop(propID);
    // An item the record lacks or holds at 0 ends here with a toast; no command is sent and the
    // callback does not run.
    if (!p || p->number <= 0) {
        toast("道具不足");
        return;
    }
    json cmd = {{"cmd", "050100"},
                {"propID", loose::get(args, "propID")},
                {"num", argOr(args, "num", 1)},
                {"attach", argOr(args, "attach", "")}};
    send(std::move(cmd), [this, propID, callback](const json& reply) {
        const json& info = loose::get(reply, "info");
        const json awards = loose::list(loose::at(info, 2));
        // New props are collected before the awards are booked, because afterwards their counts
        // would no longer show that the bag had none. With 3 of prop 10 and none of prop 11 held,
        // awards of both put only the row for 11 into fresh. Rows whose field 1 is not 2 are
        // passed over.
        json fresh = json::array();
        for (const json& f : awards) {
            if (loose::intAt(f, 1) != 2) continue;
            const PropModel* held = user_.prop(loose::intAt(f, 2));
            if (!held || held->number <= 0) fresh.push_back(f);
        }
        // The remaining count from the reply is written before the awards, so that an award of the
        // same prop adds to it instead of being overwritten.
        if (PropModel* used = user_.prop(propID)) used->number = loose::numAt(info, 1, used->number);
        user_.award(awards);
        if (callback) callback(awards, fresh);
    });
}

// Goes outside the queue (isAsyn 1) and takes over the full chat settings. The reply's info goes
// to the callback only; no cache is filled.
void GReq::reqEnterChat(const json& args, InfoCallback callback) {
    json cmd = {{"isAsyn", 1},           {"cmd", "0003_CT"},
                {"areaType", areaType()}, {"chatType", loose::get(args, "chatType")},
                {"userID", user_.data.userID}, {"deviceID", deviceID()}, {"idfa", idfa()}};
    send(std::move(cmd), [this, callback](const json& reply) {
        takeConfig(reply, true);
        if (callback) callback(loose::get(reply, "info"));
    });
}

void GReq::reqGetChat(const json& args, InfoCallback callback) {
    const json chatType = argOr(args, "chatType", 0);
    const json msgType = argOr(args, "msgType", 0);
    json* cache = cacheOf(chatType);
    json cmd = {{"isAsyn", argOr(args, "isAsyn", "")},
                {"cmd", "0002_CT"},
                {"areaType", areaType()},
                {"chatType", chatType},
                {"loadTime", cache ? loadTime(*cache, kChatTimeField, msgType) : json("")},
                {"msgType", msgType},
                {"userID", user_.data.userID},
                {"deviceID", deviceID()},
                {"idfa", idfa()}};
    // chatType and msgType are captured by value, so the rows reach the cache and the end that
    // loadTime was read from, even if args is gone by then.
    send(std::move(cmd), [this, chatType, msgType, callback](const json& reply) {
        if (json* c = cacheOf(chatType)) addRows(*c, loose::get(reply, "info"), msgType);
        takeConfig(reply, false);
        if (callback) callback(loose::get(reply, "info"));
    });
}

void GReq::reqSendChat(const json& args, InfoCallback callback) {
    const json chatType = argOr(args, "chatType", 0);
    // Sending also fetches: loadTime is that of the newest cached row, and the rows in the reply
    // are appended behind it.
    json* cache = cacheOf(chatType);
    json cmd = {{"cmd", "0001_CT"},
                {"userID", user_.data.userID},
                {"nickName", user_.data.nickName},
                {"msgContext", loose::get(args, "msgContext")},
                {"areaType", areaType()},
                {"vipLv", user_.data.vipLV},
                {"honorID", user_.getHonor()},
                {"chatType", chatType},
                {"loadTime", cache ? loadTime(*cache, kChatTimeField, 0) : json("")},
                {"deviceID", deviceID()},
                {"idfa", idfa()},
                {"officeLV", user_.data.officeLV}};
    send(std::move(cmd), [this, chatType, callback](const json& reply) {
        if (json* c = cacheOf(chatType)) appendRows(*c, loose::get(reply, "info"));
        if (callback) callback(loose::get(reply, "info"));
    });
}

void GReq::reqAllianceGetChat(const json& args, InfoCallback callback) {
    const json msgType = argOr(args, "msgType", 0);
    // outShowType 1 sends an empty loadTime whatever the cache holds; the reply's rows are still
    // added to the alliance cache.
    const bool outShow = loose::integer(loose::get(args, "outShowType"), 0) == 1;
    json cmd = {{"isAsyn", argOr(args, "isAsyn", "")},
                {"cmd", "0007_CT"},
                {"areaType", areaType()},
                {"allianceID", user_.data.alliance.allianceID},
                {"userID", user_.data.userID},
                {"loadTime", outShow ? json("") : loadTime(data.refreshAllianceInfo, kAllianceTimeField, msgType)},
                {"deviceID", deviceID()},
                {"msgType", msgType},
                {"idfa", idfa()}};
    send(std::move(cmd), membershipCheck([this, msgType, callback](const json& reply) {
             takeConfig(reply, true);
             addRows(data.refreshAllianceInfo, loose::get(reply, "info"), msgType);
             if (callback) callback(loose::get(reply, "info"));
         }));
}

void GReq::reqAllianceSendChat(const json& args, InfoCallback callback) {
    // The message text is read from args as msgContext, like in the other channels, but this
    // command carries it as msgContent.
    json cmd = {{"cmd", "0006_CT"},
                {"areaType", areaType()},
                {"allianceID", user_.data.alliance.allianceID},
                {"userID", user_.data.userID},
                {"nickName", user_.data.nickName},
                {"msgContent", loose::get(args, "msgContext")},
                {"vipLV", user_.data.vipLV},
                {"honorID", user_.getHonor()},
                {"loadTime", loadTime(data.refreshAllianceInfo, kAllianceTimeField, 0)},
                {"deviceID", deviceID()},
                {"job", user_.data.alliance.position},
                {"idfa", idfa()}};
    send(std::move(cmd), membershipCheck([this, callback](const json& reply) {
             appendRows(data.refreshAllianceInfo, loose::get(reply, "info"));
             if (callback) callback(loose::get(reply, "info"));
         }));
}

void GReq::reqKuafuGetChat(const json& args, InfoCallback callback) {
    const json msgType = argOr(args, "msgType", 0);
    json cmd = {{"isAsyn", argOr(args, "isAsyn", "")},
                {"cmd", "0010_CT"},
                {"areaType", areaType()},
                {"userID", user_.data.userID},
                {"loadTime", loadTime(data.refreshCrossChatInfo, kChatTimeField, msgType)},
                {"deviceID", deviceID()},
                {"msgType", msgType},
                {"idfa", idfa()}};
    // Settings and rows are both stored before the callback, so a screen that reads data from
    // within it sees the new state.
    send(std::move(cmd), [this, msgType, callback](const json& reply) {
        takeConfig(reply, true);
        addRows(data.refreshCrossChatInfo, loose::get(reply, "info"), msgType);
        if (callback) callback(loose::get(reply, "info"));
    });
}

void GReq::reqKuafuSendChat(const json& args, InfoCallback callback) {
    json cmd = {{"cmd", "170101"},
                {"guid", user_.data.guid},
                {"areaType", areaType()},
                {"userID", user_.data.userID},
                {"nickName", user_.data.nickName},
                {"msgContent", loose::get(args, "msgContext")},
                {"vipLv", user_.data.vipLV},
                {"honorID", user_.getHonor()},
                {"loadTime", loadTime(data.refreshCrossChatInfo, kChatTimeField, 0)},
                {"deviceID", deviceID()},
                {"idfa", idfa()}};
    // The horn is taken off through award with a count of -1, and only on success; a failed send
    // leaves the record's count alone.
    send(std::move(cmd), [this, callback](const json& reply) {
        appendRows(data.refreshCrossChatInfo, loose::get(reply, "info"));
        user_.award(json::array({json::array({2, kCrossHornProp, 0, -1})}));  // one horn used
        if (callback) callback(loose::get(reply, "info"));
    });
}

void GReq::reqKuafuHistoryChat(const json&, InfoCallback callback) {
    json cmd = {{"cmd", "0011_CT"},   {"areaType", areaType()}, {"userID", user_.data.userID},
                {"deviceID", deviceID()}, {"idfa", idfa()},     {"isAsyn", 1}};
    // History has a list of its own, so these rows do not shift the loadTime that the live
    // cross-server cache yields.
    send(std::move(cmd), [this, callback](const json& reply) {
        appendRows(data.lastKuafuChatInfo, loose::get(reply, "info"));
        if (callback) callback(loose::get(reply, "info"));
    });
}

void GReq::reqReport(const json& args, DoneCallback callback) {
    const double now = uptimeMs();
    // uptimeMs counts milliseconds and coolReportTime seconds, hence the factor 1000. With 60 s
    // and a last report at 10000, a call at 50000 is refused (40000 < 60000) and one at 70000 goes
    // through. The toast shows minutes: 60 / 60 gives 1.
    if (data.lastReportTime != 0 && now - data.lastReportTime < data.coolReportTime * 1000) {
        toast("每" + numText(data.coolReportTime / 60) + "分钟可举报一次！");
        return;
    }
    const json userID = loose::get(args, "userID");
    const json sendTime = loose::get(args, "sendTime");
    json cmd = {{"cmd", "0004_CT"},
                {"userID", userID},
                {"nickName", loose::get(args, "name")},
                {"msgContext", loose::get(args, "msgContext")},
                {"areaType", areaType()},
                {"deviceID", deviceID()},
                {"sendTime", sendTime},
                {"idfa", idfa()}};
    // The cooldown starts with the acknowledgement, so a failed report does not block the next
    // try. The message is also marked in tReport under user id and send time joined without a
    // separator: "12" and "345" give "12345".
    send(std::move(cmd), [this, userID, sendTime, callback](const json&) {
        const double at = uptimeMs();
        data.lastReportTime = at;
        user_.sceneData.tReport[loose::text(userID) + loose::text(sendTime)] = at;
        if (callback) callback();
    });
}

void GReq::reqRestoreServant(const json& args, DoneCallback callback) {
    json cmd = {{"cmd", "100000"},
                {"guid", user_.data.guid},
                {"servantID", loose::get(args, "servantID")},
                {"attackType", loose::get(args, "attackType")},
                {"propID", loose::get(args, "propID")}};
    // The local count drops only after success.
    send(std::move(cmd), [this, callback](const json&) {
        if (PropModel* p = user_.prop(kRestoreProp)) p->number -= 1;
        if (callback) callback();
    });
}

// The hook has precedence. Otherwise random hex digits are cut into groups of 8, 4, 4, 4 and 2:
// digits starting 0123456789abcdef012345 give "01234567-89ab-cdef-0123-45".
std::string GReq::randomGUID() {
    if (services.generalGUID) return services.generalGUID();
    static constexpr char kHex[] = "0123456789abcdef";
    std::uniform_int_distribution<int> d(0, 15);
    std::string sym;
    for (int i = 0; i < 32; ++i) sym += kHex[d(rng_)];  // the last ten are drawn and not used
    return sym.substr(0, 8) + "-" + sym.substr(8, 4) + "-" + sym.substr(12, 4) + "-" + sym.substr(16, 4) +
           "-" + sym.substr(20, 2);
}

// The random part differs from call to call, so an id must be made once per order and kept, as
// reqBefoRecharge does. User 1001 with index 3 gives "1001-", the random part, then "-3".
std::string GReq::makeOrderID(const json& index) {
    return numText(static_cast<double>(user_.data.userID)) + "-" + randomGUID() + "-" + loose::text(index);
}

void GReq::reqBefoRecharge(const json& args, std::function<void(const std::string&)> callback) {
    const json index = loose::get(args, "index");
    const json products = services.productList ? services.productList() : json::array();
    // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
    // position.
    const size_t pos = static_cast<size_t>(std::max<int64_t>(loose::integer(index, 0), 0));
    const json& product = loose::at(products, pos);
    // An entry that is not an object ends the request with a log line; no order is registered and
    // the callback does not run.
    if (!product.is_object()) {
        if (services.log) services.log("reqBefoRecharge: no product at " + loose::text(index, "none"));
        return;
    }
    const std::string orderID = makeOrderID(index);
    json cmd = {{"cmd", "000003_R"},
                {"userID", user_.data.userID},
                {"channelID", services.channelID ? services.channelID() : json("")},
                {"areaType", areaType()},
                {"deviceID", deviceID()},
                {"guid", user_.data.guid},
                {"orderID", orderID},
                {"productID", loose::get(product, "id")},
                {"productName", loose::get(product, "productName")}};
    // The callback receives the very id that was registered, and only after the server has
    // accepted it.
    send(std::move(cmd), [orderID, callback](const json&) {
        if (callback) callback(orderID);
    });
}

void GReq::checkRecharge(const json& args, std::function<void(bool, const json&, const json&)> callback) {
    // The ids travel as one text: A1 and A2 become "A1,A2", and an empty list becomes "".
    std::string joined;
    for (const json& id : loose::list(loose::get(args, "orderList"))) {
        if (!joined.empty()) joined += ",";
        joined += loose::text(id);
    }
    json cmd = {{"cmd", "990100"},
                {"userAccount", services.userAccount ? services.userAccount() : json("")},
                {"channelID", services.channelID ? services.channelID() : json("")},
                {"cVer", services.cVer ? services.cVer() : json("")},
                {"gameID", services.gameID ? services.gameID() : json("")},
                {"subAppID", services.subAppID ? services.subAppID() : json("")},
                {"orderList", joined}};
    // The command is built now but may be sent after the 500 ms touch block, so go owns it and is
    // tied to the scope in case this object ends meanwhile. It moves cmd out, which is why it is
    // mutable and can serve only one run.
    auto go = scope_.wrap([this, cmd = std::move(cmd), callback]() mutable {
        send(std::move(cmd), [this, callback](const json& reply) {
            const json& info = loose::get(reply, "info");
            auto& d = user_.data;
            // The new VIP level is compared before the record is overwritten, or changed would
            // always be false. Values absent from the reply keep the record's current ones, so a
            // missing level counts as unchanged.
            const int64_t vip = loose::intAt(info, 2, d.vipLV);
            const bool changed = vip != d.vipLV;
            d.gold = loose::numAt(info, 1, d.gold);
            d.vipLV = vip;
            d.RMB = loose::numAt(info, 3, d.RMB);
            if (callback) callback(changed, loose::at(info, 4), loose::at(info, 5));
        });
    });
    if (services.blockTouches)
        services.blockTouches(500, std::move(go));
    else
        go();
}

}  // namespace client
