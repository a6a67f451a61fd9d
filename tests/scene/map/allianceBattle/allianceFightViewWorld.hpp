#pragma once
// The battle overlay on the battle world: the overlay built at a time over the hall, and
// helpers that read its frame, views and dialogs.
#include <string>
#include <vector>

#include "scene/map/allianceBattle/fightWorld.hpp"

namespace alliance_fight_view_test {

using namespace alliance_fight_test;
using client::AllianceFightView;

struct ViewWorld : FightWorld {
    ViewWorld() { w.c().runtimeData->data.canPrint = 1; }
    bool logged(const std::string& part) {
        for (const auto& l : w.te().logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Opens the overlay and the line-up dialog on the canned join list.
    AllianceFightView* lineUp(const std::string& join = "180903") {
        AllianceFightView* v = open();
        if (!v || !w.tapName("gBubble")) return nullptr;
        if (!w.reply("180903", canned(join))) return nullptr;
        settle();
        return v;
    }
    // "name:state" per picker row, in row order.
    std::vector<std::string> pickerRows() {
        std::vector<std::string> out;
        for (engine::DisplayObject* row : w.te().findAllByName("gPickerRow", view()->picker())) {
            std::string s = text("txtName", row) + ":";
            if (engine::DisplayObject* state = w.find("txtState", row)) s += static_cast<engine::Text*>(state)->text();
            // A stroked label is drawn several times: its first text names it.
            if (engine::DisplayObject* btn = w.find("btnRow", row); btn && !w.shownTexts(btn).empty())
                s += "[" + w.shownTexts(btn)[0] + "]";
            out.push_back(s);
        }
        return out;
    }
    std::string name(int64_t id) { return user().servant(id)->getName(); }
    // Only servants 1 to 4 unlocked: every picker row fits on the screen.
    void fewServants() {
        for (auto& [id, s] : user().data.servants) s->isLock = id <= 4 ? 0 : 1;
    }
    // The line-up with servant 1 dispatched, few servants unlocked.
    AllianceFightView* dispatched() {
        fewServants();
        AllianceFightView* v = lineUp("180904");
        if (v) v->model().d.myJoinServantID = 1;
        return v;
    }
    // The open picker's row of a servant; null when it has none.
    engine::DisplayObject* pickerRow(int64_t servantID) {
        for (engine::DisplayObject* row : w.te().findAllByName("gPickerRow", view()->picker()))
            if (text("txtName", row) == name(servantID)) return row;
        return nullptr;
    }
    // The line-up after the dispatch of servant 1, then the plan dialog's rows.
    std::vector<engine::DisplayObject*> planRows() {
        AllianceFightView* v = lineUp("180904");
        if (!v) return {};
        v->model().d.myJoinServantID = 1;
        if (!press("btnPlan", v->arrayDialog()) || !v->planDialog()) return {};
        settle();
        return w.te().findAllByName("gPlanRow", v->planDialog());
    }
};

}  // namespace alliance_fight_view_test
