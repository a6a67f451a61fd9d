#pragma once
// One skill of a servant. The level scales the effect linearly; skill 1 is the crit chance,
// skill 2 the extra crit damage.
#include <cstdint>
#include <optional>
#include <string>

#include "client/model/modelEnv.hpp"

namespace client {

class ServantSkillModel {
public:
    // Throws std::invalid_argument "技能ID为空，技能初始化错误！" without a skill id and
    // "门客ID为空，技能初始化错误！" without a servant id.
    ServantSkillModel(ModelEnv* env, std::optional<int64_t> skillID, std::optional<int64_t> servantID);

    ModelEnv* env = nullptr;
    int64_t skillID = 0;
    std::string name;
    int64_t skillLV = 1;
    std::string effectTxt;
    double initial = 0;        // effect per level, in percent
    json expList = json::array();  // entry n: skill experience to reach level n
    int64_t servantID = 0;

    void setSkillID(int64_t id);
    double getValue(std::optional<int64_t> lv = std::nullopt) const;
    std::optional<double> getUpNeedExp(std::optional<int64_t> lv = std::nullopt) const;
    bool getIsCanUpByExp() const;
};

}  // namespace client
