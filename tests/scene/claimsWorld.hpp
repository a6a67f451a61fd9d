#pragma once
// The world of the mail box, the daily missions and the achievements: the screen world
// with no tutorial step or unlock notice due, a helper that opens the mail overlay as the
// city map does (with `refresh`) and readers of what the screens show.
#include <algorithm>
#include <string>
#include <vector>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/scene/home/mail/mailView.hpp"
#include "client/scene/home/missions/missionView.hpp"
#include "client/scene/map/achievements/archiveView.hpp"
#include "harness/screenWorld.hpp"

namespace claims_test {

using json = nlohmann::json;

inline json canned(const std::string& cmd) { return testing_harness::ScreenWorld::fixture("server/" + cmd + ".json"); }

// A mail row.
inline json mail(int64_t id, const std::string& title, json attachments, int64_t type, int64_t read, json time,
                 const std::string& content = "内容") {
    return json::array({id, title, content, std::move(attachments), type, read, std::move(time)});
}

struct ClaimsWorld {
    testing_harness::ScreenWorld w;
    int refreshed = 0;

    ClaimsWorld() {
        w.c().gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) w.c().gHint->tIsFinish.insert(n);
    }
    client::UserModel& user() { return *w.c().userModel; }
    engine::Engine& e() { return w.te().e(); }

    // The mail box over the map placeholder, opened as the map's mail button does.
    bool openMail(const json& reply = canned("080100")) {
        w.open("map.mapView");
        engine::SceneOptions o;
        o.functions["refresh"] = [this] { ++refreshed; };
        w.c().gFunc->gotoScene(client::MailView::kName, std::move(o));
        w.advance(1);
        return w.reply("080100", reply);
    }
    client::MailView* mailView() {
        return dynamic_cast<client::MailView*>(w.te()->scenes->loaded(client::MailView::kModule));
    }
    bool openMissions(const json& reply = canned("070100")) {
        w.open(client::MissionView::kName);
        return w.reply("070100", reply);
    }
    client::MissionView* missionView() {
        return dynamic_cast<client::MissionView*>(w.te()->scenes->loaded(client::MissionView::kModule));
    }
    bool openArchive(const json& reply = canned("110100")) {
        w.open(client::ArchiveView::kName);
        return w.reply("110100", reply);
    }
    client::ArchiveView* archiveView() {
        return dynamic_cast<client::ArchiveView*>(w.te()->scenes->loaded(client::ArchiveView::kModule));
    }

    size_t count(const std::vector<std::string>& cmds, const std::string& cmd) const {
        return static_cast<size_t>(std::count(cmds.begin(), cmds.end(), cmd));
    }
    size_t sentCount(const std::string& cmd) { return count(w.sentCmds(), cmd); }
    std::vector<engine::DisplayObject*> all(const std::string& name, engine::DisplayObject* root = nullptr) {
        return w.te().findAllByName(name, root);
    }
    std::string textOf(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "<none>";
    }
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return w.shows(text, root); }
    // The scene the layout's close button leads to, for a player who came from home or not.
    template <class Open>
    static std::string sceneAfterClose(bool fromHome, Open open) {
        ClaimsWorld c;
        c.user().sceneData.inHome = fromHome ? std::optional<bool>(true) : std::nullopt;
        if (!open(c) || !c.w.tapName("btnClose")) return "<not closed>";
        if (fromHome && !c.w.reply("030100", canned("030100"))) return "<no home reply>";
        c.w.advance(20);
        return c.w.currentScene();
    }

    // Visible all the way up to the stage.
    static bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }
};

}  // namespace claims_test
