/*
 * Builds modal question boxes from one shared layout, and framed buttons with a label. Each dialog
 * takes the same path: openBox puts the mask and layout on the stage, the caller adds its content
 * and measures it, and wire sizes the background, places the buttons and sets what a press does. A
 * press closes the dialog first and runs the caller's listener afterwards. Both public button
 * builders go through commonButton and differ in the label's defaults and look.
 */
#include "client/gamelib/gUI_dialogs.hpp"

#include <cmath>
#include <utility>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/init.hpp"
#include "client/ui/loader.hpp"
#include "engine/engine.hpp"

namespace client {

namespace {

engine::Color hexColor(const std::string& text) {
    const auto c = GColor::hex(text);
    return {c[0], c[1], c[2], 1};
}

constexpr const char* kOutline = "4D2818";
const ui::Edges kButtonEdges{15, 40, 40, 40};

}  // namespace

GUIDialogs::GUIDialogs(Context& c) : c_(c), e_(c.engine) {}

void GUIDialogs::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect(kButtonSound);
}

// The caller gets either a box with its parts bound or nullopt. When the layout does not load or
// lacks a part, the whole dialog group is removed, so that no mask is left over the screen.
std::optional<GUIDialogs::Box> GUIDialogs::openBox(const char* who) {
    if (!c_.ui) {
        e_.log.line(std::string(who) + ": the widget kit has no layout loader");
        return std::nullopt;
    }
    Box box;
    box.dialog = ui::newGroup(e_.stage.get());
    box.dialog->name = who;
    ui::newMaskLayer(box.dialog, 0.2)->name = "mask";
    box.layout = c_.ui->load(box.dialog, kDialogLayout);
    if (!box.layout) {
        box.dialog->removeSelf();
        return std::nullopt;
    }
    // These two are not read afterwards; binding them makes the buttons part of the completeness
    // check, and wire looks them up again by name.
    ui::Button *okBtn = nullptr, *cancelBtn = nullptr;
    const bool complete = ui::bindParts(
        *box.layout,
        {{"imgBg", &box.imgBg}, {"gOk", &box.gOk}, {"gCancel", &box.gCancel}, {"gOk.btn", &okBtn},
         {"gCancel.btn", &cancelBtn}},
        [this](const std::string& line) { e_.log.line(line); }, std::string("layout ") + kDialogLayout);
    if (!complete) {
        box.dialog->removeSelf();
        return std::nullopt;
    }
    return box;
}

// Runs after the content is in place, because both heights come from the measured content. The
// text dialogs pass delayed as true, the custom one as false.
void GUIDialogs::wire(const Box& box, int showType, double buttonsY, double bgHeight, std::function<void()> ok,
                      std::function<void()> cancel, bool delayed) {
    box.gOk->y = buttonsY;
    box.gCancel->y = buttonsY;
    box.imgBg->setHeight(bgHeight);
    if (showType == 2) {
        box.gCancel->isVisible = false;
        box.gOk->x = 0;
    }
    ui::setAnchor(box.layout.get(), 0.5, 0.5);
    box.layout->x = ui::_MW;
    box.layout->y = ui::_MH;

    // Held weakly because the handlers are stored on buttons inside the dialog; a strong pointer
    // there would make the dialog own itself.
    std::weak_ptr<engine::Group> weak = box.dialog;
    auto press = [this, weak, delayed](std::function<void()> listener) {
        return scope_.wrap([this, weak, delayed, listener](engine::TouchEvent&) {
            // Wrapped a second time because the close can run from a timer, later than the press
            // that was let through.
            auto close = scope_.wrap([this, weak, listener]() {
                auto d = weak.lock();
                // Two presses can both be waiting on the delay. The first to run removes the
                // dialog and the second stops here, so one listener at most is called.
                if (!d || d->isDead()) return;
                playButton();
                d->removeSelf();
                // Runs last, with the dialog already removed, so a listener can open another
                // dialog without the old one in the way.
                if (listener) listener();
            });
            if (delayed) e_.timers.performWithDelay(kPressDelayMs, [close](engine::TimerEvent&) { close(); });
            else close();
        });
    };
    box.gOk->f<ui::Button>("btn")->_onRelease = press(std::move(ok));
    box.gCancel->f<ui::Button>("btn")->_onRelease = press(std::move(cancel));
    if (c_.animations) c_.animations->popIn(box.layout);
}

ui::GroupPtr GUIDialogs::showTextOption(const TextOptionOptions& o) {
    MultiTextOptionOptions m;
    // Only the text is set, so each line takes the dialog's colour, size and gap.
    for (const std::string& t : o.texts) m.texts.emplace_back(t);
    m.okListener = o.okListener;
    m.cancelListener = o.cancelListener;
    m.showType = o.showType;
    m.fontSize = o.fontSize;
    m.defaultColor = "color3";
    return lines("textOption", m);
}

ui::GroupPtr GUIDialogs::showMultiTextOption(const MultiTextOptionOptions& o) { return lines("multiTextOption", o); }

ui::GroupPtr GUIDialogs::lines(const char* who, const MultiTextOptionOptions& o) {
    std::optional<Box> box = openBox(who);
    if (!box) return nullptr;
    auto block = ui::newGroup(box->layout.get());
    block->name = "gText";
    block->y = 45;
    const engine::Color* palette = GColor::getColor(o.defaultColor);
    for (const MultiTextLine& line : o.texts) {
        // Read before newText adds the line to the block, since the new line would change the
        // height.
        const double y = block->height() + line.gap.value_or(o.height);
        engine::TextOptions t;
        t.parent = block.get();
        t.text = line.text;
        t.font = ui::_DefaultFont;
        t.fontSize = line.size.value_or(o.fontSize);
        auto txt = engine::newText(t);
        txt->name = "txtLine";
        if (line.color) txt->setFillColor(*line.color);
        else if (palette) txt->setFillColor(*palette);
        txt->anchorX = 0.5;
        txt->anchorY = 0;
        txt->x = 0;
        txt->y = y;
    }
    const double h = block->height();
    wire(*box, o.showType, 45 + h + 90, h + 220, o.okListener, o.cancelListener, true);
    return box->dialog;
}

void GUIDialogs::showCusOption(const CusOptionOptions& o) {
    if (!o.obj || o.obj->isDead()) {
        e_.log.line("showCusOption: no content object");
        return;
    }
    std::optional<Box> box = openBox("cusOption");
    if (!box) return;
    // Inserted only once the box stands, so a failed openBox leaves the caller's object where it
    // was.
    box->layout->insert(o.obj);
    ui::setAnchor(o.obj.get(), 0.5, 0);
    o.obj->x = 0;
    o.obj->y = 60;
    // The scale is applied by hand, and its sign dropped so that a flipped object still counts as
    // a positive height: 200 at a scale of -0.5 gives 100.
    const double h = o.obj->height() * std::fabs(o.obj->yScale);
    wire(*box, o.showType, 60 + h + 74, h + 220, o.okListener, o.cancelListener, false);
}

CommonButtonPtr GUIDialogs::commonButton(const CommonButtonOptions& o, bool plainLabel) {
    std::string normal = o.path.value_or("assets/image/button/btn6.png");
    std::string pressed = o.pathOver.value_or("assets/image/button/btn6_over.png");
    if (o.btnType) {
        const std::string n = std::to_string(*o.btnType);
        normal = "assets/image/button/btn" + n + ".png";
        pressed = "assets/image/button/btn" + n + "_over.png";
    }
    auto g = std::make_shared<CommonButton>();
    // The group goes on the stage first and stays there when no parent is given.
    e_.stage->insert(g);
    if (o.parent) o.parent->insert(g);
    ui::Sprite9ImageOptions s;
    s.edge = kButtonEdges;
    s.width = o.width;
    s.height = o.height;
    s.parent = g.get();
    s.infoCache = c_.ui ? &c_.ui->sprite9Info : nullptr;
    s.path = normal;
    auto imgNormal = ui::newSprite9Image(s);
    // Only the path changes between the two pictures, so both states share the same size and
    // edges.
    s.path = pressed;
    auto imgPressed = ui::newSprite9Image(s);
    ui::ButtonOptions b;
    b.parent = g.get();
    b.onRelease = o.onRelease;
    if (imgNormal && imgPressed) {
        b.defaultImage = imgNormal;
        b.overImage = imgPressed;
        g->btn = ui::newButton(b);
    }
    // Reached when either picture or the button itself is missing. Removing the group also takes
    // away a picture that was already made in it.
    if (!g->btn) {
        g->removeSelf();
        return nullptr;
    }
    g->btn->name = "btn";
    const std::string text = o.text.value_or("");
    const std::string colour = o.colorHex.value_or(plainLabel ? "2c0900" : "FFF9D7");
    // An outline colour turns the plain label into a stroked one, which keeps the plain builder's
    // size and text colour defaults.
    if (plainLabel && !o.colorHex2) {
        engine::TextOptions t;
        t.parent = g.get();
        t.text = text;
        t.font = ui::_DefaultFont;
        t.fontSize = o.size.value_or(32);
        auto label = engine::newText(t);
        GColor::setColorT(label.get(), hexColor(colour));
        g->txtLabel = label;
    } else {
        ui::StrokeTextOptions t;
        t.text = text;
        t.size = o.size.value_or(plainLabel ? 32 : 28);
        t.color = hexColor(colour);
        // colorHex2 can be read here without a check: a plain label gets to this branch only when
        // it is set.
        t.strokeColor = hexColor(plainLabel ? *o.colorHex2 : std::string(kOutline));
        t.parent = g.get();
        auto label = ui::newStrokeText(t);
        if (label) ui::setAnchor(label.get(), 0.5, 0.5);
        g->txtLabel = label;
    }
    if (g->txtLabel) {
        g->txtLabel->name = "txtLabel";
        g->txtLabel->x = 0;
        g->txtLabel->y = plainLabel ? -4 : 0;
    }
    return g;
}

CommonButtonPtr GUIDialogs::createCommonButton(const CommonButtonOptions& o) { return commonButton(o, false); }

CommonButtonPtr GUIDialogs::createCommonButtonNew(const CommonButtonOptions& o) { return commonButton(o, true); }

}  // namespace client
