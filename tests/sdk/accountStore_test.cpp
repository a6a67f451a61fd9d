// The remembered accounts: sealed passwords, the order of the history and its limit, and
// the upgrade of plain passwords from an older save.
#include <gtest/gtest.h>

#include "client/sdks/model/accountStore.hpp"
#include "engine/crypto.hpp"

using client::accountStore::Entry;
using json = nlohmann::json;
namespace store = client::accountStore;

namespace {

// An optional, because the store also accepts having no key at all, passed as std::nullopt.
const std::optional<std::string> kKey = std::string(32, 'k');

// Writes the history as "name:password" in its stored order, so one comparison covers order, names
// and whether each password opens under kKey.
std::vector<std::string> names(const json& account) {
    std::vector<std::string> out;
    for (const Entry& e : store::history(account, kKey)) out.push_back(e.name + ":" + e.password);
    return out;
}

}  // namespace

TEST(AccountStore, SealedEntryHidesThePasswordAndOpensUnderTheKeyOnly) {
    const json sealed = store::seal({"alice", "pw123456"}, kKey);
    EXPECT_EQ(sealed.dump().find("pw123456"), std::string::npos);
    EXPECT_EQ(store::open(sealed, kKey), (Entry{"alice", "pw123456"}));
    // A wrong key gives an empty result and not a garbled entry, and a missing key does the same.
    EXPECT_FALSE(store::open(sealed, std::string(32, 'x')));
    EXPECT_FALSE(store::open(sealed, std::nullopt));
}

TEST(AccountStore, RememberMovesTheSameEntryToTheFrontWithoutASecond) {
    json account = json::object();
    store::remember(account, {"a", "1"}, kKey);
    store::remember(account, {"b", "2"}, kKey);
    // The same name and password again is a move: the list goes from b, a to a, b and stays at
    // two.
    store::remember(account, {"a", "1"}, kKey);
    EXPECT_EQ(names(account), (std::vector<std::string>{"a:1", "b:2"}));
    EXPECT_EQ(store::current(account, kKey), (Entry{"a", "1"}));
}

// Name and password together identify an entry, so after a password change the old pair stays in
// the history behind the new one.
TEST(AccountStore, SameNameOtherPasswordIsANewEntry) {
    json account = json::object();
    store::remember(account, {"a", "1"}, kKey);
    store::remember(account, {"a", "2"}, kKey);
    EXPECT_EQ(names(account), (std::vector<std::string>{"a:2", "a:1"}));
}

TEST(AccountStore, TheTwentyFirstDropsTheOldest) {
    json account = json::object();
    // After u21 the list runs from u21 down to u2, which is twenty entries, and u1 has dropped
    // out.
    for (int i = 1; i <= 21; ++i) store::remember(account, {"u" + std::to_string(i), "p"}, kKey);
    const auto list = names(account);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), "u21:p");
    EXPECT_EQ(list.back(), "u2:p");
    // Logging in again with one already there keeps 20.
    store::remember(account, {"u5", "p"}, kKey);
    EXPECT_EQ(names(account).size(), 20u);
    EXPECT_EQ(names(account).front(), "u5:p");
}

TEST(AccountStore, PlainPasswordsOfAnOlderSaveAreSealedInPlace) {
    // json::array is needed here: a plain braced list of pairs that each start with a string would
    // be read by nlohmann::json as an object.
    json account = {{"current", {"old", "plain1"}}, {"history", json::array({{"old", "plain1"}, {"x", "plain2"}})}};
    EXPECT_EQ(store::current(account, kKey), (Entry{"old", "plain1"})) << "read as it is";
    // The result tells whether anything was changed: true on this first pass, false on the second,
    // when each password is already sealed.
    EXPECT_TRUE(store::protect(account, kKey));
    EXPECT_EQ(account.dump().find("plain"), std::string::npos);
    EXPECT_EQ(store::current(account, kKey), (Entry{"old", "plain1"}));
    EXPECT_EQ(names(account), (std::vector<std::string>{"old:plain1", "x:plain2"}));
    EXPECT_FALSE(store::protect(account, kKey)) << "nothing left to seal";
}

TEST(AccountStore, MalformedRecordsGiveTheDefaults) {
    const std::vector<json> bad = {json(nullptr), json(5), json("text"),
                                   json({{"current", "x"}, {"history", 3}}),
                                   json({{"current", {1, 2}}, {"history", json::array({json(7), {"n"}, {"n", 5}})}})};
    // Copied on purpose, since protect() changes the record in place.
    for (json account : bad) {
        EXPECT_FALSE(store::current(account, kKey)) << account;
        EXPECT_TRUE(store::history(account, kKey).empty()) << account;
        store::protect(account, kKey);
        // protect() may leave a value that is not an object, and then there are no members to look
        // up. In an object it must put an array under "current" and empty the unusable history.
        if (account.is_object()) {
            EXPECT_TRUE(account["current"].is_array()) << account;
            EXPECT_TRUE(account["history"].empty()) << account;
        }
    }
}

TEST(AccountStore, WithoutAKeyNoPasswordIsKept) {
    json account = json::object();
    store::remember(account, {"a", "secret"}, std::nullopt);
    EXPECT_EQ(account.dump().find("secret"), std::string::npos);
    // The name is still remembered, with an empty password in place of the readable one.
    EXPECT_EQ(store::current(account, std::nullopt), (Entry{"a", ""}));
}
