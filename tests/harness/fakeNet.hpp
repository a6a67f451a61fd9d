#pragma once
// A scripted transport: records every request; the test answers them in order.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/gamelib/netCaller.hpp"

namespace testing_harness {

struct FakeNet : client::NetCaller {
    using json = nlohmann::json;
    std::vector<json> sent;                  // command maps in order of call
    std::deque<client::NetRequest> waiting;  // not answered yet
    std::vector<std::pair<std::string, json>> errors;

    void call(client::NetRequest r) override {
        sent.push_back(r.data);
        waiting.push_back(std::move(r));
    }
    void showError(const std::string& text, const json& reply) override { errors.emplace_back(text, reply); }

    // Answers the oldest waiting request with a reply (stat 1 unless given); returns its
    // command map.
    json answer(json reply) {
        if (waiting.empty()) {
            ADD_FAILURE() << "no request waits for an answer";
            return nullptr;
        }
        client::NetRequest r = std::move(waiting.front());
        waiting.pop_front();
        if (!reply.contains("stat")) reply["stat"] = 1;
        if (r.ackFunc) r.ackFunc(reply);
        return r.data;
    }
    const json& last() const { return sent.back(); }
    std::vector<std::string> cmds() const {
        std::vector<std::string> out;
        for (const json& s : sent) out.push_back(s.value("cmd", ""));
        return out;
    }
};

}  // namespace testing_harness
