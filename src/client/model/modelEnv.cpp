/*
 * Gives the model classes one way to read tables and player data whether or not a hook is set or a
 * row exists. Absent tables and rows end in one shared null value, so callers can chain lookups
 * without testing each step.
 */
#include "client/model/modelEnv.hpp"

#include "client/util/loose.hpp"
#include "client/util/slots.hpp"
#include "engine/engine.hpp"

namespace client {

bool ModelEnv::complete(std::vector<std::string>& missing) const {
    return slots::complete(missing, "configTable", configTable, "clientTable", clientTable, "servant", servant,
                           "wife", wife, "prop", prop, "child", child, "childs", childs,
                           "storeChild", storeChild, "recordNum", recordNum,
                           "existServantByType", existServantByType, "initWifeAdd", initWifeAdd,
                           "playEffect", playEffect, "debugPrint", debugPrint, "propIcon", propIcon,
                           "nineSlice", nineSlice, "strokeText", strokeText, "random", random);
}

namespace {
const json& nullJson() {
    static const json n;  // immutable: the answer for every absent table
    return n;
}
}  // namespace

const cfg::Table& ModelEnv::config(std::string_view name) const {
    return configTable ? configTable(name) : cfg::Table::absent();
}

const json& ModelEnv::clientData(std::string_view name) const {
    return clientTable ? clientTable(name) : nullJson();
}

const json& ModelEnv::configRow(std::string_view name, int64_t id) const { return rowAt(config(name), id); }

const json& absentRow() { return nullJson(); }

namespace {
// A value or a mapped table: loose::at reads both alike.
template <class T>
const json& rowOf(const T& table, int64_t id) {
    // Ids of 0 and below must stop here: cast to size_t, -1 would become a huge position.
    if (id <= 0) return nullJson();
    return loose::at(table, static_cast<size_t>(id));
}

template <class T>
void eachRowOf(const T& table, const std::function<void(const json& row)>& fn) {
    // Counting starts at 1, and a null row counts as the end. Rows keyed 1, 2 and 4 give two
    // calls; row 4 is not visited.
    for (size_t i = 1;; ++i) {
        const json& row = loose::at(table, i);
        if (row.is_null()) break;
        fn(row);
    }
}
}  // namespace

const json& rowAt(const json& table, int64_t id) { return rowOf(table, id); }
const json& rowAt(const cfg::Table& table, int64_t id) { return rowOf(table, id); }

std::vector<ChildModel*> ModelEnv::playerChilds() const {
    std::vector<ChildModel*> out;
    // Without the hook the list is empty, and null entries are dropped below, so callers may
    // dereference each element.
    if (!childs) return out;
    for (ChildModel* c : childs())
        if (c) out.push_back(c);
    return out;
}

size_t ModelEnv::countServantsByType(int64_t type) const {
    if (!existServantByType) return 0;
    size_t n = 0;
    for (ServantModel* s : existServantByType(type))
        if (s) ++n;
    return n;
}

int64_t ModelEnv::draw(int64_t lo, int64_t hi) {
    // An empty range has no valid draw, and the standard distribution requires lo <= hi; draw(1,
    // 0) gives 1.
    if (hi < lo) return lo;
    if (random) {
        int64_t v = random(lo, hi);
        // The hook's answer is forced into the range because callers use it as an index, as
        // getRandomChat does with 1..n.
        return v < lo ? lo : (v > hi ? hi : v);
    }
    std::uniform_int_distribution<int64_t> d(lo, hi);
    // The fallback generator starts from a fixed seed, so a new environment repeats the same
    // sequence for the same calls.
    return d(rng_);
}

void forEachRow(const json& table, const std::function<void(const json& row)>& fn) { eachRowOf(table, fn); }
void forEachRow(const cfg::Table& table, const std::function<void(const json& row)>& fn) { eachRowOf(table, fn); }

bool imageExists(const std::string& path) {
    // Without a running engine each file counts as missing, and callers take their fallback path.
    if (!engine::Engine::hasCurrent()) return false;
    return engine::Engine::current().images.info(path, engine::BaseDir::Resource).found;
}

std::shared_ptr<engine::Image> makeImage(engine::Group* parent, const std::string& path) {
    return engine::newImage(parent, path);
}

}  // namespace client
