#pragma once
// The main menu: continue (only with a saved game), new game, the studio's
// social page and quit, the best number of days survived and one random tip.
// Starting a game shows the loading screen and loads the game scene after a
// fixed delay; the game scene decides from "HAS_SAVE" whether it continues.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

class MenuManager : public engine::Component {
public:
    static constexpr const char* kHasSaveKey = "HAS_SAVE";
    static constexpr const char* kMaxDaysKey = "MAX_DAYS";
    static constexpr const char* kDaysPrefix = "Max days survived: ";
    static constexpr const char* kGameScene = "Game";
    static constexpr float kLoadDelaySeconds = 3.5f;

    engine::Ref<engine::ui::Button> loadButton;
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::GameObject> loadScreen;
    std::vector<engine::Ref<engine::GameObject>> tipTexts;
    engine::Ref<engine::ui::Text> daysText;
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<engine::GameObject> fbButton;

    // The studio's social page (a setting).
    std::string socialPageUrl;
    // How Play asks the ads manager for an interstitial; the scene wires it.
    // Play goes on at once whatever the request does.
    std::function<void()> showInterstitialAd;

    void Start() override;

    void Play(bool deleteSave);
    void OpenFacebook();
    void Quit();
    engine::Routine LateLoad();

private:
    void ShowOneTip();
};
