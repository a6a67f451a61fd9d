#include "client/data/configTable.hpp"

#include <algorithm>
#include <type_traits>

#include "client/util/loose.hpp"

namespace client::cfg {

namespace {

void orderByName(Layout& l) {
    l.byName.clear();
    for (size_t k = 0; k < l.fields.size(); ++k) {
        auto it = std::find_if(l.byName.begin(), l.byName.end(),
                               [&](const auto& e) { return e.first == l.fields[k].name; });
        if (it != l.byName.end())
            it->second = k;  // of two equal names the later column stays
        else
            l.byName.emplace_back(l.fields[k].name, k);
    }
    std::sort(l.byName.begin(), l.byName.end());
}

// Parses "a,b,c{d,e},f" from pos; stops at a closing brace or the end.
std::vector<Field> parseFields(std::string_view s, size_t& pos) {
    std::vector<Field> out;
    std::string name;
    auto flush = [&] {
        if (!name.empty()) out.push_back(Field{name, nullptr});
        name.clear();
    };
    while (pos < s.size()) {
        char c = s[pos];
        if (c == ',') {
            flush();
            ++pos;
        } else if (c == '{') {
            ++pos;
            auto nested = std::make_shared<Layout>();
            nested->name = name;
            nested->hasFields = true;
            nested->fields = parseFields(s, pos);
            orderByName(*nested);
            if (pos < s.size() && s[pos] == '}') ++pos;
            out.push_back(Field{name, nested});
            name.clear();
        } else if (c == '}') {
            break;
        } else {
            if (c != ' ') name += c;
            ++pos;
        }
    }
    flush();
    return out;
}

json mapRowTaking(const Layout& entry, json&& row);
template <class J>
json mapRows(const Layout& entry, J& rows);

// mapRow for a row that is let go afterwards: its values are moved, not copied.
json mapRowTaking(const Layout& entry, json&& row) {
    if (!entry.hasFields) return std::move(row);
    if (!row.is_array()) return mapRow(entry, row);
    json rec = json::object();
    auto& obj = rec.get_ref<json::object_t&>();
    const size_t n = row.size();
    for (const auto& [fieldName, k] : entry.byName) {
        const Field& f = entry.fields[k];
        json v = k < n ? std::move(row[k]) : json();
        if (f.nested)
            obj.emplace_hint(obj.end(), fieldName, mapRows(*f.nested, v));
        else
            obj.emplace_hint(obj.end(), fieldName, std::move(v));
    }
    return rec;
}

// mapKeyValue over rows that are only read (const J), or let go afterwards (their values
// are moved into the records, not copied).
template <class J>
json mapRows(const Layout& entry, J& rows) {
    auto one = [&](J& row) {
        if constexpr (std::is_const_v<J>)
            return mapRow(entry, row);
        else
            return mapRowTaking(entry, std::move(row));
    };
    auto keyOf = [&](const json& row, std::string& key) {
        const json& k = loose::at(row, entry.indexBy);
        if (k.is_null()) return false;
        key = loose::text(k);
        return true;
    };
    if (rows.is_array()) {
        if (entry.indexBy == 0) {
            json out = json::array();
            out.get_ref<json::array_t&>().reserve(rows.size());
            for (J& row : rows) out.push_back(one(row));
            return out;
        }
        json out = json::object();
        std::string key;
        for (J& row : rows)
            if (keyOf(row, key)) out[key] = one(row);
        return out;
    }
    if (rows.is_object()) {
        json out = json::object();
        std::string key;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            key = it.key();
            if (entry.indexBy > 0 && !keyOf(it.value(), key)) continue;
            out[key] = one(it.value());
        }
        return out;
    }
    return json::array();
}

}  // namespace

std::shared_ptr<const Layout> Layout::parse(std::string name, std::string_view fieldList,
                                            size_t indexBy) {
    auto l = std::make_shared<Layout>();
    l->name = std::move(name);
    l->hasFields = true;
    l->indexBy = indexBy;
    size_t pos = 0;
    l->fields = parseFields(fieldList, pos);
    orderByName(*l);
    return l;
}

std::shared_ptr<const Layout> Layout::rawEntry(std::string name, size_t indexBy) {
    auto l = std::make_shared<Layout>();
    l->name = std::move(name);
    l->indexBy = indexBy;
    return l;
}

json mapRow(const Layout& entry, const json& row) {
    if (!entry.hasFields) return row;
    json rec = json::object();
    auto& obj = rec.get_ref<json::object_t&>();
    for (const auto& [fieldName, k] : entry.byName) {
        const Field& f = entry.fields[k];
        const json& v = loose::at(row, k + 1);
        if (f.nested)
            obj.emplace_hint(obj.end(), fieldName, mapKeyValue(*f.nested, v));
        else
            obj.emplace_hint(obj.end(), fieldName, v);
    }
    return rec;
}

json mapRow(const Layout& entry, json&& row) { return mapRowTaking(entry, std::move(row)); }

json mapKeyValue(const Layout& entry, const json& rows) { return mapRows(entry, rows); }

}  // namespace client::cfg

namespace client::cfg {

namespace {

// Reads a record [id, version, rows]: the rows one at a time, each mapped and let go as
// soon as it is complete; whatever else the record holds is passed over. A row that is a
// list goes straight into its record, column by column, without a list of its own.
// Depth 1 is inside the record, 2 inside its rows, 3 and more inside a row.
class RecordReader : public nlohmann::json_sax<json> {
    struct Slot {
        const std::string* name = nullptr;  // none: a column whose name a later one takes
        const Layout* nested = nullptr;
    };

public:
    explicit RecordReader(const Layout& entry) : entry_(entry) {
        if (!entry.hasFields) return;
        slots_.resize(entry.fields.size());
        for (const auto& [fieldName, k] : entry.byName) slots_[k] = {&fieldName, entry.fields[k].nested.get()};
    }

    bool null() override { return value(json()); }
    bool boolean(bool v) override { return value(json(v)); }
    bool number_integer(number_integer_t v) override { return value(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return value(json(v)); }
    bool string(string_t& v) override { return value(json(std::move(v))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (skipping_) return true;
        if (depth_ == 2)
            rowKey_ = std::move(k);
        else
            keys_.push_back(std::move(k));
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool wasRecord() const { return isRecord_; }
    // The mapped table: an empty list when the record had no rows.
    json take() { return outStarted_ ? std::move(out_) : json::array(); }

private:
    // Containers are made only for what is kept.
    bool open(bool isArray) {
        if (++depth_ > kMaxRecordDepth) return false;
        if (depth_ == 1) {
            isRecord_ = isArray;
            return isRecord_;
        }
        if (skipping_) return true;
        if (depth_ == 2) {
            if (index_++ != 2) {
                skipping_ = true;
                skipDepth_ = 2;
                return true;
            }
            rowsAreMap_ = !isArray;
            outStarted_ = true;
            out_ = rowsAreMap_ || entry_.indexBy > 0 ? json::object() : json::array();
            return true;
        }
        if (depth_ == 3 && !slots_.empty() && isArray) {
            inRecord_ = true;
            record_ = json::object();
            column_ = 0;
            hasKey_ = false;
            return true;
        }
        stack_.push_back(isArray ? json::array() : json::object());
        return true;
    }
    bool close() {
        const int d = depth_--;
        if (d <= 2) {
            if (d == skipDepth_) skipping_ = false;
            return true;
        }
        if (skipping_) return true;
        if (inRecord_ && stack_.empty()) return endRecord();
        json done = std::move(stack_.back());
        stack_.pop_back();
        // A list grown by appending keeps up to twice the room it needs.
        if (done.is_array()) done.get_ref<json::array_t&>().shrink_to_fit();
        return value(std::move(done));
    }
    bool value(json v) {
        if (depth_ == 0) return false;  // a bare value is no record
        if (depth_ == 1) {
            ++index_;  // the id, the version, or what follows the rows
            return true;
        }
        if (skipping_) return true;
        if (stack_.empty()) {
            if (inRecord_)
                putColumn(std::move(v));
            else
                addRow(std::move(v));
            return true;
        }
        json& top = stack_.back();
        if (top.is_array()) {
            top.get_ref<json::array_t&>().push_back(std::move(v));
        } else if (!keys_.empty()) {
            top[keys_.back()] = std::move(v);
            keys_.pop_back();
        }
        return true;
    }
    void addRow(json row) {
        std::string k;
        if (rowsAreMap_) {
            k = std::move(rowKey_);
            if (entry_.indexBy > 0 && !keyOf(row, k)) return;
            out_[k] = mapRowTaking(entry_, std::move(row));
        } else if (entry_.indexBy == 0) {
            out_.get_ref<json::array_t&>().push_back(mapRowTaking(entry_, std::move(row)));
        } else if (keyOf(row, k)) {
            out_[k] = mapRowTaking(entry_, std::move(row));
        }
    }
    void put(const Slot& slot, json&& v) {
        auto& obj = record_.get_ref<json::object_t&>();
        if (slot.nested)
            obj.emplace(*slot.name, mapRows(*slot.nested, v));
        else
            obj.emplace(*slot.name, std::move(v));
    }
    void putColumn(json v) {
        const size_t k = column_++;
        if (k + 1 == entry_.indexBy && !v.is_null()) {
            recordKey_ = loose::text(v);
            hasKey_ = true;
        }
        if (k < slots_.size() && slots_[k].name) put(slots_[k], std::move(v));
    }
    // Columns past the end of the row map as they would from a null.
    bool endRecord() {
        inRecord_ = false;
        for (size_t k = column_; k < slots_.size(); ++k)
            if (slots_[k].name) put(slots_[k], json());
        std::string k;
        if (rowsAreMap_) {
            k = std::move(rowKey_);
            if (entry_.indexBy > 0 && !hasKey_) return true;
            if (entry_.indexBy > 0) k = std::move(recordKey_);
        } else if (entry_.indexBy == 0) {
            out_.get_ref<json::array_t&>().push_back(std::move(record_));
            return true;
        } else if (hasKey_) {
            k = std::move(recordKey_);
        } else {
            return true;
        }
        out_[k] = std::move(record_);
        return true;
    }
    bool keyOf(const json& row, std::string& key) const {
        const json& k = loose::at(row, entry_.indexBy);
        if (k.is_null()) return false;
        key = loose::text(k);
        return true;
    }

    const Layout& entry_;
    std::vector<Slot> slots_;  // by column; empty for raw rows
    bool inRecord_ = false;    // a list row is being read into record_
    json record_;
    size_t column_ = 0;
    bool hasKey_ = false;
    std::string recordKey_;  // the row's indexBy column as text
    int depth_ = 0;
    int index_ = 0;  // position within the record, from 0
    bool isRecord_ = false;
    bool rowsAreMap_ = false, outStarted_ = false;
    bool skipping_ = false;
    int skipDepth_ = 0;
    std::vector<json> stack_;        // open containers of the row being read
    std::vector<std::string> keys_;  // pending keys of the open objects
    std::string rowKey_;
    json out_;
};

}  // namespace

std::optional<json> mapRecordText(const Layout& entry, std::string_view text) {
    RecordReader reader(entry);
    const bool ok = json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, true);
    if (!ok || !reader.wasRecord()) return std::nullopt;
    return reader.take();
}

}  // namespace client::cfg
