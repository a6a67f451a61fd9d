/*
 * Holds the fixed table of city buildings and decides, per building, whether it is drawn, whether
 * its gate is open and which text explains a closed gate. The gates themselves are answered by the
 * feature models, found through the building's scene name. The red-dot refresh and the gift-code
 * request write their results into the user model, so that state does not depend on one
 * MapViewModel staying alive. The object holds just a Context reference and can be built on the
 * spot, as the red-dot reply does.
 */
#include "client/scene/map/city/mapViewModel.hpp"

#include <iterator>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/scene/map/banquet/feastViewModel.hpp"
#include "client/scene/map/visits/findViewModel.hpp"
#include "client/scene/map/prison/prisonerViewModel.hpp"
#include "client/scene/map/raid/raidViewModel.hpp"
#include "client/scene/map/expedition/taofaViewModel.hpp"
#include "client/scene/map/trade/tradeViewModel.hpp"
#include "client/scene/map/court/yamenViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

// Ids skip 4 and are matched by number in getIsOpen and lockText. A row with a non-zero notice
// needs a case in both, or its gate reads as open and its lock text is empty. The table is built
// once, so pointers from building() stay valid.
const std::vector<MapBuilding>& MapViewModel::buildings() {
    // id, row, scene, position, plate offset, tap area (w, h, x, y), switch, notice, offset
    static const std::vector<MapBuilding> table = {
        {1, "gFuZai", "home.homeView", 820, 1080, -10, -60, 260, 130, 0, -30, "", 0, 0},
        {2, "gGuanQia", "map.fightView", 1145, 1005, 50, 0, 80, 120, 0, 0, "", 0, 0},
        {3, "gPaiHang", "map.rankView", 400, 700, -50, 0, 120, 100, 0, 0, "", 0, 0},
        {5, "gYamen", "map.yamenView", 880, 710, -60, -10, 150, 100, 10, -10, "", 6, -400},
        {6, "gRaid", "map.raidView", 1430, 1055, 80, -20, 200, 200, 0, 0, "", 0, 0},
        {7, "gShuYuan", "map.collegeView", 1025, 925, 30, -30, 150, 101, 0, 0, "", 0, 0},
        {8, "gLaoFang", "map.prisonerView", 897, 571, 50, 0, 100, 150, 0, 0, "", 4, -500},
        {9, "gFind", "map.findView", 720, 790, -90, 0, 180, 180, 0, 0, "", 5, -300},
        {10, "gPalace", "map.palaceView", 1310, 580, -60, -110, 500, 280, 0, 0, "", 0, 0},
        {11, "gAlliance", "map.allianceView", 1310, 860, 100, -20, 250, 140, 0, -20, "isOpenAlliance", 8, -1000},
        {12, "gTaofa", "map.taofaView", 240, 1107, 80, -20, 180, 180, 0, 0, "isOpenTaofa", 9, 0},
        {13, "gFeast", "map.feastView", 370, 920, -90, -30, 280, 180, 0, -10, "isOpenFeast", 7, -100},
        {14, "gAlliance", "map.tradeView", 515, 365, -80, 0, 160, 160, 20, 0, "isOpenTrade", 10, -300},
    };
    return table;
}

const MapBuilding* MapViewModel::building(int id) {
    for (const MapBuilding& b : buildings())
        if (b.id == id) return &b;
    return nullptr;
}

double MapViewModel::now() const { return c_.timelib ? c_.timelib->getCurTime() : 0; }

void MapViewModel::reqRed(std::function<void()> callback) {
    NetRequest r;
    r.data = {{"cmd", kRedCmd}, {"isAsyn", 1}, {"hmVer", -999}};
    // The handler keeps the Context pointer and not this, because the view model may be gone when
    // the reply comes. The Context has to outlive the request.
    Context* cp = &c_;
    r.ackFunc = [cp, callback = std::move(callback)](const json& reply) {
        MapViewModel(*cp).mappingRed(loose::get(reply, "info"));
        if (callback) callback();
    };
    c_.gNet->call(std::move(r));
}

void MapViewModel::mappingRed(const json& info) {
    if (!info.is_array()) return;
    UserModel::SceneData& sd = c_.userModel->sceneData;
    if (!sd.isAddRed.is_array()) sd.isAddRed = json::array();
    for (size_t i = 0; i < std::size(kRedSlots) && i < info.size(); ++i) {
        // Slots count from 1. An info of three entries writes slots 2, 5 and 8, at indexes 1, 4
        // and 7; places missing before them are padded with 0, and other flags keep their values.
        const size_t slot = kRedSlots[i];
        while (sd.isAddRed.size() < slot) sd.isAddRed.push_back(0);
        sd.isAddRed[slot - 1] = info[i];
    }
    // The entry after the ten flags, info[10], replaces the VIP tiers only when it is an array; a
    // shorter info leaves the old ones.
    if (info.size() > std::size(kRedSlots) && info[std::size(kRedSlots)].is_array())
        sd.vipWelfare = info[std::size(kRedSlots)];
}

bool MapViewModel::isOpenRaid() const {
    const auto t = RaidViewModel(c_).getStartOverTimeTable();
    const double n = now();
    return (t[2] < n && n < t[3]) || (t[4] < n && n < t[5]);
}

namespace {

// Takes the scene's model when getModel yields one of the wanted type, otherwise builds a fresh
// one on the same context, so the result is never null.
template <class Model>
std::shared_ptr<Model> modelOf(Context& c, const char* scene) {
    auto m = std::dynamic_pointer_cast<Model>(c.gFunc->getModel(scene));
    return m ? m : std::make_shared<Model>(c);
}

}  // namespace

bool MapViewModel::getIsOpen(const MapBuilding& b) const {
    switch (b.id) {
        case 5: return modelOf<YamenViewModel>(c_, b.scene)->getIsOpen();
        case 8: return modelOf<PrisonerViewModel>(c_, b.scene)->getIsOpen();
        case 9: return modelOf<FindViewModel>(c_, b.scene)->getIsOpen();
        case 11: return modelOf<AllianceViewModel>(c_, b.scene)->getIsOpen();
        // The pair's first part is the gate; lockText uses the second to find the map that has to
        // be passed.
        case 12: return modelOf<TaofaViewModel>(c_, b.scene)->getIsOpen().first;
        case 13: return modelOf<FeastViewModel>(c_, b.scene)->getIsOpen();
        case 14: return modelOf<TradeViewModel>(c_, b.scene)->getIsOpen();
        default: return true;
    }
}

// Only a switch that is present and 0 hides a building. No switch name, an unknown switch or one
// without a value all leave it drawn.
bool MapViewModel::isShown(const MapBuilding& b) const {
    if (!*b.featureSwitch) return true;
    const UserModel::Switch* s = c_.userModel->switchField(b.featureSwitch);
    return !s || !s->has_value() || **s != 0;
}

std::string MapViewModel::lockText(const MapBuilding& b) const {
    auto passMap = [](const json& row) {
        return "解锁条件：通关 " + loose::text(loose::get(row, "mapID")) + "." + loose::str(row, "name");
    };
    switch (b.id) {
        case 5: return "解锁条件：解锁十五个门客";
        case 8: return passMap(modelOf<PrisonerViewModel>(c_, b.scene)->getFirstPrisonerMap());
        case 9: {
            const json& lv = c_.userModel->data.findOpenOfficeLV;
            return "解锁条件：官品达到" + c_.userModel->getOfficeName(loose::integer(lv));
        }
        case 11: return "解锁条件：官品达到正七品";
        case 12: return passMap(c_.userModel->getCurMapConfig(modelOf<TaofaViewModel>(c_, b.scene)->getIsOpen().second));
        case 13: return "解锁条件：官品达到从七品";
        case 14: return "解锁条件：官品达到正五品";
        default: return "";
    }
}

bool MapViewModel::reqCDKey(const std::string& code, std::function<void(int64_t, const json&)> onReply) {
    UserModel::SceneData& sd = c_.userModel->sceneData;
    if (sd.CDKeyCoolTime > now()) return false;
    NetRequest r;
    r.data = {{"cmd", kCDKeyCmd}, {"guid", c_.userModel->data.guid}};
    // An empty code goes out as the number 0, not as an empty string.
    if (code.empty()) {
        r.data["code"] = 0;
    } else {
        r.data["code"] = code;
    }
    Context* cp = &c_;
    r.ackFunc = [cp, onReply = std::move(onReply)](const json& reply) {
        // The fallback -100 is none of the values cdKeyText knows, so it takes the failure path
        // and yields no text.
        const int64_t stat = loose::intAt(loose::get(reply, "codeStat"), 1, -100);
        const json& awards = loose::list(loose::get(reply, "info"));
        if (stat == 0) {
            cp->userModel->award(awards);
        } else {
            const double t = cp->timelib ? cp->timelib->getCurTime() : 0;
            // A failure at time 1000 blocks requests until 1005; at exactly 1005 the test above
            // lets one through again.
            cp->userModel->sceneData.CDKeyCoolTime = t + kCDKeyCoolSeconds;
        }
        if (onReply) onReply(stat, awards);
    };
    c_.gNet->call(std::move(r));
    return true;
}

std::string MapViewModel::cdKeyText(int64_t codeStat) {
    switch (codeStat) {
        case 0: return "兑换完成";
        case -1: return "兑换码不存在";
        case -2: return "兑换礼包不存在";
        case -3: return "兑换码已经使用";
        default: return "";
    }
}

}  // namespace client
