// From the player's tap on PayPal in the deposit panel to the checkout page
// painted inside the game window (the real WebKit view laid into the SDL
// window, against the local sandbox; run under Xvfb), frame after frame as
// the game runs. Each iteration opens a checkout and closes it again; the
// first one also loads the WebKit module and starts GTK, and is reported
// apart. The counters give the memory of the game process and of the
// WebKit processes it started, once the first page shows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "../../tests/shop/XScreen.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/NativeWindow.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "framework/PaymentSettingsLoader.hpp"
#include "net/gameserver/ApiManager.hpp"
#include "net/paycenter/PayCenterManager.hpp"
#include "sandbox/SandboxServer.hpp"
#include "scenes/FrameworkObjects.hpp"
#include "scenes/GameScene.hpp"
#include "shop/DepositInfoUI.hpp"
#include "shop/WebViewCanvas.hpp"
#include "world/Tutorial.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
// Where the sandbox page's heading is drawn, in the page's pixels.
constexpr engine::Rect kHeading{20, 20, 400, 80};

PaymentSettings SandboxSettings() {
    std::filesystem::path file = std::filesystem::path(NK_SOURCE_DIR) / "assets" / "settings.sandbox.json";
    return PaymentSettingsLoader::Load(
        SettingsFile::Load(file.parent_path(), file, [](const char*) { return std::optional<std::string>(); }));
}

// Resident memory of a process, in MiB; 0 when it is gone.
double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Every process whose parent chain leads to this one (WebKit's web and network processes).
double DescendantsMiB(pid_t root) {
    double total = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        for (pid_t pid = std::stoi(name); pid > 1;) {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            const auto close = text.rfind(')');
            if (close == std::string::npos) break;
            std::istringstream rest(text.substr(close + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            if (parent == root) {
                total += ResidentMiB(std::stoi(name));
                break;
            }
            pid = parent;
        }
    }
    return total;
}

struct Game {
    Game() : sandbox(SandboxSettings()) {
        engine::Log::SetQuiet(true);
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("USERID", 23456);
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        sandbox.Start();
        PaymentSettings settings = SandboxSettings();
        settings.payCenterUrl = sandbox.url();
        window = std::make_unique<engine::SdlBackend>(app, engine::BackendOptions{});
        engine::SceneManager::Register(0, "Menu", [] {});
        engine::SceneManager::Register(1, "Game", BuildGameScene);
        FrameworkObjects::Create(settings, std::nullopt);
        engine::SceneManager::LoadScene("Game");
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window->Frame(kFrame);
    }
    template <class Done>
    void RunUntil(Done done) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!done() && Clock::now() < deadline) window->Frame(kFrame);
    }
    static void Press(engine::Transform& root, const char* path) {
        root.Find(path)->gameObject().GetComponent<engine::ui::Button>()->Press();
    }
    // The page loaded and its heading drawn: some dark pixel where the page shows.
    bool PagePainted() {
        WebViewCanvas& checkout = *WebViewCanvas::Instance();
        if (!checkout.webView || !checkout.webView->embedded()) return false;
        if (!checkout.desc || !checkout.desc->text.starts_with("WebViewCanvas PageFinished:")) return false;
        const engine::RgbaImage shown = screen.Capture(checkout.webView->nativeWindow(), kHeading);
        for (std::size_t i = 0; i + 3 < shown.pixels.size(); i += 4)
            if (shown.pixels[i] < 64 && shown.pixels[i + 1] < 64 && shown.pixels[i + 2] < 64) return true;
        return false;
    }

    engine::Application app;
    std::unique_ptr<engine::SdlBackend> window;
    sandbox::SandboxServer sandbox;
    shop_test::XScreen screen;
};

// One tap per repetition, so that the report gives the median of the taps.
void BM_TapOnPaypalToFirstPagePainted(benchmark::State& state) {
    static Game game;
    static bool first = true;
    DepositInfoUI& deposit = *DepositInfoUI::Instance();
    for (auto _ : state) {
        engine::GameObject::Find("ShopButton")->GetComponent<engine::ui::Button>()->Press();
        game.Frames(1);
        Game::Press(engine::GameObject::Find("ShopWindow")->transform(), "Panel/WoodPacks/Pack1");
        game.Frames(1);
        const Clock::time_point tap = Clock::now();
        Game::Press(deposit.transform(), "No_Main/Info/Channels/paypal");
        game.RunUntil([&] { return game.PagePainted(); });
        const double seconds = std::chrono::duration<double>(Clock::now() - tap).count();
        state.SetIterationTime(seconds);
        if (first) {
            state.counters["first_tap_ms"] = seconds * 1000;
            state.counters["game_MiB"] = ResidentMiB(getpid());
            state.counters["webkit_processes_MiB"] = DescendantsMiB(getpid());
            first = false;
        }
        Game::Press(WebViewCanvas::Instance()->transform(), "MobilePlatform/Toolbar/Close");
        game.RunUntil([] {
            return NetWork::ApiManager::uniqueAPIs.empty() && NetWorkPayC::PayCenterManager::uniqueAPIs.empty();
        });
        deposit.ClosePanel();
        game.Frames(3);
    }
}
BENCHMARK(BM_TapOnPaypalToFirstPagePainted)->UseManualTime()->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

}  // namespace
