#pragma once
// The world of the production and court affairs tests: the screen world with the
// tutorial done, the player's attributes set through one child (servants locked), the
// office caps and props a test names, and the screens opened through their enter requests.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/gamelib/gGuide.hpp"
#include "client/model/childModel.hpp"
#include "client/model/propModel.hpp"
#include "client/scene/home/affairs/affairsView.hpp"
#include "client/scene/home/production/producingView.hpp"
#include "client/scene/home/common/restorePropDialog.hpp"
#include "client/ui/module/button.hpp"
#include "harness/screenWorld.hpp"

namespace production_test {

using json = nlohmann::json;

// Case names of the tables: each case's own name.
inline constexpr auto byName = [](const auto& info) { return info.param.name; };

struct ProductionWorld {
    testing_harness::ScreenWorld w;

    ProductionWorld() { w.c().gGuide->guideID = -1; }
    client::UserModel& user() { return *w.c().userModel; }
    double now() { return w.c().timelib->getCurTime(); }

    // The player's brains, political and charm, exactly: one child carries them.
    void attrs(double brains, double political, double charm) {
        for (auto& [id, s] : user().data.servants)
            if (s) s->isLock = 1;
        user().data.childs.clear();
        auto c = std::make_shared<client::ChildModel>();
        c->childID = 1;
        c->brains = brains;
        c->political = political;
        c->charm = charm;
        user().data.childs[1] = c;
    }
    // A field of the player's office row (moneyMaxTimes, affairsMaxTimes ...).
    void officeField(const std::string& field, double v) {
        json& rows = w.c().serverData->data["office"];
        for (json& r : rows)
            if (r.is_object() && r.value("officeLV", int64_t{0}) == user().data.officeLV) r[field] = v;
    }
    // Holds n of the prop (0 leaves one with no count).
    client::PropModel* prop(int64_t id, double n) {
        auto& slot = user().data.props[id];
        if (!slot) {
            slot = std::make_shared<client::PropModel>(&user().env);
            slot->setPropID(id);
        }
        slot->number = n;
        return slot.get();
    }

    // ---------------------------------------------------------------- production
    bool openProducing(const json& info) {
        w.open(client::ProducingView::kName);
        return w.reply("030200", {{"info", info}});
    }
    client::ProducingView* producing() {
        return dynamic_cast<client::ProducingView*>(w.te()->scenes->loaded(client::ProducingView::kModule));
    }
    engine::DisplayObject* rowPart(int n, const std::string& part) {
        auto* v = producing();
        engine::Group* r = v ? v->row(n) : nullptr;
        return r ? w.find(part, r) : nullptr;
    }
    std::string title(int n) {
        auto* t = dynamic_cast<engine::Text*>(rowPart(n, "txtTitle"));
        return t ? t->text() : "<none>";
    }
    std::string action(int n) {
        auto* b = rowPart(n, "btnAction");
        auto* label = b ? w.find("txtLabel", b) : nullptr;
        if (auto* t = dynamic_cast<engine::Text*>(label)) return t->text();
        for (const std::string& s : w.shownTexts(b))
            if (s == "经营" || s == "恢复") return s;
        return "<none>";
    }
    bool tapAction(int n) {
        auto* b = rowPart(n, "btnAction");
        return b && w.tapText(action(n), b);
    }

    // ---------------------------------------------------------------- court affairs
    bool openAffairs(const json& affairs) {
        w.open(client::AffairsView::kName);
        return w.reply("030300", {{"affairs", affairs}});
    }
    client::AffairsView* affairsView() {
        return dynamic_cast<client::AffairsView*>(w.te()->scenes->loaded(client::AffairsView::kModule));
    }

    // ---------------------------------------------------------------- shared
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return w.shows(text, root); }
    size_t sentCount(const std::string& cmd) {
        const auto c = w.sentCmds();
        return static_cast<size_t>(std::count(c.begin(), c.end(), cmd));
    }
    client::RestorePropDialog* dialog() {
        return dynamic_cast<client::RestorePropDialog*>(w.find("restoreDialog"));
    }
    // Objects of that name seen while the clock runs for ms in steps: first-seen time
    // (from the start) of each distinct object.
    std::vector<int64_t> watch(const std::string& name, int64_t ms, int64_t step = 10,
                               std::vector<std::string>* texts = nullptr) {
        std::set<const engine::DisplayObject*> seen;
        std::vector<std::shared_ptr<engine::DisplayObject>> keep;  // holds them so no address repeats
        std::vector<int64_t> times;
        for (int64_t t = 0; t <= ms; t += step) {
            engine::walk(*w.te().e().stage, [&](engine::DisplayObject& o, int) {
                if (o.name != name || o.isDead() || seen.count(&o)) return;
                seen.insert(&o);
                keep.push_back(o.shared_from_this());
                times.push_back(t);
                if (texts) {
                    // The line's count: its text that starts with the plus sign.
                    std::string count;
                    for (const std::string& s : w.shownTexts(&o))
                        if (count.empty() && s.rfind("+", 0) == 0) count = s;
                    texts->push_back(count);
                }
            });
            if (t < ms) w.advance(step);
        }
        return times;
    }
    size_t countNamed(const std::string& name, engine::DisplayObject* root = nullptr) {
        size_t n = 0;
        engine::walk(root ? *root : *w.te().e().stage, [&](engine::DisplayObject& o, int) {
            if (o.name == name && !o.isDead()) ++n;
        });
        return n;
    }
};

// Three full production rows of those counts, last regenerated now.
inline json rows(ProductionWorld& t, double money, double food, double soldier) {
    const double now = t.now();
    return json::array({{money, now, 0}, {food, now, 0}, {soldier, now, 0}});
}

}  // namespace production_test
