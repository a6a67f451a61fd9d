#pragma once
// The banquet dialogs' test world: the banquets' world on a copy of the app's resources
// with a file for every sound effect, so that the sounds played are counted; a points shop
// of full price 75 a card; and the ways into the hall, the seat dialog and the own banquet.
#include <string>

#include "scene/map/banquet/feastWorld.hpp"
#include "scene/home/servants/servantWorld.hpp"

namespace feast_test {

// A hall of 李府 (player 1000201) with four guests and seat 5 free.
inline json hallWithFreeSeat() { return hallReply(1, 1000201, fixture("190106")["notice"]); }

// The player holds exactly n of the prop.
inline void hold(client::UserModel& u, int64_t id, double n) {
    const double now = u.getCurNumber(json::array({2, id, 0, 1}));
    if (n > now) u.award(json::array({json::array({2, id, 0, n - now})}));
    if (n < now) u.reduce(json::array({json::array({2, id, 0, now - n})}));
}

// The resources come first: a copy of the app's with a file for every sound effect.
struct DialogWorld : servant_test::Resources, FeastWorld {
    DialogWorld() : FeastWorld({}, options()) {
        user().data.gold = 10000;
        w.c().serverData->data["feastExchangeDic"] = json::parse(R"([
            {"exchangeID": 11, "exchangeFormat": [[2, 1, 0, 2]], "costFormat": [[1, 5, 0, 75]]},
            {"exchangeID": 12, "exchangeFormat": [[2, 2, 0, 1]], "costFormat": [[1, 5, 0, 75]]},
            {"exchangeID": 13, "exchangeFormat": [[2, 1, 0, 5]], "costFormat": [[1, 5, 0, 75]]},
            {"exchangeID": 14, "exchangeFormat": [[2, 2, 0, 3]], "costFormat": [[1, 5, 0, 75]]}
        ])");
    }
    // The street on one house of 李府, then its hall, the travel card played out.
    bool openHall(const json& hall = hallWithFreeSeat(), json joins = json::array({5, 2})) {
        if (!open(enterReply(std::move(joins), 0, json::array({json::array(
                                                  {1, json::array({"李府", 1000201, 1, kNow - 1000, 1}), json::array()})}))))
            return false;
        if (!enterHall(hall)) return false;
        w.advance(2900);
        return view()->hall() != nullptr;
    }
    engine::DisplayObject* seat(int n) { return w.find("gSeat" + std::to_string(n), view()->hall()); }
    engine::DisplayObject* seatDialog() { return w.find("gFeastSeat"); }
    // Opens the seat dialog of a free seat.
    bool openSeat(int n = 5) {
        if (!w.tapName("imgDesk", seat(n))) return false;
        w.advance(200);
        return seatDialog() != nullptr;
    }
    // Presses the button of way `place` in the seat dialog.
    bool pressWay(int place) {
        return w.tapName("btn", w.find("btnJoin", w.find("gWay" + std::to_string(place), seatDialog())));
    }
    // The join reply: the canned guests and the player at that seat by that way.
    static json joinReply(int64_t seat, int64_t way) {
        json r = fixture("190107");
        r["notice"].push_back(guest("我", seat, kMe, way));
        return r;
    }
    // The street with the player's banquet open, the door pressed and "190110" answered.
    bool openOwn(const json& mine) {
        if (!open(enterReply(json::array({5, 2}), 1, noSlots()))) return false;
        if (!w.tapName("btnDoor")) return false;
        return w.reply(FeastViewModel::kGoMyFeastCmd, mine);
    }
    // The street, the points bubble pressed and "190101" answered.
    bool openShop(const json& shop) {
        if (!open(enterReply(json::array({5, 2}), 0, noSlots()))) return false;
        if (!w.tapName("btnBubble", w.find("gPoints"))) return false;
        if (!w.reply(FeastViewModel::kIntoExchangeCmd, shop)) return false;
        w.advance(200);
        return w.find("gFeastShop") != nullptr;
    }
    engine::DisplayObject* card(int index) { return w.find("gCard" + std::to_string(index), w.find("gFeastShop")); }
    // Any leaf below the object drawn grey.
    static bool grey(engine::DisplayObject* o) {
        bool any = false;
        if (o) engine::walk(*o, [&](engine::DisplayObject& d, int) { any = any || d.grayscale; });
        return any;
    }
};

// A shop reply: points, gold, refresh times, gold refreshes and rows.
inline json shopReply(double points, json rows, json refNum = json::array({3, 0, 50}), double refreshLeft = 3000) {
    return {{"info", json::array({points, 1000, json::array({kNow - 3600 + refreshLeft, 3600}), std::move(refNum)})},
            {"list", std::move(rows)}};
}
inline json fourCards() {
    return json::array({json::array({1, 11, 8, 0}), json::array({2, 12, 10, 0}), json::array({3, 13, 10, 1}),
                        json::array({4, 14, 5, 0})});
}

}  // namespace feast_test
