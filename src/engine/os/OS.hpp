#pragma once
// The operating system's services as the game sees them on every platform:
// opening an address, quitting, device facts, the clipboard, runtime
// permissions and the application's pause and resume notifications. Phone-only
// services answer as a desktop would; the front end plugs in the real ones.
#include <functional>
#include <string>

namespace engine {

enum class Platform { Android, IPhone, Desktop };

class OS {
public:
    // Hands an http, https or mailto address to the system's opener (the
    // browser or the mail program). Returns at once, false (and a log
    // line) when the address could not be handed over.
    static bool OpenURL(std::string url);
    // Replaces the launcher (tests, other front ends); it returns false when
    // the address could not be handed over. An empty function restores the
    // default, which runs xdg-open without a shell.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    // Asks the application to end: the frame loop stops when it sees the flag.
    static void Quit();
    static bool QuitRequested();
    static void SetQuitHandler(std::function<void()> handler);

    static std::string DeviceModel();
    // Kernel name, release and machine, e.g. "Linux 6.1.0 x86_64".
    static std::string OperatingSystem();
    static std::string AppVersion();
    static std::string SystemLanguage();
    static Platform CurrentPlatform();
    static std::string PlatformName();

    struct ClipboardBackend {
        std::function<void(const std::string& text)> set;
        std::function<std::string()> get;
    };
    static void SetClipboard(const std::string& text);
    static std::string GetClipboard();
    // A backend without both functions restores the in-memory clipboard.
    static void SetClipboardBackend(ClipboardBackend backend);

    // Runtime permissions are granted up front on the desktop; a backend lets
    // a phone front end (or a test) answer for real.
    using PermissionCallback = std::function<void(bool granted)>;
    struct PermissionBackend {
        std::function<bool(const std::string& name)> has;
        std::function<void(const std::string& name, PermissionCallback callback)> request;
    };
    static bool HasPermission(const std::string& name);
    static void RequestPermission(const std::string& name, PermissionCallback callback);
    static void SetPermissionBackend(PermissionBackend backend);

    // paused is true when the application goes to the background (the window
    // lost focus) and false when it comes back. A listener may remove itself
    // or others while being notified; one added meanwhile hears the next
    // notification.
    using PauseListener = std::function<void(bool paused)>;
    static int AddPauseListener(PauseListener listener);
    static void RemovePauseListener(int id);
    static void NotifyPause(bool paused);

    // Back to the defaults: no quit request, default launcher, in-memory
    // clipboard, desktop permissions, no pause listeners.
    static void Reset();
};

}  // namespace engine
