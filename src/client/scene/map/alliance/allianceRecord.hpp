#pragma once
// The alliance information reply ("180801"): the alliance base record (the aBase layout)
// and its member rows, mapped to named fields. A missing alliance (an empty list) maps to a
// record with `exists` false; missing items take their defaults.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

struct AllianceBase {
    bool exists = false;
    int64_t allianceID = 0;
    std::string name;
    int64_t level = 0;
    double exp = 0;
    std::string ownerName;
    double wealth = 0;
    int64_t memberCount = 0;
    double influence = 0;
    std::string declaration;
    std::string notice;
    std::string contact1;
    std::string contact2;  // the contact group number the detail popup shows
    int64_t bossOpen = 0;
    int64_t entries = 0;

    static AllianceBase from(const nlohmann::json& aBase);
};

struct AllianceMember {
    int64_t userID = 0;
    std::string name;
    int64_t position = 0;  // 1 leader, 2 deputy, 3 elite, 4 member

    static AllianceMember from(const nlohmann::json& row);
    // Rows that are not lists are left out.
    static std::vector<AllianceMember> listFrom(const nlohmann::json& rows);
};

}  // namespace client
