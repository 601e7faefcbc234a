#include "engine/core/GameObject.hpp"

#include "engine/core/Application.hpp"

namespace engine {

namespace {
// The children RefreshActive walks, copied because a hook may re-parent one:
// a stack shared by the nested calls, which keeps its room.
std::vector<Transform*> g_refreshing;
}  // namespace

// Room for the lookups of a few component types, made with the object: the
// first lookups often come later, when a hidden part is first shown or drawn.
GameObject::GameObject(std::string name_, Scene& scene) : name(std::move(name_)), transform_(*this), scene_(&scene) {
    lookups_.reserve(4);
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Application::Current().CreateObject(std::move(name), parent);
}

GameObject& GameObject::Create(std::string name, Vec2 position, Transform* parent) {
    GameObject& go = Create(std::move(name), parent);
    go.transform().SetPosition(position);
    return go;
}

namespace {
// Active objects that are not on their way out, in creation order.
template <class Pred>
std::vector<GameObject*> ActiveWhere(Pred pred, bool firstOnly) {
    std::vector<GameObject*> out;
    for (GameObject* go : Application::Current().liveObjects()) {
        if (!go->activeInHierarchy() || go->destroyPending() || !pred(*go)) continue;
        out.push_back(go);
        // Find and FindWithTag need one match, so the scan of the live objects ends here for them.
        if (firstOnly) break;
    }
    return out;
}

GameObject* FirstOrNull(const std::vector<GameObject*>& found) { return found.empty() ? nullptr : found.front(); }
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FirstOrNull(ActiveWhere([name](const GameObject& go) { return go.name == name; }, true));
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return ActiveWhere([tag](const GameObject& go) { return go.tag == tag; }, false);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    stayListeners_.push_back(&c);
    ForgetLookups();
    Application::Current().OnComponentAttached(c);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    Transform* parent = transform_.parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
    Transform::NotifyHierarchy(transform_);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Components hear only of real changes: switching on a child of an inactive parent sets
    // activeSelf_, but now stays false and no hook runs.
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        auto& app = Application::Current();
        // Index loop: a hook may add components to this object.
        for (std::size_t i = 0; i < components_.size(); ++i) app.OnActiveChanged(*components_[i], now);
    }
    // Each call owns the range from..to and nested calls append above it. With three children at
    // 0..2, the first child's own two go to 3 and 4 and are cut off again before index 1 is read.
    // Indices are used because an append may move the storage.
    const std::size_t from = g_refreshing.size();
    g_refreshing.insert(g_refreshing.end(), transform_.children().begin(), transform_.children().end());
    const std::size_t to = g_refreshing.size();
    // The member is read again for each child, not now, so a hook that switches this object
    // meanwhile is respected.
    for (std::size_t i = from; i < to; ++i) g_refreshing[i]->gameObject().RefreshActive(activeInHierarchy_);
    g_refreshing.resize(from);
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_.parent();
    if (parent && parent->gameObject().scene_ != scene_) SetSceneRecursive(*parent->gameObject().scene_);
    if (parent && parent->gameObject().clock_ != clock_) SetClock(parent->gameObject().clock_);
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (Transform* child : transform_.children()) child->gameObject().SetSceneRecursive(scene);
}

void GameObject::SetClock(TimeClock clock) {
    clock_ = clock;
    for (Transform* child : transform_.children()) child->gameObject().SetClock(clock);
}

void Destroy(GameObject& object) { Application::Current().MarkDestroy(object); }

void Destroy(GameObject& object, float delaySeconds) { Application::Current().MarkDestroy(object, delaySeconds); }

void Destroy(Component& component) { Application::Current().MarkDestroy(component); }

void DontDestroyOnLoad(GameObject& object) { Application::Current().MoveToPersistent(object); }

}  // namespace engine
