/*
 * Provides toasts, numbers made of pictures, a slide switch, tabs and progress bars. The factories
 * at the end of the file build or wrap display objects and wire their events to the small classes
 * before them. Switch handles its own touches, while Tab and ProgressProxy refer weakly to parts
 * of an existing group or image, which in turn keeps them alive through its fields. Visible
 * changes go either straight to the objects or through the engine's transitions, so code that sets
 * a position directly has to cancel a running slide first.
 */
#include "client/gamelib/gUI_widgets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/tools/common.hpp"
#include "client/ui/init.hpp"
#include "engine/engine.hpp"

namespace client {

namespace {

// A palette colour; an unknown name is reported and colours nothing.
const engine::Color* palette(const std::string& name) {
    const engine::Color* c = GColor::getColor(name);
    if (!c && engine::Engine::hasCurrent()) engine::Engine::current().log.line("the color " + name + " is not exist");
    return c;
}

// Fills a label (an outlined text colours its text only).
void fillLabel(engine::DisplayObject* obj, const engine::Color* c) {
    if (!obj || !c) return;
    if (auto* own = dynamic_cast<ui::OwnFillColor*>(obj)) own->fillColor(*c);
    else if (!obj->isGroup()) obj->setFillColor(*c);
}

// Affects outlined texts only; any other label is left as it is.
void strokeLabel(engine::DisplayObject* obj, const engine::Color* c) {
    if (!c) return;
    if (auto* st = dynamic_cast<ui::StrokeText*>(obj)) st->setStrokeColor(c->r, c->g, c->b, c->a);
}

}  // namespace

NumText::NumText(double n) {
    char buf[32];
    // Fourteen significant digits drop trailing zeros and binary rounding noise: 5.0 becomes "5"
    // and 0.1 + 0.2 becomes "0.3". The longest result fits well within the 32 bytes.
    std::snprintf(buf, sizeof buf, "%.14g", n);
    text = buf;
}

// ---------------------------------------------------------------- Switch

double Switch::range() const {
    // Zero until the images exist. A background 120 wide with a knob 40 wide gives 40, so the knob
    // runs from -40 to 40.
    if (!imgOn || !flag) return 0;
    return (imgOn->width() - flag->width()) / 2;
}

// Knob and mask share one x, which keeps the edge of the off picture under the knob. Both images
// must already be set.
void Switch::place(double knobX) {
    flag->x = knobX;
    imgOff->mask.x = knobX;
}

// A slide still running would overwrite the new position on its next step, so both are cancelled
// before placing.
void Switch::setIsON(bool on) {
    isON = on;
    if (engine::Engine::hasCurrent()) {
        auto& t = engine::Engine::current().transitions;
        t.cancel(flag.get());
        t.cancel(imgOff.get());
    }
    place(on ? range() : -range());
}

// Follows one touch from Began to its end: Began grabs the knob, Moved drags it, and any other
// phase settles it on a side and reports. Moves and ends without a preceding Began are swallowed.
bool Switch::onTouch(engine::TouchEvent& e) {
    if (!engine::Engine::hasCurrent()) return true;
    engine::Engine& en = engine::Engine::current();
    const auto local = contentToLocal(e.x, e.y);
    const double fx = local ? local->x : 0;
    const double r = range();
    if (e.phase == engine::Phase::Began) {
        en.transitions.cancel(flag.get());
        en.transitions.cancel(imgOff.get());
        // Focus brings the later events of this touch here even when the finger slides off the
        // switch.
        en.stage->setFocus(this, e.id);
        focused_ = true;
        dragged_ = false;
        // Keeps the grip point, so the knob doesn't jump to the finger. Knob at 40 and finger at
        // 50 give -10; moving the finger to 30 puts the knob at 20.
        offset_ = flag->x - fx;
        return true;
    }
    if (!focused_) return true;
    if (e.phase == engine::Phase::Moved) {
        place(std::clamp(fx + offset_, -r, r));
        dragged_ = true;
        return true;
    }
    en.stage->setFocus(nullptr, e.id);
    focused_ = false;
    // A drag settles on the side where the knob stands, with the exact centre counting as on.
    // Without any Moved event the side is flipped: a tap with the knob at 40 sends it to -40.
    double target = flag->x >= 0 ? r : -r;
    if (!dragged_) target = -target;  // a tap toggles
    engine::TransitionParams knob;
    knob.time = kSlideMs;
    knob.set("x", target);
    en.transitions.to(flag, std::move(knob));
    engine::TransitionParams m;
    m.time = kSlideMs;
    // Same target and time as the knob, so the mask stays aligned with it during the slide.
    m.set("maskX", target);
    en.transitions.to(imgOff, std::move(m));
    // Set before the listener runs, so the listener reads the new state while the slide is still
    // under way. The listener is also called when a drag ends on the side it started from.
    isON = target > 0;
    SwitchEvent ev{this};
    // Calls a copy, so the listener may replace itself on the switch while running.
    if (auto fn = listener) fn(ev);
    return true;
}

// ---------------------------------------------------------------- Tab

void Tab::overLook() {
    if (o_.onHover) o_.onHover();
    // Image mode swaps two pictures; colour mode recolours the name and shifts it vertically. A
    // colour missing from the palette leaves that part of the label unchanged.
    if (imageMode_) {
        if (auto d = imgDefault_.lock()) d->isVisible = false;
        if (auto v = imgOver_.lock()) v->isVisible = true;
    } else if (auto n = name_.lock()) {
        fillLabel(n.get(), palette(o_.overColor));
        strokeLabel(n.get(), palette(o_.overStrokeColor));
        n->y = o_.overNameY;
    }
}

void Tab::defaultLook() {
    if (o_.outHover) o_.outHover();
    if (imageMode_) {
        if (auto d = imgDefault_.lock()) d->isVisible = true;
        if (auto v = imgOver_.lock()) v->isVisible = false;
    } else if (auto n = name_.lock()) {
        fillLabel(n.get(), palette(o_.defaultColor));
        strokeLabel(n.get(), palette(o_.defaultStrokeColor));
        n->y = o_.defaultNameY;
    }
}

// A dead button stops everything here, looks and callbacks alike. A checked tab is disabled so
// that it can't be pressed again. onLoseCheck runs on each uncheck, even if the tab wasn't checked
// before.
void Tab::setChecked(bool checked) {
    auto b = btn_.lock();
    if (!b || b->isDead()) return;
    if (checked) {
        b->setEnabled(false);
        b->setStatus("over");
        overLook();
    } else {
        b->setEnabled(true);
        b->setStatus("default");
        defaultLook();
        if (o_.onLoseCheck) o_.onLoseCheck();
    }
}

void Tab::check() {
    setChecked(true);
    if (auto fn = o_.listener) fn();
}

// ---------------------------------------------------------------- ProgressProxy

void ProgressProxy::setValue(double v) {
    // For a bar 200 wide, 25 moves the mask to -100 + 50 = -50, a quarter of the way from empty to
    // full.
    auto img = image_.lock();
    if (!img || img->isDead()) return;
    value_ = std::clamp(v, 0.0, 100.0);
    img->fields["value"] = value_;
    // The mask's white half ends at the bar's left edge at offset 0 (empty bar) and at its
    // right edge at offset width (full bar).
    img->mask.x = -img->width() / 2 + img->width() * value_ / 100;
}

double ProgressProxy::maskOffset() const {
    auto img = image_.lock();
    return img ? img->mask.x + img->width() / 2 : 0;
}

// Treats "value" as a property like x or alpha, so code that sets properties by name can drive the
// bar. That key is accepted even after the image is gone; other keys then return false.
bool ProgressProxy::setProperty(std::string_view key, double v) {
    if (key == "value") {
        setValue(v);
        return true;
    }
    auto img = image_.lock();
    return img && !img->isDead() && img->setProperty(key, v);
}

std::optional<double> ProgressProxy::getProperty(std::string_view key) const {
    if (key == "value") return value_;
    auto img = image_.lock();
    return img ? img->getProperty(key) : std::nullopt;
}

// ---------------------------------------------------------------- GUIWidgets

GUIWidgets::GUIWidgets(Context& c) : e_(c.engine) {}

// Queues both fades at once. The second delay counts from the call, so with 1000 ms the toast
// starts fading at 1000 and is removed at 1100.
ui::GroupPtr GUIWidgets::toast(const std::string& text, int64_t ms) {
    auto g = ui::newGroup(e_.stage.get());
    g->name = "toast";
    g->x = ui::_MW;
    g->y = ui::_MH;
    auto panel = engine::newImage(g.get(), kToastPanel);
    panel->name = "imgPanel";
    ui::StrokeTextOptions t;
    t.text = text;
    t.size = 40;
    t.color = *GColor::getColor("lightWhite");
    t.strokeColor = {0, 0, 0, 1};
    t.offset = 2;
    t.parent = g.get();
    if (auto label = ui::newStrokeText(t)) label->name = "txtToast";
    g->alpha = 0;
    engine::TransitionParams in;
    in.time = 100;
    in.set("alpha", 1);
    e_.transitions.to(g, std::move(in));
    engine::TransitionParams out;
    out.delay = ms;
    out.time = 100;
    out.set("alpha", 0);
    out.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
    e_.transitions.to(g, std::move(out));
    return g;
}

std::string GUIWidgets::numImageName(std::string_view ch) {
    // Symbols that would make awkward or invalid file names get a plain one; "7" stays "7". The
    // transparent comparator lets find take a string_view without building a string.
    static const std::map<std::string, std::string, std::less<>> own = {
        {"/", "gang"}, {".", "dot"}, {"亿", "y"}, {"万", "w"}, {"+", "add"},
        {"-", "sub"},  {"¥", "rmb"}, {"A", "a"},  {"B", "b"},  {"区", "q"},
    };
    auto it = own.find(ch);
    return it == own.end() ? std::string(ch) : it->second;
}

std::string GUIWidgets::numImagePath(int imgType, std::string_view ch) {
    return "assets/image/num/" + std::to_string(imgType) + "/" + numImageName(ch) + ".png";
}

ui::GroupPtr GUIWidgets::createNumImg(const NumImgOptions& o) {
    auto g = ui::newGroup(o.parent ? o.parent : e_.stage.get());
    g->x = o.x;
    g->y = o.y;
    const bool horizontal = o.diret == "horizontal", vertical = o.diret == "vertical";
    double at = 0;
    // Split by character, not by byte, since signs such as 万 take several bytes in UTF-8.
    for (const std::string& ch : common::ustring(o.num.text)) {
        auto img = engine::newImage(g.get(), numImagePath(o.imgType, ch));
        img->anchorX = 0;
        img->anchorY = 0.5;
        if (horizontal) {
            img->x = at;
            // Each picture starts where the last one ended plus the span: widths of 20 with xSpan
            // 2 give 0, 22, 44.
            at += img->width() + o.xSpan;
        } else if (vertical) {
            img->y = at;
            at += img->height() + o.ySpan;
        }
    }
    return g;
}

SwitchPtr GUIWidgets::createSwitch(const SwitchOptions& o) {
    auto s = std::make_shared<Switch>();
    e_.stage->insert(s);
    // Insertion order is drawing order: on picture, off picture above it, knob on top.
    s->imgOn = engine::newImage(s.get(), Switch::kOnPath);
    s->imgOn->name = "imgOn";
    s->imgOff = engine::newImage(s.get(), Switch::kOffPath);
    s->imgOff->name = "imgOff";
    s->imgOff->mask.path = Switch::kMaskPath;
    s->flag = engine::newImage(s.get(), Switch::kFlagPath);
    s->flag->name = "flag";
    s->listener = o.listener;
    Switch* self = s.get();
    // The raw pointer is valid because the switch owns this listener; a shared pointer would make
    // the switch own itself.
    s->addEventListener("touch", engine::TouchListener([self](engine::TouchEvent& e) { return self->onTouch(e); }));
    // Toggling happens in the touch handler, so taps are just consumed here.
    s->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    // Comes last because it measures and moves the images made above. It doesn't call the
    // listener.
    s->setIsON(o.isON);
    return s;
}

std::shared_ptr<Tab> GUIWidgets::pakTab(ui::Group& group, TabOptions o) {
    auto btn = std::dynamic_pointer_cast<ui::Button>(group.childObjs.count("btn") ? group.childObjs.at("btn") : nullptr);
    if (!btn) {
        e_.log.line("pakTab: the tab group has no button 'btn'");
        return nullptr;
    }
    auto tab = std::make_shared<Tab>();
    tab->o_ = std::move(o);
    tab->btn_ = btn;
    auto part = [&](const char* name) -> engine::ObjectPtr {
        auto it = group.childObjs.find(name);
        return it == group.childObjs.end() ? nullptr : it->second;
    };
    auto imgDefault = part("imgDefault"), imgOver = part("imgOver");
    // Needs both pictures; with just one the tab falls back to colour mode.
    tab->imageMode_ = imgDefault && imgOver;
    tab->imgDefault_ = imgDefault;
    tab->imgOver_ = imgOver;
    tab->name_ = part("btnName");
    std::weak_ptr<Tab> weak = tab;
    // The button's hover switches the looks while a finger is on an unchecked tab.
    btn->_onHover = [weak](engine::TouchEvent&) {
        if (auto t = weak.lock()) t->overLook();
    };
    btn->_outHover = [weak](engine::TouchEvent&) {
        if (auto t = weak.lock()) t->defaultLook();
    };
    btn->_onRelease = [weak](engine::TouchEvent&) {
        if (auto t = weak.lock()) t->check();
    };
    // This field is what keeps the tab alive. The button's handlers hold it weakly and do nothing
    // once it's gone.
    group.fields[Tab::kField] = tab;
    return tab;
}

std::vector<std::shared_ptr<Tab>> GUIWidgets::pakTabs(const std::vector<ui::Group*>& groups,
                                                     std::function<void(int)> select) {
    // Shared by all listeners of the strip. It holds weak pointers because each tab owns its
    // listener and the listener owns the strip, so strong ones would form a cycle.
    auto strip = std::make_shared<std::vector<std::weak_ptr<Tab>>>();
    std::vector<std::shared_ptr<Tab>> tabs;
    for (size_t i = 0; i < groups.size(); ++i) {
        TabOptions o;
        // Pressing the second of three tabs checks it, unchecks the first and third, then calls
        // select(2).
        o.listener = [strip, i, select] {
            for (size_t j = 0; j < strip->size(); ++j)
                if (auto t = (*strip)[j].lock(); t && j != i) t->setChecked(false);
            if (select) select(static_cast<int>(i) + 1);
        };
        tabs.push_back(groups[i] ? pakTab(*groups[i], std::move(o)) : nullptr);
        // Null tabs are stored too, so positions in the strip keep matching the group indexes.
        strip->push_back(tabs.back());
    }
    // Must follow the loop: the listener can uncheck only tabs already in the strip. If the first
    // tab is null, none is checked.
    if (!tabs.empty() && tabs.front()) tabs.front()->check();
    return tabs;
}

ProgressProxyPtr GUIWidgets::pakProgress(const engine::ObjectPtr& bar, std::optional<double> value) {
    if (!bar || bar->isDead()) return nullptr;
    auto proxy = std::make_shared<ProgressProxy>();
    proxy->image_ = bar;
    if (value) proxy->value_ = *value;  // recorded only: the mask moves on the first assignment
    // The kit's mask (white left half, black right half) scaled so that its white half
    // covers the whole bar.
    const engine::ImageInfo m = e_.images.info(ui::kMaskPath, engine::BaseDir::Resource);
    bar->mask.path = ui::kMaskPath;
    if (m.width > 0 && m.height > 0) {
        // A mask 200 wide on a bar 300 wide gets scale 3: it becomes 600 wide and its white half
        // 300, the bar's width. An unknown mask size leaves the scale alone.
        bar->mask.xScale = 2 * bar->width() / m.width;
        bar->mask.yScale = bar->height() / m.height;
    }
    // Starts empty whatever value was passed in: the white half lies just left of the bar.
    bar->mask.x = -bar->width() / 2;
    bar->fields["value"] = proxy->value_;
    bar->fields["hadPackProgress"] = true;
    // The bar owns the proxy, and the proxy points back weakly, so the two don't keep each other
    // alive.
    bar->fields[ProgressProxy::kField] = proxy;
    return proxy;
}

}  // namespace client
