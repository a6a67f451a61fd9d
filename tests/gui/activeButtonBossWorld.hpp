#pragma once
// The event icon strip's boss events: the strip on the real transport (curl) or none, with
// the file cache of two boss events whose art archives lie under a base address.
#include <functional>
#include <memory>
#include <string>

#include "client/gamelib/gFileCache.hpp"
#include "client/tools/downloadMod.hpp"
#include "engine/curl_http.hpp"
#include "gui/activeButtonWorld.hpp"

namespace active_strip_test {

struct BossStrip : Strip {
    explicit BossStrip(bool real = true) {
        if (real) {
            engine::CurlHttpOptions o;
            o.noProxy = "127.0.0.1";
            auto h = std::make_unique<engine::CurlHttp>(o);
            curl = h.get();
            t->http = std::move(h);
        }
    }
    // The file cache, made once the documents folder holds what the test put there.
    void cache(const std::string& base) {
        c.gFileCache = std::make_unique<client::GFileCache>(t.e(), *c.downloadMod, c.animations.get());
        json rows = json::array();
        for (int64_t id : {801, 802})
            rows.push_back({{"activeID", id},
                            {"activityUrl", base + "/zip/" + std::to_string(id) + ".zip"},
                            {"activityVer", 1},
                            {"name", "神兽"}});
        c.serverData->data["allpowerful"] = rows;
        c.gFileCache->hooks.allpowerful = [this] { return c.serverData->table("allpowerful").toJson(); };
        c.gFileCache->initActiveZipPathCache();
        family(8, json::array({row(801, "神兽一"), row(802, "神兽二")}));
    }
    bool pump(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            if (curl) curl->wait(5);
            t.advance(5);
        }
        return done();
    }
    engine::DisplayObject* boss(client::ActiveStrip& s, int64_t id) {
        for (auto* i : icons(s))
            if (auto* a = i->field<int64_t>("activeID"); a && *a == id) return i;
        return nullptr;
    }
    engine::CurlHttp* curl = nullptr;
};

}  // namespace active_strip_test
