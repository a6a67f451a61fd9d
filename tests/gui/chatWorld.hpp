#pragma once
// The chat's world: chat open for a player of office 3, the server tab opened from its bar,
// polls answered on a stepped clock, and colours compared with their hex form.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/gamelib/gColor.hpp"
#include "gui/guiWorld.hpp"

namespace parts_test {

struct ChatWorld : World {
    client::ChatBarPtr bar;
    ChatWorld() {
        user().data.isOpenChat = 1;
        user().data.officeLV = 3;
        user().data.nickName = "赵文远";
    }
    client::GUIChat& chat() { return ctx.gUI->chat; }
    // A server bar with its first message, and the window opened from it on the server tab.
    void openServerTab(const json& rows = canned("0002_CT")) {
        bar = ctx.gUI->chatSystem(nullptr, 1);
        net.answer(canned("0003_CT"));
        t.tap(t.findByName("imgChatBar"));
        t.advance(300);
        ASSERT_NE(chat().window(), nullptr);
        ASSERT_EQ(net.last().value("cmd", ""), "0002_CT");
        net.answer(rows);
        t.advance(50);
    }
    bool isAsync(const json& cmd) { return cmd.value("isAsyn", json()) == json(1); }
    // Advances in 1000 ms steps, answering every poll at once; the times of the polls.
    std::vector<int64_t> pollTimes(int polls, const std::function<json(int)>& reply) {
        std::vector<int64_t> at;
        for (int guard = 0; static_cast<int>(at.size()) < polls && guard < 400; ++guard) {
            t.advance(1000);
            while (!net.waiting.empty()) {
                EXPECT_TRUE(isAsync(net.waiting.front().data));
                at.push_back(t.now());
                net.answer(reply(static_cast<int>(at.size())));
            }
        }
        return at;
    }
    engine::Text* counter() { return static_cast<engine::Text*>(t.findByName("txtCounter")); }
    std::string many(size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += "字";
        return s;
    }
};

inline bool sameColour(const engine::Color& c, const char* hex) {
    const auto h = client::GColor::hex(hex);
    return std::abs(c.r - h[0]) < 1e-6 && std::abs(c.g - h[1]) < 1e-6 && std::abs(c.b - h[2]) < 1e-6;
}

}  // namespace parts_test
