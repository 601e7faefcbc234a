#include "engine/ui/FocusGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

namespace {

constexpr const char* kRingName = "FocusRing";

// The key went down in this frame; its press is spent.
bool Take(Key key) {
    if (!Input::GetKeyDown(key)) return false;
    Input::UseKeyDown(key);
    return true;
}

bool ShiftHeld() { return Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift); }

}  // namespace

int FocusGroup::AskedStep(Arrows arrows) {
    int step = 0;
    if (Take(Key::Tab)) step += ShiftHeld() ? -1 : 1;
    if (Take(Key::Down)) ++step;
    if (Take(Key::Up)) --step;
    if (arrows == Arrows::All) {
        if (Take(Key::Right)) ++step;
        if (Take(Key::Left)) --step;
    }
    return step > 0 ? 1 : step < 0 ? -1 : 0;
}

bool FocusGroup::AskedPress() {
    const bool returned = Take(Key::Return);
    const bool spaced = Take(Key::Space);
    return returned || spaced;
}

void FocusGroup::Awake() { EventSystem::current().AddFocusGroup(*this); }

// A panel shown again starts on its first button.
void FocusGroup::OnEnable() { Focus(Next(-1, 1)); }

void FocusGroup::OnDisable() { Focus(nullptr); }

void FocusGroup::Navigate(GameObject* selected) {
    if (buttons.empty()) return;  // the panel reads its keys itself
    if (selected != lastSelected_.get()) {
        lastSelected_ = selected;
        for (const Ref<Button>& button : buttons)
            if (button && selected == &button->gameObject()) Focus(button.get());
    }
    Button* now = focused();
    if (!now || !now->IsInteractable()) Focus(Next(IndexOf(now), 1));
    if (const int step = AskedStep()) Focus(Next(IndexOf(focused()), step));
    if (AskedPress())
        if (Button* pressed = focused()) pressed->Press();
}

Canvas* FocusGroup::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c;
    return nullptr;
}

Button* FocusGroup::focused() const { return focused_.get(); }

void FocusGroup::Focus(Button* button) {
    if (focused_.get() == button) return;
    focused_ = button;
    if (button)
        PutRingOn(*button);
    else if (ring_)
        ring_->SetActive(false);
}

Button* FocusGroup::Next(int from, int step) const {
    const int count = static_cast<int>(buttons.size());
    for (int i = 1; i <= count; ++i) {
        const int at = ((from + step * i) % count + count) % count;
        if (Button* button = buttons[static_cast<std::size_t>(at)].get(); button && button->IsInteractable())
            return button;
    }
    return nullptr;
}

// -1 for none: the search for the next one then starts at the first.
int FocusGroup::IndexOf(const Button* button) const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (button && buttons[i].get() == button) return static_cast<int>(i);
    return -1;
}

// The ring is a sibling of the button placed just before it, so that the
// button's face covers all but its outset: a filled shape, since an outline
// alone is drawn only on a visible fill.
void FocusGroup::PutRingOn(const Button& button) {
    auto* target = button.GetComponent<RectTransform>();
    Transform* parent = button.transform().parent();
    if (!target || !parent) return;
    if (!ring_) {
        GameObject& made = GameObject::Create(kRingName, parent);
        made.AddComponent<RectTransform>();
        auto& image = made.AddComponent<Image>();
        image.color = ringColor;
        image.raycastTarget = false;
        ring_ = made;
    }
    ring_->transform().SetParent(parent, false);
    // The button's place among the siblings other than the ring.
    const auto& siblings = parent->children();
    const auto end = std::find(siblings.begin(), siblings.end(), &button.transform());
    const auto at = std::count_if(siblings.begin(), end, [this](const Transform* t) { return t != &ring_->transform(); });
    ring_->transform().SetSiblingIndex(static_cast<int>(at));
    auto* rect = ring_->GetComponent<RectTransform>();
    rect->anchorMin = target->anchorMin;
    rect->anchorMax = target->anchorMax;
    rect->pivot = target->pivot;
    rect->SetOffsets(target->offsetMin() - Vec2{ringOutset, ringOutset}, target->offsetMax() + Vec2{ringOutset, ringOutset});
    auto* image = ring_->GetComponent<Image>();
    const auto* face = dynamic_cast<const Image*>(button.targetGraphic.get());
    image->shape = face && face->shape != ImageShape::Rectangle ? ImageShape::RoundedRectangle : ImageShape::Rectangle;
    image->cornerRadius = (face ? face->cornerRadius : 0) + ringOutset;
    ring_->SetActive(true);
}

}  // namespace engine::ui
