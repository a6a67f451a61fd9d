/*
 * Turns sheet modules into sprites and still images. A module comes from mods_, its frame names
 * are parsed into an order of play, and imageSheetOf pairs its frame description with the picture.
 * Effects play one sequence made of the numbered frames, while roles get one sequence for each
 * name prefix. Still images go through sheetImage, which keeps the sheets it has built, and then
 * frameImage. A module that cannot be loaded gives a null result.
 */
#include "client/gamelib/gUI_effects.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <tuple>

#include "engine/engine.hpp"
#include "engine/placeholder_art.hpp"

namespace client {

namespace {

constexpr const char* kEffectModule = "assets.sheet.effect.";
constexpr const char* kRoleModule = "assets/sheet/role/";
constexpr int64_t kWalkerPassMs = 500;

// Sheets newImage knows, by name: the module path of each.
const std::unordered_map<std::string_view, std::string_view>& sheetRegistry() {
    // Keys and values are views, so entries must be string literals or other text that lives as
    // long as the program.
    static const std::unordered_map<std::string_view, std::string_view> registry{
        {"user_figure", "assets/sheet/user_figure/user_figure"}};
    return registry;
}

// Accepts the text only if all of it is a number: "007" gives 7, while "12a", an empty text and a
// value too large for long long give nullopt.
std::optional<long long> decimal(std::string_view s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
    return v;
}

std::string dotted(std::string_view path) {
    std::string s(path);
    std::replace(s.begin(), s.end(), '/', '.');
    return s;
}

engine::Log& engineLog() { return engine::Engine::current().log; }

}  // namespace

// The picture is expected beside the module, under the same path with .png added.
engine::SheetPtr imageSheetOf(const SheetModule& m) {
    const SheetDescription& d = m.getSheet();
    return engine::newImageSheet(SpriteMod::modulePath(m.name) + ".png", engine::BaseDir::Resource, d.frames,
                                 d.sheetContentWidth, d.sheetContentHeight);
}

GUIEffects::GUIEffects(SpriteMod& mods, std::weak_ptr<engine::Group> mainGroup)
    : mods_(mods), main_(std::move(mainGroup)) {}

// Sorts by value and not by text, so "10" comes after "2". Equal values such as "1" and "01" are
// ordered by name, which keeps the result the same whatever order frameIndex has.
std::vector<int> GUIEffects::playedOrder(const SheetModule& m) {
    std::vector<std::tuple<long long, std::string_view, int>> named;
    for (const auto& [name, pos] : m.frameIndex) {
        if (auto v = decimal(name)) named.emplace_back(*v, name, pos);
        else engineLog().once("sheet " + m.name + ": frame \"" + name + "\" is not numbered; left out");
    }
    std::sort(named.begin(), named.end());
    std::vector<int> out;
    out.reserve(named.size());
    for (const auto& n : named) out.push_back(std::get<2>(n));
    return out;
}

// A frame "f_walk/3" becomes number 3 of the sequence "f_walk". The name is cut at the first
// slash, so "a/b/3" leaves "b/3", which is not a number, and is skipped.
std::map<std::string, std::vector<int>> GUIEffects::walkerSequences(const SheetModule& m) {
    std::map<std::string, std::map<long long, int>> bySeq;
    for (const auto& [name, pos] : m.frameIndex) {
        const auto slash = name.find('/');
        auto n = slash == std::string::npos ? std::nullopt : decimal(std::string_view(name).substr(slash + 1));
        if (!n) {
            engineLog().once("walker sheet " + m.name + ": frame \"" + name + "\" is no <sequence>/<n>; left out");
            continue;
        }
        // An entry is made only for a numbered frame, so no sequence comes out empty. If two names
        // give the same number, the later one replaces the earlier.
        bySeq[name.substr(0, slash)][*n] = pos;
    }
    std::map<std::string, std::vector<int>> out;
    for (const auto& [seq, frames] : bySeq) {
        auto& list = out[seq];
        for (const auto& [n, pos] : frames) list.push_back(pos);
    }
    return out;
}

std::shared_ptr<engine::Sprite> GUIEffects::createEffectSprite(const EffectSpriteOptions& o) {
    SheetModulePtr m = mods_.load(kEffectModule + o.name);
    if (!m) return nullptr;
    engine::SpriteSequence q;
    q.name = o.name;
    q.frames = playedOrder(*m);
    if (q.frames.empty()) return nullptr;
    q.time = o.time;
    q.loopCount = o.loop < 0 ? 1 : o.loop;  // a negative count plays once, as by default
    q.bounce = o.loopDirection == "bounce";
    auto s = engine::newSprite(nullptr, imageSheetOf(*m), {q});
    s->anchorX = o.xAnchor;
    s->anchorY = o.yAnchor;

    std::weak_ptr<engine::Sprite> weak = s;
    // The sprite owns this handler, so it holds the sprite weakly; a shared pointer would keep the
    // sprite alive for good.
    s->onSprite = [weak, noRemove = o.noRemove, done = o.onComplete](const engine::SpriteEvent& e) {
        if (e.phase != "ended") return;
        auto self = weak.lock();
        if (self && !noRemove) self->removeSelf();
        // Runs after the removal, and also when noRemove leaves the sprite on its last frame.
        if (done) done();
    };
    if (o.delayTime > 0) {
        // Shows its first frame, still, until then.
        engine::Engine::current().timers.performWithDelay(o.delayTime, [weak](engine::TimerEvent&) {
            if (auto self = weak.lock(); self && !self->isDead()) self->play();
        });
    } else {
        s->play();
    }
    return s;
}

std::shared_ptr<RoleSprite> GUIEffects::createRole(std::string_view name) {
    SheetModulePtr m = mods_.load(dotted(std::string(kRoleModule) + std::string(name)));
    if (!m) return nullptr;
    const auto sequences = walkerSequences(*m);
    if (sequences.empty()) return nullptr;

    auto s = std::make_shared<RoleSprite>();
    s->sheet = imageSheetOf(*m);
    // The battles' own order first, so that a fresh walker stands on its first walk frame.
    static constexpr std::array<std::string_view, 6> kOrder{"f_walk", "f_fight", "f_dead",
                                                            "b_walk", "b_fight", "b_dead"};
    // A sequence outside the list gets rank 6, the size of the list, and so comes after the six
    // known ones.
    auto rank = [](const std::string& seq) {
        auto it = std::find(kOrder.begin(), kOrder.end(), seq);
        return static_cast<size_t>(it - kOrder.begin());
    };
    std::vector<std::string> names;
    for (const auto& [seq, frames] : sequences) names.push_back(seq);
    // The names arrive in alphabetical order from the map, with "b_dead" first; sorting brings
    // "f_walk" to the front. The stable sort keeps unknown names alphabetical among themselves.
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    for (const auto& seq : names) {
        engine::SpriteSequence q;
        q.name = seq;
        q.frames = sequences.at(seq);
        q.time = kWalkerPassMs;
        // Matched anywhere in the name, so it covers both the f_ and b_ forms. These play once and
        // can end; the walks get a count of 0 and repeat.
        const bool once = seq.find("dead") != std::string::npos || seq.find("fight") != std::string::npos;
        q.loopCount = once ? 1 : 0;
        s->sequences.push_back(std::move(q));
    }
    // front() exists because an empty set of sequences has already returned above.
    s->setSequence(s->sequences.front().name);
    // The handler belongs to the sprite and only the sprite calls it.
    RoleSprite* self = s.get();
    s->onSprite = [self](const engine::SpriteEvent& e) {
        if (e.phase != "ended" || !self->onSpriteComplete) return;
        auto fn = self->onSpriteComplete;  // the handler may replace itself
        fn(e);
    };
    // Made with make_shared and not by newSprite, so the role has to be inserted and added to the
    // engine's sprites here.
    engine::insertInto(nullptr, s);
    engine::Engine::current().sprites.add(s);
    return s;
}

// Builds each sheet once and hands out a pointer to the stored entry, so later images of the same
// sheet share it. Failures are not stored.
const GUIEffects::SheetImage* GUIEffects::sheetImage(std::string_view sheetName) {
    if (auto it = images_.find(std::string(sheetName)); it != images_.end()) return &it->second;
    auto reg = sheetRegistry().find(sheetName);
    if (reg == sheetRegistry().end()) {
        engineLog().once("newImage: no sheet \"" + std::string(sheetName) + "\"");
        return nullptr;
    }
    SheetModulePtr m = mods_.load(dotted(reg->second));
    if (!m) return nullptr;  // load reported it; tried again on the next call, cheaply (cached)
    SheetImage img{m, imageSheetOf(*m)};
    return &images_.emplace(std::string(sheetName), std::move(img)).first->second;
}

std::shared_ptr<engine::Image> GUIEffects::frameImage(engine::Group* parent, std::string_view sheetName,
                                                      std::string_view frameName) {
    const SheetImage* si = sheetImage(sheetName);
    if (!si) return nullptr;
    auto index = si->module->getFrameIndex(frameName);
    if (!index) return nullptr;
    // With no parent given, the image goes into the main group if that is still alive; otherwise
    // the parent stays null.
    if (!parent) {
        auto main = main_.lock();
        parent = main && !main->isDead() ? main.get() : nullptr;
    }
    auto img = engine::newImageFromSheet(parent, si->sheet, *index);
    // Which frame it is: a stand-in of absent art draws each frame as a picture of its own.
    if (img) img->fields[engine::kFrameNameField] = std::string(frameName);
    return img;
}

std::shared_ptr<engine::Image> GUIEffects::newImage(engine::Group* parent, std::string_view sheetName,
                                                    std::string_view frameName, double x, double y) {
    auto img = frameImage(parent, sheetName, frameName);
    if (img) {
        img->x = x;
        img->y = y;
    }
    return img;
}

std::shared_ptr<engine::Image> GUIEffects::newImageRect(engine::Group* parent, std::string_view sheetName,
                                                        std::string_view frameName, double w, double h) {
    // Sets the size only and leaves the position to the caller, whereas newImage sets the position
    // and keeps the frame's own size.
    auto img = frameImage(parent, sheetName, frameName);
    if (img) {
        img->setWidth(w);
        img->setHeight(h);
    }
    return img;
}

}  // namespace client
