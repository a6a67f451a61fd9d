/*
 * Resolves dotted part paths through nested name tables and fills a screen's slots from them,
 * gathering every miss into a single log line.
 */
#include "client/ui/bindParts.hpp"

namespace ui {

engine::DisplayObject* findPart(const NameTable& root, const std::string& path) {
    const NameTable* table = &root;
    engine::DisplayObject* found = nullptr;
    size_t from = 0;
    while (table) {
        const size_t dot = path.find('.', from);
        found = table->f(path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (!found || dot == std::string::npos) return found;
        // A found object without a name table turns table null, which ends the loop and gives null
        // for the longer path.
        table = dynamic_cast<const NameTable*>(found);
        from = dot + 1;
    }
    return nullptr;
}

bool bindParts(const NameTable& root, std::initializer_list<Part> parts,
               const std::function<void(const std::string&)>& log, const std::string& what) {
    std::string missing;
    for (const Part& p : parts) {
        // assign runs even for a null part, so a failed slot is reset to null.
        if (p.assign(findPart(root, p.path))) continue;
        missing += (missing.empty() ? "'" : ", '") + p.path + "'";
    }
    if (!missing.empty() && log) log(what + ": missing part " + missing);
    return missing.empty();
}

}  // namespace ui
