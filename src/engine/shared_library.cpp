#include "engine/shared_library.hpp"

#include <SDL_loadso.h>
#include <SDL_error.h>

namespace engine {

void* openLibrary(const std::string& file, std::string* why) {
    void* h = SDL_LoadObject(file.c_str());
    if (!h && why) *why = SDL_GetError();  // SDL keeps the error per thread
    return h;
}

void* libraryFunction(void* library, const char* name) {
    return library ? SDL_LoadFunction(library, name) : nullptr;
}

}  // namespace engine
