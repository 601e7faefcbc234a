/*
 * Turns mouse and touch state into pointer events on UI objects and passes keys to the control
 * that should have them. BeforeUpdate samples the pointers, runs each through ProcessPointer, then
 * drops the state of pointers that went away; keys come last, so they follow the selection this
 * frame's presses made. Each PointerState carries hover, press, click and drag targets between
 * frames, held by Ref because objects can die in between. Pointer tests go through raycastList_,
 * while Execute and HandlerInHierarchy find and call the handlers.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CancelButton.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/FocusGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"

namespace engine::ui {

namespace {

// The enabled components of an object that take event H, held by Ref so that
// a handler removing another one is safe.
template <class H>
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
    std::vector<Ref<Component>> out;
    for (const auto& c : object.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
    return out;
}

// The object itself or its nearest ancestor with a handler of H.
template <class H>
GameObject* HandlerInHierarchy(GameObject* object) {
    // An object whose handlers of H are all switched off counts as having none, so the search goes
    // on to its parent.
    for (GameObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (!HandlersOn<H>(*o).empty()) return o;
    return nullptr;
}

// Calls the handlers on this one object without climbing to its parents, so callers pick the
// target first, mostly with HandlerInHierarchy. A null object is allowed and does nothing.
template <class H, class Fn>
void Execute(GameObject* object, Fn&& fn) {
    if (!object) return;
    // The state is tested again just before each call, since an earlier handler in the list may
    // have destroyed or disabled this one.
    for (const Ref<Component>& c : HandlersOn<H>(*object))
        if (Component* live = c.get(); live && live->isActiveAndEnabled()) fn(*dynamic_cast<H*>(live));
}

// Runs from the object outward to its root; null gives an empty chain, which Hover relies on when
// a pointer enters from or leaves to nothing.
std::vector<GameObject*> SelfAndAncestors(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        chain.push_back(o);
    return chain;
}

bool Contains(const std::vector<GameObject*>& chain, GameObject* o) {
    return std::find(chain.begin(), chain.end(), o) != chain.end();
}

}  // namespace

EventSystem& EventSystem::current() { return Application::Current().GetSystem<EventSystem>(); }

void EventSystem::BeforeUpdate() {
    SamplePointers();
    for (const PointerSample& s : samples_) ProcessPointer(s);
    // Runs after the pointers are processed, so a finger that ended has had its release and click
    // before its state is erased.
    ForgetDeadPointers(samples_);

    if (auto* field = selected_ ? selected_->GetComponent<InputField>() : nullptr;
        field && field->isFocused() && field->isActiveAndEnabled())
        field->ProcessKeyboard();
    FocusGroup* group = TopFocusGroup();
    if (group) group->Navigate(selected_.get());
    if (Input::GetKeyDown(Key::Escape)) PressCancelButton(group);
}

// The top-most shown canvas with a cancel button takes Escape, so the press
// never reaches the game (the pause) behind the panel; a focus group shown on
// a canvas as high or higher takes it instead, and one without a way back
// leaves it to its panel (or to the cancel button of its own canvas).
void EventSystem::PressCancelButton(FocusGroup* group) {
    const Canvas* top = nullptr;
    Button* press = nullptr;
    for (const Ref<Canvas>& ref : canvases_) {
        const Canvas* canvas = ref.get();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        const CancelButton* cancel = canvas->GetComponent<CancelButton>();
        if (!cancel || !cancel->isActiveAndEnabled()) continue;
        // On equal sortingOrder the canvas later in canvases_ wins: with orders 5, 10 and 10 the
        // third is taken.
        if (!top || canvas->sortingOrder >= top->sortingOrder) {
            top = canvas;
            // This may be null; the canvas still counts as the top one, and Escape is then spent
            // without pressing anything.
            press = cancel->Pressable();
        }
    }
    // With the group's canvas at 20 and the best cancel button's at 10, the group decides: its
    // `back` is pressed if set, otherwise Escape is left alone. With the canvases at 5 and 10 the
    // cancel button keeps the key.
    if (const Canvas* above = group ? group->canvas() : nullptr; above && (!top || above->sortingOrder >= top->sortingOrder)) {
        if (group->back) {
            top = above;
            press = group->back.get();
        } else if (above != top) {
            // Leaves before UseKeyDown, so the group's panel can still read the key itself.
            return;
        }
    }
    if (!top) return;
    // Spent before the press, so code the button runs no longer finds the key newly down.
    Input::UseKeyDown(Key::Escape);
    if (press) press->Press();
}

void EventSystem::AddFocusGroup(FocusGroup& group) { focusGroups_.emplace_back(&group); }

FocusGroup* EventSystem::TopFocusGroup() {
    // Must come first: the loop below uses each group without a null check.
    std::erase_if(focusGroups_, [](const Ref<FocusGroup>& g) { return !g; });
    FocusGroup* top = nullptr;
    const Canvas* topCanvas = nullptr;
    for (const Ref<FocusGroup>& ref : focusGroups_) {
        FocusGroup* group = ref.get();
        // A group needs a root canvas above it, and both must be active; otherwise it is passed
        // over and a lower group can be the top one.
        const Canvas* canvas = group->isActiveAndEnabled() ? group->canvas() : nullptr;
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        if (!topCanvas || canvas->sortingOrder >= topCanvas->sortingOrder) {
            top = group;
            topCanvas = canvas;
        }
    }
    return top;
}

void EventSystem::SamplePointers() {
    std::vector<PointerSample>& samples = samples_;
    samples.clear();
    // While fingers are down the mouse is left out: a touch screen's window
    // system also reports each touch as mouse input, which would press twice.
    if (Input::touchCount() == 0)
        samples.push_back({PointerEventData::kMouse, Input::mousePosition(), Input::GetMouseButtonDown(0),
                           Input::GetMouseButtonUp(0), false});
    // Ended and cancelled touches both count as up, but the cancelled flag is kept apart so that
    // Release can end the press without a click.
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        samples.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began, ended,
                           t.phase == TouchPhase::Canceled});
    }
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    auto [it, isNew] = pointers_.try_emplace(sample.id);
    PointerState& state = it->second;
    state.data.pointerId = sample.id;
    // A new pointer has no earlier position, so its first delta is zero. After that, going from
    // (100, 50) to (103, 50) gives (3, 0).
    state.data.delta = isNew ? Vec2{} : sample.position - state.data.position;
    state.data.position = sample.position;

    GameObject* hit = TopHit(sample.position);
    Hover(state, hit);
    // Down, move and up are handled in this order so that a tap that starts and ends within one
    // frame still gets its whole press and its click.
    if (sample.down) Press(state, hit);
    if (state.pressed) Move(state);
    if (sample.up && state.pressed) Release(state, hit, sample.cancelled);
    if (sample.id == PointerEventData::kMouse && Input::mouseScrollDelta() != 0)
        Scroll(state, hit, Input::mouseScrollDelta());
    // A finger that left the screen hovers nothing any more.
    if (sample.up && sample.id != PointerEventData::kMouse) Hover(state, nullptr);
}

// Sends exits from the old object outward, then enters from the new one outward, each stopping at
// the first shared ancestor, as everything above it is shared too. Moving between two buttons of
// one panel thus tells the buttons but not the panel. Both chains are built before any handler
// runs.
void EventSystem::Hover(PointerState& state, GameObject* now) {
    GameObject* old = state.hovered.get();
    if (old == now) return;
    std::vector<GameObject*> newChain = SelfAndAncestors(now);
    std::vector<GameObject*> oldChain = SelfAndAncestors(old);
    state.hovered = now;
    for (GameObject* o : oldChain) {
        if (Contains(newChain, o)) break;
        Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnUiPointerExit(state.data); });
    }
    for (GameObject* o : newChain) {
        if (Contains(oldChain, o)) break;
        Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.OnUiPointerEnter(state.data); });
    }
}

void EventSystem::Press(PointerState& state, GameObject* hit) {
    state.pressed = true;
    state.data.pressPosition = state.data.position;
    state.data.eligibleForClick = true;
    state.data.dragging = false;

    // A press on something with no Selectable at or above it selects null, which is how a click
    // elsewhere takes the focus from an input field.
    SetSelectedGameObject(HandlerInHierarchy<Selectable>(hit));

    // Each kind of handler is looked up on its own, so one press can have several targets: for a
    // button inside a scroll view, the click can go to the button and the drag to the view.
    // Without a down handler the click target becomes the press target and gets the up event.
    GameObject* down = HandlerInHierarchy<PointerDownHandler>(hit);
    state.clickTarget = HandlerInHierarchy<PointerClickHandler>(hit);
    state.pressTarget = down ? down : state.clickTarget.get();
    state.dragTarget = HandlerInHierarchy<DragHandler>(hit);
    Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnUiPointerDown(state.data); });
}

void EventSystem::Move(PointerState& state) {
    GameObject* drag = state.dragTarget.get();
    if (!drag) return;
    bool moved = state.data.delta != Vec2{};
    if (!state.data.dragging) {
        bool threshold = false;
        // One handler asking for the threshold is enough to apply it to all drag handlers of the
        // object.
        Execute<DragHandler>(drag, [&](DragHandler& h) { threshold = threshold || h.usesDragThreshold(); });
        float travelled = Vec2::Distance(state.data.position, state.data.pressPosition);
        // With the default threshold of 10, a press at (100, 100) starts a drag at (106, 108),
        // exactly 10 away, but not at (105, 105). A pointer that did not move this frame starts
        // none, threshold or not.
        if (!moved || (threshold && travelled < dragThreshold)) return;
        state.data.dragging = true;
        // A drag of an enclosing control (a scroll view) takes the press away
        // from the button it started on.
        if (state.pressTarget.get() != drag) {
            Execute<PointerUpHandler>(state.pressTarget.get(), [&](PointerUpHandler& h) { h.OnUiPointerUp(state.data); });
            // Cleared so that Release does not send a second up event. When the drag target is the
            // press target itself, this block is skipped and the click stays possible.
            state.pressTarget = nullptr;
            state.data.eligibleForClick = false;
        }
        Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnUiBeginDrag(state.data); });
    }
    // Also runs in the frame the drag begins, so OnUiBeginDrag is followed at once by the first
    // OnUiDrag.
    if (moved) Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnUiDrag(state.data); });
}

// Events go out in the order up, click, end of drag. The click needs the release to resolve to the
// same click handler as the press, so the two may hit different children of one button. A
// cancelled press still gets its up and end-of-drag events.
void EventSystem::Release(PointerState& state, GameObject* hit, bool cancelled) {
    Execute<PointerUpHandler>(state.pressTarget.get(), [&](PointerUpHandler& h) { h.OnUiPointerUp(state.data); });
    GameObject* click = state.clickTarget.get();
    if (!cancelled && state.data.eligibleForClick && click && click == HandlerInHierarchy<PointerClickHandler>(hit))
        Execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnUiPointerClick(state.data); });
    if (state.data.dragging)
        Execute<DragHandler>(state.dragTarget.get(), [&](DragHandler& h) { h.OnUiEndDrag(state.data); });
    // The mouse's state outlives the press, so everything about the press is reset for the next
    // one.
    state.pressed = false;
    state.pressTarget = nullptr;
    state.clickTarget = nullptr;
    state.dragTarget = nullptr;
    state.data.dragging = false;
    state.data.eligibleForClick = false;
}

void EventSystem::Scroll(PointerState& state, GameObject* hit, float delta) {
    // Set only around the call, so the pointer's other events carry a scroll of 0.
    state.data.scrollDelta = delta;
    Execute<ScrollHandler>(HandlerInHierarchy<ScrollHandler>(hit), [&](ScrollHandler& h) { h.OnUiScroll(state.data); });
    state.data.scrollDelta = 0;
}

// A pointer without a sample is gone, such as the mouse once a finger touches: a held press is
// released as cancelled, then the hover ends. A finger that lifted was already released in
// ProcessPointer and is only erased. The mouse stays after its button goes up, since it still
// hovers.
void EventSystem::ForgetDeadPointers(const std::vector<PointerSample>& samples) {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        auto sample = std::ranges::find(samples, it->first, &PointerSample::id);
        bool gone = sample == samples.end();
        if (gone && it->second.pressed) Release(it->second, nullptr, true);
        if (gone) Hover(it->second, nullptr);
        bool finished = gone || (sample->up && it->first != PointerEventData::kMouse);
        it = finished ? pointers_.erase(it) : std::next(it);
    }
}

// Tested at most once per frame and point: a test reads the whole list's
// state, which is most of its cost. What the generation does not tell (a
// rect field written straight into, a graphic made since the last read)
// is noticed from the next frame on, as it was by whoever asked before the
// write. Outside a frame (loading, tests) every test reads afresh.
GameObject* EventSystem::TopHit(Vec2 screen) const {
    Application& app = Application::Current();
    const long long frame = app.time().frameCount;
    SharedHit& shared = sharedHit_;
    // The kept answer holds only for the same frame, point and list generation, with nothing made
    // since the list was read.
    if (app.inFrame() && shared.frame == frame && shared.screen == screen &&
        shared.generation == RaycastList::generation() && raycastList_.NothingMadeSinceRead())
        return shared.top.get();
    GameObject* top = nullptr;
    const std::vector<RaycastTarget>& targets = raycastList_.Targets(canvases_);
    // The list runs from bottom to top, so it is walked backwards and the first match is the
    // top-most.
    for (auto it = targets.rbegin(); it != targets.rend() && !top; ++it)
        if (it->Contains(screen)) top = &it->graphic->gameObject();
    shared = {frame, screen, RaycastList::generation(), top};
    return top;
}

bool EventSystem::AnyRaycastTargetAt(Vec2 screenPoint) const { return TopHit(screenPoint) != nullptr; }

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<RaycastResult> hits;
    const std::vector<RaycastTarget>& targets = raycastList_.Targets(canvases_);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->Contains(screenPoint)) hits.push_back({it->graphic, &it->graphic->gameObject()});
    return hits;
}

void EventSystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
    raycastList_.CanvasMade(canvas);
}

std::vector<Canvas*> EventSystem::ActiveCanvases() {
    std::vector<Canvas*> live;
    ActiveCanvases(live);
    return live;
}

void EventSystem::ActiveCanvases(std::vector<Canvas*>& live) {
    live.clear();
    // Dead entries go first, as the loop below uses each canvas without a null check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& c : canvases_)
        if (c->isActiveAndEnabled()) live.push_back(c.get());
}

bool EventSystem::IsPointerOverGameObject() const {
    Vec2 at = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    return AnyRaycastTargetAt(at);
}

// A finger id that is not among the current touches gives false; the mouse is answered even while
// fingers are down.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == PointerEventData::kMouse) return AnyRaycastTargetAt(Input::mousePosition());
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Touch t = Input::GetTouch(i); t.fingerId == pointerId) return AnyRaycastTargetAt(t.position);
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before the handlers run, so they see the new selection, and a nested call for the
    // same object returns early instead of repeating the events.
    selected_ = object;
    Execute<Selectable>(old, [](Selectable& s) { s.OnDeselect(); });
    // A deselect handler may have moved the selection on already.
    if (selected_.get() == object)
        Execute<Selectable>(object, [](Selectable& s) { s.OnSelect(); });
}

}  // namespace engine::ui
