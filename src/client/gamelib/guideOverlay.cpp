/*
 * Turns the guide's JSON into steps and actions, and draws one tap-here action on a layer. Parsing
 * tolerates loose data: it drops a step without an id and keeps an absent optional number apart
 * from 0. Drawing works from a parsed action alone and keeps no state between calls.
 */
#include "client/gamelib/guideOverlay.hpp"

#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_touchArea.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Null is tested before the conversion, so a field that is not there gives nothing instead of 0.
std::optional<double> optNum(const json& j, const char* key) {
    const json& v = loose::get(j, key);
    if (v.is_null()) return std::nullopt;
    return loose::toNumber(v);
}

std::optional<int64_t> optInt(const json& j, const char* key) {
    auto v = optNum(j, key);
    if (!v) return std::nullopt;
    // The cast drops the fraction: 3.7 becomes 3.
    return static_cast<int64_t>(*v);
}

}  // namespace

GuideAction GuideAction::fromJson(const json& j) {
    GuideAction a;
    a.guidFunc = loose::str(j, "guidFunc");
    a.roleName = loose::str(j, "roleName");
    a.roleImg = loose::str(j, "roleImg");
    a.wifeID = optInt(j, "wifeID");
    a.sceneID = optInt(j, "sceneID");
    a.roleScale = optNum(j, "roleScale");
    // A string counts as set whatever it says, besides the values that loose::isTrue accepts.
    a.doOther = loose::isTrue(loose::get(j, "doOther")) || loose::get(j, "doOther").is_string();
    const json& plain = loose::get(j, "plain");
    for (const json& line : loose::list(plain)) a.plain.push_back(loose::text(line));
    // The text may also come as one bare string, which becomes a single line. An empty one adds no
    // line, so showTapHere draws no text block for it.
    if (plain.is_string() && !plain.get<std::string>().empty()) a.plain.push_back(plain.get<std::string>());
    const json& area = loose::get(j, "canTouchArea");
    a.canTouchArea = {loose::num(area, "x", 0), loose::num(area, "y", 0), loose::num(area, "width", 0),
                      loose::num(area, "height", 0)};
    const json& finger = loose::get(j, "finger");
    if (finger.is_object()) a.finger = engine::Point{loose::num(finger, "dx", 0), loose::num(finger, "dy", 0)};
    a.box = loose::str(j, "box");
    return a;
}

std::optional<GuideStep> GuideStep::fromJson(const json& j) {
    auto id = optInt(j, "id");
    if (!id) return std::nullopt;
    GuideStep s;
    s.id = *id;
    s.sp = optInt(j, "sp");
    s.sceneID = optInt(j, "sceneID");
    s.officeLV = optInt(j, "officeLV");
    s.isHadAdultChild = optNum(j, "isHadAdultChild");
    for (const json& a : loose::list(loose::get(j, "actions"))) {
        // A step whose actions are all of other kinds is still returned, with an empty list.
        GuideAction act = GuideAction::fromJson(a);
        // Only the two kinds of page can be played.
        if (act.guidFunc == "dialogue" || act.guidFunc == "doAction") s.actions.push_back(std::move(act));
    }
    return s;
}

namespace guideOverlay {

// Stacks the lines downwards, each starting kLineGap below the one before. A line for which no
// text object could be made takes up no space.
engine::GroupPtr lineBlock(engine::Group& parent, const std::vector<std::string>& lines,
                           const GuideAction::Area& hole) {
    auto block = engine::newGroup(&parent);
    block->name = "gGuideText";
    double y = 0;
    for (const std::string& line : lines) {
        ui::StrokeTextOptions t;
        t.text = line;
        t.size = kTextSize;
        t.color = {1, 1, 1, 1};
        t.strokeColor = {0, 0, 0, 1};
        t.offset = 2;
        t.parent = block.get();
        auto txt = ui::newStrokeText(t);
        if (!txt) continue;
        txt->name = "txtGuide";
        ui::setAnchor(txt.get(), 0, 0);
        txt->x = 0;
        txt->y = y;
        y += txt->height() + kLineGap;
    }
    // Lines keep their left edges in line with one another; the block is centred on 375.
    const double w = block->width(), h = block->height();
    // The lines are anchored at their left edge, so half the width is taken off the middle: a
    // block 300 wide starts at x 225.
    block->x = ui::_MW - w / 2;
    // hole.y is the centre, so half the height leads to the lower edge: a hole at y 600 with
    // height 100 puts the text at 690.
    double top = hole.y + hole.height / 2 + 40;
    if (top + h > ui::_H) top = hole.y - hole.height / 2 - 60;
    block->y = top;
    return block;
}

// Adds the parts from the bottom up: mask, highlight, pointer, text. The mask has to come first,
// or it would darken the others.
void showTapHere(Context& c, engine::Group& layer, const GuideAction& a, bool withPointer) {
    const auto& h = a.canTouchArea;
    auto hole = gui::createCanTouchArea(&layer, h.x, h.y, h.width, h.height);
    hole->alpha = kMaskAlpha;

    engine::ObjectPtr mark;
    if (a.box == "circle") {
        auto img = engine::newImage(&layer, kCirclePath);
        img->x = h.x;
        img->y = h.y;
        mark = img;
        if (c.animations) {
            c.animations->breathingAlpha(img);
            c.animations->breathingScale(img, {1, 0.95, 800});
        }
    } else {
        ui::Sprite9ImageOptions s;
        s.path = kFramePath;
        s.width = h.width + kFrameGrowW;
        // The frame is larger than the hole it surrounds: a hole of 100 by 60 gets a frame of 144
        // by 114.
        s.height = h.height + kFrameGrowH;
        s.edge = ui::Edges{50, 42, 44, 26};
        s.x = h.x + 8;
        s.y = h.y + 0.5;
        s.parent = &layer;
        auto frame = ui::newSprite9Image(s);
        mark = frame;
        if (frame && c.animations) c.animations->breathingAlpha(frame);
    }
    // Both kinds of highlight share one name; mark is empty when the frame could not be made.
    if (mark) mark->name = "imgGuideFrame";

    if (withPointer && c.gUI && c.gUI->effects) {
        EffectSpriteOptions f;
        f.name = "finger";
        f.time = kFingerCycleMs;
        f.loop = 0;
        if (auto s = c.gUI->effects->createEffectSprite(f)) {
            layer.insert(s);
            s->name = "sprFinger";
            // The finger offset is added to a fixed shift of 50 from the hole's centre: a hole at
            // 300, 400 with an offset of 10, -20 puts the pointer at 360, 430.
            s->x = h.x + 50 + (a.finger ? a.finger->x : 0);
            s->y = h.y + 50 + (a.finger ? a.finger->y : 0);
        }
    }
    if (!a.plain.empty()) lineBlock(layer, a.plain, h);
}

}  // namespace guideOverlay
}  // namespace client
