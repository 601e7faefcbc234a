/*
 * Sets up the menu in Start, then answers its buttons. Play swaps the menu for the loading screen
 * and hands over to LateLoad, which waits before loading the game scene. The preference store is
 * the only link to the saved game: its keys decide whether continuing is possible and what the
 * next scene finds.
 */
#include "world/MenuManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/os/OS.hpp"
#include "engine/prefs/Prefs.hpp"

void MenuManager::Start() {
    if (loadButton) loadButton->interactable = engine::Prefs::HasKey(kHasSaveKey);
    ShowOneTip();
    if (daysText) daysText->text = kDaysPrefix + std::to_string(engine::Prefs::GetInt(kMaxDaysKey, 0));
}

void MenuManager::ShowOneTip() {
    if (tipTexts.empty()) return;
    int shown = engine::Random::Range(0, static_cast<int>(tipTexts.size()));
    for (int i = 0; i < static_cast<int>(tipTexts.size()); ++i) {
        // Every tip is set, not just the drawn one, so tips left active in the scene are hidden
        // too.
        if (auto* tip = tipTexts[static_cast<std::size_t>(i)].get()) tip->SetActive(i == shown);
    }
}

void MenuManager::Play(bool deleteSave) {
    if (loadScreen) loadScreen->SetActive(true);
    if (menu) menu->SetActive(false);
    // Only the marker goes. The other saved keys stay in the store, but SaveManager does not load
    // them without it.
    if (deleteSave) engine::Prefs::DeleteKey(kHasSaveKey);
    if (showInterstitialAd) showInterstitialAd();
    StartCoroutine(LateLoad());
}

engine::Routine MenuManager::LateLoad() {
    co_await engine::Seconds{kLoadDelaySeconds};
    engine::SceneManager::LoadSceneAsync(kGameScene);
}

void MenuManager::OpenFacebook() {
    if (socialPageUrl.empty()) {
        engine::Log::Warning("Menu: no social page address is set (social_page_url)");
        return;
    }
    engine::OS::OpenURL(socialPageUrl);
}

void MenuManager::Quit() { engine::OS::Quit(); }
