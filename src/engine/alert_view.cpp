/*
 * Turns each alert shown into a modal group on the stage and takes it down again when the alert
 * closes. The two hooks share one map from alert id to group: onShow draws and files the group,
 * onClose looks it up and removes it. A tap on a button only records the answer, so the group
 * stays up until the next poll calls onClose.
 */
#include "engine/alert_view.hpp"

#include <map>
#include <memory>

namespace engine {

namespace {
constexpr double kBoxWidth = 560;
constexpr double kButtonHeight = 70;

struct AlertViews {
    // Weak, so this map does not keep a group alive; a group that is already gone is skipped on
    // close.
    std::map<int, std::weak_ptr<Group>> open;
};

std::shared_ptr<Text> label(Group* parent, const std::string& text, double size, double y, double width) {
    TextOptions o;
    o.parent = parent;
    o.text = text;
    o.fontSize = size;
    o.width = width;
    o.align = TextAlign::Center;
    auto t = newText(o);
    t->y = y;
    t->setFillColor(0.2, 0.15, 0.1);
    return t;
}

void draw(Engine& e, AlertViews& views, const AlertRecord& a) {
    const double cx = Engine::kDesignWidth / 2, cy = Engine::kDesignHeight / 2;
    auto g = newGroup(e.stage.get());
    g->name = "alert";
    // The dim swallows every touch and tap: the alert is modal.
    auto dim = newRect(g.get(), cx, cy, Engine::kDesignWidth, Engine::kDesignHeight);
    dim->setFillColor(0, 0, 0, 0.6);
    dim->addEventListener("touch", TouchListener([](TouchEvent&) { return true; }));
    dim->addEventListener("tap", TapListener([](TapEvent&) { return true; }));

    auto box = newGroup(g.get());
    box->x = cx;
    box->y = cy;
    const double inner = kBoxWidth - 60;
    auto title = label(box.get(), a.title, 34, 0, inner);
    auto message = label(box.get(), a.message, 28, 0, inner);
    const double contentH = title->height() + 20 + message->height();
    // With a title 40 high and a message 60 high, contentH is 120 and boxH 320. The title then
    // centres at -90, the message at -20 and the buttons at 85.
    const double boxH = 50 + contentH + 40 + kButtonHeight + 40;
    auto bg = newRoundedRect(box.get(), 0, 0, kBoxWidth, boxH, 16);
    bg->setFillColor(0.95, 0.9, 0.8);
    // The background is made after the texts because its height depends on theirs, so it has to be
    // moved behind them.
    bg->toBack();
    double top = -boxH / 2 + 50;
    title->y = top + title->height() / 2;
    message->y = top + title->height() + 20 + message->height() / 2;

    const int n = static_cast<int>(a.buttons.size());
    const double gap = 30;
    // Two buttons share the inner 500 as (500 - 30) / 2 = 235 each, centred at -132.5 and 132.5.
    const double bw = n > 0 ? (inner - gap * (n - 1)) / n : 0;
    const double by = boxH / 2 - 40 - kButtonHeight / 2;
    for (int i = 0; i < n; ++i) {
        auto b = newGroup(box.get());
        b->name = "alertButton" + std::to_string(i + 1);
        b->x = -inner / 2 + bw / 2 + i * (bw + gap);
        b->y = by;
        auto r = newRoundedRect(b.get(), 0, 0, bw, kButtonHeight, 12);
        r->setFillColor(0.55, 0.3, 0.1);
        auto t = label(b.get(), a.buttons[i], 30, 0, bw);
        t->setFillColor(1, 1, 1);
        // The handler keeps the id, not the record: later alerts can reallocate the vector that a
        // refers to.
        const int id = a.id, index = i + 1;
        Engine* ep = &e;
        b->addEventListener("tap", TapListener([ep, id, index](TapEvent&) {
                                ep->alerts.answer(id, index);
                                return true;
                            }));
    }
    views.open[a.id] = g;
}
}  // namespace

void installAlertView(Engine& e) {
    auto views = std::make_shared<AlertViews>();
    Engine* ep = &e;
    e.alerts.onShow = [ep, views](const AlertRecord& a) { draw(*ep, *views, a); };
    e.alerts.onClose = [views](const AlertRecord& a) {
        auto it = views->open.find(a.id);
        if (it == views->open.end()) return;
        if (auto g = it->second.lock()) g->removeSelf();
        views->open.erase(it);
    };
}

}  // namespace engine
