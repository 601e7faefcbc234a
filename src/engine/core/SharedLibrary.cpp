/*
 * Wraps dlopen and dlsym, turning their failures into a stored message.
 */
#include "engine/core/SharedLibrary.hpp"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const std::string& name) : name_(name) {
    handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    error_ = why ? why : name + " cannot be opened";
}

void* SharedLibrary::Find(const char* symbol) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, symbol);
    // The first message stays, so later failed lookups don't hide the original cause.
    if (!found && error_.empty()) error_ = name_ + " has no " + symbol;
    return found;
}

}  // namespace engine
