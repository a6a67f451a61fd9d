#pragma once
// The sortie list of the boss and wave features: which servants have attacked since the
// list was last cleared and whether they may attack again. A servant attacks once
// freely, can be restored once with prop 71 for a second attack, and is spent after it.
// The campaign boss, the raid's wave and boss stages and the alliance boss each hold one,
// differing only in the restore's attackType and the save-file key of the picker order.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"
#include "engine/scope.hpp"

namespace client {

class Context;
class ServantModel;
class StorageData;
class UserModel;

class SortieList {
public:
    using json = nlohmann::json;
    static constexpr int64_t kRestoreProp = 71;
    // Statuses of getServantStatus.
    enum Status : int { kAvailable = 0, kRestorable = 1, kSpent = 2 };
    // Picker orders: by fight value, largest first or smallest first.
    enum Order : int { kDescending = 0, kAscending = 1 };

    struct Entry {
        int64_t servantID = 0;
        int64_t count = 0;     // attacks since the list was cleared
        int64_t usedFlag = 0;  // 1 when it attacked since its last restore
        bool operator==(const Entry&) const = default;
    };

    // attackType: 1 campaign boss, 2 raid waves, 3 raid boss, 4 alliance boss. orderKey:
    // the key of UserData in the save file that keeps the picker order.
    SortieList(int attackType, std::string orderKey) : attackType_(attackType), orderKey_(std::move(orderKey)) {}

    int attackType() const { return attackType_; }
    const std::string& orderKey() const { return orderKey_; }

    // The server's list, replacing the held one; entries that are no list are skipped.
    void assign(const json& list);
    json toJson() const;
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* entry(int64_t servantID) const;

    // servantID -> 1 (fought once) or 2 (fought twice) for entries whose usedFlag is 1.
    std::map<int64_t, int> isBattle() const;
    // The servants whose entry has usedFlag 1: those that may not attack now.
    std::set<int64_t> canBattle() const;
    int getServantStatus(int64_t servantID) const;

    // After an attack: count + 1 and usedFlag 1, or a new entry {id, 1, 1} at the end.
    void recordAttack(int64_t servantID);
    // After a restore: usedFlag 0.
    void restored(int64_t servantID);
    void clear() { entries_.clear(); }

    // The picker order held: read from the save file, flipped by the toggle.
    int upDown = kDescending;
    void loadOrder(const StorageData& storage);
    // Flips the order, writes it under the key and saves the save file at once.
    void toggleOrder(StorageData& storage);
    // The toggle's label for an order.
    static const char* orderLabel(int order) { return order == kAscending ? "战力升序" : "战力降序"; }

    // The unlocked servants by id in picker order: not fought, fought once, fought twice,
    // each group by fight value in that order.
    std::vector<ServantModel*> getServantOrder(const UserModel& user, int order) const;
    std::vector<ServantModel*> getServantOrder(const UserModel& user) const { return getServantOrder(user, upDown); }
    // The servants free of the flag, by fight value in the held order; {0} when none.
    std::vector<int64_t> getNotCombat(const UserModel& user, int order) const;
    std::vector<int64_t> getNotCombat(const UserModel& user) const { return getNotCombat(user, upDown); }

    // The row button "恢复": the confirmation, then the restore request with this list's
    // attackType. On success the entry is restored, "恢复成功！" shows and done runs;
    // without the prop "道具不足！！" shows and nothing is sent. The dialog goes into the
    // parent (the stage when null).
    void restore(Context& c, int64_t servantID, std::function<void()> done, engine::Group* parent = nullptr);

private:
    Entry* find(int64_t servantID);
    int attackType_;
    std::string orderKey_;
    std::vector<Entry> entries_;
    engine::Scope scope_;  // ends the restore's callbacks with the list
};

}  // namespace client
