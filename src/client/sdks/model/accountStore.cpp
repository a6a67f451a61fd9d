#include "client/sdks/model/accountStore.hpp"

#include "engine/crypto.hpp"

namespace client::accountStore {

namespace {

constexpr const char* kSealed = "sealed";

// A key of its own for the passwords, derived from the installation's.
std::string passwordKey(const std::string& installKey) {
    return engine::crypto::hmacSha256(installKey, "account passwords");
}

bool isEntry(const json& v) { return v.is_array() && v.size() >= 2 && v[0].is_string(); }
bool isSealed(const json& v) { return isEntry(v) && v[1].is_object() && v[1].contains(kSealed) && v[1][kSealed].is_string(); }

}  // namespace

json seal(const Entry& e, const std::optional<std::string>& key) {
    std::string text;
    if (key && !e.password.empty()) text = engine::crypto::seal(passwordKey(*key), e.password);
    return json::array({e.name, {{kSealed, text}}});
}

bool wellFormed(const json& stored) { return isEntry(stored) && (stored[1].is_string() || isSealed(stored)); }

std::optional<Entry> open(const json& stored, const std::optional<std::string>& key) {
    if (!isEntry(stored)) return std::nullopt;
    Entry e{stored[0].get<std::string>(), {}};
    const json& pw = stored[1];
    if (pw.is_string()) {
        e.password = pw.get<std::string>();
        return e;
    }
    if (!isSealed(stored)) return std::nullopt;
    const std::string text = pw[kSealed].get<std::string>();
    if (text.empty()) return e;
    if (!key) return std::nullopt;
    auto plain = engine::crypto::open(passwordKey(*key), text);
    if (!plain) return std::nullopt;
    e.password = std::move(*plain);
    return e;
}

std::optional<Entry> current(const json& account, const std::optional<std::string>& key) {
    if (!account.is_object() || !account.contains("current")) return std::nullopt;
    return open(account["current"], key);
}

std::vector<Entry> history(const json& account, const std::optional<std::string>& key) {
    std::vector<Entry> list;
    if (!account.is_object() || !account.contains("history") || !account["history"].is_array()) return list;
    for (const json& item : account["history"]) {
        if (auto e = open(item, key)) list.push_back(std::move(*e));
    }
    return list;
}

void remember(json& account, const Entry& e, const std::optional<std::string>& key) {
    if (!account.is_object()) account = json::object();
    std::vector<Entry> list = history(account, key);
    account["current"] = seal(e, key);
    bool moved = false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == e) {
            list.erase(list.begin() + static_cast<long>(i));
            moved = true;
            break;
        }
    }
    if (!moved && list.size() >= kMaxHistory) list.resize(kMaxHistory - 1);
    list.insert(list.begin(), e);
    json stored = json::array();
    for (const Entry& item : list) stored.push_back(seal(item, key));
    account["history"] = std::move(stored);
}

bool protect(json& account, const std::optional<std::string>& key) {
    if (!account.is_object()) return false;
    bool changed = false;
    json& cur = account["current"];
    if (cur.is_array() && !cur.empty() && !isSealed(cur)) {
        auto e = open(cur, key);
        cur = e ? seal(*e, key) : json::array();
        changed = true;
    } else if (!cur.is_array()) {
        cur = json::array();
        changed = true;
    }
    json& hist = account["history"];
    if (!hist.is_array()) {
        hist = json::array();
        return true;
    }
    json out = json::array();
    for (const json& item : hist) {
        if (isSealed(item)) {
            out.push_back(item);
            continue;
        }
        changed = true;
        if (auto e = open(item, key)) out.push_back(seal(*e, key));
    }
    hist = std::move(out);
    return changed;
}

}  // namespace client::accountStore
