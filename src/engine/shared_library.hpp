#pragma once
// A system library opened by file name when it is first needed rather than linked, so that
// it and what it depends on are not loaded at every start. It is never unloaded: functions
// taken from it stay valid for the life of the process.
#include <string>

namespace engine {

// The library's handle; null (and the reason in *why) when it cannot be loaded.
void* openLibrary(const std::string& file, std::string* why);

// Takes the function `name` into fn; on a library that lacks it, fn is null and the name is
// added to `missing` (comma-separated).
void* libraryFunction(void* library, const char* name);

template <class Fn>
void bindFunction(void* library, Fn*& fn, const char* name, std::string& missing) {
    fn = reinterpret_cast<Fn*>(libraryFunction(library, name));
    if (fn) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
}

}  // namespace engine
