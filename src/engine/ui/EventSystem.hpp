#pragma once
// The UI event system: every frame, before Update, it turns every touch (or,
// when no finger is down, the mouse) into pointer events on the UI (enter/exit, down/up, click,
// drag, scroll), moves the selection (an input field's focus) on presses,
// feeds the keyboard to the focused input field, lets the top-most focus
// group shown move its focus with the keys, and gives Escape to the top-most
// panel's way back (a CancelButton's, or a focus group's).
//
// RaycastAll lists every Graphic with raycastTarget under a screen point,
// top-most first, on enabled root screen canvases: transparent ones included,
// graphics of inactive objects, disabled components and points outside a
// RectMask excluded. World-space canvases take no pointer hits.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RaycastList.hpp"

namespace engine::ui {

class Canvas;
class FocusGroup;
class Graphic;
class Selectable;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
};

class EventSystem : public System {
public:
    static constexpr int kOrder = -100;  // after physics and collider pointer events

    // The current application's event system (created on first use).
    static EventSystem& current();

    float dragThreshold = 10;  // window pixels

    int order() const override { return kOrder; }
    void BeforeUpdate() override;

    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    // RaycastAll is not empty, without making its list. Within a frame the
    // answer for a point is worked out once and shared by everyone who asks
    // (the event system's own pointers, the game's "is the pointer over the
    // UI" checks), until the point or the UI changes.
    bool AnyRaycastTargetAt(Vec2 screenPoint) const;
    // The primary pointer (the first touch while a finger is down, else the
    // mouse) is over a UI element that takes pointer hits.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Moves the selection; the old control hears OnDeselect, the new OnSelect.
    void SetSelectedGameObject(GameObject* object);

    // The canvases of the scene, in creation order: a canvas joins when it is
    // created and leaves when it is gone, so finding them scans no other
    // component.
    void AddCanvas(Canvas& canvas);
    // The focus groups of the scene, joined as they are made.
    void AddFocusGroup(FocusGroup& group);
    // The top-most focus group shown: the one on the highest canvas, the
    // later made on a tie; null when none is shown.
    FocusGroup* TopFocusGroup();

    // The live canvases that are switched on, in creation order.
    std::vector<Canvas*> ActiveCanvases();
    // The same into live (cleared first), reusing its room.
    void ActiveCanvases(std::vector<Canvas*>& live);

private:
    // Kept between pointer tests: rebuilt only when the UI changed.
    mutable RaycastList raycastList_;
    // The last hit test of this frame: the frame, the point, the list's
    // state it was made on, and what it found.
    struct SharedHit {
        long long frame = -1;
        Vec2 screen;
        std::uint64_t generation = 0;
        Ref<GameObject> top;
    };
    mutable SharedHit sharedHit_;
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> hovered;      // the object under the pointer
        Ref<GameObject> pressTarget;  // took the down event
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        bool pressed = false;
    };
    struct PointerSample {
        int id;
        Vec2 position;
        bool down;
        bool up;
        bool cancelled;
    };

    // This frame's pointers into samples_.
    void SamplePointers();
    void ProcessPointer(const PointerSample& sample);
    void Hover(PointerState& state, GameObject* now);
    void Press(PointerState& state, GameObject* hit);
    void Move(PointerState& state);
    void Release(PointerState& state, GameObject* hit, bool cancelled);
    void Scroll(PointerState& state, GameObject* hit, float delta);
    GameObject* TopHit(Vec2 screen) const;
    void ForgetDeadPointers(const std::vector<PointerSample>& samples);
    void PressCancelButton(FocusGroup* group);

    std::vector<PointerSample> samples_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<FocusGroup>> focusGroups_;
};

}  // namespace engine::ui
