/*
 * Answers the game's system calls from one process-wide State, into which a front end can plug its
 * own URL opener, clipboard, permissions and quit handler. A call uses the installed function when
 * there is one and otherwise a built-in answer, such as the string in State for the clipboard.
 * Addresses are checked before an opener sees them. Quit raises a flag and tells its handler,
 * while pause listeners are kept by id and told in id order.
 */
#include "engine/os/OS.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/os/detail/SystemUrlOpener.hpp"

namespace engine {
namespace {

struct State {
    OS::UrlOpener opener;
    bool quitRequested = false;
    std::function<void()> quitHandler;
    std::string clipboard;
    OS::ClipboardBackend clipboardBackend;
    OS::PermissionBackend permissionBackend;
    int nextListener = 1;
    std::map<int, OS::PauseListener> pauseListeners;
};

State& state() {
    static State s;
    return s;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string SchemeOf(const std::string& url) {
    std::size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : Lower(url.substr(0, colon));
}

// Only the game's own kinds of address leave the process: web pages and the
// support mail. Addresses also arrive from servers, and a file: address, a
// bare path or an option-like "-x" would make the opener do something else.
bool IsOpenable(const std::string& url) {
    std::string scheme = SchemeOf(url);
    // Something must follow the colon: mailto: alone is 7 characters, equal to 6 + 1, and is
    // refused.
    if (scheme == "mailto") return url.size() > scheme.size() + 1;
    if (scheme != "http" && scheme != "https") return false;
    return url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
}

// Payment addresses carry order data, so a log names only scheme and host.
std::string Describe(const std::string& url) {
    std::string scheme = SchemeOf(url);
    if (scheme == "mailto") return "a mailto address";
    // Relies on IsOpenable having passed the address, since it skips exactly the three characters
    // of ://.
    std::string rest = url.substr(scheme.size() + 3);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // Drops a user part: me:pw@host becomes host. Without an @, find gives npos, and npos + 1
    // wraps to 0, so the whole authority is kept.
    return scheme + "://" + authority.substr(authority.find('@') + 1);
}

std::string ReadFirstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

}  // namespace

bool OS::OpenURL(std::string url) {
    if (!IsOpenable(url)) {
        Log::Warning("OS: refused to open an address that is not http, https or mailto");
        return false;
    }
    bool opened = state().opener ? state().opener(url) : SystemUrlOpener::Open(url);
    if (!opened) Log::Warning("OS: could not open " + Describe(url));
    return opened;
}

void OS::SetUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }

void OS::Quit() {
    State& s = state();
    // The flag is raised before the handler runs, so a handler that calls Quit again returns here
    // instead of recursing.
    if (s.quitRequested) return;
    s.quitRequested = true;
    if (s.quitHandler) s.quitHandler();
}

bool OS::QuitRequested() { return state().quitRequested; }

void OS::SetQuitHandler(std::function<void()> handler) { state().quitHandler = std::move(handler); }

std::string OS::DeviceModel() {
    std::string vendor = ReadFirstLine("/sys/class/dmi/id/sys_vendor");
    std::string product = ReadFirstLine("/sys/class/dmi/id/product_name");
    if (product.empty()) return vendor.empty() ? "PC" : vendor;
    // A product name that already begins with the vendor is used alone: Abc and Abc 12 give Abc
    // 12, not Abc Abc 12.
    if (vendor.empty() || product.rfind(vendor, 0) == 0) return product;
    return vendor + " " + product;
}

std::string OS::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string OS::AppVersion() { return NK_APP_VERSION; }

std::string OS::SystemLanguage() { return "English"; }

Platform OS::CurrentPlatform() { return Platform::Desktop; }

std::string OS::PlatformName() {
    switch (CurrentPlatform()) {
        case Platform::Android: return "Android";
        case Platform::IPhone: return "IPhone";
        case Platform::Desktop: return "Linux";
    }
    return "Linux";
}

void OS::SetClipboard(const std::string& text) {
    State& s = state();
    if (s.clipboardBackend.set) {
        s.clipboardBackend.set(text);
    } else {
        s.clipboard = text;
    }
}

std::string OS::GetClipboard() {
    State& s = state();
    return s.clipboardBackend.get ? s.clipboardBackend.get() : s.clipboard;
}

void OS::SetClipboardBackend(ClipboardBackend backend) {
    // Both functions or neither: half a pair would let SetClipboard and GetClipboard work on
    // different stores.
    bool complete = backend.set && backend.get;
    state().clipboardBackend = complete ? std::move(backend) : ClipboardBackend{};
}

bool OS::HasPermission(const std::string& name) {
    State& s = state();
    return s.permissionBackend.has ? s.permissionBackend.has(name) : true;
}

// Without a backend the callback runs with true before this returns, so a caller must have its own
// state ready first.
void OS::RequestPermission(const std::string& name, PermissionCallback callback) {
    State& s = state();
    if (s.permissionBackend.request) {
        s.permissionBackend.request(name, std::move(callback));
    } else if (callback) {
        callback(true);
    }
}

void OS::SetPermissionBackend(PermissionBackend backend) {
    bool complete = backend.has && backend.request;
    state().permissionBackend = complete ? std::move(backend) : PermissionBackend{};
}

int OS::AddPauseListener(PauseListener listener) {
    State& s = state();
    // Ids count up from 1, so the map's order is also the order in which listeners were added.
    int id = s.nextListener++;
    s.pauseListeners[id] = std::move(listener);
    return id;
}

void OS::RemovePauseListener(int id) { state().pauseListeners.erase(id); }

void OS::NotifyPause(bool paused) {
    State& s = state();
    // The ids are collected first because a listener may add or erase map entries. Each id is
    // looked up again, so one removed by an earlier listener is skipped.
    std::vector<int> ids;
    for (const auto& [id, listener] : s.pauseListeners) ids.push_back(id);
    for (int id : ids) {
        auto it = s.pauseListeners.find(id);
        if (it == s.pauseListeners.end()) continue;
        // A copy, because the listener may remove itself while it runs.
        PauseListener listener = it->second;
        if (listener) listener(paused);
    }
}

void OS::Reset() {
    int nextListener = state().nextListener;
    state() = State{};
    // Ids stay unique across resets, so a stale id never removes a new listener.
    state().nextListener = nextListener;
}

}  // namespace engine
