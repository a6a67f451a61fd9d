#pragma once
// The goal-tier events (family 2): one event per goal type, each a ladder of goals of the
// `activeLimit` row of that type; every goal the progress reaches is claimed once. Holds the
// player's progress and claimed goals per goal type, sends the ranking and claim requests,
// and answers open, claimed and red dot.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/scene/active/common/activeModel.hpp"

namespace client {

class LimitAwardViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    static constexpr const char* kEnterCmd = "090500";
    static constexpr const char* kRankCmd = "090501";
    static constexpr const char* kAwardCmd = "090502";

    // The progress of one goal type and the goals claimed, in claim order.
    struct Progress {
        double value = 0;
        std::vector<double> claimed;
    };
    struct Data {
        std::map<int64_t, Progress> limit;
        json limitRank = json::array();  // the ranked rows of the last "090501" reply
        json limitInfo = json::array();  // the own place of it
    } d;

    bool hasReqEnter() const override { return true; }
    // "090500"; on success maps the reply and calls back with it.
    void reqEnter(std::function<void(const json&)> done) override;
    // Stores each row [goal type, progress, claimed goals] of `info` under its goal type.
    void mappingEnter(const json& reply) override;
    // "090501": the progress ranking of a goal type.
    void reqGetLimitRank(int64_t limitType, std::function<void(const json& reply)> callback);
    // "090502" with the tier's goal value: the reply's `reward` is applied to the player
    // record and the goal appended to the claimed list, then the callback gets the reward.
    void reqGetLimitAward(int64_t limitType, double goal, std::function<void(const json& reward)> callback);

    // The open family-2 rows (aStart <= now <= iEnd) in stored order; open with at least one.
    std::vector<json> getOpenAcctive() const;
    bool getIsOpen() const;
    // The first `activeLimit` row of the goal type; null when none.
    json getLimitActiveConfig(int64_t limitType) const;
    // The goal of the tier (1-based position in the type's ladder) is claimed.
    bool getIsGetAward(int64_t limitType, size_t tier) const;
    // A card's red dot: the first unclaimed tier of the ladder is reached. Stores the
    // default progress {0, none claimed} of a type that has none.
    bool getRed(const json& row);
    // The running period as "03月14日-03月20日"; empty when a time is missing.
    std::string getLimitActiveDate(const json& row) const;

    // The progress of a goal type; a type without a row has progress 0 and nothing claimed.
    Progress progressOf(int64_t limitType) const;
    static bool isClaimed(const Progress& p, double goal);
};

}  // namespace client
