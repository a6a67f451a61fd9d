#pragma once
// The alliance hall's road set-up against the development server: a role logged in on its
// own server with the tree's fixtures copied, the alliance scene opened, helpers that press
// buttons, find a build row and wait for a command's answer, and the leader's enter reply of alliance 1001.
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "devserver/devWorld.hpp"

namespace hall_road {

using json = nlohmann::json;
using client::AllianceView;
using dev_test::Client;
using dev_test::Server;

inline json canned(const std::string& cmd) {
    auto text = engine::files::readFile(std::string(DEVSERVER_FIXTURES_DIR) + "/" + cmd + ".json");
    return text ? json::parse(*text, nullptr, false) : json();
}

// The leader's enter reply of alliance 1001.
inline json leaderEnter() {
    json r = canned("180100");
    r.erase("myMsg");
    r.erase("uBase");
    r["info"] = json::array({1, "每日建设", 1, 200, 900, 0, 0, 1});
    r["aBase"][13] = 1;  // one application waiting
    return r;
}

struct Road {
    testing_harness::TempDir docs, fixtures;
    std::string served = dev_test::copyFixtures(fixtures.path());
    Server s{docs.path() + "/server-state.json", served};
    std::unique_ptr<Client> a;

    bool start(const std::string& account, const std::string& nick) {
        if (!s.started) return false;
        s.registerAccount(account, "secret99");
        a = std::make_unique<Client>(docs.path(), s.lineUrl());
        if (!a->createRole(account, "secret99", nick)) return false;
        a->te.advance(1000);
        a->quietHome();
        return idle();
    }
    bool idle() { return a->pump([&] { return !a->c->gNet->busy(); }); }
    AllianceView* open() {
        a->c->gFunc->gotoScene(AllianceView::kName);
        if (!a->pump([&] { return a->scene() == AllianceView::kModule; })) return nullptr;
        a->te.advance(50);
        return dynamic_cast<AllianceView*>(a->te.e().scenes->loaded(AllianceView::kModule));
    }
    engine::DisplayObject* find(const std::string& name, engine::DisplayObject* root = nullptr) {
        return a->te.findByName(name, root);
    }
    bool press(const std::string& name, engine::DisplayObject* root = nullptr) {
        const bool ok = dev_test::press(*a, name, root);
        a->te.advance(20);
        return ok;
    }
    // Waits for the command to reach the server and its answer to be handled.
    bool answered(const std::string& cmd) { return a->pump([&] { return s.sent(cmd) != nullptr; }) && idle(); }
    // The scene as the leader of alliance 1001.
    AllianceView* leaderHall(const std::string& account, const std::string& nick) {
        if (!dev_test::writeReply(served, "180000", leaderEnter()) || !start(account, nick)) return nullptr;
        return open();
    }
    // The build dialog's row of that index.
    engine::DisplayObject* buildRow(engine::DisplayObject* build, int64_t index) {
        for (auto* name : a->te.findAllByName("txtBuildName", build))
            if (auto* row = dynamic_cast<client::RowGroup*>(name->parent()); row && row->index == index) return row;
        return nullptr;
    }
};

}  // namespace hall_road
