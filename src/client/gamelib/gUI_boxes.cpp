/*
 * Builds framed panels from nine-slice images, cut sheet frames and one layout file, and returns
 * each as a group already inserted into the stage for the caller to fill or move. The standard and
 * big boxes can be resized later, because their setters move and resize the parts together; the
 * other panels take their size once, when built. The two item frames share one builder that
 * differs by style. The row list feeds the caller's row function in either a scroll view or a
 * table view, at once or in batches. Closures stored inside a panel hold it weakly and do nothing
 * once it is removed.
 */
#include "client/gamelib/gUI_boxes.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/propModel.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/init.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"
#include "engine/sprite.hpp"
#include "engine/tableview.hpp"

namespace client {

namespace {

// The sheet size declared for every decoration picture; createTailorFlower cuts its single frame
// out of it, so a frame larger than this would reach past the sheet.
constexpr double kFlowerSheetW = 750, kFlowerSheetH = 1334;

// The first object of that name below the root, depth first.
engine::DisplayObject* findNamed(engine::DisplayObject* root, const std::string& name) {
    // The walk has no early exit, so the visitor still runs for the objects after a hit; testing
    // `found` keeps the first one. The root is skipped, so a box that shares its name with a child
    // does not match itself.
    engine::DisplayObject* found = nullptr;
    if (!root) return nullptr;
    engine::walk(*root, [&](engine::DisplayObject& o, int) {
        if (!found && o.name == name && &o != root) found = &o;
    });
    return found;
}

using guiparts::nine;

// Takes channels from 0 to 255 and gives the engine's 0 to 1 range: 246 becomes about 0.965. Alpha
// is fixed at 1.
engine::Color rgb255(double r, double g, double b) { return {r / 255, g / 255, b / 255, 1}; }

// Placement and padding of the row view's scroll or table view.
template <class ViewOptions>
void placeView(ViewOptions& v, const RowViewOptions& o, engine::Group* parent) {
    // A template because the scroll and table options are separate types that share these field
    // names. Both the x/y and the optional left/top pairs are passed on as given.
    v.parent = parent;
    v.width = o.width;
    v.height = o.height;
    v.x = o.x;
    v.y = o.y;
    v.left = o.left;
    v.top = o.top;
    v.topPadding = o.topPadding;
    v.bottomPadding = o.bottomPadding;
    v.hideBackground = o.hideBackground;
}

}  // namespace

// ---- the standard box

void CommonBox::setHeight(double h) {
    // The parts are looked up by name on each call, and one the layout lacks is skipped. For h =
    // 500 the black backing becomes 515, the panel 500 and the flower and container 485.
    if (auto* o = findNamed(this, "imgBlack")) o->setHeight(h + 15);
    if (auto* o = findNamed(this, "imgBg")) o->setHeight(h);
    if (auto* o = findNamed(this, "imgBgFlower")) o->setHeight(h - 15);
    if (auto* o = findNamed(this, "gContainer")) {
        o->setHeight(h - 15);
        // The container keeps its horizontal anchor but takes a top anchor. Its flower goes to
        // half the container's height above the origin: -242.5 for h = 500.
        ui::setAnchor(o, o->anchorX, 0);
        if (auto* f = findNamed(o, "imgFlower")) {
            f->anchorY = 0;
            f->y = -(h - 15) / 2;
        }
    }
    // The layout puts the title plate and the close button on the top edge of its own
    // height; they stay there, or a taller box's content would cover its close button.
    if (auto* o = findNamed(this, "imgTitlebg")) o->y = -h / 2;
    if (auto* b = btnClose()) b->y = -h / 2;
}

// The title plate keeps its width here; setTitleWidth changes it. The close button follows the
// right edge: with w = 600 and a button 60 wide, x is 300 - 30 + 8 = 278, so a centre-anchored
// button sticks out 8 points.
void CommonBox::setWidth(double w) {
    if (auto* o = findNamed(this, "imgBlack")) o->setWidth(w + 15);
    if (auto* o = findNamed(this, "imgBg")) o->setWidth(w);
    if (auto* o = findNamed(this, "imgBgFlower")) o->setWidth(w - 15);
    if (auto* o = findNamed(this, "gContainer")) o->setWidth(w - 15);
    if (auto* b = btnClose()) b->x = w / 2 - b->width() / 2 + 8;
}

void CommonBox::setTitleWidth(double w) {
    if (auto* o = findNamed(this, "imgTitlebg")) o->setWidth(w);
}

// The cast is there because findNamed takes and returns mutable objects; the search itself changes
// nothing.
engine::DisplayObject* CommonBox::btnClose() const {
    return findNamed(const_cast<CommonBox*>(this), "btnClose");
}

// ---- the big box

void BigBox::setHeight(double h) {
    // The inner panel is 80 shorter and sits 8 lower. With centred anchors and h = 700 it spans
    // -302 to 318 inside an outer panel of -350 to 350, leaving 48 points above and 32 below.
    if (outer) outer->setHeight(h);
    if (inner) {
        inner->setHeight(h - 80);
        inner->y = 8;
    }
    if (flower) flower->y = 8;
    if (plate) plate->y = -h / 2;
}

// The flower is absent here, and setHeight merely moves it: its picture is cut to size at
// creation, so resizing the box later leaves the decoration at its first size.
void BigBox::setWidth(double w) {
    if (outer) outer->setWidth(w);
    if (inner) inner->setWidth(w - 40);
}

// createRowView fills one of the two pointers according to its mode. A view in which neither is
// set gives null.
engine::ObjectPtr RowView::view() const {
    if (scroll) return scroll;
    return table;
}

GUIBoxes::GUIBoxes(Context& c) : c_(c) {}

void GUIBoxes::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

// Declaring a one-frame sheet cuts a width by height piece out of the picture instead of scaling
// the whole picture. When no image comes back the group is returned empty, so callers can insert
// the result without a check.
ui::GroupPtr GUIBoxes::createTailorFlower(const TailorFlowerOptions& o) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "tailorFlower";
    engine::SheetFrame f;
    f.width = o.width;
    f.height = o.height;
    auto sheet = engine::newImageSheet(o.path, engine::BaseDir::Resource, {f}, kFlowerSheetW, kFlowerSheetH);
    if (auto img = engine::newImageFromSheet(g.get(), sheet, 1)) {
        img->name = "imgFlower";
        img->x = 0;
        img->y = 0;
    }
    return g;
}

// Without the ui module the result is null as well, but with no log line. The box joins the stage
// before its layout is loaded, so the failure path has to take it off again.
CommonBoxPtr GUIBoxes::createCommonBox(std::optional<double> width, std::optional<double> height) {
    if (!c_.ui) return nullptr;
    auto box = std::make_shared<CommonBox>();
    box->name = "commonBox";
    c_.engine.stage->insert(box);
    box->layout = c_.ui->load(box, kCommonBoxLayout);
    if (!box->layout) {
        c_.engine.log.line(std::string("createCommonBox: layout ") + kCommonBoxLayout + " cannot be built");
        box->removeSelf();
        return nullptr;
    }
    box->x = ui::_MW;
    box->y = ui::_MH;
    // An omitted height or width leaves the layout's own size in place, along with the positions
    // that the setters would have changed.
    if (height) box->setHeight(*height);
    if (width) box->setWidth(*width);
    return box;
}

ui::GroupPtr GUIBoxes::createCommonFlowerBox(double w, double h) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "commonFlowerBox";
    g->x = ui::_MW;
    g->y = ui::_MH;
    // The pieces are inserted from back to front. For the default 626 by 413 the inner panel is
    // 586 by 233, and the plate hangs by its top edge 10 points under the box's top.
    nine(g.get(), "assets/image/image9/image177.png", w, h, 30, 0, 0, guiparts::sizes(c_))->name = "imgOuter";
    g->insert(createTailorFlower({"assets/image/image9/image178.png", w, h}));
    nine(g.get(), "assets/image/image9/image160.png", w - 40, h - 180, 10, 0, 0, guiparts::sizes(c_))->name =
        "imgInner";
    g->insert(createTailorFlower({"assets/image/image9/image161.png", w - 40, h - 180}));
    auto plate = engine::newImage(g.get(), "assets/image/box/box127.png");
    plate->name = "imgPlate";
    plate->anchorY = 0;
    plate->y = -h / 2 + 10;
    return g;
}

BigBoxPtr GUIBoxes::createCommonBigBox(double w, double h) {
    auto g = std::make_shared<BigBox>();
    g->name = "commonBigBox";
    c_.engine.stage->insert(g);
    g->x = ui::_MW;
    g->y = ui::_MH;
    // These sizes and the plate's y below are provisional: the setters at the end replace them
    // with values derived from w and h. The flower is the exception and must be cut to its final
    // size at once, because the setters do not cut it again.
    g->outer = nine(g.get(), "assets/image/image9/image159.png", 626, 413, 30, 0, 0, guiparts::sizes(c_));
    g->inner = nine(g.get(), "assets/image/image9/image160.png", 600, 400, 30, 0, 0, guiparts::sizes(c_));
    auto flower = createTailorFlower({"assets/image/image9/image161.png", w - 40, h - 80});
    g->insert(flower);
    g->flower = flower;
    auto plate = engine::newImage(g.get(), "assets/image/box/box127.png");
    plate->y = 5;
    g->plate = plate;
    g->setHeight(h);
    g->setWidth(w);
    return g;
}

ui::GroupPtr GUIBoxes::createRedCommonBox(const RedCommonBoxOptions& o) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "redCommonBox";
    // The group stays at the origin and its parts are placed around the screen centre, unlike the
    // standard box, whose group is itself moved to the centre. Whatever a caller adds here needs
    // screen positions too.
    const double cx = ui::_MW, cy = ui::_MH;
    nine(g.get(), o.bgPath, o.width, o.height, 20, cx, cy, guiparts::sizes(c_))->name = "imgBg";
    // The frame picture is turned by 90 degrees, so it is built with width and height swapped: for
    // a 655 by 500 box it is made 500 wide and 655 high, and covers 655 by 500 once rotated.
    if (auto frame =
            nine(g.get(), "assets/image/image9/image73.png", o.height, o.width, 40, cx, cy, guiparts::sizes(c_))) {
        frame->rotation = 90;
        frame->name = "imgFrame";
    }
    const double top = cy - o.height / 2;
    engine::newImage(g.get(), "assets/image/image9/image5.png")->y = top;
    // Children count from 1, so this is the image inserted on the line before. Nothing may be
    // inserted between the two lines.
    g->child(g->numChildren())->x = cx;
    if (!o.titlePath.empty()) {
        auto t = engine::newImage(g.get(), o.titlePath);
        t->x = cx;
        t->y = top;
    }
    closeButton(g.get(), "assets/image/button/btn7.png", "assets/image/button/btn7_over.png", cx + o.width / 2 - 20,
                top + 20, o.btnClose);
    return g;
}

void GUIBoxes::closeButton(engine::Group* parent, const std::string& normal, const std::string& over, double x,
                           double y, std::function<void()> close) {
    // The sound comes before close, which may remove the box that holds this button. An empty
    // close leaves a button that just plays the sound.
    guiparts::imageButton(parent, normal, over, x, y, "btnClose", [this, close] {
        playButton();
        if (close) close();
    });
}

ui::GroupPtr GUIBoxes::createRedCommonBoxNew(const RedCommonBoxNewOptions& o) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "redCommonBoxNew";
    const double cx = ui::_MW, cy = ui::_MH;
    nine(g.get(), o.bgPath, o.width, o.height, 20, cx, cy, guiparts::sizes(c_))->name = "imgBg";
    const double top = cy - o.height / 2;
    auto plate = engine::newImage(g.get(), "assets/image/box/box127.png");
    plate->x = cx;
    plate->y = top + 50;
    if (!o.titlePath.empty()) {
        auto t = engine::newImage(g.get(), o.titlePath);
        t->x = cx;
        t->y = top + 50;
    }
    closeButton(g.get(), o.defaultPath, o.overPath, cx + o.width / 2 - 35, top + 80, o.btnClose);
    return g;
}

std::shared_ptr<AngleBox> GUIBoxes::createBoxWithAngle(double width, double height) {
    auto g = std::make_shared<AngleBox>();
    c_.engine.stage->insert(g);
    auto box = nine(g.get(), "assets/image/image9/image48.png", width, height, 30, 0, 0, guiparts::sizes(c_));
    if (box) {
        // With the anchor on the middle of the bottom edge, the group's origin is the bubble's
        // foot and a taller bubble grows upwards. The pointer hangs from y = -17, overlapping the
        // bubble's last 17 points.
        ui::setAnchor(box.get(), 0.5, 1);
        box->x = 0;
        box->y = 0;
    }
    g->box = box;
    auto angle = engine::newImage(g.get(), "assets/image/chat/chat1_image9_image48.png");
    angle->anchorY = 0;
    angle->y = -17;
    g->angle = angle;
    return g;
}

ui::GroupPtr GUIBoxes::itemFrame(const ItemFrameOptions& o, bool isNew) {
    auto frame = ui::newGroup(c_.engine.stage.get());
    // The isNew argument chooses the frame's style, while the option of the same name goes just to
    // the icon builder; the two are independent.
    frame->name = isNew ? "itemFrameNew" : "itemFrame";
    ui::newMaskLayer(frame.get(), 0.2)->name = "mask";
    auto content = ui::newGroup(frame.get());
    content->name = "content";
    content->x = ui::_MW;
    content->y = ui::_MH;
    const std::string bg = o.imgBG.value_or(isNew ? "assets/image/image9/image211.png" : "assets/image/image9/image37.png");
    ui::Sprite9ImageOptions so;
    so.path = bg;
    so.infoCache = guiparts::sizes(c_);
    so.height = 355;
    so.edge = ui::Edges{20, 20, 20, 20};
    so.y = -10;
    so.parent = content.get();
    if (auto img = ui::newSprite9Image(so)) img->name = "imgBg";

    // A given prop wins over `format`. With neither a prop nor gUI there is no icon, and the frame
    // is built without one.
    engine::ObjectPtr icon;
    if (o.prop) {
        icon = o.prop->createIconWithNum();
    } else if (c_.gUI) {
        icon = c_.gUI->icons.createIconWithNum(o.format, o.isNew);
    }
    if (icon) {
        content->insert(icon);
        icon->x = 0;
        icon->y = -80;
        icon->name = "icon";
    }

    // The amount line: pieces side by side, centred on the screen's centre line.
    auto line = ui::newGroup(content.get());
    line->name = "gLine";
    line->y = 20;
    const engine::Color first = rgb255(246, 230, 200), green = rgb255(106, 253, 0);
    // Pieces are kept in reading order. The raw pointers stay valid because the line group owns
    // the objects, and they are not used after this function. An empty text adds no piece and so
    // takes no room.
    std::vector<engine::DisplayObject*> pieces;
    auto piece = [&](const std::string& s, const engine::Color& col) {
        if (s.empty()) return;
        engine::TextOptions t;
        t.parent = line.get();
        t.text = s;
        t.font = ui::_DefaultFont;
        t.fontSize = 28;
        auto txt = engine::newText(t);
        txt->setFillColor(col);
        pieces.push_back(txt.get());
    };
    piece(o.text1, first);
    if (o.prop) {
        piece(o.prop->getPropName() + "x" + numText(o.num), green);
    } else {
        // Positions count from 1, so a format of [1, 3] shows res/3.png.
        auto res = engine::newImage(line.get(), "assets/image/res/" + std::to_string(loose::intAt(o.format, 2)) + ".png");
        res->name = "imgRes";
        pieces.push_back(res.get());
        piece(numText(o.num), green);
    }
    piece(o.text2, first);
    // Widths are measured first and the pieces then laid out from -total / 2. Widths of 60, 30 and
    // 90 give a total of 180, a start at -90 and centres at -60, -15 and 45. The absolute scale
    // keeps a mirrored piece from counting as negative width.
    double total = 0;
    for (auto* p : pieces) total += p->width() * std::fabs(p->xScale);
    double x = -total / 2;
    for (auto* p : pieces) {
        const double w = p->width() * std::fabs(p->xScale);
        p->anchorX = 0.5;
        p->anchorY = 0.5;
        p->x = x + w / 2;
        p->y = 0;
        x += w;
    }

    // The buttons live inside the frame, so a strong pointer in their handlers would keep the
    // frame alive through itself. The frame is removed before the listener runs: the listener may
    // open another frame, and a second press finds this one dead.
    std::weak_ptr<ui::Group> weak = frame;
    auto press = [this, weak](std::function<void()> listener) {
        return [this, weak, listener](engine::TouchEvent&) {
            auto f = weak.lock();
            if (!f || f->isDead()) return;
            playButton();
            f->removeSelf();
            if (listener) listener();
        };
    };
    if (c_.gUI) {
        CommonButtonOptions b;
        b.parent = content.get();
        b.colorHex = o.txtClor;
        b.size = o.txtSize;
        if (isNew) {
            b.btnType = o.btnType.value_or(117);
            b.width = 183;
            b.height = 65;
        } else {
            b.btnType = o.btnType.value_or(36);
        }
        b.text = "确定";
        b.onRelease = press(o.okListener);
        auto ok = isNew ? c_.gUI->dialogs.createCommonButtonNew(b) : c_.gUI->dialogs.createCommonButton(b);
        // The same options serve both buttons; just the caption and the handler change, so type,
        // size and colour stay equal.
        b.text = "取消";
        b.onRelease = press(o.cancelListener);
        auto cancel = isNew ? c_.gUI->dialogs.createCommonButtonNew(b) : c_.gUI->dialogs.createCommonButton(b);
        if (ok) {
            ok->name = "btnOk";
            ok->x = -150;
            ok->y = 95;
        }
        if (cancel) {
            cancel->name = "btnCancel";
            cancel->x = 150;
            cancel->y = 95;
        }
    }
    // The pop-in is applied to the content alone, which is why the mask is its sibling and not its
    // parent.
    if (c_.animations) c_.animations->popIn(content);
    return frame;
}

ui::GroupPtr GUIBoxes::createItemFrame(const ItemFrameOptions& o) { return itemFrame(o, false); }
ui::GroupPtr GUIBoxes::createItemFrameNew(const ItemFrameOptions& o) { return itemFrame(o, true); }

void GUIBoxes::fillGrey(engine::DisplayObject* obj) {
    // A missing or removed object is left alone.
    if (!obj || obj->isDead()) return;
    if (obj->isGroup()) {
        // A group is not greyed itself: the call descends to its children and marks the leaves
        // that have a fill. An empty group is left as it is.
        const auto children = static_cast<engine::Group*>(obj)->children();
        for (const auto& c : children) fillGrey(c.get());
        return;
    }
    if (ui::hasFillOperation(*obj)) obj->grayscale = true;
}

RowViewPtr GUIBoxes::createRowView(const RowViewOptions& o) {
    auto rv = std::make_shared<RowView>();
    rv->name = "rowView";
    c_.engine.stage->insert(rv);
    // The views inside the list store the closures below, so a strong pointer to the list would
    // form a cycle.
    std::weak_ptr<RowView> weak = rv;
    auto build = o.createItemFunc;
    const double width = o.width, rowHeight = o.rowHeight, ax = o.rowAnchorX, ay = o.rowAnchorY;

    std::function<void(int)> addRow;
    if (!o.isTableView) {
        engine::ScrollViewOptions so;
        placeView(so, o, rv.get());
        so.horizontalScrollDisabled = true;
        rv->scroll = engine::newScrollView(so);
        addRow = [weak, build, width, rowHeight, ax, ay](int i) {
            auto self = weak.lock();
            if (!self || self->isDead() || !self->scroll) return;
            auto row = std::make_shared<RowGroup>();
            row->index = i;
            row->name = "row";
            self->scroll->insert(row);
            // The row learns its scroll view before build runs, so that the caller's function can
            // already use it.
            GFunc::setView(*row, ui::scrollTargetOf(self->scroll));
            if (build) build(*row);
            ui::setAnchor(row.get(), ax, ay);
            row->x = width / 2;
            // With rowHeight 100, row 3 sits at y 200 for anchor 0 and at 250 for anchor 0.5,
            // covering the same strip. The scroll height grows to 300 with that row, so rows added
            // in later batches extend the range.
            row->y = (i - 1) * rowHeight + ay * rowHeight;
            self->scroll->setScrollHeight(i * rowHeight);
        };
    } else {
        engine::TableViewOptions to;
        placeView(to, o, rv.get());
        to.noLines = true;
        to.hideScrollBar = true;
        // In table mode the content is built when the table renders a row, numbered by the table's
        // own index. The anchor is fixed at the top middle; rowAnchorX and rowAnchorY apply to
        // scroll mode.
        to.onRowRender = [weak, build, width](engine::RowRenderEvent& ev) {
            auto self = weak.lock();
            if (!self || self->isDead() || !ev.row) return;
            auto row = std::make_shared<RowGroup>();
            row->index = ev.row->index;
            row->name = "row";
            ev.row->insert(row);
            if (self->table) GFunc::setView(*row, ui::scrollTargetOf(self->table));
            if (build) build(*row);
            ui::setAnchor(row.get(), 0.5, 0);
            row->x = width / 2;
            row->y = 0;
        };
        rv->table = engine::newTableView(to);
        // Adds just an empty, transparent slot of the right height, so the row number is not
        // needed; onRowRender fills it.
        addRow = [weak, rowHeight](int) {
            auto self = weak.lock();
            if (!self || self->isDead() || !self->table) return;
            engine::RowOptions r;
            r.rowHeight = rowHeight;
            r.rowColor = {1, 1, 1, 0};
            self->table->insertRow(r);
        };
    }

    // With batches, the caller may hold the list before all its rows exist. Without gFunc the rows
    // are added at once even when delayRow is set, and a rowNum of 0 adds none.
    if (o.delayRow > 0 && c_.gFunc) {
        GFunc::DelayToFuncOptions d;
        d.group = rv;
        d.delayFunc = addRow;
        d.totalTimes = o.rowNum;
        d.doTimes = o.delayRow;
        d.time = kRowBatchMs;
        c_.gFunc->delayToFunc(std::move(d));
    } else {
        for (int i = 1; i <= o.rowNum; ++i) addRow(i);
    }
    return rv;
}

}  // namespace client
