/*
 * Fills a servant skill from its config row and answers what a level is worth and whether the
 * owning servant can pay for the next one. The skill keeps only its servant's id, so the
 * experience check looks the owner up through env on each call.
 */
#include "client/model/servantSkillModel.hpp"

#include <stdexcept>

#include "client/model/servantModel.hpp"
#include "client/util/loose.hpp"

namespace client {

ServantSkillModel::ServantSkillModel(ModelEnv* e, std::optional<int64_t> skill, std::optional<int64_t> servant)
    : env(e) {
    if (!skill) throw std::invalid_argument("技能ID为空，技能初始化错误！");
    if (!servant) throw std::invalid_argument("门客ID为空，技能初始化错误！");
    setSkillID(*skill);
    servantID = *servant;
}

void ServantSkillModel::setSkillID(int64_t id) {
    skillID = id;
    if (!env) return;
    const json& row = env->configRow("servantSkill", id);
    if (!row.is_object()) return;
    skillID = loose::integer(loose::get(row, "skillID"), id);
    name = loose::str(row, "name", name);
    effectTxt = loose::str(row, "effectTxt", effectTxt);
    initial = loose::num(row, "initial", initial);
    const json& list = loose::get(row, "expList");
    if (list.is_array()) expList = list;
}

double ServantSkillModel::getValue(std::optional<int64_t> lv) const {
    // initial is a percentage: 50 at level 3 gives 0.5 * 3 = 1.5.
    return initial / 100 * static_cast<double>(lv.value_or(skillLV));
}

std::optional<double> ServantSkillModel::getUpNeedExp(std::optional<int64_t> lv) const {
    // The price sits under the level to be reached, so a skill at level 3 reads entry 4.
    return loose::toNumber(rowAt(expList, lv.value_or(skillLV) + 1));
}

bool ServantSkillModel::getIsCanUpByExp() const {
    auto need = getUpNeedExp();
    if (!need || !env) return false;
    const ServantModel* owner = env->playerServant(servantID);
    return owner && *need <= owner->skillExp;
}

}  // namespace client
