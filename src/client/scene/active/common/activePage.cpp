/*
 * Builds the parts that event pages have in common: the page frame, buttons, the award grid and
 * the ranking popup. Each function puts its objects into the parent it is given and keeps no state
 * of its own, so they can be called independently. Only the popup goes on working after the call,
 * through its row builder and its close handler.
 */
#include "client/scene/active/common/activePage.hpp"

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"

namespace client::activePage {

using json = nlohmann::json;

// The blocker goes in first and so lies under everything else; the title comes after the top bar,
// which would otherwise cover it. Returns the background picture.
engine::ObjectPtr frame(engine::Group& parent, const std::string& title, const std::string& background) {
    ui::newMaskLayer(&parent)->name = "blocker";
    auto bg = draw::picture(&parent, background, ui::_MW, ui::_MH, "imgBg");
    draw::picture(&parent, "assets/image/other/top.png", ui::_MW, 60, "imgTop");
    draw::picture(&parent, title, ui::_MW, 60, "imgTitle");
    return bg;
}

void backButton(engine::Group& parent, const std::string& image, std::function<void()> fn) {
    guiparts::imageButton(&parent, image, image, ui::_W - 50, 60, "btnBack", std::move(fn));
}

// Stops the presses and greys the look, which are separate steps; a button without its inner part
// is only greyed.
void disable(CommonButton& btn) {
    if (btn.btn) btn.btn->setEnabled(false);
    GUIBoxes::fillGrey(&btn);
}

// Returns null when the button could not be created. Without `fn` the button has no release
// handler.
std::shared_ptr<CommonButton> button(Context& c, engine::Group& parent, const std::string& text, const char* name,
                                     double x, double y, bool enabled, std::function<void()> fn) {
    CommonButtonOptions bo;
    bo.text = text;
    bo.width = 180;
    bo.height = 66;
    if (fn) bo.onRelease = [fn = std::move(fn)](engine::TouchEvent&) { fn(); };
    auto btn = c.gUI->createCommonButton(bo);
    if (!btn) return nullptr;
    draw::placeButton(btn, name, x, y);
    parent.insert(btn);
    if (!enabled) disable(*btn);
    return btn;
}

ui::ButtonPtr imageTextButton(engine::Group& parent, const std::string& text, const char* name, double x, double y,
                              ui::TouchHandler fn) {
    ui::ButtonOptions bo;
    bo.defaultImage = "assets/image/button/btn36.png";
    bo.overImage = "assets/image/button/btn36_over.png";
    bo.text = text;
    bo.parent = &parent;
    bo.x = x;
    bo.y = y;
    bo.onRelease = std::move(fn);
    auto btn = ui::newButton(bo);
    if (btn) btn->name = name;
    return btn;
}

// Rounds up, and gives an empty list one row: with 5 a row, 0 awards make 1 row, 5 make 1 and 7
// make 2. perRow must be above 0.
int rowsOf(size_t n, int perRow) { return n == 0 ? 1 : static_cast<int>((n + perRow - 1) / perRow); }

// Lays the awards out in a grid and fills the last row with empty icons: 7 awards at 5 a row give
// 10 cells, 3 of them empty. The returned row count tells the caller how much height was used.
int awardRows(Context& c, engine::Group& parent, const json& formats, int perRow, double left, double top,
              double cellW, double cellH, double scale, bool light) {
    const json& list = loose::list(formats);
    const int rows = rowsOf(list.size(), perRow);
    for (int i = 0; i < rows * perRow; ++i) {
        const bool real = static_cast<size_t>(i) < list.size();
        auto icon = c.gUI->icons.createIconWithNum(real ? list[static_cast<size_t>(i)] : json());
        // The cell stays free; the others keep their places, since these follow from i alone.
        if (!icon) continue;
        icon->name = real ? "award" : "awardEmpty";
        parent.insert(icon);
        // With 5 a row, i = 6 lands in the second column of the second row.
        icon->x = left + (i % perRow) * cellW;
        icon->y = top + (i / perRow) * cellH;
        icon->xScale = icon->yScale = scale;
        if (real && light)
            if (auto fx = guiparts::loopEffect(c.gUI->effects.get(), &parent, "box_light", 600, icon->x, icon->y))
                fx->name = "boxLight";
    }
    return rows;
}

// Shows a ranking with the player's own lines below it and returns the popup's group. If the box
// cannot be created, the group comes back without list and close button.
engine::GroupPtr rankPopup(Context& c, engine::Group& parent, const RankPopupOptions& o) {
    auto m = draw::maskedPanel(&parent, o.dim, "rankPopup", "panel");
    auto box = c.gUI->boxes.createCommonBox(o.boxWidth, o.boxHeight);
    if (!box) return m.group;
    m.panel->insert(box);
    draw::frame(m.panel.get(), "assets/image/image9/image28.png", 645, 830, -40)->name = "imgInner";
    draw::picture(m.panel.get(), o.title, 0, -520, "imgTitle");
    auto band = engine::newRect(m.panel.get(), 0, -430, 645, 50);
    band->name = "band";
    band->setFillColor(0, 0, 0);
    auto head = [&](const std::string& s, double x) {
        auto t = guiparts::text(m.panel.get(), s, 24);
        t->name = "txtHead";
        t->x = x;
        t->y = -430;
    };
    head("排名", -240);
    head(o.nameColumn, -20);
    head(o.valueColumn, 220);
    draw::picture(m.panel.get(), "assets/image/other/rule.png", 0, -400, "imgRule");

    // A copy, because rows may be built while the list scrolls, long after the caller's options
    // are gone.
    const std::vector<RankEntry> rows = o.rows;
    GUI* gui = c.gUI.get();
    RowViewOptions ro;
    ro.width = 645;
    ro.height = 750;
    ro.rowHeight = 70;
    ro.rowNum = static_cast<int>(rows.size());
    ro.x = ui::_MW;
    ro.y = ui::_MH - 15;
    ro.createItemFunc = [gui, rows, separator = o.separator, outlined = o.outlinedPlace](RowGroup& row) {
        const size_t place = static_cast<size_t>(row.index);
        // Places count from 1, and an index outside the rows leaves the row empty.
        if (place < 1 || place > rows.size()) return;
        static const char* colours[] = {"red", "yellow", "green"};
        // Places 1 to 3 get red, yellow and green; from 4 on, null leaves the text's default
        // colour.
        const char* colour = place <= 3 ? colours[place - 1] : nullptr;
        if (place <= 3) {
            draw::picture(&row, "assets/image/other/rank" + std::to_string(place) + ".png", -240, 35, "imgPlace");
        } else {
            // From place 4 on the badge is the same for all, so the number is drawn over it, as
            // outlined text or as a number image.
            draw::picture(&row, "assets/image/other/rank4.png", -240, 35, "imgPlace");
            if (outlined) {
                ui::StrokeTextOptions so;
                so.text = std::to_string(place);
                so.size = 24;
                so.parent = &row;
                so.x = -240;
                so.y = 35;
                ui::newStrokeText(so)->name = "txtPlace";
            } else {
                NumImgOptions no;
                no.num = std::to_string(place);
                no.imgType = 10;
                no.parent = &row;
                no.y = 35;
                // Over the badge's middle.
                if (auto n = gui->createNumImg(no)) {
                    n->name = "numPlace";
                    n->x = -240 - n->width() / 2;
                }
            }
        }
        auto name = guiparts::text(&row, rows[place - 1].name, 24, colour);
        name->name = "txtName";
        name->x = -20;
        name->y = 35;
        auto value = guiparts::text(&row, rows[place - 1].value, 24, colour);
        value->name = "txtValue";
        value->x = 220;
        value->y = 35;
        // At 69 of the row's 70 points, so the line closes the row at its lower edge.
        draw::picture(&row, separator, 0, 69, "imgRule");
    };
    if (auto rv = c.gUI->boxes.createRowView(ro)) {
        rv->name = "rankList";
        // The list goes into the group and not the panel, which is why its position is given from
        // the screen's middle, and why the pop-in below does not act on it.
        m.group->insert(rv);
    }

    auto own = ui::newGroup(m.panel.get());
    own->name = "gOwn";
    own->y = 455;
    draw::frame(own.get(), "assets/image/image9/image21.png", 645, 130)->name = "imgOwn";
    auto line = [&](const std::string& s, double x, double y, const char* name) {
        auto t = guiparts::text(own.get(), s, 24);
        t->name = name;
        t->anchorX = 0;
        t->x = x;
        t->y = y;
    };
    line(o.ownName, -300, -30, "txtMyName");
    line(o.ownRank, -300, 25, "txtMyRank");
    line(o.ownValue, o.ownValueX, 25, "txtMyPoint");

    // The close button sits inside the panel; strong pointers in its handler would make the popup
    // keep itself alive. The context is held by a plain pointer and must outlive the popup.
    std::weak_ptr<engine::DisplayObject> panel = m.panel, popup = m.group;
    Context* cp = &c;
    auto onClose = o.onClose;
    const bool after = o.callAfterClose;
    if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
        close->_onRelease = [cp, panel, popup, onClose, after](engine::TouchEvent&) {
            if (cp->gMusic) cp->gMusic->playEffect("button");
            // Here onClose runs while the popup is still up. With callAfterClose it runs only when
            // the popup has been popped out and removed, so it can put something new in its place.
            if (!after) {
                if (onClose) onClose();
                guiparts::closePopup(cp->animations.get(), panel, popup);
                return;
            }
            draw::popOutThen(cp->animations.get(), panel.lock(), [popup, onClose] {
                auto p = popup.lock();
                // If the popup was removed by another way during the animation, onClose is not
                // called.
                if (!p || p->isDead()) return;
                p->removeSelf();
                if (onClose) onClose();
            });
        };
    // Comes last, so the panel appears with all its content.
    if (c.animations) c.animations->popIn(m.panel);
    return m.group;
}

}  // namespace client::activePage
