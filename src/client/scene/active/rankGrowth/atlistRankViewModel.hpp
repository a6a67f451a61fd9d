#pragma once
// The rank-growth events (family 1): one event per rank type 1-5 (5 ranks alliances), each
// paying a ladder of place tiers. Holds the player's own rank and claim state per rank type
// from the enter reply, sends the top-list and claim requests, and answers the screens' and
// the home strip's questions: open, inside the ladder, claimable.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/scene/active/common/activeModel.hpp"

namespace client {

class AtlistRankViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    static constexpr const char* kEnterCmd = "090700";
    static constexpr const char* kPlayerRankCmd = "090701";
    static constexpr const char* kAwardCmd = "090702";
    static constexpr const char* kAllianceRankCmd = "090703";
    static constexpr const char* kAllianceAwardCmd = "090704";
    static constexpr int64_t kAllianceType = 5;
    // Claim states: types 1-4 use 0 and 1; type 5 uses 2 (settled) and 3 (claimed), any
    // other value meaning not yet settled.
    static constexpr int64_t kUnclaimed = 0, kClaimed = 1, kAllianceSettled = 2, kAllianceClaimed = 3;

    // The player's state of one rank type: the own place as delivered (a value that does not
    // read as a number means not ranked) and the claim state.
    struct RankState {
        json rank;
        int64_t state = kUnclaimed;
    };
    // One entry of a top list, in place order.
    struct RankRow {
        std::string name;  // nickname, or the alliance's name for type 5
        json value;        // the growth value as delivered
    };
    // The own place of a top-list reply.
    struct MyPlace {
        json rank;
        json value;
        std::string allianceName;  // type 5 only
    };
    struct Data {
        std::map<int64_t, RankState> atListinfo;
        std::vector<RankRow> tPlayerData;
        MyPlace tMyData;
    } d;

    bool hasReqEnter() const override { return true; }
    // "090700"; on success maps the reply and calls back with it.
    void reqEnter(std::function<void(const json&)> done) override;
    // Empties atListinfo, then stores each row [rank type, own rank, claim state] of `info`.
    void mappingEnter(const json& reply) override;
    // Top list of a rank type 1-4 ("090701") or of the alliances ("090703", type 5): stores
    // the rows, the own place and the own rank, then calls back with the reply.
    void reqPlayerData(int64_t rankType, std::function<void(const json& reply)> callback);
    void reqAllianceRank(int64_t rankType, std::function<void(const json& reply)> callback);
    // Claims ("090702" types 1-4, "090704" type 5): the claim state becomes 1 or 3, the
    // reply's `reward` is applied to the player record, then the callback gets it. A refused
    // or failed claim changes nothing and calls `failed`.
    void reqGetAtListAward(int64_t rankType, std::function<void(const json& reward)> callback,
                           std::function<void()> failed = {});
    void reqAllianceAward(int64_t rankType, std::function<void(const json& reward)> callback,
                          std::function<void()> failed = {});

    // The open family-1 rows (aStart <= now <= iEnd) in stored order; open with at least one.
    std::vector<json> getOpenAcctive() const;
    bool getIsOpen() const;
    // The first family-1 row of the rank type, open or not; null when none.
    json getRankActiveConfig(int64_t rankType) const;
    // The ladder row of the rank type (`rankGrowth2` for 5, else `rankGrowth`); null when none.
    json getRankActiveAwardConfig(int64_t rankType) const;
    // The `max` of the ladder's last tier: the lowest place still paid; 0 without a ladder.
    int64_t ladderDepth(int64_t rankType) const;

    // The state of a rank type; a type without a row is not ranked and unclaimed.
    RankState stateOf(int64_t rankType) const;
    // The place as a number; none when it does not read as one.
    static std::optional<double> place(const json& rank);

    // Inside the ladder: type 5 by its claim state (2: place <= maxPlace, 3: always, else
    // never); types 1-4 place <= maxPlace.
    bool checkInRank(const json& rank, double maxPlace, int64_t rankType) const;
    // The red-dot ladder test: false once claimed (state 1), else checkInRank to the depth.
    bool checkInRankByRankType(const json& rank, int64_t rankType) const;
    // Claimable: type 5 settled and its stored place inside the ladder; types 1-4 unclaimed.
    bool rankState(int64_t rankType) const;

private:
    void reqTopList(const char* cmd, int64_t rankType, std::function<void(const json&)> callback);
    void reqClaim(const char* cmd, int64_t rankType, int64_t claimed, std::function<void(const json&)> callback,
                  std::function<void()> failed);
};

}  // namespace client
