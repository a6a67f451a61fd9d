/*
 * Backs the bag screen with requests and with rules worked out over shared state: the user's
 * record of the enter reply, the bag counts and the server's recipe tables. The enter reply is
 * reshaped once and stored in the user's scene data, where craft counts and title declarations are
 * later read and updated in place. Crafting and declaring check their input locally, send a
 * request, and change local state in the reply handler before the caller's callback runs. Each
 * handler holds a shared pointer from keep(), so closing the screen does not free a model that is
 * still waiting.
 */
#include "client/scene/home/bag/propsViewModel.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"
#include "client/util/tablelib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Recipe tables sorted by `sort`, highest first.
void sortRecipes(json& rows) {
    // A table absent from the server data arrives here as null, since looking it up with []
    // creates it, and is left as it is.
    if (!rows.is_array()) return;
    tablelib::bubbleSort(rows, [](const json& a, const json& b) {
        return loose::num(a, "sort", 0) > loose::num(b, "sort", 0);
    });
}

}  // namespace

// The kept record doubles as the "already entered" flag. A reply that is not an object still
// leaves a record with empty `mix` and `decl`, so later calls take the early return.
void PropsViewModel::reqEnter(std::function<void(const json&)> done) {
    if (c_.userModel->sceneData.propSceneEnterData) {
        if (done) done(nullptr);
        return;
    }
    NetRequest r;
    r.data = {{"cmd", kEnterCmd}};
    r.ackFunc = [this, self = keep(), done](const json& reply) {
        json kept = reply.is_object() ? reply : json::object();
        json decl = json::object();
        // Positions in the loose helpers count from 1. A pair [86, "hi"] becomes {"86": "hi"}, ids
        // of 0 or less are dropped, and a repeated id keeps its last text.
        for (const json& pair : loose::list(loose::get(reply, "decl"))) {
            const int64_t id = loose::intAt(pair, 1);
            if (id > 0) decl[std::to_string(id)] = loose::textAt(pair, 2);
        }
        // Has to happen before mappingEnter, which replaces a `decl` that is not an object with an
        // empty one and would lose the pairs.
        kept["decl"] = std::move(decl);
        mappingEnter(kept);
        if (done) done(kept);
    };
    c_.gNet->call(std::move(r));
}

void PropsViewModel::mappingEnter(const json& reply) {
    if (!reply.is_object()) return;
    json kept = reply;
    if (!kept["mix"].is_array()) kept["mix"] = json::array();
    if (!kept["decl"].is_object()) kept["decl"] = json::object();
    c_.userModel->sceneData.propSceneEnterData = std::move(kept);
}

// Callers write through this reference, so a change lands in the user's record. It must not be
// held across a new enter reply, which replaces the record. Without a record, writes go to this
// model's own list.
json& PropsViewModel::mix() {
    auto& record = c_.userModel->sceneData.propSceneEnterData;
    if (!record || !record->is_object()) return ownMix_;
    json& m = (*record)["mix"];
    if (!m.is_array()) m = json::array();
    return m;
}

// Uses lock() because shared_from_this() would throw for a model no shared_ptr owns; here such a
// model gets a null pointer.
std::shared_ptr<PropsViewModel> PropsViewModel::keep() {
    // A model made without a shared owner (a test's own) lives as long as its maker.
    return weak_from_this().lock();
}

double PropsViewModel::now() const { return c_.timelib ? c_.timelib->getCurTime() : 0; }

void PropsViewModel::toast(const std::string& text) const {
    if (c_.gUI) c_.gUI->toast(text);
}

// Test the sign: with an end of 1000 and a clock of 940 the result is 60, at 1010 it is -10.
double PropsViewModel::isPast(const PropModel& prop) const {
    if (prop.number <= 0) return -1;
    return UserModel::propEnd(prop) - now();
}

std::optional<int> PropsViewModel::getWindomType(const json& awards) {
    const json& list = loose::list(awards);
    if (list.empty()) return std::nullopt;
    const int64_t kind = loose::intAt(list[0], 1);
    // Looks at the first award alone: a kind 3 in second place gives 2, not 3.
    if (kind == 3 || kind == 4) return 3;
    return list.size() >= 2 ? 2 : 1;
}

std::vector<ServantModel*> PropsViewModel::getUnLockServantsBySort() const {
    std::vector<ServantModel*> list = c_.userModel->getUnLockServant();
    tablelib::bubbleSort(list, [](ServantModel* a, ServantModel* b) {
        return a->getBookTotalAttr() > b->getBookTotalAttr();
    });
    return list;
}

// The area recipes come first whatever their `sort`, as the two tables are ordered separately. One
// clock reading serves the whole pass, and the result holds copies, so editing them does not touch
// the tables.
std::vector<json> PropsViewModel::getCompoundConfig() {
    json& general = c_.serverData->data["propsMix"];
    json& area = c_.serverData->data["propsMixArea"];
    sortRecipes(general);
    sortRecipes(area);
    const double t = now();
    std::vector<json> out;
    for (const json& r : loose::list(area)) {
        const bool always = loose::integer(loose::get(r, "canTimeout")) == 0;
        if (always || (loose::num(r, "aStart", 0) < t && t < loose::num(r, "aEnd", 0))) out.push_back(r);
    }
    for (const json& r : loose::list(general)) out.push_back(r);
    return out;
}

// False also for a recipe with no time limit, so test `canTimeout` first, as reqCompound does.
bool PropsViewModel::isOpenLimit(const json& recipe) const {
    if (loose::integer(loose::get(recipe, "canTimeout")) != 1) return false;
    const double t = now();
    return loose::num(recipe, "aStart", 0) <= t && t <= loose::num(recipe, "aEnd", 0);
}

int64_t PropsViewModel::getHadCompoundTimes(int64_t mixID) {
    for (const json& pair : loose::list(mix()))
        if (loose::intAt(pair, 1) == mixID) return loose::intAt(pair, 2);
    return 0;
}

// The fourth field of a format is the amount needed: needing 3 while holding 2 fails. An empty
// list counts as not enough, so a recipe without materials cannot be crafted.
bool PropsViewModel::isMaterialEnough(const json& materials) const {
    const json& list = loose::list(materials);
    if (list.empty()) return false;
    for (const json& f : list)
        if (loose::numAt(f, 4) > c_.userModel->getCurNumber(f)) return false;
    return true;
}

bool PropsViewModel::isCanCompound(const json& recipe) {
    // A cap of 0 means unlimited. With `maxTimes` 3, the recipe is refused once the count reads 3.
    const int64_t cap = loose::integer(loose::get(recipe, "maxTimes"));
    if (cap > 0 && getHadCompoundTimes(loose::integer(loose::get(recipe, "mixID"))) == cap) return false;
    return isMaterialEnough(loose::get(recipe, "materialFormat"));
}

bool PropsViewModel::isHadCanCompound() {
    for (const json& r : getCompoundConfig())
        if (isCanCompound(r)) return true;
    return false;
}

std::string PropsViewModel::itemExplain(const json& format) const {
    const int64_t id = loose::intAt(format, 2);
    if (loose::intAt(format, 1) == 2) {
        const PropModel* p = c_.userModel->prop(id);
        return p ? p->effect : "";
    }
    return loose::str(loose::get(c_.clientData->table("baseAttr"), std::to_string(id)), "centent");
}

// [[2, 7, 1], [2, 8, 1]] gives [2, 7, 1]; a flat [2, 7, 1] starts with a number and is returned
// whole.
json PropsViewModel::productOf(const json& recipe) {
    const json& f = loose::get(recipe, "productFormat");
    return loose::at(f, 1).is_array() ? loose::at(f, 1) : f;
}

void PropsViewModel::reqCompound(const json& recipe, std::function<void(const json&)> onSuccess, int64_t mixTimes) {
    if (loose::integer(loose::get(recipe, "canTimeout")) == 1 && !isOpenLimit(recipe)) {
        toast("限时合成时间已过");
        return;
    }
    if (!isMaterialEnough(loose::get(recipe, "materialFormat"))) {
        toast("材料不足！");
        return;
    }
    const int64_t mixID = loose::integer(loose::get(recipe, "mixID"));
    NetRequest r;
    r.data = {{"cmd", kCompoundCmd},
              {"mixID", mixID},
              {"mixType", loose::get(recipe, "configType")},
              {"mixTimes", mixTimes}};
    r.ackFunc = [this, self = keep(), recipe, mixID, mixTimes, onSuccess](const json& reply) {
        UserModel& user = *c_.userModel;
        const json& info = loose::get(reply, "info");
        // award() takes a list of formats, so the single product is wrapped: [2, 7, 1] is passed
        // as [[2, 7, 1]].
        if (info.is_array() && !info.empty()) user.award(json::array({info}));
        // The server takes each material once per craft.
        for (const json& f : loose::list(loose::get(recipe, "materialFormat"))) {
            json taken = f;
            // Needing 5 with `mixTimes` 3 takes 15. The change is made on a copy, leaving the
            // recipe's own amounts intact.
            if (taken.is_array() && taken.size() >= 4) taken[3] = loose::numAt(f, 4) * static_cast<double>(mixTimes);
            user.reduce(json::array({taken}));
        }
        if (loose::integer(loose::get(recipe, "maxTimes")) > 0) {
            // mix() is fetched when the reply arrives, so the count goes into the record current
            // at that moment. Uncapped recipes are not counted.
            json& m = mix();
            bool counted = false;
            for (json& pair : m) {
                if (loose::intAt(pair, 1) != mixID || !pair.is_array() || pair.size() < 2) continue;
                pair[1] = loose::intAt(pair, 2) + 1;
                counted = true;
                break;
            }
            if (!counted) m.push_back(json::array({mixID, 1}));
        }
        // Runs last, so a callback that redraws the cards sees the new bag amounts and counts.
        if (onSuccess) onSuccess(reply);
    };
    c_.gNet->call(std::move(r));
}

void PropsViewModel::reqEditDeclare(int64_t propID, const std::string& attach, std::function<void(const json&)> onSuccess) {
    if (auto why = UserModel::checkContent(attach)) {
        toast("宣言" + *why);
        return;
    }
    // A length of exactly 40 passes, 41 is refused.
    if (common::ulen(attach) > kDeclareMax) {
        toast("宣言超过40个字符！");
        return;
    }
    NetRequest r;
    r.data = {{"cmd", kDeclareCmd}, {"attach", attach}, {"propID", propID}};
    r.ackFunc = [this, self = keep(), propID, attach, onSuccess](const json& reply) {
        auto& record = c_.userModel->sceneData.propSceneEnterData;
        if (record && record->is_object()) {
            json& decl = (*record)["decl"];
            if (!decl.is_object()) decl = json::object();
            // Stores the text that was sent, under the id as a string, the same key declaration()
            // looks up. Without a record nothing is stored, yet onSuccess still runs.
            decl[std::to_string(propID)] = attach;
        }
        if (onSuccess) onSuccess(reply);
    };
    c_.gNet->call(std::move(r));
}

std::string PropsViewModel::declaration(int64_t propID) const {
    const auto& record = c_.userModel->sceneData.propSceneEnterData;
    if (!record) return "";
    return loose::str(loose::get(*record, "decl"), std::to_string(propID));
}

}  // namespace client
