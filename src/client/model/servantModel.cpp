/*
 * Loads a servant from a server record or from configuration rows, works out its four attributes
 * and builds its pictures. The constructor reads plain fields, chat lines and pills; setServantID
 * and the init methods fill books, skills and halos. getAttr combines these lists with the level
 * and the wife bonuses and writes the total back into the matching field, so lists and level must
 * be set before it runs. Many getters take an optional id and otherwise use this servant's own.
 */
#include "client/model/servantModel.hpp"

#include <algorithm>
#include <cmath>

#include "client/util/loose.hpp"

namespace client {

// The numbers 1 to 4 are the attribute index used throughout; attrField, wifeFlat and wifePercent
// must keep the same order.
std::string attrName(int64_t i) {
    switch (i) {
        case 1: return "武力";
        case 2: return "智力";
        case 3: return "政治";
        case 4: return "魅力";
        default: return "";
    }
}

void TintGroup::setFillColor(double r, double g, double b, double a) {
    // The group has no picture until createFullBody sets one; a tint before that is dropped.
    if (image) image->setFillColor(r, g, b, a);
}

ServantModel::ServantModel(ModelEnv* e, const json& r) : env(e) {
    if (!r.is_object()) return;
    isLock = loose::integer(loose::get(r, "isLock"), isLock);
    servantID = loose::integer(loose::get(r, "servantID"), servantID);
    name = loose::str(r, "name", name);
    lv = loose::integer(loose::get(r, "lv"), lv);
    exp = loose::num(r, "exp", exp);
    specialtyID = loose::integer(loose::get(r, "specialtyID"), specialtyID);
    force = loose::num(r, "force", force);
    brains = loose::num(r, "brains", brains);
    political = loose::num(r, "political", political);
    charm = loose::num(r, "charm", charm);
    honorID = loose::integer(loose::get(r, "honorID"), honorID);
    bookExp = loose::num(r, "bookExp", bookExp);
    skillExp = loose::num(r, "skillExp", skillExp);
    // Only an array replaces the default lines, but an empty array does so too and leaves the
    // servant with nothing to say.
    if (loose::get(r, "tChat").is_array()) {
        tChat.clear();
        for (const json& line : loose::get(r, "tChat")) tChat.push_back(loose::text(line));
    }
    servantType = loose::integer(loose::get(r, "servantType"), servantType);
    sort = loose::num(r, "sort", sort);
    if (loose::get(r, "props").is_array()) setProps(loose::get(r, "props"));
}

void ServantModel::setServantID(int64_t id) {
    // The id must be set first, because initBooks and initSkills copy it into the objects they
    // make.
    servantID = id;
    const json& row = env ? env->configRow("servants", id) : absentRow();
    name = loose::str(row, "name", name);
    specialtyID = loose::integer(loose::get(row, "specialtyID"), specialtyID);
    servantType = loose::integer(loose::get(row, "servantType"), servantType);
    sort = loose::num(row, "sort", sort);

    // The configuration groups book ids, while initBooks expects pairs of id and level. Groups
    // [[3, 4], [7]] become [[3, 1], [4, 1], [7, 1]], so each book starts at level 1.
    json bookList = json::array();
    for (const json& group : loose::list(loose::get(row, "books")))
        for (const json& bookID : loose::list(group)) bookList.push_back(json::array({bookID, 1}));
    json haloList = json::array();
    for (const json& haloID : loose::list(loose::get(row, "halo"))) {
        int64_t hid = loose::integer(haloID, 0);
        // The starting level of a halo is kept in a separate table. Where that row is absent, the
        // level ends up as 0, which getAttr finds no effect row for.
        const json& base = env ? env->configRow("servantHaloBase", hid) : absentRow();
        haloList.push_back(json::array({haloID, loose::get(base, "lv")}));
    }
    initHalo(haloList);
    initBooks(bookList);
    initSkills(loose::get(row, "skills"));

    // A servant without configured lines keeps the default line.
    const json& content = loose::get(env ? env->configRow("servantChat", id) : absentRow(), "content");
    if (content.is_array()) {
        tChat.clear();
        for (const json& line : content) tChat.push_back(loose::text(line));
    }
}

// Entries are [id, count]. An entry without an id is skipped, a missing count is 0, and two
// entries with the same id are both kept and both counted in getAttr.
void ServantModel::setProps(const json& list) {
    props.clear();
    for (const json& e : loose::list(list)) {
        auto id = loose::toNumber(loose::at(e, 1));
        if (!id) continue;
        props.push_back({static_cast<int64_t>(*id), loose::intAt(e, 2, 0)});
    }
}

// Replaces the whole list from [bookID, level] entries, with level 1 when none is given. Duplicate
// ids stay as separate books and add their attributes twice.
void ServantModel::initBooks(const json& list) {
    books.clear();
    for (const json& e : loose::list(list)) {
        auto id = loose::toNumber(loose::at(e, 1));
        if (!id) continue;  // an entry without a book id names no book
        BookModel b(env);
        b.setBookID(static_cast<int64_t>(*id));
        b.bookLV = loose::intAt(e, 2, 1);
        b.servantID = servantID;
        books.push_back(std::move(b));
    }
}

void ServantModel::initSkills(const json& list) {
    skills.clear();
    for (const json& e : loose::list(list)) {
        auto id = loose::toNumber(loose::at(e, 1));
        if (!id) continue;  // a row without a skill id would fail the whole mapping
        ServantSkillModel s(env, static_cast<int64_t>(*id), servantID);
        s.skillLV = loose::intAt(e, 2, 1);
        // Skills are keyed by id, unlike books: for a repeated id the last entry wins.
        // getCritRatio and getCritAdd rely on this key.
        skills.insert_or_assign(static_cast<int64_t>(*id), std::move(s));
    }
}

void ServantModel::initHalo(const json& list) {
    halos.clear();
    for (const json& e : loose::list(list)) halos.push_back({loose::intAt(e, 1, 0), loose::intAt(e, 2, 0)});
}

double ServantModel::getBookTotalAttr() const {
    double sum = 0;
    for (const BookModel& b : books) sum += b.getAttr();
    return sum;
}

// Sums only the books whose specialty equals the attribute number, unlike getBookTotalAttr, which
// ignores the specialty.
double ServantModel::getBookAttr(int64_t i) const {
    double sum = 0;
    for (const BookModel& b : books)
        if (b.specialtyID == i) sum += b.getAttr();
    return sum;
}

// The null answer for numbers outside 1 to 4 is what lets getAttr skip the write-back.
double* ServantModel::attrField(int64_t i) {
    switch (i) {
        case 1: return &force;
        case 2: return &brains;
        case 3: return &political;
        case 4: return &charm;
        default: return nullptr;
    }
}

double* ServantModel::wifeFlat(int64_t i) {
    switch (i) {
        case 1: return &wifeForce;
        case 2: return &wifeBrains;
        case 3: return &wifePolitical;
        case 4: return &wifeCharm;
        default: return nullptr;
    }
}

// Must cover the same numbers as wifeFlat: getAttr checks only the flat pointer and then
// dereferences this one too.
double* ServantModel::wifePercent(int64_t i) {
    switch (i) {
        case 1: return &wifeForceAdd;
        case 2: return &wifeBrainsAdd;
        case 3: return &wifePoliticalAdd;
        case 4: return &wifeCharmAdd;
        default: return nullptr;
    }
}

namespace {
template <size_t N>
double groupFraction(const std::array<double, N>& table, size_t owned) {
    // Returning early keeps the index below from wrapping under 0. Counts beyond the table use its
    // last entry: with 3 entries, owning 5 reads index 2.
    if (owned == 0) return 0;
    return table[std::min(owned, N) - 1];
}
}  // namespace

// Computes attribute i from a base B of books, level and pills. The honour, halo and wife shares
// are each taken from B, not from one another, so they add up without compounding. It is not const
// because it stores the total.
ServantModel::AttrParts ServantModel::getAttr(int64_t i) {
    const double A = getBookAttr(i);
    double P = 0;
    if (env) {
        const json& pills = env->clientData("servantProps");
        for (const Pill& p : props) {
            const json& pill = rowAt(pills, p.propID);
            // A pill counts only towards the attribute its row names. Three pills of value 50 add
            // 150 to P.
            if (loose::integer(loose::get(pill, "specialtyID"), 0) == i)
                P += static_cast<double>(p.count) * loose::num(pill, "value", 0);
        }
    }
    const double L = static_cast<double>(lv);
    // (L - 1)(L + 2) / 2 is the sum 2 + 3 + ... + L, so reaching level L adds L * 0.2 * A. With A
    // = 5 at level 10 that is 54 * 5 * 0.2 = 54, plus 50, giving 104 before pills; at level 1 only
    // the 50 remains.
    const double B = (L - 1) * (L + 2) / 2 * A * 0.2 + A * 10 + P;

    double G = 0;
    // The defaults differ on purpose of the code path: without a record hook, this bonus applies,
    // while the halo bonus below, with default 0, does not.
    if (env && env->record("isOpenServantHonor", 1) == 1) {
        // Type 6 raises attributes 1 and 3, type 7 only attribute 1. The share depends on how many
        // servants of that type the player has, not on this servant's level.
        if (servantType == 6 && (i == 1 || i == 3)) G = B * groupFraction(tAdd4, env->countServantsByType(6));
        if (servantType == 7 && i == 1) G = B * groupFraction(tAdd5, env->countServantsByType(7));
    }

    double H = 0;
    if (env && env->record("isOpenServantIntensify", 0) == 1) {
        for (const Halo& h : halos) {
            const json& levels = loose::get(env->configRow("servantHalo", h.haloID), "haloLVConfig");
            const json& lvRow = rowAt(levels, h.haloLV);
            if (lvRow.is_null()) continue;
            // Of the effect, position 1 must be 1, position 2 lists the attributes, position 3 is
            // the mode and position 5 the value. With B = 1000, [1, [1, 3], 2, 0, 10] adds 100 to
            // attributes 1 and 3; mode 1 would add a flat 10.
            const json& e = loose::get(lvRow, "effectFormat");
            if (loose::intAt(e, 1) != 1) continue;
            // A flag is used so that an attribute listed twice still gets the effect once.
            bool listed = false;
            for (const json& a : loose::list(loose::at(e, 2)))
                if (loose::integer(a, 0) == i) listed = true;
            if (!listed) continue;
            const double mode = loose::numAt(e, 3), value = loose::numAt(e, 5);
            if (mode == 1) H += value;
            else if (mode == 2) H += B * value / 100;
        }
    }

    double W = 0;
    // The percentage applies to B, pills included: flat 20 and 5 percent of B = 1000 give 70.
    if (double* flat = wifeFlat(i)) W = *flat + B * *wifePercent(i) / 100;

    const double T = B + G + H + W;
    // Only the total is rounded down. The other parts keep their fractions, so their sum can
    // exceed the total by less than 1.
    AttrParts parts{std::floor(T), B - P, P, W, G + H};
    if (double* field = attrField(i)) *field = parts.total;
    return parts;
}

// Also refreshes the four stored attribute fields, since each getAttr call writes its own.
double ServantModel::getTotalAttr() {
    double sum = 0;
    for (int64_t i = 1; i <= 4; ++i) sum += getAttr(i).total;
    return sum;
}

double ServantModel::getSoldier() const { return static_cast<double>(lv) * 5000; }

double ServantModel::getFightValue(std::optional<int64_t> id) const {
    // The value comes from the player's copy, even when no id is given, so changes made only to
    // this object do not show. A servant the player lacks counts as 0.
    ServantModel* own = env ? env->playerServant(id.value_or(servantID)) : nullptr;
    if (!own) return 0;
    // At level 10 with 5 from books of specialty 1, this is 50000 * 5 = 250000 plus the total of
    // attribute 1.
    return own->getSoldier() * own->getBookAttr(1) + own->getAttr(1).total;
}

double ServantModel::getCritRatio() const {
    // Skill 1 supplies the ratio and skill 2, in getCritAdd, the addition; a servant without the
    // skill gets 0.
    auto it = skills.find(1);
    return it == skills.end() ? 0 : it->second.getValue();
}

double ServantModel::getCritAdd() const {
    auto it = skills.find(2);
    return it == skills.end() ? 0 : it->second.getValue();
}

std::string ServantModel::getName(std::optional<int64_t> id) const {
    if (!env) return "";
    // Read from the configuration rather than the name field, so it also works for servants the
    // player does not have.
    return loose::str(env->configRow("servants", id.value_or(servantID)), "name");
}

std::string ServantModel::getSpecialtyName(std::optional<int64_t> id) const {
    if (!env) return "";
    return loose::str(env->configRow("specialty", id.value_or(specialtyID)), "name");
}

json ServantModel::getBriefBooks() const {
    json out = json::array();
    for (const BookModel& b : books) out.push_back(json::array({b.bookID, b.bookLV}));
    return out;
}

const json& ServantModel::getCurLvConfig(std::optional<int64_t> l) const {
    return env ? env->configRow("servantLV", l.value_or(lv)) : absentRow();
}

const json& ServantModel::getNextLvConfig(std::optional<int64_t> l) const {
    // Beyond the last configured level this is the null row, which a caller must check before
    // reading costs or limits.
    return env ? env->configRow("servantLV", l.value_or(lv) + 1) : absentRow();
}

// The limit follows the servant's current honour. No value means the row or number is absent,
// which differs from a limit of 0.
std::optional<int64_t> ServantModel::getMaxLv() const {
    auto v = loose::toNumber(loose::get(getHonorConfig(), "maxServantLV"));
    if (!v) return std::nullopt;
    return static_cast<int64_t>(*v);
}

const json& ServantModel::getHonorConfig(std::optional<int64_t> h) const {
    return env ? env->configRow("servantHonor", h.value_or(honorID)) : absentRow();
}

std::optional<int64_t> ServantModel::getBookMaxLV(std::optional<int64_t> h) const {
    auto v = loose::toNumber(loose::get(getHonorConfig(h), "maxBookLV"));
    if (!v) return std::nullopt;
    return static_cast<int64_t>(*v);
}

bool ServantModel::getIsHadHonorAdd(std::optional<int64_t> type) const {
    // A halo decides this before the type is looked at, even when the caller passes another type.
    if (!halos.empty()) return true;
    int64_t t = type.value_or(servantType);
    return !(t == 0 || t == 4);
}

std::string ServantModel::getHaloTableToStr(const json& e) const {
    if (loose::intAt(e, 1) != 1) return "";
    const json& attrs = loose::list(loose::at(e, 2));
    std::string out = "属性";
    // Four entries are taken as all attributes by their count alone, without looking at which they
    // are.
    if (attrs.size() == 4) {
        out = "全属性";
    } else {
        for (size_t k = 0; k < attrs.size(); ++k)
            out = attrName(loose::integer(attrs[k], 0)) + (k == 0 ? "" : "、") + out;
    }
    const double mode = loose::numAt(e, 3);
    const std::string value = loose::textAt(e, 5);
    if (mode == 1) out += "增加" + value;
    else if (mode == 2) out += "增加" + value + "%";
    return out;
}

std::string ServantModel::getRandomChat() {
    const int64_t n = static_cast<int64_t>(tChat.size());
    if (n == 0) return "";
    int64_t pick = env ? env->draw(1, n) : 1;
    // Avoids showing the same line twice running by moving to a neighbour: with three lines, a
    // repeated 3 becomes 2 and a repeated 1 becomes 2. A single line has no neighbour and repeats.
    if (pick == lastChat) {
        if (pick - 1 >= 1) pick -= 1;
        else if (pick + 1 <= n) pick += 1;
    }
    lastChat = pick;
    // The pick is 1-based and draw keeps it within 1..n, so the index is in range.
    return tChat[static_cast<size_t>(pick - 1)];
}

void ServantModel::printWifeAdd() const {
    if (!env) return;
    env->debug(numText(static_cast<double>(servantID)) + " " + name);
    const std::pair<const char*, double> fields[] = {
        {"wifeForce", wifeForce},         {"wifeBrains", wifeBrains},         {"wifePolitical", wifePolitical},
        {"wifeCharm", wifeCharm},         {"wifeForceAdd", wifeForceAdd},     {"wifeBrainsAdd", wifeBrainsAdd},
        {"wifePoliticalAdd", wifePoliticalAdd}, {"wifeCharmAdd", wifeCharmAdd},
    };
    for (const auto& [key, value] : fields) env->debug(std::string(key) + "：" + numText(value));
}

// Pictures.

namespace {
std::string idText(int64_t id) { return std::to_string(id); }

engine::Color hexColor(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, 1};
}
}  // namespace

// Only the portrait and the name follow the given id; the background and the level text use this
// object's honorID and lv.
std::shared_ptr<ServantCard> ServantModel::newCardImg(std::optional<int64_t> id) const {
    const int64_t sid = id.value_or(servantID);
    auto card = std::make_shared<ServantCard>();
    engine::insertInto(nullptr, card);

    auto bg = makeImage(card.get(), "assets/image/servant/cardBg/" + idText(honorID) + ".png");
    bg->y = -4;
    auto half = makeImage(card.get(), "assets/image/servant/half/" + idText(sid) + ".png");
    half->y = -5;
    auto plate = makeImage(card.get(), "assets/image/bg/bg253.png");
    plate->x = -50;
    plate->y = -110;

    const std::string platePath = "assets/image/image9/image167.png";
    engine::ObjectPtr namePlate = env && env->nineSlice ? env->nineSlice(platePath, 200, 40) : nullptr;
    // Without a nine-slice hook, or when it returns nothing, the plain picture is stretched to the
    // same 200 x 40.
    if (!namePlate) {
        auto img = makeImage(nullptr, platePath);
        img->setWidth(200);
        img->setHeight(40);
        namePlate = img;
    }
    card->insert(namePlate);
    namePlate->y = 97;

    engine::TextOptions o;
    o.parent = card.get();
    o.text = getName(sid);
    o.x = 0;
    o.y = 97;
    o.font = kDefaultFont;
    o.fontSize = 28;
    auto nameText = engine::newText(o);
    nameText->setFillColor(hexColor(0xfdf6e9));

    const std::string lvText = "Lv:" + numText(static_cast<double>(lv));
    const engine::Color grey{59 / 255.0, 59 / 255.0, 59 / 255.0, 1};
    engine::ObjectPtr lvObj;
    if (env && env->strokeText) lvObj = env->strokeText({lvText, 22, {1, 1, 1, 1}, grey});
    if (!lvObj) {
        engine::TextOptions t;
        t.text = lvText;
        t.font = kDefaultFont;
        t.fontSize = 22;
        lvObj = engine::newText(t);
    }
    card->insert(lvObj);
    lvObj->x = plate->x - 10;
    lvObj->y = plate->y;

    // These handles let a caller change or hide single parts later; createHead depends on them.
    card->imgName = nameText;
    card->mask = namePlate;
    card->txtLv = lvObj;
    card->imgLvBg = plate;
    return card;
}

engine::GroupPtr ServantModel::createHead(std::optional<int64_t> id) const {
    auto g = engine::newGroup();
    auto card = newCardImg(id);
    g->insert(card);
    // The scale is reduced by 0.3 rather than multiplied, so 1 becomes 0.7.
    card->xScale -= 0.3;
    card->yScale -= 0.3;
    for (const auto& part : {card->imgLvBg, card->txtLv, card->imgName, card->mask})
        if (part) part->isVisible = false;
    return g;
}

engine::GroupPtr ServantModel::createHeadIcon(std::optional<int64_t> id, const json&) const {
    const std::string half = "assets/image/servant/half/" + idText(id.value_or(servantID)) + ".png";
    auto g = engine::newGroup();
    makeImage(g.get(), "assets/image/box/box7.png");
    // A missing portrait leaves just the box and the gloss instead of a placeholder picture.
    if (imageExists(half)) {
        auto img = makeImage(g.get(), half);
        img->setWidth(102);
        img->setHeight(102);
        img->y += 3;
    }
    auto gloss = makeImage(g.get(), "assets/image/props/light_mask.png");
    gloss->x = 1;
    gloss->y = -7;
    return g;
}

std::shared_ptr<TintGroup> ServantModel::createFullBody(std::optional<int64_t> id) const {
    auto g = std::make_shared<TintGroup>();
    engine::insertInto(nullptr, g);
    // Storing the picture in the group is what makes its setFillColor take effect.
    g->image = makeImage(g.get(), "assets/image/servant/full/" + idText(id.value_or(servantID)) + ".png");
    return g;
}

std::shared_ptr<engine::Image> ServantModel::createHalfBody(std::optional<int64_t> id) const {
    return makeImage(nullptr, "assets/image/servant/half/" + idText(id.value_or(servantID)) + ".png");
}

engine::ObjectPtr ServantModel::createImageName(std::optional<int64_t> id, const std::string& folder) const {
    const std::string path = "assets/image/servant/" + folder + "/" + idText(id.value_or(servantID)) + ".png";
    // An empty group stands in for a missing file, so the caller still gets an object it can
    // insert and position.
    if (!imageExists(path)) return engine::newGroup();
    return makeImage(nullptr, path);
}

engine::ObjectPtr ServantModel::createImageInfo(std::optional<int64_t> id) const {
    const std::string path = "assets/image/servant/info/" + idText(id.value_or(servantID)) + ".png";
    if (!imageExists(path)) return engine::newGroup();
    return makeImage(nullptr, path);
}

}  // namespace client
