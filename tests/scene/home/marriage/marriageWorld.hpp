#pragma once
// The marriage hall's test world: the household world of the wives and children screens,
// the hall opened through the child list "150100" and the enter reply "150200" (canned, or
// given), and the child rows of the list rewritten by marriage state.
#include <string>

#include "client/scene/home/marriage/marriageView.hpp"
#include "client/ui/module/inputField.hpp"
#include "scene/home/common/wifeWorld.hpp"

namespace marriage_test {

using json = nlohmann::json;
using wife_test::canned;

inline json cannedCode(const std::string& file) { return testing_harness::ScreenWorld::fixture("server/marriage/" + file); }

// The child list with every child idle: the login reply gives some of them proposals and
// spouses, which the list's empty marriage slots would keep.
inline json idleChildren() {
    json list = canned("150100");
    for (json& row : list["child"]) row[19] = json::array({0, json::array()});
    return list;
}

// The child list with the marriage slot of child id set (rows are in id order).
inline json withMarriage(json list, int64_t id, json marriage, int64_t requestID = 0) {
    for (json& row : list["child"])
        if (row[0] == id) {
            row[19] = std::move(marriage);
            row[18] = requestID;
        }
    return list;
}

// The enter reply without status entries, so that the child list's statuses stand.
inline json enterReply() {
    json reply = canned("150200");
    reply["child"] = json::array();
    return reply;
}

struct MarriageWorld : wife_test::WifeWorld {
    bool openHall(const json& childList = idleChildren(), const json& enter = enterReply()) {
        w.open(client::MarriageView::kName);
        if (user().data.isCallChild == 0 && !w.reply("150100", childList)) return false;
        if (!w.reply("150200", enter)) return false;
        w.advance(300);
        return hall() != nullptr;
    }
    client::MarriageView* hall() {
        return dynamic_cast<client::MarriageView*>(w.te()->scenes->loaded(client::MarriageView::kModule));
    }
    client::MarriageViewModel& model() { return hall()->model(); }
    client::ChildModel& child(int64_t id) { return *user().child(id); }
    engine::DisplayObject* top() { return w.find("gTop"); }
    // Presses a button and lets the dialog it opens pop in.
    bool pressIn(const std::string& name, engine::DisplayObject* root = nullptr) {
        if (!press(name, root)) return false;
        w.advance(200);
        return true;
    }
    // Types into the proposal dialog's number field.
    bool type(const std::string& text) {
        auto* field = dynamic_cast<ui::InputField*>(w.find("inputUserID"));
        if (!field) return false;
        field->setText(text);
        return true;
    }
    // The action chooser, then the proposal dialog of the selected child.
    bool openProposal() { return pressIn("btnAction", top()) && pressIn("btnPropose"); }
    // The action chooser, then "招亲" answered with the offers.
    bool openOffers(const json& offers = canned("150202")) {
        return pressIn("btnAction", top()) && press("btnSeek") && w.reply("150202", offers) && (w.advance(200), true);
    }
    // The incoming proposals button answered with the list.
    bool openIncoming(const json& list = canned("150207")) {
        return press("btnIncoming") && w.reply("150207", list) && (w.advance(200), true);
    }
    size_t count(const std::string& cmd) {
        const auto cmds = w.sentCmds();
        return static_cast<size_t>(std::count(cmds.begin(), cmds.end(), cmd));
    }
    // Taps OK of the open question or message box.
    bool ok() {
        w.advance(300);
        auto boxes = all("textOption");
        return !boxes.empty() && press("gOk", boxes.back());
    }
};

}  // namespace marriage_test
