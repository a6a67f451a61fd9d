// The game commands of the development server: the entry road (role query, creation and
// login), the configuration sync, the sessions and the canned replies. Roles and sessions
// live in the state file next to the accounts; the commands that change a role are
// answered from its record (roleServer.cpp).
#include <algorithm>
#include <ctime>

#include "clientMirror.hpp"
#include "devServer.hpp"
#include "engine/crypto.hpp"
#include "engine/files.hpp"

namespace devserver {

namespace {

// The landed login reply and configuration tables, one folder above the server's own.
constexpr const char* kLoginReply = "/../login_reply.json";
constexpr const char* kConfigTables = "/../config_tables.json";
// The client's constant tables below its resources folder.
constexpr const char* kClientDocument = "assets/data/clientData.json";
constexpr int kSessionBytes = 16;
constexpr int kStatRelogin = -6;
constexpr size_t kMaxPropDigits = 9;

std::string text(const json& v, const char* key) {
    if (!v.is_object()) return {};
    auto it = v.find(key);
    if (it == v.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    if (it->is_number()) return it->dump();
    return {};
}

json readJson(const std::string& path) {
    auto t = engine::files::readFile(path);
    if (!t) return nullptr;
    json v = json::parse(*t, nullptr, false);
    return v.is_discarded() ? json() : v;
}

bool allDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool isGameCode(const std::string& cmd) { return cmd.size() == 6 && allDigits(cmd); }

json ok(json reply = json::object()) {
    reply["stat"] = 1;
    if (!reply.contains("msg")) reply["msg"] = "";
    return reply;
}

}  // namespace

int64_t DevServer::gameTime() {
    std::tm start{};
    start.tm_year = 2016 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    return static_cast<int64_t>(std::difftime(std::time(nullptr), std::mktime(&start)));
}

const json& DevServer::configTables() {
    if (configTables_.is_null()) {
        configTables_ = readJson(o_.fixturesDir + kConfigTables);
        if (!configTables_.is_object()) configTables_ = json::object();
    }
    return configTables_;
}

std::string DevServer::newSession() {
    return engine::crypto::hexEncode(engine::crypto::randomBytes(kSessionBytes));
}

json DevServer::loginFixture() const { return readJson(o_.fixturesDir + kLoginReply); }

const ClientMirror& DevServer::mirror() {
    if (!mirror_) {
        json doc;
        if (!o_.resourcesDir.empty()) doc = readJson(o_.resourcesDir + "/" + kClientDocument);
        mirror_ = std::make_unique<ClientMirror>(configTables(), doc);
    }
    return *mirror_;
}

json DevServer::roleReply(json& role, const std::string& session) {
    roleRecord::ensure(role, loginFixture());
    json r = roleRecord::loginReply(role, loginFixture());
    r["session"] = session;
    r["ver"] = configTables().value("ver", json(0));
    return ok(r);
}

json* DevServer::liveSession(const std::string& token) {
    json& sessions = state_["sessions"];
    if (!sessions.is_object() || token.empty()) return nullptr;
    auto it = sessions.find(token);
    if (it == sessions.end() || !it->is_object()) return nullptr;
    const int64_t at = it->value("at", int64_t{0});
    if (now() - at > kSessionSeconds) {
        sessions.erase(it);
        changed();
        return nullptr;
    }
    // Use keeps a session alive; the time goes to the file with the next change.
    (*it)["at"] = now();
    return &*it;
}

json* DevServer::roleOf(const json& session) {
    auto r = state_["roles"].find(session.value("guid", ""));
    if (r == state_["roles"].end() || !r->is_object()) return nullptr;
    auto a = r->find(session.value("area", ""));
    if (a == r->end() || !a->is_object()) return nullptr;
    // Only a role of an older state file lacks its record.
    roleRecord::ensure(*a, a->contains("base") ? json() : loginFixture());
    return &*a;
}

void DevServer::dropExpiredSessions() {
    json& sessions = state_["sessions"];
    if (!sessions.is_object()) return;
    for (auto it = sessions.begin(); it != sessions.end();) {
        if (!it->is_object() || now() - it->value("at", int64_t{0}) > kSessionSeconds) {
            it = sessions.erase(it);
        } else {
            ++it;
        }
    }
}

json DevServer::game(const std::string& area, const json& request) {
    const std::string cmd = text(request, "cmd");
    std::lock_guard<std::mutex> lock(mutex_);
    json& roles = state_["roles"];
    if (!roles.is_object()) roles = json::object();
    json& sessions = state_["sessions"];
    if (!sessions.is_object()) sessions = json::object();

    if (cmd == "010100" || cmd == "010101" || cmd == "010102") {
        // The entry road names the account: only one the user centre gave out.
        const std::string guid = text(request, "guid");
        bool known = false;
        for (const auto& [key, acc] : state_["accounts"].items())
            if (acc.is_object() && acc.value("guid", "") == guid) known = true;
        if (guid.empty() || !known) return {{"stat", kStatRelogin}, {"msg", "账号未登录"}};
        json& mine = roles[guid];
        if (!mine.is_object()) mine = json::object();
        const auto it = mine.find(area);
        if (cmd == "010100") return ok({{"info", json::array({it == mine.end() ? 0 : 1, gameTime()})}});
        if (cmd == "010101") {
            if (it != mine.end()) return refusal("该区服已有角色");
            const std::string name = text(request, "nickName");
            if (name.empty()) return refusal("名字不能为空");
            if (!state_["nextUserID"].is_number_integer()) state_["nextUserID"] = 2000001;
            const int64_t id = state_["nextUserID"].get<int64_t>();
            state_["nextUserID"] = id + 1;
            int64_t figure = 1;
            if (const auto f = request.find("figureID"); f != request.end() && f->is_number()) figure = f->get<int64_t>();
            mine[area] = {{"userID", id}, {"nickName", name}, {"figureID", figure}};
        } else if (it == mine.end()) {
            return refusal("该区服没有角色");
        }
        dropExpiredSessions();
        const std::string session = newSession();
        sessions[session] = {{"guid", guid}, {"area", area}, {"at", now()}};
        changed();
        return roleReply(mine[area], session);
    }

    json* session = liveSession(text(request, "session"));
    if (!session) return {{"stat", kStatRelogin}, {"msg", "登录已失效，请重新登录"}};
    if (cmd == "020100") {
        const json& t = configTables();
        return ok({{"info_Area", t.value("info_Area", json::array())},
                   {"info_Common", t.value("info_Common", json::array())}});
    }
    if (cmd == "020101") {
        const json& t = configTables();
        json wanted = request.value("action", json::array());
        json info = json::array();
        for (const json& record : t.value("info", json::array())) {
            if (!record.is_array() || record.empty()) continue;
            for (const json& id : wanted)
                if (id == record[0]) info.push_back(record);
        }
        return ok({{"info", info}, {"ver", t.value("ver", json(0))}});
    }
    json* role = roleOf(*session);
    if (cmd == "990100") {
        if (!role) return refusal("该区服没有角色");
        json reply = verifyRecharge(*role, request);
        changed();
        return reply;
    }
    if (cmd == "010104") return ok({{"dt", gameTime()}});
    // Any other game command answers from its canned reply, when there is one; the name
    // comes from the request, so only a six-digit code may name a file.
    if (isGameCode(cmd)) {
        // Item use answers per prop when there is a file for it ("050100_72.json").
        json canned = nullptr;
        const std::string prop = text(request, "propID");
        if (!prop.empty() && prop.size() <= kMaxPropDigits && allDigits(prop)) canned = fixture(cmd + "_" + prop);
        if (!canned.is_object()) canned = fixture(cmd);
        // A canned sequence answers its replies in turn, then its last one again.
        if (canned.is_object() && canned.contains("_replies") && canned["_replies"].is_array() &&
            !canned["_replies"].empty()) {
            const json& replies = canned["_replies"];
            size_t& n = sequence_[cmd];
            canned = replies[std::min(n, replies.size() - 1)];
            ++n;
        }
        // A canned refusal (a stat other than 1) is answered as it stands.
        if (canned.is_object() && canned.contains("stat") && canned["stat"] != 1) return canned;
        // What changes the role comes from its record.
        if (role) {
            if (auto played = playRole(cmd, *role, request, canned)) {
                changed();
                return (*played)["stat"] == 1 ? ok(*played) : *played;
            }
        }
        // A proposal is made now: its countdown runs from the server's clock.
        if (cmd == "150201" && canned.is_object()) {
            const json::json_pointer at("/child/19/1/0");
            if (canned.contains(at)) canned[at] = gameTime();
        }
        // A banquet found, entered or hosted opened just now: its countdown runs from the server's clock.
        if ((cmd == "190105" || cmd == "190106" || cmd == "190108" || cmd == "190110") && canned.is_object()) {
            const json::json_pointer at("/info/3");
            if (canned.contains(at)) canned[at] = gameTime();
        }
        // The banquet shop's goods were last refreshed just now.
        if ((cmd == "190101" || cmd == "190102" || cmd == "190103") && canned.is_object()) {
            const json::json_pointer at("/info/2/0");
            if (canned.contains(at)) canned[at] = gameTime();
        }
        // The caller's own banquet is the caller's, and a seat taken goes to the caller by the way asked.
        if ((cmd == "190107" || cmd == "190108" || cmd == "190110") && canned.is_object()) {
            const json me = role ? *role : json::object();
            const json myID = me.value("userID", json(0));
            if (cmd == "190107") {
                const json seat = request.value("seatID", json(0));
                json notice = json::array();
                for (const json& g : canned.value("notice", json::array()))
                    if (!g.is_array() || g.size() < 2 || g[1] != seat) notice.push_back(g);
                notice.push_back(json::array({me.value("nickName", ""), seat, myID, request.value("joinType", json(1)),
                                              me.value("figureID", json(1)), 1, 0}));
                canned["notice"] = notice;
            } else if (canned.contains(json::json_pointer("/info/2"))) {
                canned["info"][0] = me.value("nickName", "");
                canned["info"][2] = myID;
            }
        }
        if (canned.is_object()) return ok(canned);
    }
    return refusal("未知命令：" + cmd);
}

}  // namespace devserver
