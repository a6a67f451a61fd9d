/*
 * Writes log lines to the chosen sink, or to stderr when none is set.
 */
#include "engine/log.hpp"

#include <cstdio>

namespace engine {

void Log::line(const std::string& text) {
    if (sink_) {
        sink_(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void Log::once(const std::string& text) {
    if (seen_.insert(text).second) line(text);
}

// The line is written first, so it is out before onHandlerError runs.
void Log::handlerError(const std::string& where, const std::string& what) {
    line("error in " + where + " handler: " + what);
    if (onHandlerError) onHandlerError(where, what);
}

}  // namespace engine
