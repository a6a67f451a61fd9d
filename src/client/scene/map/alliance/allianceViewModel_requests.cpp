// The alliance hall's requests: creating, finding and joining, running the alliance, the
// daily build, the contribution exchange and the rankings.
#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Milliseconds on the engine clock, whereas the wait below is in seconds on the timelib clock. The
// two must not be compared with each other's time.
constexpr int64_t kQueryCacheMs = 10000;
constexpr double kRandomJoinWait = 10;

// One award format; a row that holds a list of formats gives its first.
const json& oneFormat(const json& f) {
    // [[1, 4, 0, 5], [1, 14, 0, 9]] gives [1, 4, 0, 5]; a plain [1, 4, 0, 5] starts with a number
    // and comes back whole. The result refers into f, so f must outlive it.
    const json& first = loose::at(f, 1);
    return first.is_array() ? first : f;
}

}  // namespace

// True means refused, with the toast already shown. The text names the full waiting time
// d.coolTime, not what is left of it; at the exact end of the wait joining is allowed.
bool AllianceViewModel::refuseBeforeExitWait() const {
    if (getExitCanEnterTime() <= c_.timelib->getCurTime()) return false;
    toast("退出联盟后" + Timelib::parseToCn(d.coolTime) + "无法加入联盟");
    return true;
}

// Neither the fields nor the gold are checked here; isCreate holds those checks and has to run
// first.
void AllianceViewModel::reqCreateAlliance(const CreateArgs& a, Done done) {
    send("180100",
         {{"name", a.name}, {"VX", a.VX}, {"qq", a.qq}, {"pwd", a.pwd}, {"declaration", a.declaration},
          {"isRandom", a.isRandom}},
         [this, done](const json& reply) {
             mappingEnter(reply);
             // The cost is booked when the mapped reply leaves a positive allianceID, so this has
             // to follow mappingEnter. done runs either way and must look at the outcome itself.
             if (d.allianceInfo.allianceID > 0) c_.userModel->reduce(json::array({{1, 4, 0, d.createCost}}));
             if (done) done(reply);
         });
}

void AllianceViewModel::reqAllianceApply(Done done) {
    // This wait is set below after a fruitless try, and repeats its toast without a request. A
    // failure at second 1000 blocks further tries until 1010, when the comparison lets one
    // through.
    if (c_.userModel->data.randomAllianceCoolTime > c_.timelib->getCurTime()) {
        toast("暂无联盟开启随机加入");
        return;
    }
    if (refuseBeforeExitWait()) return;
    send("180101", json::object(), [this, done](const json& reply) {
        mappingEnter(reply);
        // Still 0 after mapping means that no alliance took the player. That path ends here
        // without calling done.
        if (d.allianceInfo.allianceID == 0) {
            c_.userModel->data.randomAllianceCoolTime = c_.timelib->getCurTime() + kRandomJoinWait;
            toast("暂无联盟开启随机加入");
            return;
        }
        if (done) done(reply);
    });
}

// Common end of the cached and the fresh path in reqCheck. An empty alliance gives a toast and
// done isn't called, so callers can rely on having a record.
void AllianceViewModel::deliverQuery(const json& reply, const std::function<void(const json&, const json&)>& done) const {
    const json& alliance = loose::get(reply, "alliance");
    if (loose::size(alliance) == 0) {
        toast("联盟不存在");
        return;
    }
    if (done) done(alliance, loose::get(reply, "request"));
}

void AllianceViewModel::reqCheck(int64_t allianceID, int64_t queryType,
                                 std::function<void(const json&, const json&)> done) {
    const int64_t now = c_.engine.now();
    if (queryType == 2) {
        auto it = d.tAllianceQueryCache.find(allianceID);
        // An entry is good while younger than 10000 ms: at 9999 it still answers, at 10000 a new
        // request goes out. Replies without an alliance are kept as well, so asking again for a
        // wrong id repeats the toast at no cost.
        if (it != d.tAllianceQueryCache.end() && now - it->second.stamp < kQueryCacheMs) {
            deliverQuery(it->second.reply, done);
            return;
        }
    }
    send("180102", {{"allianceID", allianceID}, {"queryType", queryType}},
         [this, allianceID, queryType, done](const json& reply) {
             // Another query kind may answer differently: only the screens' kind is kept.
             if (queryType == 2) d.tAllianceQueryCache[allianceID] = QueryCacheEntry{reply, c_.engine.now()};
             deliverQuery(reply, done);
         });
}

void AllianceViewModel::reqApply(int64_t allianceID, Done done) {
    if (refuseBeforeExitWait()) return;
    send("180103", {{"allianceID", allianceID}}, [this, allianceID, done](const json& reply) {
        // Writes the application into the cached reply, so that a query within the cache time
        // already shows it. Otherwise the old answer would hide it until the entry ages out. The
        // age stamp is left alone.
        if (auto it = d.tAllianceQueryCache.find(allianceID); it != d.tAllianceQueryCache.end()) {
            json& request = it->second.reply["request"];
            // operator[] adds a null when the key is absent, and any other non-array is replaced
            // too, so the element writes below always work on an array.
            if (!request.is_array()) request = json::array();
            if (request.empty()) request.push_back(1);
            else request[0] = 1;
        }
        mappingEnter(reply);
        if (done) done(loose::get(reply, "info"));
    });
}

void AllianceViewModel::reqBuild(int64_t buildID, std::function<void()> done) {
    // A negative id would turn into a huge index in the cast, so it is raised to 0 first.
    const json& row = c_.serverData->row("allianceBuild", static_cast<size_t>(std::max<int64_t>(buildID, 0)));
    const json& cost = loose::get(row, "costFormat");
    // Field 4 of the cost format is the amount needed; holding exactly that much is enough.
    if (c_.userModel->getCurNumber(cost) < loose::numAt(cost, 4)) {
        toast("费用不足！");
        return;
    }
    send("180104", {{"buildID", buildID}}, [this, buildID, done](const json& reply) {
        // The row is looked up again from the id, so the callback keeps no reference across the
        // wait. Cost and reward are booked from the local table, not from the reply.
        const json& r = c_.serverData->row("allianceBuild", static_cast<size_t>(std::max<int64_t>(buildID, 0)));
        d.allianceInfo.buildID = buildID;
        c_.userModel->reduce(json::array({loose::get(r, "costFormat")}));
        c_.userModel->award(loose::list(loose::get(r, "rewardFormat")));
        d.tRecord = loose::list(loose::get(reply, "notice"));
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        if (done) done();
    });
}

void AllianceViewModel::reqNotice(Done done) {
    send("180105", json::object(), [this, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        // Fills the same tRecord that other requests replace with their "notice" field, but reads
        // "noticeAll".
        d.tRecord = loose::list(loose::get(reply, "noticeAll"));
        if (done) done(d.tRecord);
    });
}

void AllianceViewModel::reqCheckApply(Done done) {
    send("180200", json::object(), [this, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        // The applications go straight to the caller and are not kept in d.
        if (done) done(loose::get(reply, "request"));
    });
}

void AllianceViewModel::reqApplyOption(int64_t requestUserID, int64_t opType, Done done) {
    send("180201", {{"requestUserID", requestUserID}, {"opType", opType}}, [this, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        d.tRecord = loose::list(loose::get(reply, "notice"));
        if (done) done(reply);
    });
}

void AllianceViewModel::reqIsON(Done done) {
    send("180202", json::object(), [this, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        d.tRecord = loose::list(loose::get(reply, "notice"));
        // The switch is flipped locally, starting from the value left after the base info is
        // mapped: 1 becomes 0 and anything else becomes 1. The request itself carries no wanted
        // state.
        d.allianceInfo.isRandom = d.allianceInfo.isRandom == 1 ? 0 : 1;
        if (done) done(reply);
    });
}

void AllianceViewModel::reqChangeInfo(const std::string& VX, const std::string& qq, const std::string& notice,
                                      const std::string& declaration, Done done) {
    // The order of the list is that of the kinds in isChange; swapping two entries would check
    // them by each other's rules. checkField has already shown the reason when this returns.
    if (!isChange({VX, qq, notice, declaration})) return;
    send("180203", {{"VX", VX}, {"qq", qq}, {"notice", notice}, {"declaration", declaration}},
         [this, done](const json& reply) {
             mappintAllianceBaseInfo(loose::get(reply, "aBase"));
             d.tRecord = loose::list(loose::get(reply, "notice"));
             if (done) done(reply);
         });
}

void AllianceViewModel::reqChangeName(const std::string& name, std::function<void()> done) {
    // Comes first, so an unchanged name neither sends a request nor costs anything. checkNickName
    // then returns its reason as text, and showing it is left to this method.
    if (name == d.allianceInfo.name) {
        toast("请输入不同的联盟名");
        return;
    }
    if (auto bad = UserModel::checkNickName(name)) {
        toast(*bad);
        return;
    }
    send("180204", {{"name", name}}, [this, done](const json& reply) {
        // The price d.renameCost is booked on the reply, so a name refused above or a request
        // without an answer leaves the gold alone.
        c_.userModel->reduce(json::array({{1, 4, 0, d.renameCost}}));
        d.tRecord = loose::list(loose::get(reply, "notice"));
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        if (done) done();
    });
}

void AllianceViewModel::reqClose(const std::string& pwd, Done done) {
    if (!checkField(pwd, kPassword)) return;
    send("180205", {{"pwd", pwd}}, [this, done](const json& reply) {
        // 0 stands for having no alliance, the same value reqAllianceApply tests. reqQuit ends
        // membership in the same two steps.
        d.allianceInfo.allianceID = 0;
        mapTerms(loose::get(reply, "base"), 3);
        if (done) done(reply);
    });
}

void AllianceViewModel::reqTransferList(Done done) {
    send("180206", json::object(), [this, done](const json& reply) {
        d.transferList = loose::list(loose::get(reply, "admins"));
        d.transferAttach = loose::list(loose::get(reply, "attach"));
        if (done) done(reply);
    });
}

void AllianceViewModel::reqAllianceTransfer(int64_t goalUserID, const std::string& pwd, StateDone done) {
    send("180207", {{"goalUserID", goalUserID}, {"pwd", pwd}}, [this, done](const json& reply) {
        mappingEnter(reply);
        // A reply without this field leaves the position as it was, since the current one is the
        // default.
        d.allianceInfo.position = loose::intAt(loose::get(reply, "uBase"), 2, d.allianceInfo.position);
        // Has to follow the assignment above: the limits are set from the new position, and would
        // otherwise stay those of the old one.
        setPositionLimit(d.allianceInfo.position);
        const json& state = loose::get(reply, "assignState");
        // The outcome arrives as a code and a text and is passed on as it is. A reply alone
        // doesn't mean that the transfer went through, so done has to read the code.
        if (done) done(loose::intAt(state, 1), loose::textAt(state, 2));
    });
}

void AllianceViewModel::reqPassWordVerify(const std::string& pwd, StateDone done) {
    // A password of the wrong form is refused here with a toast, and done isn't called. The
    // verdict on a well-formed one comes back in pwdMsg.
    if (!checkField(pwd, kPassword)) return;
    send("180208", {{"pwd", pwd}}, [done](const json& reply) {
        const json& m = loose::get(reply, "pwdMsg");
        if (done) done(loose::intAt(m, 1), loose::textAt(m, 2));
    });
}

void AllianceViewModel::reqResetPassWord(const std::string& pwd, StateDone done) {
    if (!checkField(pwd, kPassword)) return;
    send("180209", {{"pwd", pwd}}, [done](const json& reply) {
        const json& m = loose::get(reply, "pwdMsg");
        if (done) done(loose::intAt(m, 1), loose::textAt(m, 2));
    });
}

void AllianceViewModel::reqMember(Done done) {
    send("180300", json::object(), [this, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        // The list isn't stored in d. The caller owns it and can hand it, or one entry of it, to
        // reqOut and reqPosition to have it updated.
        if (done) done(loose::list(loose::get(reply, "member")));
    });
}

// userData is a borrowed pointer that is written when the reply comes, so it must stay valid until
// then. Null is allowed and skips the update.
void AllianceViewModel::reqPosition(int64_t goalUserID, int64_t position, json* userData, Done done) {
    send("180301", {{"goalUserID", goalUserID}, {"position", position}},
         [this, position, userData, done](const json& reply) {
             mappintAllianceBaseInfo(loose::get(reply, "aBase"));
             if (userData && userData->is_array()) {
                 while (userData->size() < 6) userData->push_back(nullptr);
                 (*userData)[5] = position;
             }
             d.tRecord = loose::list(loose::get(reply, "notice"));
             if (done) done(reply);
         });
}

// memberList is borrowed until the reply, as in reqPosition, and may be null. The entry is removed
// only once the reply is there, so the list keeps the member while the request is under way.
void AllianceViewModel::reqOut(int64_t goalUserID, json* memberList, Done done) {
    send("180302", {{"goalUserID", goalUserID}}, [this, goalUserID, memberList, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        if (memberList && memberList->is_array()) {
            for (auto it = memberList->begin(); it != memberList->end(); ++it)
                if (loose::intAt(*it, 1) == goalUserID) {
                    memberList->erase(it);
                    // Erasing invalidates the iterator, so the loop must end here. One entry at
                    // most is removed, the first whose field 1 is the user.
                    break;
                }
        }
        d.tRecord = loose::list(loose::get(reply, "notice"));
        if (done) done(reply);
    });
}

void AllianceViewModel::reqQuit(Done done) {
    send("180303", json::object(), [this, done](const json& reply) {
        d.allianceInfo.allianceID = 0;
        mapTerms(loose::get(reply, "base"), 3);
        if (done) done(reply);
    });
}

// An id that has not been exchanged has no entry and counts as 0; reqExchange adds the entry on
// the first success.
int64_t AllianceViewModel::exchangeTimes(int64_t exchangeID) const {
    for (const auto& [id, times] : d.exchange)
        if (id == exchangeID) return times;
    return 0;
}

void AllianceViewModel::reqExchange(const json& allianceExchange, Done done) {
    // A copy, because the caller's row may be gone when the reply arrives and the callback still
    // needs its price and reward.
    const json row = allianceExchange;
    if (loose::num(row, "contribution", 0) > c_.userModel->data.alliance.contribution) {
        toast("贡献值不足");
        return;
    }
    const int64_t id = loose::integer(loose::get(row, "exchangeID"));
    send("180400", {{"exchangeID", id}}, [this, row, id, done](const json& reply) {
        auto it = std::find_if(d.exchange.begin(), d.exchange.end(), [id](const auto& p) { return p.first == id; });
        // Counts up an existing entry or starts one at 1, so an id appears once in the list and
        // exchangeTimes can stop at its first match.
        if (it != d.exchange.end()) ++it->second;
        else d.exchange.emplace_back(id, 1);
        c_.userModel->award(json::array({oneFormat(loose::get(row, "rewardFormat"))}));
        // Lowers the spendable contribution and leaves contributionAll alone. With 500 held and a
        // price of 200, 300 remain.
        c_.userModel->data.alliance.contribution -= loose::num(row, "contribution", 0);
        if (done) done(reply);
    });
}

// The first list holds the rows of the current alliance level, the second those that the next
// level would add. At level 3, a level 4 row whose item is already in the first list is left out.
std::pair<std::vector<json>, std::vector<json>> AllianceViewModel::getExchange() const {
    std::pair<std::vector<json>, std::vector<json>> out;
    const int64_t lv = d.allianceInfo.lv;
    const cfg::Table& rows = loose::list(c_.serverData->table("allianceExchange"));
    for (const json& r : rows)
        if (loose::integer(loose::get(r, "lv")) == lv) out.first.push_back(r);
    // Compares fields 1 and 2 of the first reward format. Rows that differ in amount or price
    // alone therefore count as the same item.
    auto sameItem = [](const json& a, const json& b) {
        const json& fa = oneFormat(loose::get(a, "rewardFormat"));
        const json& fb = oneFormat(loose::get(b, "rewardFormat"));
        return loose::sameText(loose::at(fa, 1), loose::at(fb, 1)) && loose::sameText(loose::at(fa, 2), loose::at(fb, 2));
    };
    for (const json& r : rows) {
        if (loose::integer(loose::get(r, "lv")) != lv + 1) continue;
        if (std::none_of(out.first.begin(), out.first.end(), [&](const json& f) { return sameItem(f, r); }))
            out.second.push_back(r);
    }
    return out;
}

void AllianceViewModel::reqAllianceRank(std::function<void(const json&, const json&, const json&)> done) {
    send("180800", json::object(), [this, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        // Rebuilt from each reply, so ids from an earlier ranking don't linger.
        d.tApplyID.clear();
        for (const json& id : loose::list(loose::get(reply, "request"))) d.tApplyID.push_back(loose::integer(id));
        if (done) done(loose::get(reply, "alliance"), loose::get(reply, "rank"), loose::get(reply, "warRank"));
    });
}

// Passes another alliance's data through without touching d, so looking one up can't disturb the
// player's own alliance.
void AllianceViewModel::reqInfo(int64_t allianceID, std::function<void(const json&, const json&)> done) {
    send("180801", {{"allianceID", allianceID}}, [done](const json& reply) {
        if (done) done(loose::get(reply, "alliance"), loose::get(reply, "member"));
    });
}

}  // namespace client
