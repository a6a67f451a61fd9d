#pragma once
// The campaign's test world: the screen world with the chapter fixture's tables (one
// chapter of three ordinary strongholds and a boss) in place of the campaign tables, the
// player at that chapter's start, and a fresh campaign model.
#include <memory>
#include <string>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/campaign/fightViewModel.hpp"
#include "harness/screenWorld.hpp"

namespace campaign_test {

using json = nlohmann::json;

struct CampaignWorld {
    testing_harness::ScreenWorld w;
    json chapter = testing_harness::ScreenWorld::fixture("campaign/chapter.json");
    std::shared_ptr<client::FightViewModel> model;

    CampaignWorld() {
        client::ConfigCache& common = w.c().serverData->commonConfigCache();
        for (const json& r : chapter["tables"]) common.put(r[0].get<std::string>(), r);
        w.c().serverData->loadAllConfig();
        user().data.map = chapter["map"];
        model = std::make_shared<client::FightViewModel>(w.c());
    }
    client::UserModel& user() { return *w.c().userModel; }
    client::ServerData& tables() { return *w.c().serverData; }
    // Enters the campaign and answers with the chapter's enter reply (or the one given).
    json enter(const json& reply = nullptr) {
        json got = "none";
        model->reqEnter([&got](const json& r) { got = r; });
        if (!model->allPassed()) w.reply(client::FightViewModel::kEnterCmd, reply.is_null() ? chapter["enter"] : reply);
        return got;
    }
    // The record held by the model and the player, as one value.
    json state() { return {{"map", user().data.map}, {"npc", model->d.npc}, {"soldier", user().data.soldier}}; }
    client::ServantModel* unlockedServant(size_t nth = 0) {
        size_t seen = 0;
        for (const auto& [id, s] : user().data.servants)
            if (s && s->isLock == 0 && seen++ == nth) return s.get();
        return nullptr;
    }
};

}  // namespace campaign_test
