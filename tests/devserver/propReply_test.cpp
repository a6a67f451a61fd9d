// The development server's item use: a prop with its own canned reply answers from it
// ("050100_72.json", "050100_21.json"), any other prop from "050100.json"; a prop id that
// is not a short run of digits never names a file.
#include <gtest/gtest.h>

#include "devserver/devWorld.hpp"

using json = nlohmann::json;

namespace {

struct PropCase {
    std::string name;
    json propID;
    json info;
};
class DevServerProp : public ::testing::TestWithParam<PropCase> {};

TEST_P(DevServerProp, AnswersThePropsOwnReplyOrTheCommandsOne) {
    testing_harness::TempDir dir;
    dev_test::Server s(dir.path() + "/state.json");
    const json acc = s.server->userCenter({{"cmd", "Register"}, {"userName", "player05"}, {"firstPwd", "secret99"},
                                            {"secondPwd", "secret99"}});
    const std::string guid = acc["info"][0].get<std::string>();
    const std::string session =
        s.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "孙八"}, {"figureID", 1}})["session"];
    const json r = s.server->game("1", {{"cmd", "050100"}, {"session", session}, {"propID", GetParam().propID}, {"num", 1}});
    EXPECT_EQ(r["stat"], 1);
    EXPECT_EQ(r["info"], GetParam().info);
}

const json kPlain = json::array({0, json::array({json::array({1, 2, 0, 20000})})});
INSTANTIATE_TEST_SUITE_P(Props, DevServerProp,
                         ::testing::Values(PropCase{"Levy72", 72, json::array({4, json::array()})},
                                           PropCase{"Decree21AsText", "21", json::array({51, json::array()})},
                                           PropCase{"OtherProp", 20, kPlain},
                                           PropCase{"PathInTheId", "../030100", kPlain},
                                           PropCase{"LongId", "7200000000000", kPlain}),
                         [](const auto& i) { return i.param.name; });

}  // namespace
