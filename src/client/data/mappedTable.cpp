/*
 * Keeps a configuration table in one of three forms: compact nodes built from record text, a JSON
 * value it owns, or a view of a JSON value held elsewhere. fromRecordText parses the text, Builder
 * copies the result into nodes, and indexRows decides which rows count and in what order. A row is
 * mapped into a record when value first asks for it and is then kept, so const reads change shared
 * state and need a lock outside if threads share a table. editable turns the other forms into
 * owned JSON.
 */
#include "client/data/mappedTable.hpp"

#include <algorithm>
#include <ostream>

#include <simdjson.h>

namespace client::cfg {

namespace {

using json = nlohmann::json;

// A node: its kind in the low 3 bits; above them an inline integer (61 bits, signed), an
// index into the extra values, or a 32-bit start with a 29-bit count (string bytes in the
// pool, children of a list, key-value pairs of an object).
enum Kind : uint64_t { kNull, kFalse, kTrue, kInt, kExtra, kString, kList, kObject };
constexpr uint64_t kMaxCount = (uint64_t{1} << 29) - 1;
// An inline integer has 61 bits with its sign, so it runs from -2^60 to 2^60 - 1.
constexpr int64_t kIntLimit = int64_t{1} << 60;

// The three parts fill the word exactly: 3 + 32 + 29 bits. A start of 2^32 or a count above
// kMaxCount would spill over, so callers check both first. Example: span(kList, 4, 2) is 6 | 4 <<
// 3 | 2 << 35.
uint64_t span(Kind k, uint64_t start, uint64_t count) { return k | (start << 3) | (count << 35); }
Kind kindOf(uint64_t n) { return static_cast<Kind>(n & 7); }
uint64_t startOf(uint64_t n) { return (n >> 3) & 0xFFFFFFFFu; }
uint64_t countOf(uint64_t n) { return n >> 35; }

}  // namespace

// The compact form. nodes[0] is the whole record [id, version, rows]; the other nodes are reached
// from it by index. In a keyed table rows[i] belongs to keys[i], so the two vectors must stay
// equally long and in the same order.
struct Table::Compact {
    std::shared_ptr<const Layout> entry;
    std::vector<uint64_t> nodes;
    std::string pool;
    // Strings that the pool cannot take are kept here as well.
    std::vector<json> extra;  // doubles and integers too wide to sit inline
    bool keyed = false;
    std::vector<uint32_t> rows;     // the row of each record, in iteration order
    std::vector<std::string> keys;  // keyed: the record keys, ascending
    // Empty until the first read, then one slot per record. The records sit behind pointers, so a
    // reference handed out by value holds while others are made.
    mutable std::vector<std::unique_ptr<json>> read;  // records made so far

    std::string_view str(uint64_t n) const { return std::string_view(pool).substr(startOf(n), countOf(n)); }

    json raw(uint32_t i) const {
        const uint64_t n = nodes[i];
        switch (kindOf(n)) {
            case kNull: return nullptr;
            case kFalse: return false;
            case kTrue: return true;
            // The shift is done on the signed value so that it brings the sign back: -1 is stored
            // with all its upper bits set and comes out as -1.
            case kInt: {
                // Text integers parse as unsigned unless negative.
                const int64_t v = static_cast<int64_t>(n) >> 3;
                return v >= 0 ? json(static_cast<uint64_t>(v)) : json(v);
            }
            case kExtra: return extra[startOf(n)];
            case kString: return json(std::string(str(n)));
            case kList: {
                json out = json::array();
                auto& a = out.get_ref<json::array_t&>();
                const uint64_t first = startOf(n), count = countOf(n);
                a.reserve(count);
                for (uint64_t k = 0; k < count; ++k) a.push_back(raw(static_cast<uint32_t>(first + k)));
                return out;
            }
            case kObject: {
                json out = json::object();
                const uint64_t first = startOf(n), count = countOf(n);
                // Pair k has its key at first + 2k and its value right after. Assigning through
                // the key lets a later equal key win.
                for (uint64_t k = 0; k < count; ++k)
                    out[std::string(str(nodes[first + 2 * k]))] = raw(static_cast<uint32_t>(first + 2 * k + 1));
                return out;
            }
        }
        return nullptr;
    }

    json record(size_t i) const {
        json row = raw(rows[i]);
        // The row was built just now for this call, so its values can be moved into the record.
        return entry->hasFields ? mapRow(*entry, std::move(row)) : row;
    }

    // The column a keyed table is keyed by, of one row; null when the row has none.
    json keyColumn(uint32_t row) const {
        // Must be at least 1: the list branch subtracts 1 from it. indexRows calls this only when
        // indexBy is above 0.
        const size_t col = entry->indexBy;
        const uint64_t n = nodes[row];
        if (kindOf(n) == kList) {
            if (col <= countOf(n)) return raw(static_cast<uint32_t>(startOf(n) + col - 1));
        } else if (kindOf(n) == kObject) {
            // A row sent as a map holds its columns under their positions as text, column 2 under
            // "2".
            const std::string want = std::to_string(col);
            json found;
            for (uint64_t k = 0; k < countOf(n); ++k)  // a later equal key replaces the earlier
                if (str(nodes[startOf(n) + 2 * k]) == want) found = raw(static_cast<uint32_t>(startOf(n) + 2 * k + 1));
            return found;
        }
        return nullptr;
    }

    size_t find(std::string_view key) const {
        auto it = std::lower_bound(keys.begin(), keys.end(), key,
                                   [](const std::string& a, std::string_view b) { return a < b; });
        // A miss gives rows.size(), which value answers with the shared null.
        return it != keys.end() && *it == key ? static_cast<size_t>(it - keys.begin()) : rows.size();
    }
};

namespace {

// Copies a parsed document into nodes, depth-first; each container's children sit side by
// side so a position is one index away.
class Builder {
public:
    explicit Builder(Table::Compact& c) : c_(c) {}

    // `depth`: the depth the element has if it is a container (the record is 1).
    bool put(uint32_t slot, simdjson::dom::element e, int depth) {
        using T = simdjson::dom::element_type;
        switch (e.type()) {
            case T::NULL_VALUE: c_.nodes[slot] = kNull; return true;
            case T::BOOL: c_.nodes[slot] = e.get_bool().value_unsafe() ? kTrue : kFalse; return true;
            case T::INT64: return putInt(slot, e.get_int64().value_unsafe());
            // The parser reports this type only for integers above the signed 64-bit range, so
            // they never fit inline.
            case T::UINT64: return putExtra(slot, json(e.get_uint64().value_unsafe()));
            case T::DOUBLE: return putExtra(slot, json(e.get_double().value_unsafe()));
            case T::STRING: {
                const std::string_view s = e.get_string().value_unsafe();
                // The start must fit in 32 bits. The size is checked first, so the subtraction
                // cannot wrap around.
                if (s.size() > kMaxCount || c_.pool.size() > 0xFFFFFFFFu - s.size())
                    return putExtra(slot, json(std::string(s)));
                c_.nodes[slot] = span(kString, c_.pool.size(), s.size());
                c_.pool.append(s);
                return true;
            }
            case T::ARRAY: {
                // The record has depth 1, so a container at depth 65 is refused, the same limit
                // that mapRecordText keeps. Plain values do not count.
                if (depth > kMaxRecordDepth) return false;
                simdjson::dom::array a = e.get_array().value_unsafe();
                const size_t count = a.size();
                uint32_t first = 0;
                // All children get their slots before any is filled, so what they contain lands
                // behind the block. For [1,"a",[[7,8]]] the record's children take nodes 1 to 3,
                // the one row node 4, and its columns nodes 5 and 6.
                if (!reserve(count, first)) return false;
                // Slots are addressed by index, not by reference, because reserve may move the
                // node vector.
                c_.nodes[slot] = span(kList, first, count);
                uint32_t k = first;
                for (simdjson::dom::element child : a)
                    if (!put(k++, child, depth + 1)) return false;
                return true;
            }
            case T::OBJECT: {
                if (depth > kMaxRecordDepth) return false;
                simdjson::dom::object o = e.get_object().value_unsafe();
                const size_t count = o.size();
                uint32_t first = 0;
                if (!reserve(2 * count, first)) return false;
                c_.nodes[slot] = span(kObject, first, count);
                uint32_t k = first;
                for (simdjson::dom::key_value_pair kv : o) {
                    // A key has no fallback to the extra values, since keys are read straight from
                    // the pool; one that does not fit ends the build.
                    if (kv.key.size() > kMaxCount || c_.pool.size() > 0xFFFFFFFFu - kv.key.size()) return false;
                    c_.nodes[k++] = span(kString, c_.pool.size(), kv.key.size());
                    c_.pool.append(kv.key);
                    if (!put(k++, kv.value, depth + 1)) return false;
                }
                return true;
            }
        }
        return false;
    }

private:
    bool reserve(size_t count, uint32_t& first) {
        if (count > kMaxCount || c_.nodes.size() + count > 0xFFFFFFFFu) return false;
        first = static_cast<uint32_t>(c_.nodes.size());
        c_.nodes.resize(c_.nodes.size() + count);
        return true;
    }
    bool putInt(uint32_t slot, int64_t v) {
        // A wide integer that is not negative is kept as unsigned, the type that raw gives the
        // inline ones.
        if (v >= kIntLimit || v < -kIntLimit) return putExtra(slot, v >= 0 ? json(static_cast<uint64_t>(v)) : json(v));
        // The shift drops the top three bits, which in this range only repeat the sign.
        c_.nodes[slot] = kInt | (static_cast<uint64_t>(v) << 3);
        return true;
    }
    bool putExtra(uint32_t slot, json v) {
        c_.nodes[slot] = kExtra | (static_cast<uint64_t>(c_.extra.size()) << 3);
        c_.extra.push_back(std::move(v));
        return true;
    }

    Table::Compact& c_;
};

// The rows of a parsed record into the table's record index, as mapKeyValue orders them.
void indexRows(Table::Compact& c, uint32_t rowsNode) {
    const uint64_t n = c.nodes[rowsNode];
    const Kind kind = kindOf(n);
    // The table stays unkeyed with no rows, so it reads as an array of size 0.
    if (kind != kList && kind != kObject) return;  // no rows: an empty list
    const Layout& entry = *c.entry;
    c.keyed = kind == kObject || entry.indexBy > 0;
    const uint64_t first = startOf(n), count = countOf(n);
    if (!c.keyed) {
        c.rows.reserve(count);
        for (uint64_t k = 0; k < count; ++k) c.rows.push_back(static_cast<uint32_t>(first + k));
        return;
    }
    struct Keyed {
        std::string key;
        uint32_t row;
    };
    std::vector<Keyed> all;
    all.reserve(count);
    for (uint64_t k = 0; k < count; ++k) {
        // For a map the row is the value of the pair. With first = 4 and k = 1 that is node 7; in
        // a list it is node 5.
        const uint32_t row = static_cast<uint32_t>(kind == kList ? first + k : first + 2 * k + 1);
        std::string key;
        if (entry.indexBy > 0) {
            const json col = c.keyColumn(row);
            if (col.is_null()) continue;  // rows without a key are left out
            key = loose::text(col);
        } else {
            key = std::string(c.str(c.nodes[first + 2 * k]));
        }
        all.push_back({std::move(key), row});
    }
    // Of rows with one key the later stays.
    std::stable_sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    // The sort keeps equal keys in their order of arrival, so the last of a run is the latest row.
    // Keys a, b, a on rows 5, 6, 7 sort to a5, a7, b6, and a7 and b6 remain. The ascending keys
    // are also what find searches by halving.
    for (size_t k = 0; k < all.size(); ++k) {
        if (k + 1 < all.size() && all[k + 1].key == all[k].key) continue;
        c.keys.push_back(std::move(all[k].key));
        c.rows.push_back(all[k].row);
    }
    c.keys.shrink_to_fit();
    c.rows.shrink_to_fit();
}

// Misses return a reference, so they need a null that outlives the call.
const json& nullJson() {
    static const json n;
    return n;
}

}  // namespace

// These are defined below Compact because the pointer that owns it needs the complete type to
// destroy it.
Table::Table() = default;
Table::Table(json whole) : whole_(std::make_unique<json>(std::move(whole))) {}
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

std::optional<Table> Table::fromRecordText(std::shared_ptr<const Layout> entry, std::string_view text) {
    if (!entry) return std::nullopt;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // The last argument lets the parser copy the text into a buffer with the padding it needs,
    // which a string_view does not promise.
    if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) {
        // What this reader refuses but a plain JSON reader takes (integers wider than 64
        // bits, say) maps the slow way.
        auto mapped = mapRecordText(*entry, text);
        if (!mapped) return std::nullopt;
        return Table(std::move(*mapped));
    }
    if (root.type() != simdjson::dom::element_type::ARRAY) return std::nullopt;
    auto c = std::make_unique<Compact>();
    c->entry = std::move(entry);
    // Slot 0 is for the record itself; put needs its slot to exist.
    c->nodes.resize(1);
    Builder b(*c);
    // The elements belong to the local parser, so everything kept has to be copied into the nodes
    // here. A refused build gives nothing and does not try the slow way.
    if (!b.put(0, root, 1)) return std::nullopt;
    c->nodes.shrink_to_fit();
    c->pool.shrink_to_fit();
    // The rows are the third child. A record with only an id and a version becomes an empty list.
    if (countOf(c->nodes[0]) > 2) indexRows(*c, static_cast<uint32_t>(startOf(c->nodes[0]) + 2));
    Table t;
    t.compact_ = std::move(c);
    return t;
}

// Nothing is copied: the JSON value must stay alive for as long as the table views it.
Table Table::viewOf(const json& whole) {
    Table t;
    t.view_ = &whole;
    return t;
}

// For a compact table this yields null, so callers look at compact_ first.
const Table::json& Table::whole() const { return view_ ? *view_ : whole_ ? *whole_ : nullJson(); }

bool Table::is_null() const { return !compact_ && whole().is_null(); }
bool Table::is_array() const { return compact_ ? !compact_->keyed : whole().is_array(); }
bool Table::is_object() const { return compact_ ? compact_->keyed : whole().is_object(); }

size_t Table::size() const {
    if (compact_) return compact_->rows.size();
    const json& w = whole();
    return w.is_array() || w.is_object() ? w.size() : 0;
}

const Table::json& Table::value(size_t i) const {
    if (!compact_) {
        const json& w = whole();
        if (w.is_array()) return i < w.size() ? w[i] : nullJson();
        // An object has no positions, so entry i is reached by walking from the start, in key
        // order.
        if (w.is_object()) return i < w.size() ? *std::next(w.begin(), static_cast<std::ptrdiff_t>(i)) : nullJson();
        return nullJson();
    }
    const Compact& c = *compact_;
    if (i >= c.rows.size()) return nullJson();
    if (c.read.empty()) c.read.resize(c.rows.size());
    // Mapped once; later reads return the same object. The reference ends with the compact form,
    // when editable drops it or the table is destroyed.
    if (!c.read[i]) c.read[i] = std::make_unique<json>(c.record(i));
    return *c.read[i];
}

std::string_view Table::key(size_t i) const {
    if (!compact_) {
        const json& w = whole();
        if (w.is_object() && i < w.size()) return std::next(w.begin(), static_cast<std::ptrdiff_t>(i)).key();
        return {};
    }
    return compact_->keyed && i < compact_->keys.size() ? std::string_view(compact_->keys[i]) : std::string_view();
}

const Table::json& Table::at(size_t pos1) const {
    if (!compact_) return loose::at(whole(), pos1);
    if (pos1 == 0) return nullJson();
    if (!compact_->keyed) return value(pos1 - 1);
    // In a keyed table the position is looked up as a key, so at(2) finds the record under "2",
    // not the second one.
    return value(compact_->find(std::to_string(pos1)));
}

const Table::json& Table::get(std::string_view key) const {
    if (!compact_) return loose::get(whole(), key);
    if (!compact_->keyed) return nullJson();
    return value(compact_->find(key));
}

Table::json Table::toJson() const {
    if (!compact_) return whole();
    const Compact& c = *compact_;
    json out = c.keyed ? json::object() : json::array();
    for (size_t i = 0; i < c.rows.size(); ++i) {
        // Records already read are copied; the others are mapped for this result without being
        // kept. The size check covers a table from which nothing was read yet.
        json r = i < c.read.size() && c.read[i] ? *c.read[i] : c.record(i);
        if (c.keyed)
            out[c.keys[i]] = std::move(r);
        else
            out.push_back(std::move(r));
    }
    return out;
}

Table::json& Table::editable() {
    // The viewed value is copied first, so edits do not reach its owner.
    if (view_) {
        whole_ = std::make_unique<json>(*view_);
        view_ = nullptr;
    }
    if (compact_) {
        // The JSON has to be built before the nodes are let go. References and keys obtained from
        // the compact form end here.
        whole_ = std::make_unique<json>(toJson());
        compact_.reset();
    }
    if (!whole_) whole_ = std::make_unique<json>();
    return *whole_;
}

const Table& Table::emptyList() {
    static const Table t(json::array());
    return t;
}

// Unlike emptyList this one is null, so is_null tells no table from a table without rows.
const Table& Table::absent() {
    static const Table t;
    return t;
}

// Builds the whole table as JSON for each comparison, whatever form it is in.
bool operator==(const Table& t, const nlohmann::json& j) { return t.toJson() == j; }

std::ostream& operator<<(std::ostream& os, const Table& t) { return os << t.toJson().dump(); }

}  // namespace client::cfg
