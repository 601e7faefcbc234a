#pragma once
// A scene object: a name, a tag, an active flag, a transform and components.
// Objects are owned by the application; game code keeps Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;
struct PrefabPool;

class GameObject final : public Object {
public:
    // Creates an object under parent (or at the root of the active scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    static GameObject& Create(std::string name, Vec2 position, Transform* parent = nullptr);

    // The first active object with this name or tag, in creation order.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyPending() const { return destroyPending_; }

    // The clock this object's code runs on (see Time). An object takes its
    // parent's clock when made or moved under it; one that survives scene
    // loads keeps the interface's.
    TimeClock clock() const { return clock_; }
    // This object's and its descendants'.
    void SetClock(TimeClock clock);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        Attach(std::move(owned));
        return c;
    }

    // The first live component of type T. Answers are remembered per type
    // until the object's components change, so a lookup repeated every frame
    // costs a few pointer comparisons instead of a cast per component.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& hit : lookups_)
            if (hit.type == type) return static_cast<T*>(hit.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
                found = t;
                break;
            }
        lookups_.push_back({type, found});
        return found;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        return out;
    }

    // Calls fn on each live component of type T without building a list, for
    // per-frame paths; fn must not add or remove components.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) fn(*t);
    }

    // Searches this object and its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The components that may hear contact stays, in the order they were
    // added: every one at first, and the contact events drop one once it
    // turns out to have no OnContactStay (hearsContactStays), as the frame
    // loop's lists drop those without Update.
    std::vector<Component*>& contactStayListeners() { return stayListeners_; }

private:
    friend class Application;
    friend class Transform;
    friend class Component;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    // Takes the new parent's scene and activity.
    void OnParentChanged();
    void SetSceneRecursive(Scene& scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    // The components changed: every remembered lookup is void.
    void ForgetLookups() { lookups_.clear(); }

    struct Lookup {
        const std::type_info* type;
        void* found;
    };

    Transform transform_;
    Scene* scene_;
    std::uint64_t order_ = 0;  // creation order in the application
    PrefabPool* pool_ = nullptr;  // a pooled template's root: where it is kept when removed
    bool parked_ = false;         // kept in a pool, or on its way there
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> stayListeners_;
    mutable std::vector<Lookup> lookups_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    TimeClock clock_ = TimeClock::World;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Inline: pointer tests ask it of every target on every read.
inline bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

// Removes the object (with its children) or the component at the end of the
// frame; until then it stays reachable.
void Destroy(GameObject& object);
void Destroy(GameObject& object, float delaySeconds);
void Destroy(Component& component);

// Moves a root object (or the root of the given object) out of the scene so
// that it survives scene loads.
void DontDestroyOnLoad(GameObject& object);

// Every live, active-and-enabled component of type T, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType();
// The first of them, kept in `kept`: finding it casts every live component
// (over a millisecond in a grown game), so the search runs again only once
// the one kept is gone or switched off.
template <class T>
T* FindKeptObjectOfType(Ref<T>& kept);

}  // namespace engine
