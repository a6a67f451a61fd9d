#pragma once
// The court's dialogs' world: the court opened ready for a case or in its pre-fight view,
// and helpers that tap the dialogs' buttons, read their texts and walk a case to its fight.
#include <initializer_list>
#include <string>
#include <utility>

#include "scene/map/court/yamenWorld.hpp"

namespace yamen_dialogs_test {

using json = nlohmann::json;
using client::YamenView;
using yamen_test::canned;
using yamen_test::enterWith;
using yamen_test::fightReply;
using yamen_test::shown;
using yamen_test::YamenWorld;

struct Dialogs : YamenWorld {
    // The court ready for a case (no case running), with the canned notices.
    YamenView* ready(std::initializer_list<std::pair<size_t, json>> more = {}) {
        json r = enterWith({{5, 0}, {10, canned("130108")["info"]}});
        for (const auto& [i, v] : more) r["info"][i - 1] = v;
        return open(r);
    }
    YamenView* toPreFight(const json& preFight = canned("130102")) {
        auto* v = open();
        if (!v || !enterPreFight(preFight)) return nullptr;
        return v;
    }
    bool tapButton(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* b = w.find(name, root);
        if (!b) return false;
        return w.tapName("btn", b);
    }
    size_t countNamed(const std::string& name, engine::DisplayObject* root = nullptr) {
        size_t n = 0;
        for (auto* o : w.te().findAllByName(name, root)) n += shown(o);
        return n;
    }
    // The texts below an object joined, as a paragraph reads.
    std::string joinedText(engine::DisplayObject* root) {
        std::string out;
        if (!root) return out;
        for (const auto& s : w.shownTexts(root)) out += s;
        return out;
    }
    std::string textOf(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "?";
    }
    // The prices: tier 1 in gold, tier 2 in stars, tier 3 (blood) in stars.
    void prices(const json& first, const json& later) {
        yamen_test::putTable(w.c(), "9065", first);
        yamen_test::putTable(w.c(), "9064", later);
    }
    bool openShop() {
        auto* pre = yamen()->preFight();
        if (!pre || !w.tapName("btnBuff", pre)) return false;
        w.advance(300);
        return yamen()->buffShop() != nullptr;
    }
    // Picks the first offered servant and answers the ticket's question; what was sent.
    json pickAndConfirm(engine::DisplayObject* picker) {
        if (!tapButton("btnPick", picker)) return nullptr;
        w.advance(300);
        if (!tapOK()) return nullptr;
        return w.sent("130103");
    }
    // The canned won fight, skipped to its summary and closed: back in the pre-fight view.
    bool winAndBack() {
        if (!fight(2, fightReply(1))) return false;
        if (!w.te().tap(w.find("btnSkip", yamen()->replay()))) return false;
        w.advance(20);
        return closeSummary() && yamen()->preFight() != nullptr;
    }
    // The accepted case opens the pre-fight view.
    bool accepted() {
        if (!w.reply("130103", canned("130103"))) return false;
        w.advance(20);
        return yamen()->preFight() != nullptr;
    }
    // "购买" on a tier the purse cannot pay: the refusal, and nothing sent.
    bool refused(int64_t tier) {
        if (!tapButton("btnBuy", row(tier))) return false;
        w.advance(300);
        return hasText("费用不足，无法购买") && count("130105") == 0;
    }
    engine::DisplayObject* row(int64_t tier) { return w.find("buffRow" + std::to_string(tier), yamen()->buffShop()); }
};

}  // namespace yamen_dialogs_test
