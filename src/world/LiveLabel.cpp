/*
 * Compares the preference store's change count with the one last seen, so compose runs only after
 * a change or a Remake.
 */
#include "world/LiveLabel.hpp"

#include "engine/prefs/Prefs.hpp"

void LiveLabel::Update() {
    if (!text || !compose) return;
    const std::uint64_t changes = engine::Prefs::changes();
    if (made_ && changes == madeAt_) return;
    made_ = true;
    madeAt_ = changes;
    std::string label = compose();
    if (label != text->text) text->text = std::move(label);
}

void LiveLabel::Remake() {
    made_ = false;
    Update();
}
