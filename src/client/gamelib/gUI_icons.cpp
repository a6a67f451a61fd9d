/*
 * Turns award formats into pictures, counted icons and detail popups. createIcon picks a picture
 * by kind and falls back to the empty box; the counted icons wrap it with a number, and the
 * tappable variant chooses a popup by the same kind. The popups gather a title, an effect text and
 * an icon, then hand them to one of two builders: layoutPopup fills a loaded layout, flowerPopup
 * draws its panel piece by piece. New objects start on the stage or in a group there, and the
 * caller moves them where they belong.
 */
#include "client/gamelib/gUI_icons.hpp"

#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/init.hpp"
#include "client/ui/loader.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

namespace {

using json = nlohmann::json;

// Positions count from 1, so [2, 15, 0, 3] reads as kind 2, id 15, sub 0 and count 3.
int64_t kindOf(const json& f) { return loose::intAt(f, 1); }
int64_t idOf(const json& f) { return loose::intAt(f, 2); }
int64_t subOf(const json& f) { return loose::intAt(f, 3); }
double countOf(const json& f) { return loose::numAt(f, 4); }
// Null, an object and an empty array all count as having no entries.
bool hasEntries(const json& f) { return f.is_array() && !f.empty(); }

using guiparts::text;

// Shown size of an object: its width and height times its scale.
double shownW(const engine::DisplayObject& o) { return o.width() * std::fabs(o.xScale); }
// The absolute value keeps the size positive for an object mirrored by a negative scale.
double shownH(const engine::DisplayObject& o) { return o.height() * std::fabs(o.yScale); }

}  // namespace

GUIIcons::GUIIcons(Context& c) : c_(c) {}

void GUIIcons::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

engine::ObjectPtr GUIIcons::emptyBox() { return engine::newImage(c_.engine.stage.get(), kEmptyBox); }

// A prop the user model holds draws its own icon; for another id a temporary model is given the id
// and draws it instead.
engine::ObjectPtr GUIIcons::propIcon(int64_t id) {
    if (!c_.userModel) return emptyBox();
    if (PropModel* own = c_.userModel->prop(id)) return own->createIcon(id);
    PropModel p(&c_.userModel->env);
    p.setPropID(id);
    return p.createIcon(id);
}

std::string GUIIcons::formatName(const json& format) const {
    return c_.userModel ? c_.userModel->getFormatName(format) : std::string();
}

// Gives an empty string while the client data is not there, so callers can use the result as text
// without a check.
std::string GUIIcons::baseAttr(int64_t id, const char* field) const {
    if (!c_.clientData) return "";
    return loose::str(loose::get(c_.clientData->table("baseAttr"), std::to_string(id)), field);
}

// A branch that cannot draw leaves `out` null, and the shared ending turns that into the empty
// box. The kinds therefore need no fallback of their own.
engine::ObjectPtr GUIIcons::createIcon(const json& format) {
    if (!hasEntries(format)) return emptyBox();
    const int64_t kind = kindOf(format), id = idOf(format), sub = subOf(format);
    engine::ObjectPtr out;
    if (kind == 1) {
        const std::string path = "assets/image/props/res/" + std::to_string(id) + ".png";
        // Checked before the group is made, so a missing picture leaves no empty group on the
        // stage and ends as the empty box.
        if (imageExists(path)) {
            auto g = engine::newGroup(c_.engine.stage.get());
            engine::newImage(g.get(), path);
            out = g;
        }
    } else if (kind == 2) {
        out = propIcon(id);
    } else if (kind == 3) {
        if (id > 0 && c_.userModel) {
            ServantModel s(&c_.userModel->env);
            out = s.createHeadIcon(id, sub);
        } else if (id == 0 && (sub == 11 || sub == 12)) {
            out = engine::newImage(c_.engine.stage.get(),
                                   "assets/image/props/servant_prop/" + std::to_string(sub) + ".png");
        }
    } else if (kind == 4) {
        if (id > 0 && c_.userModel) {
            WifeModel w(&c_.userModel->env);
            out = w.createHeadIcon(id);
        }
    }
    if (!out) return emptyBox();
    // Some icons may come back without a parent; this keeps the promise that the result is on the
    // stage.
    if (!out->parent()) c_.engine.stage->insert(out);
    return out;
}

std::string GUIIcons::countText(const json& format) {
    return numlib::YW(countOf(format));
}

// Builds the icon, for kind 3 the dark strip, and then the count, in that order, so that the count
// is drawn over the strip and the strip over the icon. The placement is worked out from the icon's
// shown size, not its raw size.
IconWithNumPtr GUIIcons::createIconWithNumNotTap(const json& format) {
    auto g = std::make_shared<IconWithNum>();
    c_.engine.stage->insert(g);
    g->icon = createIcon(format);
    g->insert(g->icon);
    if (!hasEntries(format)) {
        // An empty group stands in for the text, so callers can move or hide txtNum without
        // testing for null.
        g->txtNum = engine::newGroup(g.get());
        return g;
    }
    const double w = shownW(*g->icon), h = shownH(*g->icon);
    // The lower edge for whichever vertical anchor the icon has: at y 0, height 100 and anchorY
    // 0.5 it is 50, with anchorY 1 it is 0.
    const double bottom = g->icon->y + h * (1 - g->icon->anchorY);
    std::string prefix;
    if (kindOf(format) == 3) {
        // For an icon shown 100 x 100 the strip is 90 wide and 20 high, and its lower edge sits 3
        // above the icon's.
        auto strip = engine::newRect(g.get(), 0, 0, w - 10, h / 5);
        strip->setFillColor(0, 0, 0, 1);
        strip->alpha = 0.9;
        strip->anchorX = 0.5;
        strip->anchorY = 1;
        strip->x = g->icon->x;
        strip->y = bottom - 3;
        strip->name = "imgBgRect";
        g->imgBgRect = strip;
        // Only this kind shows its name in front of the count, both in one text, so they shrink
        // together below.
        prefix = formatName(format);
    }
    auto txt = text(g.get(), prefix + countText(format), 26);
    txt->name = "txtNum";
    txt->anchorX = 1;
    txt->anchorY = 1;
    // Counts from the icon's middle: a centred icon 100 wide at x 0 puts the text's right edge at
    // 44.
    txt->x = g->icon->x + w / 2 - 6;
    txt->y = g->icon->y + h / 2 - 4;
    if (txt->width() > w && txt->width() > 0) {
        // Shrinks a text wider than the icon to 20 less than the icon's width. With w 100 and a
        // text of 160 the scale is 80 / 160 = 0.5. The right anchor keeps the right edge in place.
        const double s = (w - 20) / txt->width();
        txt->xScale = txt->yScale = s;
    }
    g->txtNum = txt;
    return g;
}

// Adds the tap to the icon built by createIconWithNumNotTap. A null format gets no tap at all.
// isNew chooses the popup's look for kinds 1 and 2 only; the servant and wife popups have one
// look.
IconWithNumPtr GUIIcons::createIconWithNum(const json& format, bool isNew) {
    auto g = createIconWithNumNotTap(format);
    if (format.is_null()) return g;
    // The listener is stored on the icon itself, so a strong pointer in it would keep the icon
    // alive for ever.
    std::weak_ptr<IconWithNum> weak = g;
    // A copy, because the tap comes long after the caller's json may have gone.
    const json f = format;
    g->addEventListener("tap", engine::TapListener([this, weak, f, isNew](engine::TapEvent&) {
        auto self = weak.lock();
        if (!self || self->isDead()) return false;
        // Played before the isEnabled test, so a disabled icon still clicks but opens nothing.
        playButton();
        if (!self->isEnabled) return false;
        switch (kindOf(f)) {
            case 1: createResourceDetail(f, isNew); break;
            case 2: createPropDetail(f, isNew); break;
            case 3: createServantDetail(f); break;
            case 4: createWifeDetail(f); break;
            default: return false;
        }
        return true;
    }));
    return g;
}

// Gives a bare picture fitted to `size`, or a name as outlined text when a resource has no picture
// and for kind 3. Text is returned at its own size, as `size` applies to pictures only. Kinds
// without a branch, 4 among them, give the empty box.
engine::ObjectPtr GUIIcons::createAwardIcon(const json& format, double size) {
    engine::ObjectPtr pic;
    bool isText = false;
    auto outlined = [&](const std::string& s) {
        ui::StrokeTextOptions t;
        t.text = s;
        t.size = 40;
        t.color = {1, 1, 1, 1};
        t.strokeColor = {0, 0, 0, 1};
        auto txt = ui::newStrokeText(t);
        isText = true;
        return engine::ObjectPtr(txt);
    };
    const int64_t kind = hasEntries(format) ? kindOf(format) : 0;
    if (kind == 1) {
        const int64_t id = idOf(format);
        const std::string path = "assets/image/res/" + std::to_string(id) + ".png";
        if (imageExists(path)) {
            auto img = engine::newImage(c_.engine.stage.get(), path);
            // This scale stays on top of the fit below, which works on the unscaled width and
            // height. A 100 x 50 picture with size 70 becomes 70 x 35 and shows as 56 x 28.
            img->xScale = img->yScale = 0.8;
            pic = img;
        } else {
            pic = outlined(baseAttr(id, "name"));
        }
    } else if (kind == 2) {
        pic = propIcon(idOf(format));
    } else if (kind == 3) {
        pic = outlined(formatName(format));
    }
    if (!pic) pic = emptyBox();
    // The outlined text is made without a parent, so it is put on the stage here like the
    // pictures.
    if (!pic->parent()) c_.engine.stage->insert(pic);
    if (isText) return pic;
    // Fitting the longer side keeps the proportions and bounds both sides; the test below avoids a
    // division by zero for an object without extent.
    const double longer = std::max(pic->width(), pic->height());
    if (longer > 0) {
        const double f = size / longer;
        if (pic->isGroup()) {
            // A group has no size of its own: its scale carries the fit.
            pic->xScale *= f;
            pic->yScale *= f;
        } else {
            pic->setWidth(pic->width() * f);
            pic->setHeight(pic->height() * f);
        }
    }
    return pic;
}

// A resource gives its award picture at that method's default size; `size` is only the font size
// of the name. The name comes from the user's own prop model, so an id without one gives an empty
// text.
engine::ObjectPtr GUIIcons::createResIconORpropNam(const json& format, double size) {
    if (hasEntries(format) && kindOf(format) == 1) return createAwardIcon(format);
    std::string name;
    if (c_.userModel) {
        if (PropModel* p = c_.userModel->prop(idOf(format))) name = p->getPropName();
    }
    return text(c_.engine.stage.get(), name, size);
}

// Fills the shared detail layout. Null comes back when there is no layout loader or the layout
// cannot be built.
ui::GroupPtr GUIIcons::layoutPopup(const std::string& title, const std::string& effect, const engine::ObjectPtr& icon) {
    if (!c_.ui) return nullptr;
    auto popup = ui::newGroup(c_.engine.stage.get());
    popup->name = "propDetail";
    ui::newMaskLayer(popup.get(), 0.5)->name = "mask";
    auto layout = c_.ui->load(popup, kDetailLayout);
    if (!layout) {
        c_.engine.log.line(std::string("propDetail: layout ") + kDetailLayout + " cannot be built");
        // Takes the mask away along with the group; left behind, it would go on covering the
        // screen with no popup to close.
        popup->removeSelf();
        return nullptr;
    }
    layout->x = ui::_MW;
    layout->y = ui::_MH;
    // The cast skips a field that is absent or not a text, so a changed layout loses that line but
    // still opens.
    if (auto* t = dynamic_cast<engine::Text*>(layout->f("txtPropName"))) t->setText(title);
    if (auto* t = dynamic_cast<engine::Text*>(layout->f("txtEffect"))) t->setText(effect);
    if (icon) {
        layout->insert(icon);
        icon->x = -227;
        icon->y = 139;
    }
    if (engine::DisplayObject* close = layout->f("imgClose"); close && c_.gFunc) {
        // Weak, because the close handler hangs on a child of the popup and would otherwise hold
        // its own ancestors.
        std::weak_ptr<engine::DisplayObject> weak = popup, weakLayout = layout;
        c_.gFunc->setTap(close->shared_from_this(), [this, weak, weakLayout] {
            playButton();
            guiparts::closePopup(c_.animations.get(), weakLayout, weak);
        });
    }
    // Only the layout is animated; the mask is its sibling in the popup and stays still.
    if (c_.animations) c_.animations->popIn(layout);
    return popup;
}

// Draws the detail panel without a layout file. Children are added from back to front, so the
// order of the calls is the stacking order. Positions are relative to the panel's centre, which
// lies in the middle of the screen.
ui::GroupPtr GUIIcons::flowerPopup(const std::string& title, const std::string& effect, const engine::ObjectPtr& icon) {
    auto popup = ui::newGroup(c_.engine.stage.get());
    popup->name = "propDetailNew";
    ui::newMaskLayer(popup.get(), 0.5)->name = "mask";
    auto panel = ui::newGroup(popup.get());
    panel->name = "panel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    auto nine = [&](const char* path, double w, double h, double x, double y, double edge) {
        return guiparts::nine(panel.get(), path, w, h, edge, x, y, guiparts::sizes(c_));
    };
    GUIBoxes* boxes = c_.gUI ? &c_.gUI->boxes : nullptr;
    auto flower = [&](const char* path, double w, double h, double y) {
        // The flower trims are decoration: without gUI they are left out and the rest of the panel
        // is still drawn.
        if (!boxes) return;
        auto f = boxes->createTailorFlower({path, w, h});
        panel->insert(f);
        f->x = 0;
        f->y = y;
    };
    nine("assets/image/image9/image177.png", 700, 380, 0, 0, 30);
    flower("assets/image/image9/image178.png", 700, 380, 0);
    nine("assets/image/image9/image160.png", 660, 260, 0, 30, 10);
    flower("assets/image/image9/image161.png", 660, 260, 30);
    auto plate = engine::newImage(panel.get(), "assets/image/box/box127.png");
    plate->anchorY = 0;
    // The panel is 380 high, so its top is at -190 and the plate's upper edge at -180.
    plate->y = -380.0 / 2 + 10;
    auto titleImg = engine::newImage(panel.get(), "assets/image/title/title22.png");
    // The plate is anchored at its top, so half its height must be added to centre the title on
    // it: a plate 60 high gives -150.
    titleImg->y = plate->y + plate->height() / 2;
    nine("assets/image/image9/image163.png", 620, 220, 0, 30, 5);
    nine("assets/image/image9/image162.png", 160, 160, -223, 5, 5);
    nine("assets/image/image9/image165.png", 410, 50, 62, -50, 5);
    if (icon) {
        panel->insert(icon);
        // The centre of the 160 x 160 frame drawn above, so these numbers must move together with
        // the frame's.
        icon->x = -223;
        icon->y = 5;
    }
    auto name = text(panel.get(), title, 32);
    name->name = "txtName";
    if (const engine::Color* coffee = GColor::getColor("coffee1")) name->setFillColor(*coffee);
    name->anchorX = 0;
    name->anchorY = 0.5;
    name->x = -125;
    name->y = -50;
    auto label = text(panel.get(), "效果：", 30);
    label->setFillColor(0, 0, 0);
    label->anchorX = 0;
    label->anchorY = 0.5;
    label->x = -125;
    label->y = 20;
    engine::TextOptions t;
    t.parent = panel.get();
    t.text = effect;
    t.font = ui::_DefaultFont;
    t.fontSize = 30;
    // The fixed width wraps a long effect text, and the top-left anchor makes further lines grow
    // downwards from y 40.
    t.width = 400;
    auto txtEffect = engine::newText(t);
    txtEffect->name = "txtEffect";
    txtEffect->setFillColor(0, 0, 0);
    txtEffect->anchorX = 0;
    txtEffect->anchorY = 0;
    txtEffect->x = -125;
    txtEffect->y = 40;

    std::weak_ptr<engine::DisplayObject> weak = popup, weakPanel = panel;
    guiparts::imageButton(panel.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, 320, -110, "btnClose", [this, weak, weakPanel] {
        playButton();
        guiparts::closePopup(c_.animations.get(), weakPanel, weak);
    });
    if (c_.animations) c_.animations->popIn(panel);
    return popup;
}

// Name and effect come from a temporary model holding just the id, so the popup works for props
// the user does not own.
ui::GroupPtr GUIIcons::createPropDetail(const json& format, bool isNew) {
    const int64_t id = idOf(format);
    std::string title, effect;
    if (c_.userModel) {
        PropModel p(&c_.userModel->env);
        p.setPropID(id);
        title = p.getPropName(id);
        effect = p.getPropEffect(id);
    }
    engine::ObjectPtr icon = propIcon(id);
    return isNew ? flowerPopup(title, effect, icon) : layoutPopup(title, effect, icon);
}

ui::GroupPtr GUIIcons::createResourceDetail(const json& format, bool isNew) {
    const int64_t id = idOf(format);
    // Both texts come from the id's baseAttr row. "centent" is a lookup key and must match the
    // table's spelling.
    const std::string title = baseAttr(id, "name"), effect = baseAttr(id, "centent");
    engine::ObjectPtr icon = createIcon(format);
    return isNew ? flowerPopup(title, effect, icon) : layoutPopup(title, effect, icon);
}

ui::GroupPtr GUIIcons::gainPopup(const json& format, const std::string& owner) {
    const std::string name = formatName(format);
    // With owner "A", name "B" and a count of 20 the effect reads "AB + 20". The count goes
    // through numText, without the shortening that countText applies under icons.
    return layoutPopup(name, owner + name + " + " + numText(countOf(format)), createIcon(format));
}

ui::GroupPtr GUIIcons::createServantDetail(const json& format) {
    // An unknown servant only empties the owner part; the popup still opens with the format's name
    // and count.
    const ServantModel* s = c_.userModel ? c_.userModel->servant(idOf(format)) : nullptr;
    return gainPopup(format, s ? s->getName() : "");
}

ui::GroupPtr GUIIcons::createWifeDetail(const json& format) {
    const WifeModel* w = c_.userModel ? c_.userModel->wife(idOf(format)) : nullptr;
    return gainPopup(format, w ? w->name : "");
}

}  // namespace client
