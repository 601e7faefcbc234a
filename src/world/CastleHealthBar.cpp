/*
 * Reads the castle each frame and drives the bar, its figure and the warning sounds. LateUpdate
 * tells three states apart: standing, placed but gone, and not yet placed. The first two go
 * through Show, which compares the new hit points with those of the frame before, so the
 * remembered values may change only after Sound has used them.
 */
#include "world/CastleHealthBar.hpp"

#include <cmath>
#include <numbers>

#include "buildings/Building.hpp"
#include "buildings/FloatText.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "world/GameManager.hpp"
#include "world/GameSounds.hpp"

namespace {
// The standing castle, or none before it is placed and after it falls.
Building* Castle() {
    GameManager* game = GameManager::instance.get();
    if (!game || !game->castleTransform) return nullptr;
    Building* castle = game->castleTransform->gameObject().GetComponent<Building>();
    // A castle already marked for destruction counts as fallen, even while its object still
    // exists.
    return castle && !castle->gameObject().destroyPending() ? castle : nullptr;
}
}  // namespace

bool CastleHealthBar::Urgent(float health, float maxHealth) { return health < maxHealth * kUrgentShare; }

void CastleHealthBar::LateUpdate() {
    GameManager* game = GameManager::instance.get();
    if (Building* castle = Castle()) {
        Show(castle->health, castle->maxHealth);
    } else if (game && game->isCastlePlaced) {
        // The building can no longer be asked for its maximum, so the last one shown stands in: "0
        // / 500" after a castle of 500.
        Show(0, fullHealth_);  // fallen
    } else {
        if (fill) fill->fillAmount = 0;
        if (figure && figure->text != kNoCastleText) figure->text = kNoCastleText;
        // Makes the next ShowFigure write its text even if the figures equal the last ones shown.
        shownFigures_ = false;
        urgent_ = false;
    }
}

void CastleHealthBar::Show(float health, float maxHealth) {
    fullHealth_ = maxHealth;
    bool urgent = Urgent(health, maxHealth);
    // Must run before urgent_ is overwritten, or the crossing into urgency would go unnoticed.
    Sound(health, urgent);
    urgent_ = urgent;
    if (fill) {
        fill->fillAmount = maxHealth > 0 ? health / maxHealth : 0;
        engine::Color colour = urgent ? kUrgentFill : kCalmFill;
        if (urgent) {
            auto phase = static_cast<float>(engine::Time::realtimeSinceStartup()) * kPulsesPerSecond;
            // The sine's -1 to 1 becomes 0 to 1, then an alpha from 0.55 to 1, so the bar never
            // fades out.
            colour.a = 0.55f + 0.45f * (0.5f + 0.5f * std::sin(phase * 2 * std::numbers::pi_v<float>));
        }
        fill->color = colour;
    }
    // Rounding up shows 0.4 as 1: a castle with anything left does not read 0.
    ShowFigure(std::ceil(std::max(health, 0.0f)), maxHealth);
}

// The text is laid out anew whenever it is set, so it is made only when a
// figure it shows has changed.
void CastleHealthBar::ShowFigure(float health, float maxHealth) {
    if (!figure || (shownFigures_ && shownHealth_ == health && shownMax_ == maxHealth)) return;
    figure->text = "Castle " + FloatText::Format(health) + " / " + FloatText::Format(maxHealth);
    shownFigures_ = true;
    shownHealth_ = health;
    shownMax_ = maxHealth;
}

void CastleHealthBar::Sound(float health, bool urgent) {
    if (urgent && !urgent_) GameSounds::Play(GameSound::Dusk);
    double now = engine::Time::realtimeSinceStartup();
    // The starting -1 means nothing has been heard yet, so the first reading is not taken for a
    // blow.
    bool struck = heard_ >= 0 && health < heard_;
    // The blow that crosses the line gets the horn alone, as urgent_ is still false then. Later
    // blows less than half a second after a thud stay silent.
    if (urgent && urgent_ && struck && now - lastThud_ >= kSecondsBetweenThuds) {
        GameSounds::Play(GameSound::Hit);
        lastThud_ = now;
    }
    heard_ = health;
}
