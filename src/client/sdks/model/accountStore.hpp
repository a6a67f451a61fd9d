#pragma once
// The own-account panels' accounts in the save file's `Account` record: `current` (the
// entry of the last successful login or registration, [] when none) and `history` (at
// most 20 entries, the most recent first). An entry is [user name, password]; the password
// is kept only sealed under the installation's key ({"sealed": text}), opened only to fill
// the field, compare entries or send "Login". A plain password of an older save is read
// and sealed in place (protect), so the next save writes it protected.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace client::accountStore {

using json = nlohmann::json;

inline constexpr size_t kMaxHistory = 20;

struct Entry {
    std::string name;
    std::string password;
    bool operator==(const Entry&) const = default;
};

// The stored form of an entry; without a key the password is not kept at all.
json seal(const Entry& e, const std::optional<std::string>& key);
// Whether a stored entry has the shape of either form (a seal is not opened).
bool wellFormed(const json& stored);
// An entry of either form; nothing for a malformed one or a seal that does not open.
std::optional<Entry> open(const json& stored, const std::optional<std::string>& key);

std::optional<Entry> current(const json& account, const std::optional<std::string>& key);
std::vector<Entry> history(const json& account, const std::optional<std::string>& key);
// current becomes the entry; the same name and password in history move to the front,
// else the entry goes to the front and the oldest beyond 20 is dropped.
void remember(json& account, const Entry& e, const std::optional<std::string>& key);
// Seals every plain password and drops malformed entries; true when anything changed.
bool protect(json& account, const std::optional<std::string>& key);

}  // namespace client::accountStore
