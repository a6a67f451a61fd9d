#pragma once
// Completeness of the hook and service structs: each struct's complete() names the slots
// the client needs and that are still empty, so that a start-up that forgets one says so.
#include <string>
#include <vector>

namespace client::slots {

// Records `name` when the slot (a std::function or a pointer) is empty.
template <class Slot>
void need(std::vector<std::string>& missing, const char* name, const Slot& slot) {
    if (!slot) missing.emplace_back(name);
}

inline void needEach(std::vector<std::string>&) {}
template <class Slot, class... Rest>
void needEach(std::vector<std::string>& missing, const char* name, const Slot& slot, const Rest&... rest) {
    need(missing, name, slot);
    needEach(missing, rest...);
}

// complete(missing, "toast", toast, "log", log, ...): records each empty slot of the
// (name, slot) pairs; true when none was empty.
template <class... Pairs>
bool complete(std::vector<std::string>& missing, const Pairs&... pairs) {
    const size_t before = missing.size();
    needEach(missing, pairs...);
    return missing.size() == before;
}

// Prefixes the names added since `from` with the owner ("gReq.services.").
inline void prefix(std::vector<std::string>& missing, size_t from, const std::string& owner) {
    for (size_t i = from; i < missing.size(); ++i) missing[i] = owner + missing[i];
}

}  // namespace client::slots
