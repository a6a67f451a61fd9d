#pragma once
// A mapped configuration table in compact form: the rows as read from the record's text,
// one 8-byte node a value with strings in one pool, and a row becomes a record (a
// nlohmann value, mapped by the table's entry) only when it is first read. A table that
// is edited in place (tests, tools) turns into one plain value instead.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/configTable.hpp"
#include "client/util/loose.hpp"

namespace client::cfg {

class Table {
public:
    using json = nlohmann::json;

    Table();  // absent: no readable record
    explicit Table(json whole);
    // A table that reads a value it does not own (a test's own tables); the value must
    // outlive it.
    static Table viewOf(const json& whole);
    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    ~Table();

    // The table of a record [id, version, rows] given as JSON text, mapped by `entry`:
    // the same records mapRecordText makes. Nothing for text that is not such a record,
    // or nests deeper than kMaxRecordDepth.
    static std::optional<Table> fromRecordText(std::shared_ptr<const Layout> entry, std::string_view recordText);

    // The shape a nlohmann value of the table would have.
    bool is_null() const;
    bool is_array() const;   // records 1..n in row order
    bool is_object() const;  // records by key, in key order
    bool empty() const { return size() == 0; }
    size_t size() const;  // count of records (0 when absent)

    // The record at a 1-based position (or the key of that number); null when absent.
    const json& at(size_t pos1) const;
    // The record of a key (keyed tables); null when absent.
    const json& get(std::string_view key) const;
    bool contains(std::string_view key) const { return !get(key).is_null(); }

    const json& operator[](size_t i) const { return value(i); }
    const json& operator[](std::string_view key) const { return get(key); }
    const json& back() const { return value(size() - 1); }  // null when empty
    // The i-th record (0-based) and its key ("" for a list), in iteration order.
    const json& value(size_t i) const;
    std::string_view key(size_t i) const;

    class iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = json;
        using reference = const json&;
        iterator() = default;
        iterator(const Table* t, size_t i) : t_(t), i_(i) {}
        const json& operator*() const { return t_->value(i_); }
        const json* operator->() const { return &t_->value(i_); }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        iterator operator++(int) {
            iterator o = *this;
            ++i_;
            return o;
        }
        bool operator==(const iterator& o) const { return i_ == o.i_; }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }
        std::string_view key() const { return t_->key(i_); }
        const json& value() const { return t_->value(i_); }

    private:
        const Table* t_ = nullptr;
        size_t i_ = 0;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

    // Key and record pairs (structured bindings or key() / value()).
    struct Item {
        std::string_view k;
        const json& v;
        std::string_view key() const { return k; }
        const json& value() const { return v; }
    };
    class ItemIterator {
    public:
        ItemIterator(const Table* t, size_t i) : t_(t), i_(i) {}
        Item operator*() const { return {t_->key(i_), t_->value(i_)}; }
        ItemIterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const ItemIterator& o) const { return i_ != o.i_; }

    private:
        const Table* t_;
        size_t i_;
    };
    struct Items {
        const Table* t;
        ItemIterator begin() const { return {t, 0}; }
        ItemIterator end() const { return {t, t->size()}; }
    };
    Items items() const { return {this}; }

    // The whole table as one value (every record mapped; the table keeps its form).
    json toJson() const;
    // The table as one value to change in place: it stays in that form from now on.
    json& editable();

    // An empty table of no records (what loose::list gives for a table that is no list).
    static const Table& emptyList();
    static const Table& absent();

    struct Compact;  // the compact form

private:
    const json& whole() const;
    std::unique_ptr<Compact> compact_;
    std::unique_ptr<json> whole_;  // set when edited, or made from a value
    const json* view_ = nullptr;
};

bool operator==(const Table& t, const nlohmann::json& j);
std::ostream& operator<<(std::ostream& os, const Table& t);

}  // namespace client::cfg

// The loose readers over a table, as over the value it would be.
namespace loose {
inline const json& at(const client::cfg::Table& t, size_t index1) { return t.at(index1); }
inline const json& get(const client::cfg::Table& t, std::string_view key) { return t.get(key); }
inline const client::cfg::Table& list(const client::cfg::Table& t) {
    return t.is_array() ? t : client::cfg::Table::emptyList();
}
inline size_t size(const client::cfg::Table& t) { return t.is_array() ? t.size() : 0; }
inline double num(const client::cfg::Table& t, std::string_view key, double def) { return num(t.get(key), def); }
inline std::string str(const client::cfg::Table& t, std::string_view key, std::string_view def = "") {
    return text(t.get(key), def);
}
inline int64_t intAt(const client::cfg::Table& t, size_t index1, int64_t def = 0) { return integer(t.at(index1), def); }
inline double numAt(const client::cfg::Table& t, size_t index1, double def = 0) { return num(t.at(index1), def); }
}  // namespace loose
