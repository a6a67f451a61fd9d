#include "client/gamelib/gColor.hpp"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "client/ui/functions.hpp"

namespace client {

namespace {

engine::Color c255(double r, double g, double b) { return {r / 255, g / 255, b / 255, 1}; }

std::vector<std::pair<std::string, engine::Color>> makePalette() {
    return {
        {"white", c255(255, 255, 255)},
        {"lightWhite", c255(255, 241, 223)},
        {"blueGray", c255(230, 246, 255)},
        {"purpleWhite", c255(248, 239, 255)},
        {"purpleGray", c255(233, 216, 234)},
        {"grayYellow", c255(226, 218, 203)},
        {"yellow", c255(255, 252, 178)},
        {"deepYellow", c255(255, 233, 88)},
        {"orange", c255(255, 160, 0)},
        {"green", c255(108, 255, 131)},
        {"deepGreen", c255(136, 194, 51)},
        {"forestGreen", c255(60, 179, 113)},
        {"blue", c255(140, 235, 255)},
        {"blue1", c255(126, 186, 232)},
        {"red", c255(255, 77, 77)},
        {"purple", c255(228, 0, 255)},
        {"gray", c255(156, 156, 155)},
        {"black", c255(0, 0, 0)},
        {"coffee", {0.48, 52.0 / 255, 1.0 / 255, 1}},
        {"deepCoffee", {74.0 / 225, 44.0 / 255, 0, 1}},
        {"pinkGray", c255(232, 221, 219)},
        {"blue2", c255(115, 221, 247)},
        {"blue3", c255(74, 94, 125)},
        {"blue4", c255(33, 36, 69)},
        {"blue5", c255(230, 246, 255)},
        {"yellow1", c255(246, 243, 171)},
        {"yellow2", c255(253, 245, 212)},
        {"yellow3", c255(227, 209, 79)},
        {"color1", c255(188, 206, 213)},
        {"color2", c255(42, 35, 54)},
        {"color3", c255(255, 238, 206)},
        {"color4", c255(161, 77, 53)},
        {"red1", c255(187, 0, 0)},
        {"pink", c255(255, 77, 77)},
        {"gray2", c255(147, 147, 147)},
        {"gray3", c255(247, 228, 202)},
        {"coffee1", c255(121, 43, 9)},
        {"coffee2", c255(66, 44, 29)},
        {"coffee3", c255(44, 9, 0)},
        {"coffee4", c255(87, 35, 0)},
        {"coffee5", c255(86, 48, 31)},
        {"orange1", c255(254, 153, 72)},
        {"orangeLight", c255(213, 175, 148)},
        {"lightWhite1", c255(254, 244, 230)},
        {"yellow4", c255(254, 233, 89)},
        {"greenLight", c255(106, 255, 131)},
        {"deepGreeen1", c255(41, 164, 90)},
        {"lightWhite2", c255(255, 246, 228)},
        {"coffee6", c255(75, 37, 16)},
        {"coffee7", c255(76, 34, 11)},
        {"lightBlue", c255(169, 207, 255)},
        {"lightYellow", c255(233, 222, 143)},
        {"lightPink", c255(255, 175, 188)},
    };
}

const std::unordered_map<std::string_view, const engine::Color*>& index() {
    static const std::unordered_map<std::string_view, const engine::Color*> idx = [] {
        std::unordered_map<std::string_view, const engine::Color*> m;
        for (const auto& [name, c] : GColor::palette()) m.emplace(name, &c);
        return m;
    }();
    return idx;
}

double floor2(double v) { return std::floor(v * 100) / 100; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string describe(const engine::DisplayObject* obj) {
    if (!obj) return "nil";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s: %p", engine::kindName(obj->kind), static_cast<const void*>(obj));
    return buf;
}

}  // namespace

const std::vector<std::pair<std::string, engine::Color>>& GColor::palette() {
    static const std::vector<std::pair<std::string, engine::Color>> p = makePalette();
    return p;
}

const engine::Color* GColor::getColor(std::string_view name) {
    auto it = index().find(name);
    return it == index().end() ? nullptr : it->second;
}

bool GColor::hasFillOperation(const engine::DisplayObject& obj) {
    switch (obj.kind) {
        case engine::Kind::Group:
        case engine::Kind::Container:
        case engine::Kind::Emitter:
            return false;
        default:
            return true;
    }
}

void GColor::setColor(engine::DisplayObject* obj, std::string_view name) const {
    const engine::Color* c = getColor(name);
    if (!c) {
        print("the color " + std::string(name) + " is not exist");
        return;
    }
    // A widget with a fill of its own decides what the colour means (an outlined text
    // colours its main text and keeps the outline).
    if (auto* own = dynamic_cast<ui::OwnFillColor*>(obj); own && !obj->isDead()) {
        own->fillColor(*c);
        return;
    }
    if (!obj || obj->isDead() || !hasFillOperation(*obj)) {
        print("this obj:\t" + describe(obj) + "\t can't fill color:\t" + std::string(name) + "\t !!");
        return;
    }
    obj->setFillColor(c->r, c->g, c->b);
}

void GColor::setColorHex(engine::DisplayObject* obj, std::string_view hexText) const {
    auto [r, g, b] = hex(hexText);
    setColorT(obj, {r, g, b, 1});
}

void GColor::setColorT(engine::DisplayObject* obj, const engine::Color& c) {
    if (!obj) return;
    if (obj->isGroup()) {
        std::vector<engine::ObjectPtr> kids = static_cast<engine::Group*>(obj)->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) setColorT(it->get(), c);
        return;
    }
    if (hasFillOperation(*obj)) obj->setFillColor(c);
}

std::array<double, 3> GColor::hex(std::string_view text) {
    std::array<double, 3> out{0, 0, 0};
    for (size_t k = 0; k < 3; ++k) {
        size_t i = k * 2;
        int hi = i < text.size() ? hexDigit(text[i]) : -1;
        int lo = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
        double v = (hi >= 0 && lo >= 0) ? hi * 16 + lo : (hi >= 0 && i + 1 >= text.size() ? hi : 0);
        out[k] = floor2(v / 255);
    }
    return out;
}

std::array<double, 3> GColor::rgb(double r, double g, double b) {
    return {floor2(r / 255), floor2(g / 255), floor2(b / 255)};
}

void GColor::setEffect(engine::DisplayObject* obj, std::optional<std::string> effect) {
    if (!obj || obj->isDead()) return;
    if (obj->isGroup()) {
        std::vector<engine::ObjectPtr> kids = static_cast<engine::Group*>(obj)->children();
        for (const auto& k : kids) setEffect(k.get(), effect);
        return;
    }
    if (!hasFillOperation(*obj)) return;
    // The engine has one fill effect, the grayscale filter; any other effect clears it.
    obj->grayscale = effect.has_value() && *effect == kGrayscale;
}

void GColor::setTextGradient(engine::DisplayObject* obj, const GradientOptions& o) {
    if (!obj) return;
    engine::DisplayObject* target = obj;
    if (obj->name == "text") {
        if (auto* p = obj->field<engine::ObjectPtr>("textObj"); p && *p) target = p->get();
    }
    auto* text = dynamic_cast<engine::Text*>(target);
    if (!text) return;
    if (o.direction == "up") text->gradient = std::make_pair(o.endColor, o.beganColor);
    else text->gradient = std::make_pair(o.beganColor, o.endColor);
}

}  // namespace client
