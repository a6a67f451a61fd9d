/*
 * Fills a player's child from the server's positional rows and derives its names, limits, sounds
 * and pictures. initData reads the child itself and then the marriage part, whose status decides
 * how the rest is read; for a married child initFamily builds the spouse as a second ChildModel.
 * Slots that are absent leave fields as they were, so a row can be laid over an existing child.
 * calIdentityID is a separate step, not run by initData.
 */
#include "client/model/childModel.hpp"

#include <array>

#include "client/model/wifeModel.hpp"
#include "client/util/loose.hpp"
#include "engine/json_text.hpp"

namespace client {

namespace {

// What a small child says to its father, by line number 1 to 20.
const std::array<const char*, 20> kToddlerLines{
    "爹爹，抱抱！",         "爹爹陪我玩嘛！",         "爹爹，我想吃糖葫芦。",   "爹爹，给我买个拨浪鼓好不好？",
    "爹爹，抱抱！",         "爹爹，我要吃糖！",       "爹爹陪我放风筝吧！",     "爹爹，我想吃糖葫芦。",
    "爹爹，我要骑大马！",   "爹爹陪我玩嘛！",         "爹爹，给我买个布老虎吧。", "爹爹，抱抱！",
    "爹爹，我要吃桂花糕。", "爹爹陪我捉蝴蝶！",       "爹爹，我想要个小木马。", "爹爹，我要吃糖！",
    "爹爹，举高高！",       "爹爹陪我玩嘛！",         "爹爹，我想吃糖葫芦。",   "爹爹，抱抱！",
};

// Keeps the result within 0 to 19 for negative ids too: -3 leaves the remainder -3, and adding 20
// gives 17.
int64_t mod20(int64_t id) { return ((id % 20) + 20) % 20; }

// Slot k of a row into a field, when the row has that slot.
void slotInt(const json& row, size_t k, int64_t& field) { field = loose::intAt(row, k, field); }
void slotNum(const json& row, size_t k, double& field) { field = loose::numAt(row, k, field); }
void slotText(const json& row, size_t k, std::string& field) {
    if (!loose::at(row, k).is_null()) field = loose::textAt(row, k, field);
}

}  // namespace

// The spouse comes from the other constructor, which makes no family of its own; using this one
// would recurse without end.
ChildModel::ChildModel(ModelEnv* e) : env(e), family(std::shared_ptr<ChildModel>(new ChildModel(e, Spouse{}))) {}

ChildModel::ChildModel(ModelEnv* e, Spouse) : env(e) {}

void ChildModel::initData(const json& row) {
    slotInt(row, 1, childID);
    slotText(row, 2, nickName);
    slotInt(row, 3, imageID);
    slotInt(row, 4, sex);
    slotInt(row, 5, mommy);
    slotInt(row, 6, talentLV);
    slotInt(row, 7, lv);
    slotNum(row, 8, exp);
    slotNum(row, 9, force);
    slotNum(row, 10, brains);
    slotNum(row, 11, political);
    slotNum(row, 12, charm);
    slotNum(row, 13, special);
    slotInt(row, 14, identityID);
    slotInt(row, 15, trainTimes);
    slotNum(row, 16, trainTime);
    slotInt(row, 17, isAdult);
    slotInt(row, 18, twinID);
    slotInt(row, 19, requestID);

    const json& marriage = loose::at(row, 20);
    // A row without a status ends here, leaving the earlier status and family untouched.
    if (loose::at(marriage, 1).is_null()) return;
    slotInt(marriage, 1, status);
    const json& detail = loose::at(marriage, 2);
    // The status fixes the layout of detail: a request time for 1, time and requester for 2, a
    // spouse row for 5 and 6. Other values store the status alone.
    switch (status) {
        case 1:
            slotNum(detail, 1, requestTime);
            break;
        case 2:
            slotNum(detail, 1, requestTime);
            slotInt(detail, 2, requestUserID);
            slotText(detail, 3, requestName);
            break;
        case 5:
        case 6:
            initFamily(detail);
            break;
        default:
            break;
    }
}

void ChildModel::initFamily(const json& r) {
    // A fresh object each time, so nothing of an earlier spouse lingers. Whoever still holds the
    // old pointer keeps the old data.
    auto spouse = std::shared_ptr<ChildModel>(new ChildModel(env, Spouse{}));
    if (loose::size(r) > 0) {
        slotInt(r, 1, spouse->childID);
        slotText(r, 2, spouse->nickName);
        slotInt(r, 3, spouse->identityID);
        slotNum(r, 4, spouse->force);
        slotNum(r, 5, spouse->brains);
        slotNum(r, 6, spouse->political);
        slotNum(r, 7, spouse->charm);
        slotNum(r, 8, spouse->marriageTime);
        slotText(r, 9, requestName);  // the other family's player, kept on the own child
        slotInt(r, 10, spouse->imageID);
        slotInt(r, 11, spouse->lv);
        slotInt(r, 12, spouse->isAdult);
        slotInt(r, 13, spouse->sex);
    }
    // Set even when the row is empty; family then points to a spouse with default values and not
    // to null.
    family = spouse;
}

double ChildModel::getTotalAttr() const { return force + brains + political + charm; }

// Ten levels for each talent level: talent 3 allows level 30.
int64_t ChildModel::getMaxLV(std::optional<int64_t> t) const { return t.value_or(talentLV) * 10; }

bool ChildModel::getIsMarriage() const { return status == 5 || status == 6; }

std::optional<double> ChildModel::getNeedExp(std::optional<int64_t> l) const {
    if (!env) return std::nullopt;
    return loose::toNumber(loose::get(env->configRow("childExp", l.value_or(lv)), "exp"));
}

WifeModel* ChildModel::getMommy() const { return env ? env->playerWife(mommy) : nullptr; }

std::string ChildModel::getIdentityName(std::optional<int64_t> id) const {
    static const std::array<const char*, 7> names{"童生", "秀才", "举人", "进士", "探花", "榜眼", "状元"};
    const int64_t k = id.value_or(identityID);
    // Ids count from 1, so 3 gives the third name; 0, 8 and beyond give an empty text.
    return k >= 1 && k <= 7 ? names[static_cast<size_t>(k - 1)] : "";
}

const json& ChildModel::getIdentityConfig(std::optional<int64_t> id) const {
    return env ? env->configRow("childIdentity", id.value_or(identityID)) : absentRow();
}

void ChildModel::calIdentityID() {
    if (!env) return;
    const double total = getTotalAttr();
    bool found = false;
    int64_t position = 0;
    forEachRow(env->config("childIdentity"), [&](const json& row) {
        ++position;
        // The walk goes on over the remaining rows, so this keeps the first match.
        if (found) return;
        env->debug(engine::jsonText(row));
        auto lo = loose::toNumber(loose::get(row, "min"));
        auto hi = loose::toNumber(loose::get(row, "max"));
        // Both ends belong to the range. With rows 0 to 100 and 100 to 200, a total of 100 takes
        // the first; a total that fits no row leaves identityID as it was.
        if (lo && hi && *lo <= total && total <= *hi) {
            // A row without its own identityID is known by its place in the table, counted from 1.
            identityID = loose::integer(loose::get(row, "identityID"), position);
            found = true;
        }
    });
}

std::vector<ChildModel*> ChildModel::nonageChild() const {
    std::vector<ChildModel*> out;
    if (!env) return out;
    // The pointers are the environment's own children, not copies: changes reach them, and they
    // must not be kept longer than those children live.
    for (ChildModel* c : env->playerChilds())
        if (c->isAdult == 0) out.push_back(c);
    return out;
}

int ChildModel::playSound(std::optional<int64_t> id) const {
    if (!env) return 0;
    const int64_t cid = id.value_or(childID);
    const ChildModel* c = env->playerChild(cid);
    // The level comes from the player's child with that id and not from this object, so an unknown
    // id plays nothing and returns 0.
    if (!c) return 0;
    // Below level 5 the children share one sound. From there the id picks one of 20: id 47 leaves
    // 7 and plays "child8".
    return env->sound(c->lv < 5 ? std::string("child0") : "child" + std::to_string(mod20(cid) + 1));
}

std::string ChildModel::spaeckText(std::optional<int64_t> id) const {
    // The remainder is always a valid index into the 20 lines: id 20 gives the first line, id 47
    // the eighth.
    return kToddlerLines[static_cast<size_t>(mod20(id.value_or(childID)))];
}

std::shared_ptr<engine::Image> ChildModel::createChildBody(const BodyOptions& o) const {
    // Each option replaces just its own field, so a caller can preview one change, such as
    // adulthood, with the rest taken from this child.
    const bool adult = o.isAdult.value_or(isAdult) == 1;
    const bool boy = o.sex.value_or(sex) == 1;
    const std::string nick = o.nickName.value_or(nickName);
    std::string path;
    // A child without a name still gets the baby picture at any level. A named girl of level 8
    // with image 3 gets "minor/girl/3.png"; an adult's picture goes by identity instead.
    if (!adult && (nick.empty() || o.lv.value_or(lv) < 5))
        path = "assets/image/wives/child/baby/1.png";
    else if (!adult)
        path = std::string("assets/image/wives/child/minor/") + (boy ? "boy/" : "girl/") +
               std::to_string(o.imageID.value_or(imageID)) + ".png";
    else
        path = std::string("assets/image/wives/child/adult/") + (boy ? "boy/" : "girl/") +
               std::to_string(o.identityID.value_or(identityID)) + ".png";
    return makeImage(nullptr, path);
}

}  // namespace client
