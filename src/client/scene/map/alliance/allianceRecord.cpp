/*
 * Maps the positional lists of an alliance reply onto named fields, so that callers need not know
 * the item numbers. The base record is read only from a non-empty array, and member rows share one
 * row mapper.
 */
#include "client/scene/map/alliance/allianceRecord.hpp"

#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

AllianceBase AllianceBase::from(const json& a) {
    AllianceBase r;
    r.exists = a.is_array() && !a.empty();
    if (!r.exists) return r;
    r.allianceID = loose::intAt(a, 1);
    r.name = loose::textAt(a, 2);
    r.level = loose::intAt(a, 3);
    r.exp = loose::numAt(a, 4);
    r.ownerName = loose::textAt(a, 5);
    r.wealth = loose::numAt(a, 6);
    r.memberCount = loose::intAt(a, 7);
    r.influence = loose::numAt(a, 8);
    r.declaration = loose::textAt(a, 9);
    r.notice = loose::textAt(a, 10);
    r.contact1 = loose::textAt(a, 11);
    r.contact2 = loose::textAt(a, 12);
    r.bossOpen = loose::intAt(a, 13);
    r.entries = loose::intAt(a, 14);
    return r;
}

AllianceMember AllianceMember::from(const json& row) {
    AllianceMember m;
    m.userID = loose::intAt(row, 1);
    m.name = loose::textAt(row, 2);
    m.position = loose::intAt(row, 3);
    return m;
}

std::vector<AllianceMember> AllianceMember::listFrom(const json& rows) {
    std::vector<AllianceMember> out;
    // Skipped rows leave no gap, so an index into the result need not match the reply: with row,
    // null, row the second member stands at 1, not 2.
    for (const json& r : loose::list(rows))
        if (r.is_array()) out.push_back(from(r));
    return out;
}

}  // namespace client
