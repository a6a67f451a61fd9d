// Reply values that name an image file are taken only as whole numbers.
#include <gtest/gtest.h>

#include "client/scene/map/common/imageId.hpp"

namespace {

using json = nlohmann::json;

TEST(ImageId, OnlyWholeNumbersNameAnImage) {
    struct Case {
        json value;
        std::optional<int64_t> id;
    };
    // A float with no fraction passes, so 62.0 gives 62, and digit text may have leading zeros, so
    // "007" gives 7. The largest id taken is 999999; 1000000 and the seven digits of "1234567"
    // give none, as does 2.5.
    const Case cases[] = {
        {3, 3},          {0, 0},           {62.0, 62},         {"63", 63},         {"007", 7},
        {999999, 999999}, {1000000, {}},   {-1, {}},           {2.5, {}},          {"2.5", {}},
        {"../x", {}},    {"", {}},         {"1234567", {}},    {" 3", {}},         {nullptr, {}},
        {true, {}},      {json::array({3}), {}}, {json::object(), {}}, {1e300, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(client::imageId(c.value), c.id) << c.value.dump();
}

}  // namespace
