/*
 * Sends the marriage hall's commands and folds the replies into the player's child records and
 * into d, the state the screens read. A request captures its arguments by value and a shared
 * pointer to the model, so both outlive the call until the reply handler runs. The handler updates
 * child rows, balances or lists first and calls the caller's done last, so done sees the new
 * state. The model has to be owned by a shared_ptr before a request is made, as shared_from_this
 * throws otherwise. Entering comes first, because it loads the child list that the list and cost
 * methods look up.
 */
#include "client/scene/home/marriage/marriageViewModel.hpp"

#include "client/context.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/children/childViewModel.hpp"
#include "client/util/loose.hpp"
#include "client/util/tablelib.hpp"

namespace client {

namespace {

// `marryFormat` holds a list of formats; a single format stands for a list of one.
json formatList(const json& v) {
    // Lets callers loop without checking the shape: [1,4,0,5] becomes [[1,4,0,5]],
    // [[1,4,0,5],[1,4,0,6]] stays as it is, and a missing or empty value gives an empty list.
    if (!v.is_array() || v.empty()) return json::array();
    if (!v.front().is_array()) return json::array({v});
    return v;
}

// Status 0 is what getNoMarry accepts as free and 6 is set for a married child by mappingEnter;
// both fall outside this range.
bool hasProposal(const ChildModel& c) { return c.status >= 1 && c.status <= 4; }

}  // namespace

MarriageViewModel::ProposalRow MarriageViewModel::ProposalRow::from(const json& row) {
    ProposalRow p;
    p.fatherName = loose::textAt(row, 2);
    p.nickName = loose::textAt(row, 4);
    p.sex = loose::intAt(row, 5);
    p.identityID = loose::intAt(row, 6);
    p.total = loose::numAt(row, 7);
    p.imageID = loose::intAt(row, 8);
    p.requestID = loose::intAt(row, 9);
    return p;
}

json MarriageViewModel::request(const char* cmd) const {
    return {{"cmd", cmd}, {"guid", c_.userModel ? c_.userModel->data.guid : std::string()}};
}

void MarriageViewModel::toast(const std::string& text) const {
    if (c_.gUI) c_.gUI->toast(text);
}

// The child list has to arrive before the enter reply, since mappingEnter finds children by id and
// skips those it can't find. Without gReq the command goes out at once.
void MarriageViewModel::reqEnter(std::function<void(const json&)> done) {
    auto self = shared_from_this();
    auto send = [self, done = std::move(done)] {
        NetRequest r;
        r.data = self->request(kEnterCmd);
        r.ackFunc = [self, done](const json& reply) {
            // Mapping runs ahead of done so that a view built in done already sees the new
            // statuses and notices.
            self->mappingEnter(reply);
            if (done) done(reply);
        };
        self->c_.gNet->call(std::move(r));
    };
    if (c_.gReq)
        c_.gReq->reqChild(send);
    else
        send();
}

void MarriageViewModel::mappingEnter(const json& reply) {
    if (!c_.userModel) return;
    UserModel& user = *c_.userModel;
    // Notices are rebuilt on each enter reply, so those of an earlier visit aren't shown again.
    d.tInformMarryChild.clear();
    for (const json& n : loose::list(loose::get(reply, "notice"))) {
        ChildModel* c = user.child(loose::intAt(n, 1));
        if (!c) continue;
        // The spouse data goes to the child's family and is also kept in the notice, which lets
        // the popup be shown later from d alone.
        c->initFamily(loose::at(n, 2));
        c->status = 6;
        d.tInformMarryChild.push_back({c->childID, loose::at(n, 2)});
    }
    // Runs after the notices, so a status listed here replaces the 6 set above for the same child.
    // An entry without a status leaves the child's current one.
    for (const json& e : loose::list(loose::get(reply, "child"))) {
        ChildModel* c = user.child(loose::intAt(e, 1));
        if (c) c->status = loose::intAt(e, 2, c->status);
    }
    const json& info = loose::get(reply, "info");
    d.tMarryNum.waiting = loose::toNumber(loose::at(info, 1));
    d.tMarryNum.days = loose::toNumber(loose::at(info, 2));
}

std::pair<std::vector<ChildModel*>, std::vector<ChildModel*>> MarriageViewModel::getadultChildList() const {
    std::vector<ChildModel*> married, proposing, idle;
    if (!c_.userModel) return {};
    // Ids are expected to run from 1 without gaps: the first id with no child ends the walk.
    for (int64_t id = 1;; ++id) {
        ChildModel* c = c_.userModel->child(id);
        if (!c) break;
        if (c->isAdult != 1) continue;
        // Marriage is tested before the status, so a married child lands in the married list
        // whatever its status says.
        if (c->getIsMarriage())
            married.push_back(c);
        else if (hasProposal(*c))
            proposing.push_back(c);
        else
            idle.push_back(c);
    }
    // A married child without family data counts as time 0 and so sorts behind those with a real
    // time.
    auto when = [](const ChildModel* c) { return c->family ? c->family->marriageTime : 0; };
    tablelib::bubbleSort(married, [&](ChildModel* a, ChildModel* b) { return when(a) > when(b); });
    auto byTotal = [](ChildModel* a, ChildModel* b) { return a->getTotalAttr() > b->getTotalAttr(); };
    tablelib::bubbleSort(proposing, byTotal);
    tablelib::bubbleSort(idle, byTotal);
    // Joined only after both parts are sorted, which keeps proposals in front whatever the totals:
    // proposing 50 and 30 with idle 90 gives 50, 30, 90.
    proposing.insert(proposing.end(), idle.begin(), idle.end());
    return {married, proposing};
}

std::vector<ChildModel*> MarriageViewModel::getNoMarry(int order, int64_t sex, int64_t identityID) const {
    std::vector<ChildModel*> out;
    // The sex passed in is that of the other side's child, so a match needs a different sex but
    // the same identity. Status 0 leaves out children that already have a proposal.
    for (ChildModel* c : getadultChildList().second)
        if (c->status == 0 && c->sex != sex && c->identityID == identityID) out.push_back(c);
    // Order 1 sorts lowest total first; any other value sorts highest first.
    tablelib::bubbleSort(out, [order](ChildModel* a, ChildModel* b) {
        return order == 1 ? a->getTotalAttr() < b->getTotalAttr() : a->getTotalAttr() > b->getTotalAttr();
    });
    return out;
}

json MarriageViewModel::getChildMarryCost(int64_t childID) const {
    json out = json::array();
    const ChildModel* c = c_.userModel ? c_.userModel->child(childID) : nullptr;
    if (!c) return out;
    const json& row = c->getIdentityConfig();
    if (!row.is_object()) return out;
    // Gold is written in the same four-slot form as the items, so isCostCovered and reduce handle
    // both alike. With marryGold 200 and one item format F the result is [[1,4,0,200], F].
    out.push_back(json::array({1, 4, 0, loose::num(loose::get(row, "marryGold"))}));
    for (const json& f : formatList(loose::get(row, "marryFormat"))) out.push_back(f);
    return out;
}

std::string MarriageViewModel::getCostStr(int64_t identityID) const {
    if (!c_.userModel) return "";
    // A temporary child serves only to reach the identity table, so the cost can be shown for an
    // identity none of the player's children has.
    const ChildModel probe(&c_.userModel->env);
    const json& row = probe.getIdentityConfig(identityID);
    if (!row.is_object()) return "";
    const json items = formatList(loose::get(row, "marryFormat"));
    // Only the first item is named; with no items the text ends at the slash, as in "200/".
    const std::string name = items.empty() ? std::string() : c_.userModel->getFormatName(items.front());
    return numText(loose::num(loose::get(row, "marryGold"))) + "/" + name;
}

// Without a matching row the lookup yields no list and formatList turns that into an empty one, so
// the result can be looped over directly.
json MarriageViewModel::rewardOf(int64_t identityID) const {
    if (!c_.userModel) return json::array();
    const ChildModel probe(&c_.userModel->env);
    const json& row = probe.getIdentityConfig(identityID);
    return formatList(loose::get(row, "marryRewardFormat"));
}

void MarriageViewModel::setLight(size_t index, const std::vector<engine::DisplayObject*>& entries) {
    ChildViewModel::setLight(index, entries);
}

// Only checks, and on failure shows the reason itself; the cost is taken later in the reply
// handlers. useType picks the message alone, while the amount compared is slot 4 of the format,
// counted from 1: in [1,4,0,200] it is 200.
bool MarriageViewModel::isCostCovered(const json& format, int64_t useType) const {
    if (!c_.userModel) return false;
    if (c_.userModel->getCurNumber(format) >= loose::numAt(format, 4)) return true;
    if (useType == kGoldUse) {
        if (c_.gUI) c_.gUI->smallDialogs.gotoRecharge();
    } else {
        toast(c_.userModel->getFormatName(format) + "数量不足！");
    }
    return false;
}

void MarriageViewModel::applyChildRow(int64_t childID, const json& row) const {
    // A reply without a child row leaves the record untouched.
    if (!row.is_array() || row.empty() || !c_.userModel) return;
    ChildModel* c = c_.userModel->child(childID);
    // A row of another child would rename this record's id.
    if (!c || loose::intAt(row, 1, childID) != childID) return;
    c->initData(row);
}

// False means nothing was sent and done will never run; true means the request is on its way and
// done follows with the reply.
bool MarriageViewModel::reqMarry(const MarryArgs& a, std::function<void(const json&)> done) {
    if (!c_.userModel) return false;
    if (a.goalUserID == c_.userModel->data.userID) {
        toast("不能向自己提亲！");
        return false;
    }
    if (!isCostCovered(a.costFormat, a.useType)) return false;
    NetRequest r;
    r.data = request(kMarryCmd);
    r.data["childID"] = a.childID;
    r.data["useType"] = a.useType;
    r.data["marryType"] = a.marryType;
    r.data["goalUserID"] = a.goalUserID;
    auto self = shared_from_this();
    r.ackFunc = [self, a, done = std::move(done)](const json& reply) {
        // The cost leaves the local balance when the reply arrives, not when the request is sent.
        // reduce takes a list of formats, hence the wrapping array.
        self->c_.userModel->reduce(json::array({a.costFormat}));
        self->applyChildRow(a.childID, loose::get(reply, "child"));
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
    return true;
}

void MarriageViewModel::storeOffers(const json& reply) {
    const json& info = loose::get(reply, "info");
    // A reply without a time keeps the previous downTime, whereas the offers are always replaced,
    // even by an empty list.
    d.lookMarryChildInfo.downTime = loose::numAt(info, 1, d.lookMarryChildInfo.downTime);
    d.lookMarryChildInfo.sideInfo.clear();
    for (const json& row : loose::list(loose::at(info, 2))) d.lookMarryChildInfo.sideInfo.push_back(ProposalRow::from(row));
}

// Shared by the plain look, which passes price 0 and leaves the gold unchanged, and the refresh,
// which passes kRefreshGold.
void MarriageViewModel::lookOffers(const char* cmd, int64_t childID, double price, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = request(cmd);
    r.data["childID"] = childID;
    auto self = shared_from_this();
    r.ackFunc = [self, price, done = std::move(done)](const json& reply) {
        // Gold is lowered before done runs, so a redraw there shows the new balance.
        self->c_.userModel->data.gold -= price;
        self->storeOffers(reply);
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

void MarriageViewModel::reqLookMarryObject(int64_t childID, std::function<void(const json&)> done) {
    lookOffers(kLookCmd, childID, 0, std::move(done));
}

void MarriageViewModel::reqRefreshMarryObject(int64_t childID, std::function<void(const json&)> done) {
    lookOffers(kRefreshCmd, childID, kRefreshGold, std::move(done));
}

bool MarriageViewModel::reqConsentMarry(const ConsentArgs& a, std::function<void(const json&)> done) {
    if (!isCostCovered(a.costFormat, a.useType)) return false;
    NetRequest r;
    r.data = request(kConsentCmd);
    r.data["childID"] = a.childID;
    r.data["requestID"] = a.requestID;
    r.data["useType"] = a.useType;
    r.data["index"] = a.index;
    auto self = shared_from_this();
    r.ackFunc = [self, a, done = std::move(done)](const json& reply) {
        MarriageViewModel& m = *self;
        const json& info = loose::get(reply, "info");
        // Code and awards are stored in d for the success popup to read after done.
        m.d.tMarryResult.code = loose::intAt(info, 1);
        m.d.tMarryResult.awards = loose::list(loose::at(info, 2));
        // Applied for every result code, since a refused acceptance can also change the child's
        // row.
        m.applyChildRow(a.childID, loose::get(reply, "child"));
        switch (m.d.tMarryResult.code) {
            // Only this code grants the awards and takes the cost; the other results just show a
            // message.
            case kMarried:
                m.c_.userModel->award(m.d.tMarryResult.awards);
                m.c_.userModel->reduce(json::array({a.costFormat}));
                break;
            case 3: m.toast("联姻请求已超时"); break;
            case 2: m.toast("对方已与别人联姻"); break;
            default: m.toast("对方已终止联姻"); break;
        }
        auto& offers = m.d.lookMarryChildInfo.sideInfo;
        // The index counts from 1, so 3 erases the element at offset 2. An incoming proposal
        // passes 0 and erases nothing, and the upper bound covers a list that became shorter while
        // the request was pending. The offer goes whatever the result code.
        if (a.index >= 1 && a.index <= offers.size()) offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(a.index - 1));
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
    return true;
}

void MarriageViewModel::reqStopMarry(int64_t childID, int64_t requestID,
                                     std::function<void(int64_t code, const json& refund)> done) {
    NetRequest r;
    r.data = request(kStopCmd);
    r.data["childID"] = childID;
    r.data["requestID"] = requestID;
    auto self = shared_from_this();
    r.ackFunc = [self, childID, done = std::move(done)](const json& reply) {
        self->applyChildRow(childID, loose::get(reply, "child"));
        const json& info = loose::get(reply, "info");
        const json refund = loose::list(loose::at(info, 2));
        // The refund is credited before done, which gets it for display only. The reference passed
        // to done is valid just during that call, so a caller that keeps the refund must copy it.
        self->c_.userModel->award(refund);
        if (done) done(loose::intAt(info, 1), refund);
    };
    c_.gNet->call(std::move(r));
}

void MarriageViewModel::reqTurnDownMarry(int64_t requestID, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = request(kTurnDownCmd);
    r.data["requestID"] = requestID;
    auto self = shared_from_this();
    r.ackFunc = [self, requestID, done = std::move(done)](const json& reply) {
        auto& rows = self->d.tMarryInfo;
        // A requestID of 0 matches every row and so empties the list; any other value removes just
        // that proposal.
        std::erase_if(rows, [requestID](const ProposalRow& p) { return requestID == 0 || p.requestID == requestID; });
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

void MarriageViewModel::reqLookMarry(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = request(kLookMarryCmd);
    auto self = shared_from_this();
    r.ackFunc = [self, done = std::move(done)](const json& reply) {
        auto& rows = self->d.tMarryInfo;
        rows.clear();
        for (const json& row : loose::list(loose::get(reply, "info"))) rows.push_back(ProposalRow::from(row));
        // The count from the enter reply gives way to the number of rows received: three rows make
        // it 3.
        self->d.tMarryNum.waiting = static_cast<double>(rows.size());
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

}  // namespace client
