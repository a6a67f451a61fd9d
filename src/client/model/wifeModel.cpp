/*
 * Keeps one wife's state and turns her skills into bonuses on the player's servants. A wife is
 * filled either from a saved record or from her configured row through setWifeID, after which
 * initSkill puts the saved levels on the skills. callSkill then adds the effects of the unlocked
 * skills to the servants, which it reaches through the shared env. The name, sound, speech and
 * picture methods use her own id unless given another, and those that need env have a fallback for
 * when it is null.
 */
#include "client/model/wifeModel.hpp"

#include <array>

#include "client/model/childModel.hpp"
#include "client/model/servantModel.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

// What each wife says to the player, by wife id 1 to 23.
const std::array<std::vector<std::string>, 23>& speakLines() {
    // The table is built once, on the first call. Wife 1 sits at index 0, and its size is also the
    // upper bound of the random draw in getAllSpeackText.
    static const std::array<std::vector<std::string>, 23> lines{{
        {"夫君今日辛苦了，妾身为你斟一杯热茶。", "老爷在朝堂上可还顺心？", "有夫君在，妾身便什么都不怕。",
         "妾身新学了一支曲子，弹给夫君听可好？", "夜深了，夫君早些歇息吧。", "只要能陪在老爷身边，妾身便心满意足。"},
        {"夫君回来了，妾身等你好久了。", "老爷今日气色真好。", "妾身亲手做了几样小菜，夫君尝尝。",
         "夫君莫要太过操劳，身子要紧。", "能嫁与夫君，是妾身的福分。", "老爷要是想妾身了，常来看看便好。"},
        {"夫君，陪妾身赏一会儿花吧。", "老爷今日可曾想起妾身？", "妾身愿为夫君分忧。"},
        {"夫君一笑，妾身便欢喜。", "老爷，外头风大，添件衣裳吧。", "妾身会一直等着夫君。"},
        {"夫君今日可有空闲陪陪妾身？", "老爷的心意，妾身都明白。", "妾身为夫君绣了一方手帕。"},
        {"夫君的功名，妾身与有荣焉。", "老爷累了就靠着妾身歇一歇。", "妾身只盼夫君平安顺遂。"},
        {"夫君来了，妾身这就去温酒。", "老爷说的话，妾身都记在心里。", "有夫君相伴，日子便甜了。"},
        {"夫君，妾身今日特意梳了新妆。", "老爷可知，妾身日日盼你归来。", "妾身愿与夫君白头偕老。",
         "夫君若有烦心事，说与妾身听听。"},
        {"夫君今日回来得真早。", "老爷，尝尝妾身煮的莲子羹。", "妾身此生只认夫君一人。"},
        {"夫君，妾身给你捶捶肩吧。", "老爷在外要多加小心。", "妾身不求富贵，只求夫君常伴。"},
        {"夫君莫要嫌妾身话多。", "老爷今日可是遇到了喜事？", "妾身为夫君备好了热水。"},
        {"夫君，月色正好，陪妾身走走吧。", "老爷的吩咐，妾身无有不从。", "妾身心里只有夫君。"},
        {"夫君辛劳，妾身都看在眼里。", "老爷，今晚留下来陪妾身可好？", "妾身为夫君抄了一卷诗。"},
        {"夫君一来，满院都亮堂了。", "老爷要保重身子。", "妾身愿为夫君红袖添香。"},
        {"夫君，妾身煮好了茶等你。", "老爷今日可曾用过饭？", "能侍奉夫君，是妾身之幸。"},
        {"夫君，妾身新做了一身衣裳给你。", "老爷的笑容，妾身最喜欢。", "妾身会守好这个家。"},
        {"夫君，陪妾身下一盘棋吧。", "老爷可别让妾身等太久。", "妾身的心早已许给了夫君。"},
        {"夫君，妾身在此恭候多时了。"},
        {"老爷来了，妾身好生欢喜。"},
        {"夫君，今日便陪陪妾身吧。"},
        {"妾身只愿长伴夫君左右。"},
        {"老爷，妾身为你弹一曲可好？"},
        {"夫君平安归来，妾身便安心了。"},
    }};
    return lines;
}

std::vector<WifeModel::Skill> parseSkills(const json& list) {
    std::vector<WifeModel::Skill> out;
    for (const json& e : loose::list(list)) {
        WifeModel::Skill s;
        s.favor = loose::num(e, "favor", 0);
        s.name = loose::str(e, "name");
        const json& fmt = loose::get(e, "effectFormat");
        // Anything but an array leaves the default empty array, which callSkill passes over
        // because it has no leading 1.
        if (fmt.is_array()) s.effectFormat = fmt;
        s.maxLV = loose::integer(loose::get(e, "maxLV"), 0);
        s.skillID = loose::integer(loose::get(e, "skillID"), 0);
        s.skillType = loose::integer(loose::get(e, "skillType"), 0);
        s.lv = loose::integer(loose::get(e, "lv"), 1);
        out.push_back(std::move(s));
    }
    return out;
}

// Each field falls back to its present value, so a partial or absent row changes only what it
// names.
void fillWife(WifeModel& w, const json& r) {
    w.name = loose::str(r, "name", w.name);
    w.favor = loose::num(r, "favor", w.favor);
    w.charm = loose::num(r, "charm", w.charm);
    w.daySexual = loose::num(r, "daySexual", w.daySexual);
    w.exp = loose::num(r, "exp", w.exp);
    w.unLock = loose::str(r, "unLock", w.unLock);
    w.info = loose::str(r, "info", w.info);
    w.place = loose::num(r, "place", w.place);
    w.sIdentity = loose::str(r, "sIdentity", w.sIdentity);
}

}  // namespace

WifeModel::WifeModel(ModelEnv* e, const json& r) : env(e) {
    // The default null record ends here and leaves a locked wife with the default values.
    if (!r.is_object()) return;
    isLock = loose::integer(loose::get(r, "isLock"), isLock);
    wifeID = loose::integer(loose::get(r, "wifeID"), wifeID);
    fillWife(*this, r);
    if (loose::get(r, "skill").is_array()) skill = parseSkills(loose::get(r, "skill"));
}

// This replaces the whole skill list, so saved levels must be applied with initSkill afterwards;
// the other way round they are lost. Without env the fields keep their values, but the list
// becomes empty.
void WifeModel::setWifeID(int64_t id) {
    wifeID = id;
    const json& row = env ? env->configRow("wife", id) : absentRow();
    fillWife(*this, row);
    // Every configured skill starts at level 1 until the wife row says otherwise.
    skill = parseSkills(loose::get(row, "skill"));
    for (Skill& s : skill) s.lv = 1;
}

void WifeModel::setFavor(double v) { favor = v; }

void WifeModel::initSkill(const json& list) {
    for (const json& e : loose::list(list)) {
        auto k = loose::toNumber(loose::at(e, 1));
        if (!k) continue;
        const int64_t level = loose::intAt(e, 2, 1);
        // The key is tried both as a favor threshold and as a position counted from 1. With
        // thresholds 10, 20 and 50, the keys 20 and 2 both set the second skill.
        for (Skill& s : skill)
            if (s.favor == *k) s.lv = level;
        // The range test comes first, so the casts see only small positive numbers. A fraction
        // such as 2.5 fails the last comparison and selects no position.
        if (*k >= 1 && *k <= static_cast<double>(skill.size()) && *k == static_cast<int64_t>(*k))
            skill[static_cast<size_t>(*k) - 1].lv = level;
    }
}

void WifeModel::setUnLock() {
    isLock = 0;
    // callSkill skips locked wives, so the bonuses must be worked out again once she is owned.
    if (env) env->recomputeWifeAdd();
}

void WifeModel::addChild(const std::shared_ptr<ChildModel>& c) {
    if (!c) return;
    // The pointer is shared between this list and the env's store. Duplicates are not checked:
    // adding the same child twice lists it twice.
    childs.push_back(c);
    if (env && env->storeChild) env->storeChild(c);
}

std::vector<int64_t> WifeModel::attrsOfSet(int64_t set) {
    switch (set) {
        case 1: return {1};
        case 2: return {2};
        case 3: return {3};
        case 4: return {4};
        case 5: return {1, 2, 3, 4};
        case 6: return {1, 2};
        case 7: return {1, 3};
        case 8: return {1, 4};
        case 9: return {2, 3};
        case 10: return {2, 4};
        case 11: return {3, 4};
        default: return {};
    }
}

// Amounts are added on top of what the servants already hold, so their wife bonuses must be
// cleared before each full round; a second call alone would double them.
void WifeModel::callSkill() const {
    if (!env || isLock != 0) return;  // only an owned wife lends her skills
    for (const Skill& s : skill) {
        // Favor equal to the threshold already unlocks the skill.
        if (s.favor > favor) continue;
        const json& e = s.effectFormat;
        if (loose::intAt(e, 1) != 1 || loose::numAt(e, 2) <= 0) continue;
        ServantModel* servant = env->playerServant(loose::intAt(e, 2));
        if (!servant) continue;
        // The amount grows with the level: 5 per level at level 3 gives 15. With attribute set 6
        // and a mode other than 2, attributes 1 and 2 each gain a flat 15.
        const double amount = loose::numAt(e, 6) * static_cast<double>(s.lv);
        const bool percent = loose::numAt(e, 4) == 2;
        for (int64_t i : attrsOfSet(loose::intAt(e, 3))) {
            double* field = percent ? servant->wifePercent(i) : servant->wifeFlat(i);
            // The servant may return null for an attribute, which is then skipped.
            if (field) *field += amount;
        }
    }
}

std::string WifeModel::getWifeName(std::optional<int64_t> id) const {
    const WifeModel* w = env ? env->playerWife(id.value_or(wifeID)) : nullptr;
    // The player's record is preferred; without one, or with an empty name there, this object's
    // own name is returned, even when id meant another wife. getWifeExp falls back in the same
    // way.
    return w && !w->name.empty() ? w->name : name;
}

double WifeModel::getWifeExp(std::optional<int64_t> id) const {
    const WifeModel* w = env ? env->playerWife(id.value_or(wifeID)) : nullptr;
    return w ? w->exp : exp;
}

int WifeModel::playSound(std::optional<int64_t> id) const {
    return env ? env->sound("wife" + std::to_string(id.value_or(wifeID))) : 0;
}

std::vector<std::string> WifeModel::getAllSpeackText(std::optional<int64_t> id) const {
    const auto& lines = speakLines();
    int64_t k = id.value_or(wifeID);
    // An id outside the table borrows the lines of a randomly drawn wife, or of wife 1 when there
    // is no env, so the index below stays in range.
    if (k < 1 || k > static_cast<int64_t>(lines.size())) k = env ? env->draw(1, static_cast<int64_t>(lines.size())) : 1;
    return lines[static_cast<size_t>(k - 1)];
}

std::string WifeModel::getSpaeckText(std::optional<int64_t> id) const {
    auto all = getAllSpeackText(id);
    return all.empty() ? "" : all.front();
}

namespace {
// Folder "role" with id 7 gives "assets/image/wives/role/7.png".
std::string wifePath(const char* folder, int64_t id) {
    return std::string("assets/image/wives/") + folder + "/" + std::to_string(id) + ".png";
}
}  // namespace

std::shared_ptr<engine::Image> WifeModel::createFullBody(std::optional<int64_t> id) const {
    return makeImage(nullptr, wifePath("role", id.value_or(wifeID)));
}

std::shared_ptr<engine::Image> WifeModel::createFullStripBody(std::optional<int64_t> id) const {
    return makeImage(nullptr, wifePath("role_1", id.value_or(wifeID)));
}

std::shared_ptr<engine::Image> WifeModel::createFullHead(std::optional<int64_t> id) const {
    return makeImage(nullptr, wifePath("head", id.value_or(wifeID)));
}

std::shared_ptr<engine::Image> WifeModel::createNameImg(std::optional<int64_t> id) const {
    return makeImage(nullptr, wifePath("name", id.value_or(wifeID)));
}

engine::GroupPtr WifeModel::createHeadIcon(std::optional<int64_t> id) const {
    auto g = engine::newGroup();
    auto frame = makeImage(g.get(), "assets/image/box/box7.png");
    // The box is sized from the frame, 10 less each way, so the frame has to be created first.
    auto box = engine::newContainer(g.get(), frame->width() - 10, frame->height() - 10);
    auto body = createFullBody(id);
    box->insert(body);
    body->xScale = body->yScale = 0.18;
    body->x = 0;
    body->y = 25;
    // The gloss is added last so that it covers both the frame and the picture.
    auto gloss = makeImage(g.get(), "assets/image/props/light_mask.png");
    gloss->x = 1;
    gloss->y = -7;
    return g;
}

}  // namespace client
