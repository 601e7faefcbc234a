#pragma once
// Base of the controls the pointer can press (Button, InputField). It tracks
// hover and press and tints its target graphic with the colour of its
// current state every frame. While it cannot be pressed, the graphics drawn
// on it (labels, icons, prices) fade with the disabled colour's alpha, so the
// whole control reads as off, not only its face.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Color ColorOf(SelectionState state) const;
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    bool interactable = true;
    // Drawn as off (the Disabled look) while it still takes the press, for a
    // control whose press can only say why it cannot act now.
    bool looksUnavailable = false;
    Ref<Graphic> targetGraphic;  // taken from the own object when left empty
    ColorBlock colors;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    SelectionState currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnUiPointerEnter(const PointerEventData& e) override;
    void OnUiPointerExit(const PointerEventData& e) override;
    void OnUiPointerDown(const PointerEventData& e) override;
    void OnUiPointerUp(const PointerEventData& e) override;

    // The event system's selection moved onto or off this control.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    void ApplyTint();

private:
    void FadeContents(bool faded);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    std::optional<bool> contentsFaded_;  // unknown until the first frame
};

}  // namespace engine::ui
