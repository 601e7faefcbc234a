#pragma once
// A behaviour attached to a GameObject. The engine calls its hooks: created
// (Awake), enabled/disabled, before its first frame (Start), every frame
// (Update, LateUpdate), on removal (OnDestroy), on physics contacts and on
// pointer events against its object's colliders.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Contact.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its
    // first wait and ends when it finishes, when this component is removed
    // or when its object is switched off.
    void StartCoroutine(Routine routine);

    // Calls fn once after delay seconds of scaled time.
    void Invoke(std::function<void()> fn, float delay);
    // Calls fn after delay seconds, then every interval seconds (scaled time),
    // at most once per frame.
    void InvokeRepeating(std::function<void()> fn, float delay, float interval);
    void CancelInvoke();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override Update or LateUpdate reaches these
    // once; the loop then stops visiting it for that hook. One whose hook has
    // nothing more to do calls them to leave the same way (a pooled tree
    // taken back is visited again).
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object of a pooled template was removed, kept switched off, and is
    // now taken back (before OnEnable and a fresh Start): put back what its
    // last life changed, so that it acts as the template built it.
    virtual void OnReuse() {}

    virtual void OnContactBegin(const Contact&) {}
    // Stays come every physics step for every touching pair: a component
    // that does not override this reaches it once, and hears no more.
    virtual void OnContactStay(const Contact&);
    virtual void OnContactEnd(const Contact&) {}
    bool hearsContactStays() const { return hearsStays_; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerOver() {}  // every frame while the pointer is over the object's collider
    virtual void OnPointerExit() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerTap() {}   // released over the collider it was pressed on

    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    // Brings back the Update of a component that left its list through the
    // base Update, at its place in creation order: it runs in this frame's
    // pass if the pass has not reached that place yet, otherwise from the
    // next frame, as if it had never left. Nothing happens for one that did
    // not leave.
    void ResumeUpdate();

private:
    friend class GameObject;
    friend class Application;

    GameObject* gameObject_ = nullptr;
    std::uint64_t order_ = 0;  // creation order in the application
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyPending_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
    bool hearsStays_ = true;
};

}  // namespace engine

// Component::GetComponent<T> is defined with GameObject: every user of a
// component header gets the definition, whichever header came first.
#include "engine/core/GameObject.hpp"
