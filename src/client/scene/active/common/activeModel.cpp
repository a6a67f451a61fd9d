/*
 * Finds configuration rows and sends the requests of the event models. Replies reach the model
 * only through send, which checks a weak copy of alive_ first; sendEnter adds the mapping of the
 * reply on top of it.
 */
#include "client/scene/active/common/activeModel.hpp"

#include "client/data/serverData.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/util/loose.hpp"

namespace client {

nlohmann::json ActiveModel::firstRow(const char* table, const char* field, int64_t value) const {
    if (!src.server) return nullptr;
    const cfg::Table& rows = src.server->table(table);
    if (!rows.is_array() && !rows.is_object()) return nullptr;
    // The loop visits the values of an object just as the elements of an array, so both table
    // shapes work.
    for (const json& r : rows)
        if (r.is_object() && loose::toNumber(loose::get(r, field)) == static_cast<double>(value)) return r;
    return nullptr;
}

void ActiveModel::send(const char* cmd, json fields, std::function<void(const json&)> record,
                       std::function<void(const json&)> mapped, std::function<void()> failed) {
    // No callback runs in this case, not even `failed`.
    if (!src.net) return;
    NetRequest r;
    r.data = {{"cmd", cmd}, {"guid", src.guid()}};
    // Written after cmd and guid, so a field of the same name replaces them.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) r.data[it.key()] = std::move(it.value());
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [alive, record = std::move(record), mapped = std::move(mapped)](const json& reply) {
        if (record) record(reply);
        if (!alive.expired() && mapped) mapped(reply);
    };
    if (failed)
        r.errFunc = [alive, failed = std::move(failed)](const json&) {
            if (!alive.expired()) failed();
        };
    src.net->call(std::move(r));
}

void ActiveModel::sendEnter(const char* cmd, std::function<void(const json&)> done) {
    // Capturing `this` is possible because the callback goes in as `mapped`, which is skipped once
    // the model is gone.
    send(cmd, json::object(), nullptr, [this, done = std::move(done)](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
}

}  // namespace client
