// A handler that throws in any loop phase goes to the error capture with its phase; the
// client runs on: later timers, the next queued command, the loading overlay.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/files.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

std::string errorLog(NetWorld& w) {
    return engine::files::read(w.e().paths, client::GDebug::kErrorFile, engine::BaseDir::Documents).value_or("");
}

TEST(LoopPhaseErrors, TimerTransitionFrameAndReplyThatThrowAreCapturedWithTheirPhase) {
    NetWorld w;
    w.debug->hooks.nowText = [] { return std::string("2017-03-14 15:28:00"); };
    engine::Engine& e = w.e();
    e.timers.performWithDelay(50, [](engine::TimerEvent&) { throw std::runtime_error("timer fault"); });
    engine::TransitionParams p;
    p.time = 80;
    p.set("alpha", 0.5);
    p.onComplete = [](engine::DisplayObject&) { throw std::runtime_error("transition fault"); };
    e.transitions.to(engine::newRect(e.stage.get(), 0, 0, 10, 10), p);
    e.loop.nextFrame([](int64_t) { throw std::runtime_error("frame fault"); });
    // A reply mapper that reads a list as a number.
    w.reply(kSerUrl, {{"stat", 1}, {"info", {1, 2}}});
    auto r = w.request("180100");
    r.ackFunc = [](const json& reply) { (void)reply.at("info").get<int>(); };
    w.net->call(r);
    std::vector<std::string> acks;
    w.reply(kSerUrl, {{"stat", 1}});
    w.net->call(w.request("180101", &acks));
    std::vector<int64_t> later;
    e.timers.performWithDelay(400, [&](engine::TimerEvent& ev) { later.push_back(ev.time); });

    w.te->advance(1000);  // returns

    const std::string log = errorLog(w);
    for (const char* phase : {"\ntimer\n", "\ntransition\n", "\nenterFrame\n", "\nack 180100\n"}) {
        EXPECT_NE(log.find(phase), std::string::npos) << phase << " in " << log;
    }
    for (const char* what : {"timer fault", "transition fault", "frame fault", "type_error"}) {
        EXPECT_NE(log.find(what), std::string::npos) << what << " in " << log;
    }
    EXPECT_EQ(later, std::vector<int64_t>{400});
    EXPECT_EQ(acks, std::vector<std::string>{"180101"});
    EXPECT_FALSE(w.loadingShown());
    EXPECT_EQ(w.box(), nullptr);
}

TEST(LoopPhaseErrors, AThrowingAcknowledgementOfAnAsynchronousCommandIsCapturedToo) {
    NetWorld w;
    w.reply(kSerUrl, {{"stat", 1}, {"uBase", {7, 2}}});
    auto r = w.request("0002");
    r.data["isAsyn"] = 1;
    r.ackFunc = [](const json&) { throw std::runtime_error("async fault"); };
    w.net->call(r);
    w.te->advance(100);
    const std::string log = errorLog(w);
    EXPECT_NE(log.find("async fault\nack 0002\n"), std::string::npos) << log;
    EXPECT_EQ(w.record.alliance.allianceID, 7);  // the rest of the reply is still applied
}

}  // namespace
