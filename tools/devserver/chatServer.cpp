// The chat commands of the development server ("{base}/chat", the route list's chatUrl):
// the rooms of each server area, of each alliance and of all areas, fetched and paged by
// send time, written to by the session's own role (name, VIP level and title from its
// record, whatever the request says), and the player card. Cross-server messages are sent
// through the game server ("170101", roleServer.cpp).
#include <algorithm>
#include <string>

#include "clientMirror.hpp"
#include "devServer.hpp"

namespace devserver {

namespace rr = roleRecord;

namespace {

// Counted in characters, not bytes.
constexpr size_t kMaxChars = 40;
constexpr size_t kServerTime = 4, kAllianceTime = 5;  // where a row's send time stands
constexpr const char* kCrossRoom = "cross";

// Reads a field as text, whether the client sent a string or an integer: 7 and "7" both give "7".
// A missing field, a null, a fraction or a nested value gives the empty string, so callers have
// one case for nothing usable.
std::string text(const json& v, const char* key) {
    if (!v.is_object()) return {};
    auto it = v.find(key);
    if (it == v.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return {};
}

// Reads a whole number by way of text, so "12" and 12 are equal. Anything else, such as "12a",
// gives 0, which callers treat as not given.
int64_t whole(const json& v, const char* key) {
    const std::string s = text(v, key);
    // At most 15 characters, sign included, keep std::stoll within its range; the empty check also
    // makes s[0] valid below.
    if (s.empty() || s.size() > 15) return 0;
    if (!std::all_of(s.begin() + (s[0] == '-' ? 1 : 0), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    // A lone minus passes the digit check with nothing left to test, and std::stoll would throw on
    // it.
    return s == "-" ? 0 : std::stoll(s);
}

// Characters of a UTF-8 text.
size_t characters(const std::string& s) {
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). A Chinese
    // character of three bytes therefore counts once.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A message of spaces alone is refused, and so is an empty one, since the search finds nothing in
// either.
bool sayable(const std::string& s) {
    return characters(s) <= kMaxChars && s.find_first_not_of(' ') != std::string::npos;
}

// A value of the role's base array, or 0 when the array is missing or too short, so that rows and
// cards keep their positions.
json roleAt(const json& role, size_t i) {
    const json& base = role.contains("base") ? role["base"] : json();
    return base.is_array() && i < base.size() ? base[i] : json(0);
}

}  // namespace

// Holds the mutex for the whole command. chatCommand and chatCard work on the shared state without
// locking, and a std::mutex must not be locked twice by one thread, so neither may call back into
// this method.
json DevServer::chat(const json& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    return chatCommand(request);
}

json DevServer::chatCommand(const json& request) {
    const std::string cmd = text(request, "cmd");
    json* session = liveSession(text(request, "session"));
    // A lost session has its own stat, -6, apart from the refusals used for the other failures.
    if (!session) return {{"stat", -6}, {"msg", "登录已失效，请重新登录"}};
    json* role = roleOf(*session);
    if (!role) return refusal("该区服没有角色");
    const std::string area = session->value("area", "");
    const json areaNumber = whole(*session, "area");
    const std::string loadTime = text(request, "loadTime");
    // Whatever is not 1 counts as 0, the page after loadTime.
    const int msgType = whole(request, "msgType") == 1 ? 1 : 0;
    const std::string room = whole(request, "chatType") == 1 ? std::string(kCrossRoom) : "server:" + area;
    // A server room starts with the canned messages.
    if (room != kCrossRoom) chat_.seed(room, fixture("0002_CT").value("info", json::array()), kServerTime);
    json config = fixture("0003_CT").value("config", json::array({5000, 5000, 0, 0}));
    // The fixture may hold something other than an array under this key, and the iterator
    // arithmetic below needs one.
    if (!config.is_array()) config = json::array({5000, 5000, 0, 0});
    // The first three values, or fewer if the array is shorter.
    const json shortConfig = json(std::vector<json>(config.begin(), config.begin() + std::min<size_t>(3, config.size())));
    auto ok = [](json r) {
        r["stat"] = 1;
        r["msg"] = "";
        return r;
    };

    if (cmd == "0001_CT") {
        const std::string said = text(request, "msgContext");
        if (!sayable(said)) return refusal("发言内容不合法");
        // The empty text at index 4 is the place of the send time, which post fills in; it has to
        // match kServerTime. Sender and area come from the session and its role, and only the
        // message itself from the request.
        chat_.post(room,
                   json::array({roleAt(*role, rr::kUserID), roleAt(*role, rr::kNickName), areaNumber, said, "",
                                roleAt(*role, rr::kVipLV), roleAt(*role, rr::kHonorID)}),
                   kServerTime, static_cast<std::time_t>(now()));
        // Type 0 whatever the request asked for, so the reply brings what was sent after loadTime,
        // the new message included when loadTime is earlier than it.
        return ok({{"info", chat_.rows(room, loadTime, 0)}});
    }
    if (cmd == "0002_CT") return ok({{"info", chat_.rows(room, loadTime, msgType)}, {"config", shortConfig}});
    if (cmd == "0003_CT") {
        const json last = chat_.newest(room);
        // Here info is the row itself, and an empty array for an empty room.
        return ok({{"info", last.is_null() ? json::array() : last}, {"config", config}});
    }
    if (cmd == "0010_CT") return ok({{"info", chat_.rows(kCrossRoom, loadTime, msgType)}, {"config", config}});
    if (cmd == "0011_CT") {
        const json last = chat_.newest(kCrossRoom);
        // Unlike 0003_CT, the row is wrapped in a list: [row] instead of row.
        return ok({{"info", last.is_null() ? json::array() : json::array({last})}});
    }
    if (cmd == "0006_CT" || cmd == "0007_CT") {
        // The server keeps no alliances: the room is the one the client names. Without one
        // the client hears that the player is no longer a member.
        const int64_t alliance = whole(request, "allianceID");
        // A missing or malformed allianceID has become 0 in whole and ends here too.
        if (alliance <= 0) return ok({{"info", json::array()}, {"sessionState", 0}});
        const std::string own = "alliance:" + std::to_string(alliance);
        if (cmd == "0006_CT") {
            const std::string said = text(request, "msgContent");
            if (!sayable(said)) return refusal("发言内容不合法");
            // Alliance rows are laid out differently from server rows: the area comes first and
            // the send time stands at index 5, so kAllianceTime goes with this array. A job that
            // is missing or below 1 is stored as 1.
            chat_.post(own,
                       json::array({areaNumber, 0, roleAt(*role, rr::kUserID), roleAt(*role, rr::kNickName), said, "",
                                    roleAt(*role, rr::kVipLV), roleAt(*role, rr::kHonorID),
                                    std::max<int64_t>(whole(request, "job"), 1)}),
                       kAllianceTime, static_cast<std::time_t>(now()));
            return ok({{"info", chat_.rows(own, loadTime, 0)}, {"sessionState", 1}});
        }
        return ok({{"info", chat_.rows(own, loadTime, msgType)}, {"config", config}, {"sessionState", 1}});
    }
    // Acknowledged without any effect.
    if (cmd == "0004_CT") return ok(json::object());
    if (cmd == "0005_CT") return ok({{"info", chatCard(request)}});
    return refusal("未知命令：" + cmd);
}

// The card of a role of this server, from its record; of anyone else, the canned card.
json DevServer::chatCard(const json& request) {
    // The canned card is the base, padded with zeros to 15 entries so that indexes 0 to 14 can be
    // assigned below.
    json card = fixture("0005_CT").value("info", json::array());
    if (!card.is_array()) card = json::array();
    while (card.size() < 15) card.push_back(0);
    const int64_t userID = whole(request, "userID");
    const std::string area = text(request, "areaType");
    card[0] = userID;
    // Points into state_, so it is good only while the caller holds the mutex and the roles are
    // not restructured.
    json* found = nullptr;
    if (state_["roles"].is_object())
        for (auto& [guid, areas] : state_["roles"].items()) {
            if (!areas.is_object()) continue;
            // The search does not stop at a match: without an areaType, a userID found in several
            // areas gives the last one visited.
            for (auto& [a, r] : areas.items())
                if ((area.empty() || a == area) && r.is_object() && r.value("userID", int64_t{0}) == userID) found = &r;
        }
    if (!found) return card;
    json& role = *found;
    rr::ensure(role, role.contains("base") ? json() : loginFixture());
    // The attributes are computed by the client's own code from the reply this role would get at
    // login, so the card agrees with what the player sees.
    const ClientMirror::Figures f = mirror().figures(rr::loginReply(role, loginFixture()));
    double favor = 0;
    // Sums the second value of each row and skips malformed ones: [[1,10],[2,7],[3]] gives 17.
    for (const json& w : role["wives"])
        if (w.is_array() && w.size() > 1 && w[1].is_number()) favor += w[1].get<double>();
    card[1] = roleAt(role, rr::kNickName);
    card[2] = roleAt(role, rr::kOfficeLV);
    card[3] = roleAt(role, rr::kVipLV);
    card[4] = rr::numberValue(f.force + f.brains + f.political + f.charm);
    card[5] = rr::numberValue(f.force);
    card[6] = rr::numberValue(f.brains);
    card[7] = rr::numberValue(f.political);
    card[8] = rr::numberValue(f.charm);
    card[9] = roleAt(role, rr::kExp);
    card[10] = rr::numberValue(favor);
    // A role without map data keeps the canned value.
    if (role["map"].is_array() && !role["map"].empty()) card[11] = role["map"][0];
    card[12] = roleAt(role, rr::kFigureID);
    card[13] = roleAt(role, rr::kHonorID);
    json titles = json::array();
    // Collects the ids 62 to 68 whose second value is above 0: [[62,1],[63,0],[70,2]] gives [62].
    for (const json& p : role["props"])
        if (p.is_array() && p.size() > 1 && p[0].is_number() && p[1].is_number() && p[1].get<double>() > 0) {
            const int64_t id = p[0].get<int64_t>();
            if (id >= 62 && id <= 68) titles.push_back(id);
        }
    card[14] = titles;
    return card;
}

}  // namespace devserver
