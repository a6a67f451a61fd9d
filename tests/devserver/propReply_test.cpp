// The development server's item use: the props used leave the role's record, which answers
// the count left; the gains come from the prop's own canned reply ("050100_21.json",
// "050100_25.json") or else from "050100.json". A prop the role does not hold, or an id that
// is not a short run of digits, is refused.
#include <gtest/gtest.h>

#include "devserver/devWorld.hpp"

using json = nlohmann::json;

namespace {

struct PropCase {
    std::string name;
    json propID;
    json info;  // null: refused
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
    if (GetParam().info.is_null()) {
        EXPECT_EQ(r["stat"], 0);
        EXPECT_EQ(r["msg"], "道具不足");
        return;
    }
    EXPECT_EQ(r["stat"], 1);
    EXPECT_EQ(r["info"], GetParam().info);
}

// The login fixture's role holds 52 of prop 21, 151 of prop 25, 40 of prop 7 and no prop 72.
const json kPlainGains = json::array({json::array({1, 2, 0, 20000})});
INSTANTIATE_TEST_SUITE_P(Props, DevServerProp,
                         ::testing::Values(PropCase{"Decree21AsText", "21", json::array({51, json::array()})},
                                           PropCase{"Rename25", 25, json::array({150, json::array()})},
                                           PropCase{"OtherProp", 7, json::array({39, kPlainGains})},
                                           PropCase{"Levy72NotHeld", 72, nullptr},
                                           PropCase{"PathInTheId", "../030100", nullptr},
                                           PropCase{"LongId", "7200000000000", nullptr}),
                         [](const auto& i) { return i.param.name; });

}  // namespace
