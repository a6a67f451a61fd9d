#pragma once
// The servant recruiting events (families 4, 6 and 7, one icon each: the family is the
// `openType`): each open row offers the servant of its `smallType`, recruited with "090600"
// for the servant's `unLockFormat`. The model has no enter request.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/scene/active/common/activeModel.hpp"

namespace client {

class RecruitingViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    static constexpr const char* kRecruitCmd = "090600";

    struct Data {
        int64_t openType = 0;  // the family the screen shows
    } d;

    // The rows of family openType with aStart <= now <= iEnd, in stored order.
    std::vector<json> getOpenAcctive(int64_t openType) const;
    // Open with at least one such row; then openType is remembered, else the stored one stays.
    bool getIsOpen(int64_t openType);
    // Some open row's servant is locked and the player holds the count of the first record
    // of its unlock cost.
    bool getIsAddRed(int64_t openType) const;
    // "090600" {servantID, recruitType}: on success every record of the servant's
    // `unLockFormat` is taken from the player record, the servant unlocked, and the callback
    // gets the reply.
    void reqRecruit(int64_t servantID, int64_t recruitType, std::function<void(const json& reply)> onDone);
};

}  // namespace client
