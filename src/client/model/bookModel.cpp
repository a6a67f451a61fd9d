/*
 * Works out a servant's book from its own fields and the configuration tables reached through env.
 * The owner is looked up by servantID at each call, so the level cap and the experience check
 * follow the owner's current state. Text and numbers degrade to an empty string, zero or nothing
 * when env is missing. The picture methods build new display objects and leave placing them to the
 * caller.
 */
#include "client/model/bookModel.hpp"

#include "client/model/servantModel.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {
// Each field's present value is its own fallback, so a partial record changes only what it names,
// and anything but an object changes nothing.
void fillBook(BookModel& b, const json& r) {
    if (!r.is_object()) return;
    b.bookID = loose::integer(loose::get(r, "bookID"), b.bookID);
    b.name = loose::str(r, "name", b.name);
    b.bookLV = loose::integer(loose::get(r, "bookLV"), b.bookLV);
    b.specialtyID = loose::integer(loose::get(r, "specialtyID"), b.specialtyID);
    b.star = loose::integer(loose::get(r, "star"), b.star);
    b.aptitude = loose::num(r, "aptitude", b.aptitude);
    b.servantID = loose::integer(loose::get(r, "servantID"), b.servantID);
    b.content = loose::str(r, "content", b.content);
}
}  // namespace

BookModel::BookModel(ModelEnv* e, const json& record) : env(e) { fillBook(*this, record); }

void BookModel::setBookID(int64_t id) {
    bookID = id;
    if (!env) return;
    // Lays the table row over the current fields; those the row lacks, such as a level already
    // reached, stay.
    fillBook(*this, env->configRow("books", id));
}

double BookModel::getAttr(std::optional<int64_t> lv) const {
    // Grows linearly with the level: level 10 at aptitude 1.5 gives 15.
    return static_cast<double>(lv.value_or(bookLV)) * aptitude;
}

std::string BookModel::getSpecialtyName(std::optional<int64_t> id) const {
    if (!env) return "";
    return loose::str(env->configRow("specialty", id.value_or(specialtyID)), "name");
}

std::string BookModel::getBookEffectInfo() const { return getSpecialtyName() + "资质+" + numText(getAttr()); }

std::optional<double> BookModel::getBookUpRatio(std::optional<int64_t> s) const {
    if (!env) return std::nullopt;
    return loose::toNumber(rowAt(loose::get(env->clientData("book"), "upRatio"), s.value_or(star)));
}

std::optional<int64_t> BookModel::getBookMaxLV() const {
    if (!env) return std::nullopt;
    const ServantModel* owner = env->playerServant(servantID);
    if (!owner) return std::nullopt;
    auto v = loose::toNumber(loose::get(env->configRow("servantHonor", owner->honorID), "maxBookLV"));
    if (!v) return std::nullopt;
    // The cast drops any fraction, so a cap of 12.9 would count as 12.
    return static_cast<int64_t>(*v);
}

std::optional<double> BookModel::getBookUpNeedExp() const {
    // Without a known cap the book counts as capped: nothing is offered.
    auto maxLV = getBookMaxLV();
    if (!maxLV || bookLV >= *maxLV) return std::nullopt;
    // The price hangs on the star and not on the level, so each level of the same book costs the
    // same.
    return loose::toNumber(loose::get(env->configRow("bookExp", star), "exp"));
}

bool BookModel::getIsCanUpByExp() const {
    auto need = getBookUpNeedExp();
    if (!need) return false;
    // env needs no check here: a known price implies that it is set.
    const ServantModel* owner = env->playerServant(servantID);
    return owner && *need <= owner->bookExp;
}

// No id means this book's own specialty; an id is looked up in the books table and gives 0 when it
// has none there.
int64_t BookModel::specialtyOf(std::optional<int64_t> id) const {
    if (!id) return specialtyID;
    if (!env) return 0;
    return loose::integer(loose::get(env->configRow("books", *id), "specialtyID"), 0);
}

namespace {
std::shared_ptr<engine::Image> sizedImage(const std::string& path, std::optional<double> size, double scale) {
    auto img = makeImage(nullptr, path);
    // A given size makes the picture square and leaves the scale unused.
    if (size) {
        img->setWidth(*size);
        img->setHeight(*size);
    } else {
        img->xScale = img->yScale = scale;
    }
    return img;
}
}  // namespace

std::shared_ptr<engine::Image> BookModel::createIcon(std::optional<int64_t> id, std::optional<double> size) const {
    return sizedImage("assets/image/servant/ability/" + std::to_string(specialtyOf(id)) + ".png", size, 0.78);
}

std::shared_ptr<engine::Image> BookModel::createIconWithBg(std::optional<int64_t> id, std::optional<double> size) const {
    return sizedImage("assets/image/servant/ability/" + std::to_string(specialtyOf(id)) + ".png", size, 1);
}

std::shared_ptr<engine::Image> BookModel::bookUp(std::optional<int64_t> id, std::optional<double> size) const {
    return sizedImage("assets/image/servant/bookUp/" + std::to_string(specialtyOf(id)) + ".png", size, 1);
}

engine::GroupPtr BookModel::createStar(std::optional<int64_t> s) const {
    auto g = engine::newGroup();
    int64_t n = s.value_or(star);
    // Zero or a negative count gives an empty group, and 100 is the upper limit. Three stars stand
    // at x 0, 20 and 40.
    for (int64_t k = 0; k < n && k < 100; ++k) {
        auto img = makeImage(g.get(), "assets/image/other/star_light.png");
        img->xScale = img->yScale = 0.8;
        img->x = 20.0 * static_cast<double>(k);
    }
    return g;
}

}  // namespace client
