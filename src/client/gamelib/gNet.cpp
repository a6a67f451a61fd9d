/*
 * Sends the client's requests one at a time and turns each reply into an acknowledgement, an error
 * box or a change of scene. call() queues a record, sendNext() makes the front one current_,
 * send() stamps and posts it, and answer() sorts the reply and starts the next. Records marked
 * isAsyn skip the queue through sendAsync(). On failure the whole queue is dropped before
 * showError() puts up its box, whose OK button leads to a scene or to the caller's callback.
 * Callbacks that may outlive the object go through scope_, which the destructor closes.
 */
#include "client/gamelib/gNet.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/saveCodec.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/failureBox.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"
#include "client/util/slots.hpp"

namespace client {

// clearConfigCache is not among the checked slots, since answer() falls back on storage_ when it
// is unset.
bool GNet::Hooks::complete(std::vector<std::string>& missing) const {
    return slots::complete(missing, "record", record, "dropRouteData", dropRouteData, "gotoScene", gotoScene,
                           "toast", toast, "dialog", dialog, "uploadBody", uploadBody);
}

namespace {

// Takes children from the end. Detaching each one before its removeSelf lowers the count every
// round, and the null test ends the loop if nothing comes off.
void clearGroup(engine::Group& g) {
    while (g.numChildren() > 0) {
        engine::ObjectPtr c = g.detach(g.child(g.numChildren()));
        if (!c) break;
        c->removeSelf();
    }
}

// Returning true marks the event as handled, so touches and taps do not reach what lies below.
void swallowAll(engine::DisplayObject& obj) {
    obj.addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    obj.addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
}

// One turn takes two seconds, and its completion starts the next from 0. Only a weak pointer is
// held, so the chain ends by itself once the image is removed or freed.
void spin(engine::Engine& e, const std::weak_ptr<engine::DisplayObject>& weak) {
    auto obj = weak.lock();
    if (!obj || obj->isDead()) return;
    obj->rotation = 0;
    engine::TransitionParams p;
    p.time = 2000;
    p.set("rotation", 360);
    engine::Engine* ep = &e;
    p.onComplete = [ep, weak](engine::DisplayObject&) { spin(*ep, weak); };
    e.transitions.to(obj, std::move(p));
}

// Runs from alpha 0 up to the alpha the object has now, so that must be set first: the loading
// plate at 0.5 goes from 0 to 0.5.
void fadeIn(engine::Engine& e, const engine::ObjectPtr& obj) {
    engine::TransitionParams p;
    p.set("alpha", 0);
    e.transitions.from(obj, std::move(p));
}

std::optional<double> statOf(const nlohmann::json& reply) { return loose::toNumber(loose::get(reply, "stat")); }

}  // namespace

GNet::GNet(engine::Engine& e, const Liblua& bridge, RuntimeData& runtime, StorageData& storage, Timelib& timelib,
           GDebug* debug, std::optional<MainGroup> main)
    : e_(e), bridge_(bridge), runtime_(runtime), storage_(storage), timelib_(timelib), debug_(debug) {
    main_ = main ? std::move(*main) : MainGroup::create(*e_.stage);
}

// The scope is closed before the requests are cancelled, so no wrapped callback runs into a
// half-destroyed object. The main group's root is removed here even when it was passed in, so its
// ownership goes to this object.
GNet::~GNet() {
    scope_.close();
    if (e_.http) {
        for (int id : live_) e_.http->cancel(id);
    }
    if (main_.root) main_.root->removeSelf();
}

void GNet::print(const std::string& line) const {
    if (debug_) debug_->print(line);
}

netModule::Env GNet::env() const {
    netModule::Env v;
    v.http = e_.http.get();
    v.runtime = &runtime_;
    v.bridge = &bridge_;
    // Looked up when called, not when the Env is made, so it follows a change of record; 0 stands
    // for no record.
    v.userID = [this]() -> int64_t {
        auto* rec = record();
        return rec ? rec->userID : 0;
    };
    if (debug_ && debug_->enabled()) v.print = [this](const std::string& l) { print(l); };
    return v;
}

UserModel::Data* GNet::record() const { return hooks.record ? hooks.record() : nullptr; }

void GNet::later(int64_t ms, std::function<void()> fn) {
    e_.timers.performWithDelay(ms, scope_.wrap([fn = std::move(fn)](engine::TimerEvent&) { fn(); }));
}

// Called just before sending rather than when queued, so a waiting record carries the session and
// hmVer of that moment. Data that is not an object is replaced by an empty one. The asynchronous
// road sends -999 in place of a real hmVer.
void GNet::writeEnvelope(json& data, bool async) {
    if (!data.is_object()) data = json::object();
    const UserModel::Data* rec = record();
    data["session"] = rec ? rec->session : std::string();
    data["hmVer"] = async ? json(-999) : (rec ? rec->hmVer : json(0));
    data["guid"] = rec ? rec->guid : std::string();
    data["cTime"] = timelib_.getCurTime();
}

void GNet::call(NetRequest r) {
    if (loose::num(loose::get(r.data, "isAsyn"), 0) == 1) {
        r.data["hmVer"] = -999;
        sendAsync(std::move(r));
        return;
    }
    waiting_.push_back(std::make_shared<Item>(Item{std::move(r)}));
    // With a record under way the new one just waits; answer() or the delayed branch of send()
    // moves the queue on.
    if (!current_) sendNext();
}

void GNet::sendNext() {
    current_.reset();
    if (waiting_.empty()) return;
    current_ = waiting_.front();
    waiting_.pop_front();
    send(current_);
}

int GNet::post(json& data, std::function<void(const engine::HttpResponse&)> done) {
    // The id is known only after request() returns, while the callback needs it to leave live_;
    // the shared box carries it across.
    auto idBox = std::make_shared<int>(0);
    int id = netModule::request(env(), data, scope_.wrap([this, idBox, done](const engine::HttpResponse& resp) {
        live_.erase(*idBox);
        done(resp);
    }));
    if (id > 0) {
        *idBox = id;
        live_.insert(id);
    } else {
        // No back end: the same as no answer, on the loop rather than inside this call.
        later(0, [done] { done(engine::HttpResponse{true, 0, "no network back end"}); });
    }
    return id;
}

void GNet::send(const ItemPtr& item) {
    if (item->r.isLoading) showLoading();
    writeEnvelope(item->r.data, false);
    if (!item->r.isSend) {
        // Only this record completes; those queued behind it still go out.
        later(10, [this, item] {
            // The queue may have been emptied during the delay, and then this record no longer
            // counts. The test is repeated after the acknowledgement, as that can empty the queue
            // too.
            if (current_ != item) return;
            acknowledge(loose::str(item->r.data, "cmd"), item->r.ackFunc, json());
            hideLoading();
            if (current_ == item) sendNext();
        });
        return;
    }
    post(item->r.data, [this, item](const engine::HttpResponse& resp) { answer(item, resp); });
}

// Waiting records are dropped without any callback. Resetting current_ also makes a reply still on
// its way fail the identity test in answer(), and lets the next call() send at once.
void GNet::emptyQueue() {
    waiting_.clear();
    current_.reset();
}

// callNetError counts failures in a row, as any answer sets it back to 0. Below kNetErrorLimit,
// the box's OK runs errFunc or, without one, queues the request again; at the limit, the stat of
// -5 sends the player to the route scene.
void GNet::transportError(const ItemPtr& item) {
    emptyQueue();
    runtime_.data.callNetError += 1;
    hideLoading();
    const std::string code = loose::str(item->r.data, "cmd");
    const json failed = {{"stat", -5}, {"msg", kNetFailText}};
    if (runtime_.data.callNetError >= kNetErrorLimit) {
        showError(kNetFailText, code, {}, failed);
        return;
    }
    // A copy, because the retry waits for a button press, long after the queue let go of the item.
    NetRequest again = item->r;
    showError(kNetFailText, code,
              scope_.wrap([this, again, failed](const json&) {
                  if (again.errFunc) {
                      again.errFunc(failed);
                  } else {
                      call(again);
                  }
              }),
              json());
}

// The order of the checks matters: transport, decoding, docUpdate, then stat. A reply with
// docUpdate 1 never reaches its acknowledgement, even with stat 1.
void GNet::answer(const ItemPtr& item, const engine::HttpResponse& resp) {
    if (current_ != item) return;
    const std::string code = loose::str(item->r.data, "cmd");
    netModule::printTip(env(), code, 2);
    if (resp.isError) {
        transportError(item);
        return;
    }
    runtime_.data.callNetError = 0;
    if (debug_ && debug_->enabled()) print(resp.response);

    auto decoded = netModule::decodeReply(resp.response, bridge_);
    if (!decoded) {
        emptyQueue();
        showError(kDataErrorText, code, {}, {{"stat", -5}, {"msg", kDataErrorText}});
        hideLoading();
        return;
    }
    const json& reply = *decoded;
    if (loose::num(loose::get(reply, "docUpdate"), 0) == 1) {
        emptyQueue();
        if (hooks.clearConfigCache) {
            hooks.clearConfigCache();
        } else {
            storage_.clearConfigCache(runtime_.data.areaType);
        }
        showError(kRestartText, code, {}, {{"stat", -5}, {"msg", kRestartDocMsg}});
        hideLoading();
        return;
    }
    const auto stat = statOf(reply);
    if (stat && *stat == -6) {
        emptyQueue();
        if (hooks.dropRouteData) hooks.dropRouteData();
        showError(kRestartText, code, {}, reply);
        hideLoading();
        return;
    }
    if (stat && *stat == 1) {
        UserModel::Data* rec = record();
        // Stored before sendNext() below, so the next record is stamped with the new hmVer.
        if (rec && reply.contains("hmVer")) rec->hmVer = reply["hmVer"];
        applyUBase(reply);
        const json& ver = loose::get(reply, "ver");
        if (!ver.is_null()) {
            const double v = loose::num(ver, 0);
            // A ver of 0 means none is known yet. With 0 stored, a reply of 3 is simply kept; a
            // later 4 empties the queue and asks for a restart, and that reply is not
            // acknowledged.
            if (rec && rec->ver != 0 && rec->ver != v) {
                emptyQueue();
                showError(kRestartText, code, {}, {{"stat", -5}, {"msg", kRestartText}});
                hideLoading();
                return;
            }
            if (rec) rec->ver = v;
        }
        // The next record goes out before this acknowledgement runs; one that throws is
        // reported and the overlay still goes.
        sendNext();
        acknowledge(code, item->r.ackFunc, reply);
        hideLoading();
        return;
    }
    // Any other stat, or none at all, ends here. errFunc gets the full reply, but only when the
    // box is confirmed.
    emptyQueue();
    std::string msg = loose::str(reply, "msg");
    if (msg.empty()) msg = kDataErrorText;
    auto errFunc = item->r.errFunc;
    showError(msg, code, errFunc, reply);
    hideLoading();
}

void GNet::acknowledge(const std::string& code, const std::function<void(const json&)>& ack, const json& reply) {
    // guard() reports an acknowledgement that throws, so the steps after it still run.
    if (ack) e_.log.guard("ack " + code, [&] { ack(reply); });
}

void GNet::applyUBase(const json& reply) {
    const json& uBase = loose::get(reply, "uBase");
    if (!uBase.is_array()) return;
    UserModel::Data* rec = record();
    if (!rec) return;
    rec->alliance.allianceID = loose::intAt(uBase, 1);
    rec->alliance.position = loose::intAt(uBase, 2);
}

// Nothing here queues, retries or opens a box: failures are only printed, and errFunc is not used.
void GNet::sendAsync(NetRequest r) {
    writeEnvelope(r.data, true);
    auto ack = r.ackFunc;
    if (!r.isSend) {
        later(10, [this, ack, code = loose::str(r.data, "cmd")] { acknowledge(code, ack, json()); });
        return;
    }
    const std::string code = loose::str(r.data, "cmd");
    // This road leaves the loading overlay to the queue that put it up.
    post(r.data, [this, ack, code](const engine::HttpResponse& resp) {
        netModule::printTip(env(), code, 2);
        if (resp.isError) {
            print("服务器连接失败");
            return;
        }
        runtime_.data.callNetError = 0;
        auto reply = netModule::decodeReply(resp.response, bridge_);
        if (!reply) {
            print("数据异常");
            return;
        }
        const auto stat = statOf(*reply);
        if (stat && *stat == 1) acknowledge(code, ack, *reply);
        // Applied whatever the stat, and after the acknowledgement; the queued road does it
        // before.
        applyUBase(*reply);
    });
}

// Replaces any box still open. The reply decides what OK does: stat -5 opens the route scene, -6
// the login scene, and only otherwise does the callback run. Callers therefore pass a null reply
// when they want the callback for certain. A "#" in the text separates its lines.
void GNet::showError(const std::string& text, const std::string& code, std::function<void(const json&)> callback,
                     const json& reply) {
    if (!code.empty()) print(code + ": " + text);
    clearGroup(*main_.alertGroup);
    failureBox::Options o;
    o.texts = common::split(text, "#");
    o.showType = 2;
    o.okListener = scope_.wrap([this, reply, callback] {
        const auto stat = statOf(reply);
        if (stat && *stat == -5) {
            openUnlessCurrent(kRouteScene);
        } else if (stat && *stat == -6) {
            openUnlessCurrent(kLoginScene);
        } else if (callback) {
            callback(reply);
        }
    });
    failureBox::show(e_, *main_.alertGroup, o, hooks.dialog);
}

// Does nothing when the scene is already showing. The hook gets the short scene name, the engine
// the full module name.
void GNet::openUnlessCurrent(const std::string& scene) {
    if (e_.scenes && e_.scenes->currentName() == GFunc::moduleName(scene)) return;
    engine::SceneOptions o;
    o.params = json::object();
    if (hooks.gotoScene) {
        hooks.gotoScene(scene, o);
    } else if (e_.scenes) {
        e_.scenes->gotoScene(GFunc::moduleName(scene), o);
    }
}

// Clears the group first, so repeated calls leave one overlay. The group is placed at the screen's
// centre, which makes 0, 0 the middle for its children.
engine::GroupPtr GNet::showLoading() {
    clearGroup(*main_.loadingGroup);
    auto g = engine::newGroup(main_.loadingGroup.get());
    g->name = "loading";
    g->x = engine::Engine::kDesignWidth / 2;
    g->y = engine::Engine::kDesignHeight / 2;
    auto mask = engine::newRect(g.get(), 0, 0, engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    mask->name = "mask";
    // Almost invisible: the mask is there to catch input while a request runs, not to darken the
    // screen.
    mask->setFillColor(0, 0, 0, 0.01);
    swallowAll(*mask);
    auto bg = engine::newRoundedRect(g.get(), 0, 0, 100, 100, 20);
    bg->name = "loadingBg";
    bg->setFillColor(0, 0, 0);
    bg->alpha = 0.5;
    fadeIn(e_, bg);
    fadeIn(e_, createLoading(g.get()));
    return g;
}

void GNet::hideLoading() { clearGroup(*main_.loadingGroup); }

std::shared_ptr<engine::Image> GNet::createLoading(engine::Group* parent) {
    auto img = engine::newImage(parent, kLoadingImage);
    img->name = "spinner";
    spin(e_, img);
    return img;
}

}  // namespace client
