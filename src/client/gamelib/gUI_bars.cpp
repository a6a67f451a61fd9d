/*
 * Fills and wires top and bottom bars that a screen has already built, finding their parts by
 * child name and skipping those that are missing. homeTop adds the head and office images, then
 * stores a refresh function in the bar's own fields; refreshTopMsgOf hands it out so that a caller
 * can update the figures after the user data changes. homeBottom sets the red dots and connects
 * the buttons to their scenes.
 */
#include "client/gamelib/gUI_bars.hpp"

#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_osselRole.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/common.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

namespace {

// Accepts null, dead objects and objects that are not groups, answering null for each, so lookups
// can be chained without tests in between.
engine::DisplayObject* childNamed(engine::DisplayObject* parent, const std::string& name) {
    if (!parent || parent->isDead() || !parent->isGroup()) return nullptr;
    for (const auto& c : static_cast<engine::Group*>(parent)->children())
        if (c->name == name) return c.get();
    return nullptr;
}

engine::Group* groupNamed(engine::DisplayObject* parent, const std::string& name) {
    engine::DisplayObject* o = childNamed(parent, name);
    return o && o->isGroup() ? static_cast<engine::Group*>(o) : nullptr;
}

// Handles both kinds of text object. Anything else, null included, is ignored, so a missing label
// needs no test by the caller.
void setShown(engine::DisplayObject* o, const std::string& s) {
    if (auto* t = dynamic_cast<engine::Text*>(o)) {
        t->setText(s);
    } else if (auto* st = dynamic_cast<ui::StrokeText*>(o)) {
        st->setText(s);
    }
}

struct BottomButton {
    const char* name;
    const char* scene;
    bool sound;
};
// The names must match the children of gButton. The flag says whether the tap plays the button
// sound here; gBtn2 and gBtn5 open their scenes without it.
constexpr BottomButton kBottom[] = {
    {"gBtn1", "home.servantView", true},  {"gBtn2", "home.propsView", false},
    {"gBtn3", "home.missionView", true},  {"gBtn4", "map.archiveView", true},
    {"gBtn5", "home.shopView", false},    {"gBtn6", "active.activeView", true},
};

}  // namespace

GUIBars::GUIBars(Context& c) : c_(c) {}

void GUIBars::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void GUIBars::open(const std::string& scene) {
    if (c_.gFunc) c_.gFunc->gotoScene(scene);
}

// Only the value 1 lights a dot; a missing or non-numeric entry counts as 0.
bool GUIBars::redFlag(size_t index1) const {
    if (!c_.userModel) return false;
    const json& v = loose::at(c_.userModel->sceneData.isAddRed, index1);
    return loose::toNumber(v).value_or(0) == 1;
}

// Call it once for each bar built: the level-up effect, head and office image are inserted without
// removing earlier ones. Later changes to the figures go through the stored refresh function
// instead.
void GUIBars::homeTop(engine::Group* top) {
    if (!top || top->isDead()) return;
    if (auto* btn = dynamic_cast<ui::Button*>(childNamed(top, "btnRecharge"))) {
        ui::TouchArea area;
        area.width = kRechargeTouchW;
        area.height = kRechargeTouchH;
        btn->setBounds(area);
        btn->_onRelease = [this](engine::TouchEvent&) { open("home.rechargeView"); };
    }
    if (engine::Group* head = groupNamed(top, "gHead"); head && c_.userModel) {
        if (c_.userModel->getIsCanUp()) {
            OsselRoleOptions o;
            o.osselName = "lvUp";
            o.y = -50;
            auto lv = newOsselRole(c_.engine, head, o);
            lv->name = "lvUp";
            // Sends the effect behind whatever the head group already holds; the face is inserted
            // after it.
            lv->toBack();
        }
        if (auto face = c_.userModel->createHead()) {
            head->insert(face);
            face->name = "imgHead";
            ui::setAnchor(face.get(), 0.5, 1);
            face->x = 0;
            // Added to the y that createHead chose, not put in its place.
            face->y += 3;
            if (c_.gFunc) {
                c_.gFunc->setTap(face, [this] {
                    playButton();
                    open("home.userView");
                });
            }
        }
    }
    if (engine::Group* office = groupNamed(top, "gOffice"); office && c_.userModel) {
        if (auto img = c_.userModel->createOfficeNameImg()) {
            office->insert(img);
            img->name = "imgOffice";
            img->anchorX = 0;
            img->anchorY = 0.5;
        }
    }
    // The bar stores the function that captures this pointer, so a strong one would keep the bar
    // alive for ever.
    std::weak_ptr<engine::DisplayObject> weak = top->shared_from_this();
    // Declared as std::function rather than auto because refreshTopMsgOf asks for the field by
    // exactly that type.
    std::function<void()> refresh = [this, weak] {
        auto t = weak.lock();
        if (!t || t->isDead()) return;
        refreshTopMsg(static_cast<engine::Group*>(t.get()));
    };
    top->fields[kRefreshField] = refresh;
    refresh();
}

// Returns an empty function for a null bar or one that homeTop has not set up; test it before
// calling, since calling an empty std::function throws.
std::function<void()> GUIBars::refreshTopMsgOf(engine::DisplayObject* top) {
    if (!top) return {};
    if (auto* f = top->field<std::function<void()>>(kRefreshField)) return *f;
    return {};
}

// Safe to repeat, as it overwrites texts and rebuilds the influence number. Without a user model
// the bar keeps what it shows.
void GUIBars::refreshTopMsg(engine::Group* top) {
    if (!c_.userModel) return;
    UserModel& u = *c_.userModel;
    setShown(childNamed(top, "txtNickName"), u.data.nickName);
    if (engine::Group* inf = groupNamed(top, "gInfluence")) {
        // The number is made of images, so the old one is cleared first or the digits would pile
        // up.
        common::cleanGroups(inf, 0);
        if (c_.gUI) {
            NumImgOptions n;
            n.num = numlib::Y(u.getInfluence());
            n.imgType = 1;
            n.xSpan = 3;
            n.parent = inf;
            if (auto img = c_.gUI->createNumImg(n)) img->name = "numInfluence";
        }
    }
    if (engine::Group* res = groupNamed(top, "gResource")) {
        const auto& cells = res->children();
        for (size_t i = 0; i < cells.size(); ++i) {
            // A cell's name is also the key of the user record it shows, so renaming a cell in the
            // layout changes or loses its value.
            const std::string& field = cells[i]->name;
            engine::DisplayObject* value = childNamed(cells[i].get(), "txtValue");
            if (!value) continue;
            const std::optional<double> v = u.recordNum(field);
            if (!v) continue;
            // Only food, money and soldier use the short form; other amounts are written out in
            // full.
            const bool shortForm = field == "food" || field == "money" || field == "soldier";
            setShown(value, shortForm ? numlib::Y(*v) : numText(*v));
            // A long amount shrinks to end before the next cell (the last one before the
            // screen's edge) rather than run under its icon.
            const double end = i + 1 < cells.size() ? cells[i + 1]->contentBounds().xMin : ui::_W;
            fitBefore(*value, end - kValueGap);
        }
    }
}

// Shrinks a value to the room before end and never enlarges it. Starting at 100 with an end of
// 180, a width of 100 gets scale 80 / 100 = 0.8, while a width of 60 stays at 1. With no room at
// all the scale is left at 1.
void GUIBars::fitBefore(engine::DisplayObject& value, double end) {
    // Reset before measuring; otherwise the shrink of an earlier refresh would falsify the width
    // and a shorter amount would stay small.
    value.xScale = value.yScale = 1;
    const double room = end - value.contentBounds().xMin, w = value.contentBounds().width();
    if (w > room && room > 0) value.xScale = value.yScale = room / w;
}

void GUIBars::homeBottom(engine::DisplayObject*, engine::Group* bottom) {
    engine::Group* buttons = groupNamed(bottom, "gButton");
    if (!buttons) return;
    for (const BottomButton& b : kBottom) {
        engine::DisplayObject* cell = childNamed(buttons, b.name);
        if (!cell) continue;
        if (engine::DisplayObject* red = childNamed(cell, "imgRed")) {
            // Hidden first and decided anew on each call. gBtn2 and gBtn5 have no rule below, so
            // their dots stay hidden.
            red->isVisible = false;
            bool show = false;
            const std::string n = b.name;
            if (n == "gBtn1") show = c_.userModel && !c_.userModel->data.needShowServantRed.empty();
            else if (n == "gBtn3") show = redFlag(8);
            else if (n == "gBtn4") show = redFlag(9);
            else if (n == "gBtn6") show = redFlag(10);
            red->isVisible = show;
        }
        engine::DisplayObject* target = childNamed(cell, "imgBtn");
        if (!target || !c_.gFunc) continue;
        const std::string scene = b.scene;
        const bool sound = b.sound;
        // setTap wires an object once: a second homeBottom leaves the tap as it is.
        c_.gFunc->setTap(target->shared_from_this(), [this, scene, sound] {
            if (sound) playButton();
            open(scene);
        });
    }
}

void GUIBars::homeORmap() {
    // Without a user model the home scene opens, but a model whose inHome is unset leads to the
    // map.
    const bool home = !c_.userModel || c_.userModel->sceneData.inHome.value_or(false);
    open(home ? "home.homeView" : "map.mapView");
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& GUIBars::servantLines() {
    static const std::vector<std::string> lines = {
        "久闻大人，清政廉民，小人愿辅佐您左右。",
        "小人不才，愿以微薄之力，替您解忧……",
        "大人劳心苦累，不妨让小人，尽点微薄之力？",
    };
    return lines;
}

const std::vector<std::string>& GUIBars::playerLines() {
    static const std::vector<std::string> lines = {
        "多谢先生相助！",
        "有先生之才相助，何愁天下不平！",
        "有劳先生屈身来助。",
    };
    return lines;
}

}  // namespace client
