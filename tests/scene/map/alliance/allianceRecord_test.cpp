// The alliance information reply mapped to named fields.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/scene/map/alliance/allianceRecord.hpp"

using json = nlohmann::json;

// The record arrives as a bare array, so an element's index is all that ties it to a field.
// Swapping two values in the literal would break the mapping, not just the test data.
TEST(AllianceRecord, MapsTheBaseRecordAndMemberRows) {
    const json full = {7, "天下盟", 3, "1200", "盟主", 800, 12, 123456789, "同心协力", "公告", "111", "10086", 1, 5};
    const client::AllianceBase a = client::AllianceBase::from(full);
    EXPECT_TRUE(a.exists);
    EXPECT_EQ(a.allianceID, 7);
    EXPECT_EQ(a.name, "天下盟");
    EXPECT_EQ(a.level, 3);
    EXPECT_DOUBLE_EQ(a.exp, 1200);  // numbers may come as text
    EXPECT_EQ(a.ownerName, "盟主");
    EXPECT_DOUBLE_EQ(a.wealth, 800);
    EXPECT_EQ(a.memberCount, 12);
    EXPECT_DOUBLE_EQ(a.influence, 123456789);
    EXPECT_EQ(a.declaration, "同心协力");
    EXPECT_EQ(a.notice, "公告");
    EXPECT_EQ(a.contact2, "10086");
    EXPECT_EQ(a.bossOpen, 1);
    EXPECT_EQ(a.entries, 5);

    // An empty array, null, an object and plain text all count as no record: exists is false and
    // the fields keep 0 and "" instead of throwing.
    for (const json& bad : {json::array(), json(nullptr), json::object(), json("x")}) {
        const client::AllianceBase none = client::AllianceBase::from(bad);
        EXPECT_FALSE(none.exists) << bad;
        EXPECT_EQ(none.level, 0) << bad;
        EXPECT_EQ(none.name, "") << bad;
    }
    // Two elements are enough for exists; the level at index 2 lies past the end and reads 0.
    const client::AllianceBase shortRecord = client::AllianceBase::from({9, "短"});
    EXPECT_TRUE(shortRecord.exists);
    EXPECT_EQ(shortRecord.name, "短");
    EXPECT_EQ(shortRecord.level, 0);

    // The text entry is dropped but the one-element row is kept with defaults, so three entries
    // give two members.
    const auto members = client::AllianceMember::listFrom(json::array({json::array({5, "甲", 1}), "bad", json::array({6})}));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].userID, 5);
    EXPECT_EQ(members[0].name, "甲");
    EXPECT_EQ(members[0].position, 1);
    EXPECT_EQ(members[1].userID, 6);
    EXPECT_EQ(members[1].name, "");
    EXPECT_EQ(members[1].position, 0);
    EXPECT_TRUE(client::AllianceMember::listFrom(nullptr).empty());
}
