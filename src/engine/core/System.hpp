#pragma once
// An application-wide service that the frame loop drives: physics, the UI
// event system, the HTTP client, the renderer. Systems run in ascending order.
namespace engine {

class GameObject;

class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    // After input, before Update (physics steps, pointer and UI events, I/O).
    virtual void BeforeUpdate() {}
    // After LateUpdate, before the end-of-frame routines (drawing).
    virtual void AfterLateUpdate() {}
    // Right before an object is removed.
    virtual void OnObjectDestroyed(GameObject&) {}
};

}  // namespace engine
