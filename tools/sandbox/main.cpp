// nightkeep-sandbox: the local game server and pay center for test-mode play.
//
//   nightkeep-sandbox [--port N] [--settings FILE] [--data-dir DIR]
//
// Listens on 127.0.0.1 (a free port unless --port is given), checks calls
// against the payment settings of FILE (by default the game's sandbox settings
// in the data folder, share/nightkeep once installed; NK_* variables override
// them as they do for the game), keeps its orders in DIR/orders.json (by
// default $XDG_DATA_HOME/nightkeep-sandbox or ~/.local/share/nightkeep-sandbox), prints
// "sandbox listening on http://127.0.0.1:PORT" and runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <pthread.h>

#include "engine/os/InstallPaths.hpp"
#include "sandbox/SandboxServer.hpp"
#include "framework/PaymentSettingsLoader.hpp"
#include "framework/SettingsFile.hpp"

namespace {

// A folder of its own, not the game's: the orders are the servers' records,
// not the player's.
std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "nightkeep-sandbox";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".local" / "share" / "nightkeep-sandbox";
}

struct Options {
    int port = 0;
    std::filesystem::path settings = engine::InstallPaths::DataFolder() / "settings.sandbox.json";
    std::filesystem::path dataFolder = DefaultDataFolder();
};

constexpr const char* kUsage = "usage: nightkeep-sandbox [--port N] [--settings FILE] [--data-dir DIR]\n";

std::optional<int> ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int port = std::stoi(std::string(text));
    return port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

std::optional<Options> ParseArgs(int argc, char** argv) {
    Options options;
    if (auto path = SettingsFile::PathFromArgs(argc, argv)) options.settings = *path;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            auto port = ParsePort(argv[++i]);
            if (!port) return std::nullopt;
            options.port = *port;
        } else if (arg == "--settings" && i + 1 < argc) {
            ++i;
        } else if (arg == "--data-dir" && i + 1 < argc) {
            options.dataFolder = argv[++i];
        } else if (!arg.starts_with("--settings=")) {
            return std::nullopt;
        }
    }
    return options;
}

// The names of the settings the sandbox cannot check calls without.
std::string MissingSettings(const PaymentSettings& s) {
    std::string missing;
    for (auto [name, value] : {std::pair{"authKey", &s.authKey}, std::pair{"payCenterAppKey", &s.payCenterAppKey},
                               std::pair{"payCenterAppSecret", &s.payCenterAppSecret}}) {
        if (value->empty()) missing += std::string(missing.empty() ? "" : ", ") + name;
    }
    return missing;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::optional<Options> options = ParseArgs(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    PaymentSettings settings =
        PaymentSettingsLoader::Load(SettingsFile::Load(options->settings.parent_path(), options->settings));
    if (std::string missing = MissingSettings(settings); !missing.empty()) {
        std::fprintf(stderr, "nightkeep-sandbox: %s missing in %s\n", missing.c_str(), options->settings.c_str());
        return 1;
    }

    // The signals are taken by sigwait below; blocked before any thread
    // starts, so that no worker thread is interrupted by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sandbox::SandboxServer server(std::move(settings));
    if (!server.KeepOrdersIn(options->dataFolder) || !server.Start(options->port)) return 1;
    std::printf("sandbox listening on %s\n", server.url().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    std::fprintf(stderr, "nightkeep-sandbox: stopped\n");
    return 0;
}
