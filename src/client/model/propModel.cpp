/*
 * Fills a prop from a server record or a configuration row and builds its icon, alone or with a
 * count. The packaged picture is tried first, then the download hook, then a placeholder. The name
 * and effect getters read the player's own prop instead of this object.
 */
#include "client/model/propModel.hpp"

#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

namespace {
// Each field falls back to its present value, so a key the row lacks leaves what was there before.
void fillProp(PropModel& p, const json& r) {
    p.name = loose::str(r, "name", p.name);
    p.sort = loose::num(r, "sort", p.sort);
    p.effect = loose::str(r, "effect", p.effect);
    p.status = loose::integer(loose::get(r, "status"), p.status);
    p.isExpired = loose::integer(loose::get(r, "isExpired"), p.isExpired);
    p.expiredSeconds = loose::num(r, "expiredSeconds", p.expiredSeconds);
    p.propUrl = loose::str(r, "propUrl", p.propUrl);
    p.propVer = loose::num(r, "propVer", p.propVer);
    p.getTime = loose::num(r, "getTime", p.getTime);
}
}  // namespace

PropModel::PropModel(ModelEnv* e, const json& r) : env(e) {
    if (!r.is_object()) return;
    fillProp(*this, r);
    // These five always start at their defaults.
    propID = 1;
    name.clear();
    number = 0;
    propVer = 2;
    propUrl.clear();
}

// Reusing an object for another id keeps the old values of fields the new row lacks; only the
// count is reset.
void PropModel::setPropID(int64_t id) {
    propID = id;
    fillProp(*this, env ? env->configRow("props", id) : absentRow());
    number = 0;
}

std::string PropModel::getPropName(std::optional<int64_t> id) const {
    // A prop the player does not have gives an empty text, even when this object holds a name.
    const PropModel* p = env ? env->playerProp(id.value_or(propID)) : nullptr;
    return p ? p->name : "";
}

std::string PropModel::getPropEffect(std::optional<int64_t> id) const {
    const PropModel* p = env ? env->playerProp(id.value_or(propID)) : nullptr;
    return p ? p->effect : "";
}

json PropModel::getPropFormat(std::optional<int64_t> id) const { return json::array({2, id.value_or(propID), 0, 1}); }

engine::GroupPtr PropModel::createIcon(std::optional<int64_t> id) const {
    const int64_t pid = id.value_or(propID);
    auto g = engine::newGroup();
    const std::string packaged = "assets/image/props/icon/" + std::to_string(pid) + ".png";
    if (imageExists(packaged)) {
        makeImage(g.get(), packaged);
        return g;
    }
    // The hook needs the version and URL of pid, which may differ from this prop, so a temporary
    // one is filled from the configuration.
    PropModel filled(env);
    filled.setPropID(pid);
    engine::ObjectPtr icon = env && env->propIcon ? env->propIcon(filled) : nullptr;
    if (!icon) icon = makeImage(nullptr, packaged);  // drawn as the missing-image placeholder
    g->insert(icon);
    return g;
}

std::shared_ptr<PropIconGroup> PropModel::createIconWithNum(std::optional<int64_t> id, std::optional<double> count) const {
    auto g = std::make_shared<PropIconGroup>();
    engine::insertInto(nullptr, g);
    g->env = env;
    g->propID = id.value_or(propID);
    // Without a count this passes the object's own number, not the player's; only a later refresh
    // without an argument reads the player's.
    g->refresh(count.value_or(number));
    return g;
}

void PropIconGroup::refresh(std::optional<double> count) {
    double n = 0;
    if (count) n = *count;
    else if (const PropModel* p = env ? env->playerProp(propID) : nullptr) n = p->number;

    if (icon) icon->removeSelf();
    if (imgNum) imgNum->removeSelf();
    // A bare model is enough here, since createIcon works from the environment and the id alone.
    PropModel p(env);
    p.propID = propID;
    icon = p.createIcon();
    insert(icon);

    engine::TextOptions o;
    o.parent = this;
    o.text = numlib::YW(n);
    o.font = kDefaultFont;
    o.fontSize = 20;
    imgNum = engine::newText(o);
    imgNum->anchorX = 1;
    imgNum->anchorY = 1;
    // The text's right and bottom edges sit 6 and 4 inside the icon's corner: for an icon 100
    // wide, x is 44.
    imgNum->x = icon->width() / 2 - 6;
    imgNum->y = icon->height() / 2 - 4;
}

}  // namespace client
