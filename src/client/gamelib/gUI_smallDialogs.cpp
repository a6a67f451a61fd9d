/*
 * Builds small pieces of interface from stage groups, images and callbacks. Most are put together
 * in one go and returned for the caller to place or remove. The record panel is the exception:
 * createRecord stores three functions on the panel, where refreshTopMsg draws the short view,
 * refreshAllMsg fills the sheet with rows, and checkMore opens or closes that sheet. These share
 * the panel's records, isShow and blocker, and reach the panel through weak pointers, since strong
 * ones stored on the panel itself would never let it go.
 */
#include "client/gamelib/gUI_smallDialogs.hpp"

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/layout.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;

using guiparts::text;

}  // namespace

GUISmallDialogs::GUISmallDialogs(Context& c) : c_(c) {}

void GUISmallDialogs::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

// Leaves for the recharge scene only from the prompt's OK listener. Returns null when there is no
// gUI to show the prompt.
ui::GroupPtr GUISmallDialogs::gotoRecharge() {
    if (!c_.gUI) return nullptr;
    TextOptionOptions o;
    o.texts = {kNoGold};
    o.okListener = [this] {
        if (c_.gFunc) c_.gFunc->gotoScene("home.rechargeView");
    };
    return c_.gUI->dialogs.showTextOption(o);
}

ui::GroupPtr GUISmallDialogs::createAlphaBox(const AlphaBoxOptions& o) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "alphaBox";
    // Shade and frame hang from this line with anchorY 0, so a box 400 high starts 200 above the
    // middle and ends 200 below it.
    const double top = ui::_MH - o.height / 2;
    auto shade = engine::newRect(g.get(), 0, 0, o.width, o.height);
    shade->name = "imgShade";
    shade->setFillColor(0, 0, 0);
    shade->alpha = 0.8;
    shade->anchorY = 0;
    shade->x = ui::_MW;
    shade->y = top;
    // Touch and tap are separate events, so each needs its own listener returning true to stop at
    // the shade.
    shade->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    shade->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    ui::Sprite9ImageOptions so;
    so.path = "assets/image/image9/image83.png";
    so.infoCache = guiparts::sizes(c_);
    so.width = o.width;
    so.height = o.height;
    so.edge = o.edge;
    so.anchorY = 0;
    so.x = ui::_MW;
    so.y = top;
    so.parent = g.get();
    if (auto box = ui::newSprite9Image(so)) {
        box->name = "imgBox";
        box->xScale = -1;  // mirrored left to right
    }
    auto plate = engine::newImage(g.get(), "assets/image/image9/image5.png");
    plate->x = ui::_MW;
    plate->y = top + 7;
    if (!o.titlePath.empty()) {
        auto title = engine::newImage(g.get(), o.titlePath);
        title->name = "imgTitle";
        title->x = ui::_MW;
        title->y = top + 7;
    }
    ui::ButtonOptions b;
    b.defaultImage = "assets/image/button/btn15.png";
    b.overImage = "assets/image/button/btn15_over.png";
    b.parent = g.get();
    b.x = ui::_MW + o.width / 2 - 37;
    b.y = top + 30;
    // Copied, because the options are only borrowed for this call while the button lives on. The
    // button does nothing but call it: taking the box off the stage is up to the caller's
    // function.
    auto close = o.closeFunc;
    b.onRelease = [close](engine::TouchEvent&) {
        if (close) close();
    };
    if (auto btn = ui::newButton(b)) btn->name = "btnClose";
    return g;
}

// A record of three items gives item 3, one of six gives item 6.
std::string GUISmallDialogs::recordTime(const json& record) {
    return loose::size(record) > 3 ? loose::textAt(record, 6) : loose::textAt(record, 3);
}

// Children are inserted from back to front: mask, sheet, panel, arrow, top group, button. The
// sheet therefore slides out from behind the panel, and a change in this order would let it cover
// the panel. The panel starts closed, with the first record in its short view.
RecordPanelPtr GUISmallDialogs::createRecord(const RecordOptions& o) {
    auto p = std::make_shared<RecordPanel>();
    p->name = "record";
    c_.engine.stage->insert(p);
    // Anything but an array counts as no records, so the functions below can rely on an array.
    p->records = o.initData.is_array() ? o.initData : json::array();

    auto mask = ui::newMaskLayer(p.get(), 0.5);
    mask->name = "mask";
    mask->isVisible = false;
    p->mask = mask;
    auto sheet = ui::newGroup(p.get());
    sheet->name = "sheet";
    p->sheet = sheet;
    auto panel = engine::newImage(p.get(), "assets/image/box/box20.png");
    panel->name = "imgPanel";
    panel->setHeight(panel->height() * 0.8);
    panel->anchorY = 1;
    panel->x = ui::_MW;
    panel->y = 1334;
    p->panel = panel;
    auto arrow = engine::newImage(p.get(), "assets/image/other/angle.png");
    arrow->name = "imgArrow";
    arrow->x = 708;
    arrow->y = 1288;
    if (c_.animations) c_.animations->upDownAction(arrow);
    p->arrow = arrow;
    auto top = ui::newGroup(p.get());
    top->name = "gTop";
    p->gTop = top;

    std::weak_ptr<RecordPanel> weak = p;
    auto createItem = o.createItem;
    const double spanY = o.contentSpanY;

    // Clears the top group and hides arrow and button first, then brings them back only for a real
    // record. With no records the panel therefore stays bare and offers nothing to open. btnMore
    // is tested because it is created after this function.
    p->refreshTopMsg = [weak, createItem](const json& record, bool expanded) {
        auto self = weak.lock();
        if (!self || self->isDead()) return;
        self->arrow->isVisible = false;
        if (self->btnMore) self->btnMore->isVisible = false;
        common::cleanGroups(self->gTop.get(), 0);
        if (record.is_null() || !createItem) return;
        self->arrow->isVisible = true;
        if (self->btnMore) self->btnMore->isVisible = true;
        RecordItem item = createItem(record, 480.0, expanded);
        if (!item.display) return;
        static_cast<engine::Group*>(self->gTop.get())->insert(item.display);
        item.display->x = 20;
        item.display->y = 1270;
        if (item.btn) item.btn->isVisible = false;
        // Cuts a paragraph of several lines down to its first: the pieces of later lines are
        // hidden, not removed, and dots follow the first line. Lines are numbered from 1.
        if (auto& m = item.txtMultiInfo; m && m->lineNum > 1) {
            for (auto& [line, pieces] : m->lineObject)
                if (line > 1)
                    for (auto& t : pieces) t->isVisible = false;
            const auto& first = m->lineObject[1];
            if (!first.empty()) {
                const auto& last = first.back();
                engine::TextOptions t;
                t.parent = m.get();
                t.text = "...";
                t.font = last->font;
                t.fontSize = 24;
                auto dots = engine::newText(t);
                dots->name = "txtDots";
                dots->anchorX = 0;
                dots->anchorY = last->anchorY;
                // The right edge of the last piece whatever its anchor: at x 100 and 60 wide it is
                // 160 with anchorX 0, and 130 with anchorX 0.5.
                dots->x = last->x + last->width() * (1 - last->anchorX);
                dots->y = last->y;
            }
            m->y -= 8;
        }
    };

    // Rebuilds the sheet from nothing and sets it at its open position, y 1238. The rows come
    // later, one per timer step, so the scroll view is still empty when this returns.
    p->refreshAllMsg = [this, weak, createItem, spanY] {
        auto self = weak.lock();
        if (!self || self->isDead()) return;
        auto* sh = static_cast<engine::Group*>(self->sheet.get());
        common::cleanGroups(sh, 0);
        ui::setAnchor(sh, 0.5, 1);
        sh->x = ui::_MW;
        sh->y = 1238;
        auto bg = engine::newImage(sh, "assets/image/image9/image57.png");
        bg->name = "imgSheetBg";
        engine::ScrollViewOptions so;
        so.parent = sh;
        so.width = bg->width() - 10;
        so.height = bg->height() - 10;
        so.horizontalScrollDisabled = true;
        so.hideBackground = true;
        so.hideScrollBar = true;
        so.topPadding = 20;
        so.bottomPadding = 20;
        auto scroll = engine::newScrollView(so);
        scroll->name = "svRecords";
        std::weak_ptr<engine::ScrollView> weakScroll = scroll;
        // Running height of the rows so far. It is shared because each row is laid out in a
        // separate call, after this function has returned.
        auto bottom = std::make_shared<double>(0);
        // A copy, so that the rows still to come match totalTimes even if the panel's records are
        // replaced meanwhile.
        const json list = self->records;
        if (!c_.gFunc) return;
        GFunc::DelayToFuncOptions d;
        d.group = scroll;
        d.totalTimes = static_cast<int>(list.size());
        d.time = kRowMs;
        d.delayFunc = [weakScroll, list, createItem, bottom, spanY](int i) {
            auto sv = weakScroll.lock();
            // The view may have been closed between two rows; the remaining steps then do nothing.
            if (!sv || sv->isDead() || !createItem) return;
            // Steps count from 1, the array from 0.
            const json& record = list[static_cast<size_t>(i - 1)];
            auto row = ui::newGroup(nullptr);
            row->name = "row";
            sv->insert(row);
            const double cx = sv->viewWidth() / 2;
            row->x = cx;
            row->y = *bottom;
            auto badge = engine::newImage(row.get(), "assets/image/other/rank4.png");
            badge->x = -337;
            badge->y = 30;
            auto num = text(row.get(), std::to_string(i), 32);
            num->setFillColor(237.0 / 255, 161.0 / 255, 16.0 / 255);
            num->x = -337;
            num->y = 30;
            // Neither width nor expanded is given here, which tells createItem to make the full
            // form of the record.
            RecordItem item = createItem(record, std::nullopt, std::nullopt);
            double itemH = 0;
            if (item.display) {
                row->insert(item.display);
                item.display->x = -304;
                item.display->y = 30;
                itemH = item.display->height();
                if (item.btn && item.btn->btn) item.btn->btn->view = ui::scrollTargetOf(sv);
            }
            auto time = text(row.get(), "时间：" + recordTime(record), 26);
            time->name = "txtTime";
            if (const engine::Color* c = GColor::getColor("lightWhite")) time->setFillColor(*c);
            time->anchorX = 0;
            time->x = -305;
            // Time and rule follow the record's height. With itemH 60 and spanY 0 the time is at
            // 120 and the rule at 150; a rule 4 high then makes the next row start 152 lower.
            time->y = 30 + itemH + 30 + spanY;
            auto rule = engine::newImage(row.get(), "assets/image/other/rule2.png");
            rule->x = 0;
            rule->y = 30 + itemH + 60 + spanY;
            *bottom += rule->y + rule->height() / 2;
            // Raised after each row, so the list can be scrolled to what is already there.
            sv->setScrollHeight(*bottom);
        };
        c_.gFunc->delayToFunc(std::move(d));
    };

    // Toggles the sheet. Opening first asks checkMoreFunc for a list and starts moving only when
    // the list arrives; closing starts at once. Without checkMoreFunc a closed panel stays closed.
    p->checkMore = [this, weak, checkMore = o.checkMoreFunc] {
        auto self = weak.lock();
        if (!self || self->isDead()) return;
        engine::Engine& e = c_.engine;
        const double ph = self->panel->height();
        if (!self->isShow) {
            if (!checkMore) return;
            checkMore([this, weak, ph](const json& list) {
                // The answer may come after the panel is gone, so it is looked up again here.
                auto s = weak.lock();
                if (!s || s->isDead()) return;
                engine::Engine& en = c_.engine;
                s->records = list.is_array() ? list : json::array();
                // At alpha 0.01 this layer is practically invisible. It lies over the panel's
                // other children during the slide, and the slide's onComplete takes it away.
                auto block = ui::newMaskLayer(s.get(), 0.01);
                block->name = "blocker";
                s->blocker = block;
                // Must come before y is read: it puts the sheet back at 1238, while the last
                // closing left it one panel height lower.
                s->refreshAllMsg();
                auto* sh = s->sheet.get();
                const double y = sh->y;
                // Starts one panel height below the resting place: with a panel 200 high the sheet
                // travels from 1438 to 1238.
                sh->y = y + ph;
                engine::TransitionParams up;
                up.time = kSlideMs;
                up.set("y", y);
                up.onComplete = [weak](engine::DisplayObject&) {
                    auto s2 = weak.lock();
                    if (!s2 || s2->isDead()) return;
                    // The top record is drawn again as expanded only once the sheet has arrived,
                    // together with the turned arrow.
                    s2->refreshTopMsg(loose::at(s2->records, 1), true);
                    if (s2->blocker) s2->blocker->removeSelf();
                    s2->blocker = nullptr;
                    s2->arrow->rotation = 180;
                    if (s2->btnMore) s2->btnMore->isVisible = true;
                };
                en.transitions.to(s->sheet, up);
                s->mask->isVisible = true;
                // Set to 0 before the fade, otherwise the mask would appear at full strength in
                // the first frame.
                s->mask->alpha = 0;
                engine::TransitionParams in;
                in.time = kSlideMs;
                in.set("alpha", 0.5);
                en.transitions.to(s->mask, in);
                s->isShow = true;
            });
            return;
        }
        self->isShow = false;
        engine::TransitionParams down;
        down.time = kSlideMs;
        down.set("y", self->sheet->y + ph);
        // The rows are removed after the slide, so they stay visible on the way down. The sheet
        // group itself is kept for the next opening.
        down.onComplete = [weak](engine::DisplayObject& sh) {
            if (weak.expired()) return;
            common::cleanGroups(&sh, 0);
        };
        e.transitions.to(self->sheet, down);
        auto block = ui::newMaskLayer(self.get(), 0.01);
        block->name = "blocker";
        self->blocker = block;
        engine::TransitionParams fade;
        fade.time = kSlideMs;
        fade.set("alpha", 0);
        // Runs as long as the slide and does the rest of the closing: hides the mask, lifts the
        // blocker, turns the arrow back and restores the short top record.
        fade.onComplete = [weak](engine::DisplayObject& m) {
            auto s = weak.lock();
            if (!s || s->isDead()) return;
            m.alpha = 0.5;
            m.isVisible = false;
            if (s->blocker) s->blocker->removeSelf();
            s->blocker = nullptr;
            s->arrow->rotation = 0;
            s->refreshTopMsg(loose::at(s->records, 1), false);
        };
        e.transitions.to(self->mask, fade);
    };

    p->btnMore = guiparts::imageButton(p.get(), "assets/image/button/btn29.png", "assets/image/button/btn29_over.png", 613,
                                       1288, "btnMore", [this, weak] {
                                           playButton();
                                           if (auto s = weak.lock(); s && s->checkMore) s->checkMore();
                                       });
    // Comes last because it needs btnMore: with no records it has to hide that button too.
    p->refreshTopMsg(loose::at(p->records, 1), false);
    return p;
}

ui::GroupPtr GUISmallDialogs::createWarmHint(const std::vector<std::string>& lines, std::function<void()> go) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "warmHint";
    // Each line adds 45 to the panel: three lines give 175 + 135 = 310.
    const double h = 175 + 45 * static_cast<double>(lines.size());
    ui::Sprite9ImageOptions so;
    so.path = "assets/image/box/box123.png";
    so.infoCache = guiparts::sizes(c_);
    so.width = 749;
    so.height = h;
    so.edge = ui::Edges{80, 80, 40, 40};
    so.parent = g.get();
    if (auto panel = ui::newSprite9Image(so)) panel->name = "imgPanel";
    auto block = ui::newGroup(g.get());
    block->name = "gLines";
    std::shared_ptr<engine::Text> first;
    for (size_t i = 1; i <= lines.size(); ++i) {
        auto t = text(block.get(), lines[i - 1], 30);
        t->name = "txtLine";
        t->anchorX = 0;
        t->x = 0;
        t->y = static_cast<double>(i) * 45;
        // All separators are centred under the first line, so they stay in one column however long
        // the other lines are.
        if (!first) first = t;
        // No separator below the last line.
        if (i < lines.size()) {
            auto sep = engine::newImage(block.get(), "assets/image/other/line9.png");
            sep->name = "imgLine";
            sep->x = first->x + first->width() / 2;
            sep->anchorY = 0;
            sep->y = t->y + t->height() / 2 + 5;
        }
    }
    // Done once all lines are in, so that the finished block is what gets centred.
    ui::setAnchor(block.get(), 0.5, 0.5);
    block->x = 0;
    block->y = -20;
    if (c_.gUI) {
        CommonButtonOptions b;
        b.btnType = 117;
        b.width = 183;
        b.height = 65;
        b.text = "前往经营";
        b.parent = g.get();
        b.onRelease = [go](engine::TouchEvent&) {
            if (go) go();
        };
        if (auto btn = c_.gUI->dialogs.createCommonButtonNew(b)) {
            btn->name = "btnGo";
            btn->x = 0;
            // Measured from the panel's lower edge, so the button keeps its distance as lines are
            // added: a height of 310 puts it at 100.
            btn->y = h / 2 - 55;
        }
    }
    return g;
}

ui::GroupPtr GUISmallDialogs::newAreaImage(double areaNumber) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "areaImage";
    bool current = false;
    if (c_.runtimeData) {
        const auto cur = loose::toNumber(c_.runtimeData->data.areaType);
        // Without runtime data, or when areaType is not a number, the badge keeps the picture for
        // an area that isn't current.
        current = cur && *cur == areaNumber;
    }
    auto bg = engine::newImage(g.get(), current ? "assets/image/bg/areaType/2.png" : "assets/image/bg/areaType/1.png");
    bg->name = "imgBg";
    bg->anchorX = 0;
    bg->x = 0;
    // Raw pointers are enough here: the group owns the images and the list is gone when the
    // function returns.
    std::vector<engine::DisplayObject*> row;
    if (c_.gUI) {
        NumImgOptions n;
        n.num = numText(areaNumber);
        n.imgType = 29;
        n.parent = g.get();
        if (auto num = c_.gUI->createNumImg(n)) {
            num->name = "numArea";
            row.push_back(num.get());
        }
    }
    auto area = engine::newImage(g.get(), "assets/image/tip/areaTip/area.png");
    area->name = "imgArea";
    row.push_back(area.get());
    // The background has anchorX 0 and x 0, so half its width is its middle. Number and caption
    // are centred there as one row; without a number the caption stands alone.
    layout::centerInX(bg->width() / 2, row);
    return g;
}

}  // namespace client
