// The alliance records, their three mappings, the request wrapper and the enter request.
#include "client/scene/map/alliance/allianceViewModel.hpp"

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

// loadOrder has to run before the copy, since d.upDown takes the value it leaves in servants.
// Without storage both keep their defaults.
AllianceViewModel::AllianceViewModel(Context& c) : GateModel(c) {
    if (c_.storageData) {
        d.servants.loadOrder(*c_.storageData);
        d.upDown = d.servants.upDown;
    }
}

const json& AllianceViewModel::positionRow(int64_t position) const {
    // The function returns a reference, so the empty row needs static storage to outlive the call.
    static const json kNone;
    if (!c_.clientData || position <= 0) return kNone;
    return loose::at(c_.clientData->table("alliancePosition"), static_cast<size_t>(position));
}

// Replaces the whole rights object. A position of 0 or below keeps the previous rights, 7 is
// treated as 4, and a row without a limit object leaves an empty one, in which hasRight finds
// nothing.
void AllianceViewModel::setPositionLimit(int64_t position) {
    if (position <= 0) return;
    if (position > kMember) {
        // Not tabled: the least rights.
        if (c_.gDebug) c_.gDebug->print("alliance: position " + std::to_string(position) + " takes the rights of a member");
        position = kMember;
    }
    const json& limit = loose::get(positionRow(position), "limit");
    d.positionLimit = limit.is_object() ? limit : json::object();
}

// The contributions go to the player record, not to d. A missing position falls back to member,
// and the rights follow from it in the last step.
void AllianceViewModel::mappingAllianceInfo(const json& info) {
    AllianceInfo& a = d.allianceInfo;
    a.isRandom = loose::intAt(info, 1);
    a.notice = loose::textAt(info, 2);
    a.position = loose::intAt(info, 3, kMember);
    a.buildID = loose::intAt(info, 6);
    a.isOpenBoss = loose::intAt(info, 7);
    a.isHintAllianceFight = loose::intAt(info, 8, 1);
    auto& mirror = c_.userModel->data.alliance;
    mirror.contribution = loose::numAt(info, 4);
    mirror.contributionAll = loose::numAt(info, 5);
    setPositionLimit(a.position);
}

// Overwrites every field it reads, so a short record resets the rest: an empty one gives id 0,
// level 1 and one member. The notice and isOpenBoss are also written by mappingAllianceInfo, so
// whichever mapping runs last decides them.
void AllianceViewModel::mappintAllianceBaseInfo(const json& b) {
    AllianceInfo& a = d.allianceInfo;
    a.allianceID = loose::intAt(b, 1);
    a.name = loose::textAt(b, 2);
    a.lv = loose::intAt(b, 3, 1);
    a.ownerNickName = loose::textAt(b, 5);
    a.curMemberNum = loose::intAt(b, 7, 1);
    a.totalInfluence = loose::numAt(b, 8);
    a.declaration = loose::textAt(b, 9);
    a.notice = loose::textAt(b, 10);
    a.VX = loose::textAt(b, 11);
    a.qq = loose::textAt(b, 12);
    a.isOpenBoss = loose::intAt(b, 13);
    a.enterNum = loose::intAt(b, 14);
    auto& mirror = c_.userModel->data.alliance;
    mirror.exp = loose::numAt(b, 4);
    mirror.wealth = loose::numAt(b, 6);
    mirror.allianceID = a.allianceID;
    mirror.allianceName = a.name;
}

void AllianceViewModel::mapTerms(const json& base, size_t count) {
    d.exitTime = loose::numAt(base, 1);
    d.createCost = loose::numAt(base, 2);
    d.renameCost = loose::numAt(base, 3);
    // A count below 4 stands for a reply with only the first three terms; the later ones then keep
    // their values instead of falling to defaults.
    if (count < 4) return;
    d.coolTime = loose::numAt(base, 4);
    const json& need = loose::at(base, 5);
    d.needContribution = need.is_array() ? need : json::array();
    d.allianceFightOpenLv = loose::intAt(base, 6, 3);
}

// A block that is absent from the reply leaves its records as they were. Info comes before aBase
// so that the base record's notice and isOpenBoss win when both are sent.
void AllianceViewModel::mappingEnter(const json& reply) {
    if (const json& info = loose::get(reply, "info"); !info.is_null()) mappingAllianceInfo(info);
    if (const json& aBase = loose::get(reply, "aBase"); !aBase.is_null()) mappintAllianceBaseInfo(aBase);
    if (const json& base = loose::get(reply, "base"); !base.is_null()) mapTerms(base, 6);
    if (const json& ex = loose::get(reply, "exchange"); !ex.is_null()) {
        d.exchange.clear();
        for (const json& p : loose::list(ex))
            if (p.is_array()) d.exchange.emplace_back(loose::intAt(p, 1), loose::intAt(p, 2));
    }
    if (const json& notice = loose::get(reply, "notice"); !notice.is_null()) d.tRecord = loose::list(notice);
    if (const json& msg = loose::get(reply, "myMsg"); !msg.is_null()) d.myMsgType = loose::intAt(msg, 1);
    // Read without a presence test, so unlike the blocks above it does not keep its earlier value
    // when the key is absent.
    d.isAssign = loose::integer(loose::get(reply, "isAssign"));
}

std::string AllianceViewModel::getPositionName(std::optional<int64_t> position) const {
    // Only an omitted argument means the player's own position; an explicit 0 gives an empty name.
    const int64_t p = position.value_or(d.allianceInfo.position);
    return p > 0 ? loose::str(positionRow(p), "position") : "";
}

bool AllianceViewModel::hasRight(std::string_view right) const { return loose::isTrue(loose::get(d.positionLimit, right)); }

void AllianceViewModel::showMyMsg(int64_t type, const json& args) const {
    std::string line;
    switch (type) {
    case 1: line = "大人已加入联盟！"; break;
    case 2: line = "大人已被 " + loose::textAt(args, 1) + " 逐出联盟！"; break;
    case 3: line = "大人被任命为 " + getPositionName(loose::intAt(args, 1)) + " 请重进联盟!"; break;
    case 4: line = loose::textAt(args, 2) + " 已被 " + loose::textAt(args, 1) + " 解散！"; break;
    case 6: line = "大人被任命为 " + getPositionName(loose::intAt(args, 1)); break;
    default: return;  // 5: the hall greets the player itself
    }
    TextOptionOptions o;
    o.texts = {line};
    o.showType = 2;
    if (type >= 1 && type <= 4) {
        // Captures the context instead of this, so the button does not depend on the model still
        // existing when it is pressed.
        Context* cp = &c_;
        o.okListener = [cp] { cp->gUI->bars.homeORmap(); };
    }
    c_.gUI->showTextOption(o);
}

// The request's own callback is moved out first because the next assignment replaces it. Types 1
// to 4 end the reply early: neither the base record is mapped nor the callback run, so a caller
// must not count on being called back. Type 6 shows its dialog and carries on.
void AllianceViewModel::baseCall(NetRequest request) {
    Done own = std::move(request.ackFunc);
    request.ackFunc = scope_.wrap([this, own](const json& reply) {
        const json& msg = loose::get(reply, "myMsg");
        if (loose::size(msg) >= 1) {
            const int64_t type = loose::intAt(msg, 1);
            showMyMsg(type, loose::at(msg, 2));
            // The hall no longer fits the player: back to the hub by the dialog.
            if (type >= 1 && type <= 4) return;
        }
        // Mapped before the callback, which can therefore read the updated records from d.
        if (const json& aBase = loose::get(reply, "aBase"); !aBase.is_null()) mappintAllianceBaseInfo(aBase);
        if (own) own(reply);
    });
    c_.gNet->call(std::move(request));
}

void AllianceViewModel::send(const char* cmd, json keys, Done ack) {
    NetRequest r;
    r.data = {{"cmd", cmd}, {"guid", c_.userModel->data.guid}};
    // Copied after cmd and guid, so a key with either name would replace that value.
    for (auto& [k, v] : keys.items()) r.data[k] = v;
    r.ackFunc = std::move(ack);
    baseCall(std::move(r));
}

void AllianceViewModel::toast(const std::string& text) const { c_.gUI->toast(text); }

// An aBase in this reply is mapped twice, in baseCall and again in mappingEnter. The second pass
// matters, as the info block mapped in between overwrites the notice and isOpenBoss.
void AllianceViewModel::reqEnter(Done done) {
    send(kEnterCmd, json::object(), [this, done](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
}

}  // namespace client
