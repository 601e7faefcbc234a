#include "engine/core/detail/Application_parts.hpp"

#include <algorithm>

namespace engine {

void Application::RegisterPrefab(std::string name, Prefab::Factory factory, bool pooled) {
    Template& entry = prefabs_[std::move(name)];
    if (entry.pool) {
        // What the replaced factory built is not the new template's: it is freed when removed.
        FreeKept(*entry.pool);
        for (auto& go : objects_)
            if (go->pool_ == entry.pool.get()) go->pool_ = nullptr;
    }
    entry.factory = std::move(factory);
    entry.pool = pooled ? std::make_unique<PrefabPool>() : nullptr;
}

bool Application::HasPrefab(std::string_view name) const { return prefabs_.find(name) != prefabs_.end(); }

GameObject& Application::InstantiatePrefab(std::string_view name, Transform* parent, std::optional<Vec2> position,
                                           float rotation) {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) throw std::out_of_range("unknown template \"" + std::string(name) + "\"");
    PrefabPool* pool = it->second.pool.get();
    // Within a build the hooks wait for the build's end; a kept tree would
    // hear them at once, so a nested instance is built fresh.
    if (pool && !pool->kept.empty() && constructionDepth_ == 0) return Reuse(*pool, parent, position, rotation);
    ConstructionScope scope(*this);
    GameObject& root = CreateObject(std::string(name), parent);
    PlaceRoot(root, nullptr, position, rotation);
    it->second.factory(root);
    if (pool) {
        root.pool_ = pool;
        if (pool->parts.empty()) Describe(*pool, root);
    }
    return root;
}

void Application::PlaceRoot(GameObject& root, Transform* parent, std::optional<Vec2> position, float rotation) {
    Transform& t = root.transform_;
    if (parent) {
        t.Attach(*parent);
        root.SetSceneRecursive(parent->gameObject().scene());
    }
    if (position) {
        t.SetPosition(*position);
        t.SetRotation(rotation);
    }
}

// ---- pools of templates -----------------------------------------------------------

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), out);
}

}  // namespace

// The tree under root in creation order, into treeScratch_.
void Application::TreeInOrder(GameObject& root) {
    treeScratch_.clear();
    CollectTree(root, treeScratch_);
    std::sort(treeScratch_.begin(), treeScratch_.end(),
              [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; });
}

void Application::Describe(PrefabPool& pool, GameObject& root) {
    TreeInOrder(root);
    std::vector<Component*> components;
    for (GameObject* go : treeScratch_) {
        const Transform& t = go->transform_;
        pool.parts.push_back({t.localPosition(), t.localRotation(), t.localScale(), go->activeSelf_});
        for (auto& c : go->components_) components.push_back(c.get());
    }
    std::sort(components.begin(), components.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    for (Component* c : components) pool.componentsEnabled.push_back(c->enabled_);
}

// Marks the tree of the pooled root removed[at] for its pool when it is
// still the template's shape and went whole: its removal marked every part
// of it, in the order walked here, and none was removed on its own first.
void Application::KeepForReuse(const std::vector<GameObject*>& removed, std::size_t at,
                               const std::vector<Component*>& removedAlone) {
    GameObject& root = *removed[at];
    if (root.parked_) return;  // inside a tree kept whole
    std::vector<GameObject*>& tree = treeScratch_;
    tree.clear();
    CollectTree(root, tree);
    if (removed.size() - at < tree.size() || !std::equal(tree.begin(), tree.end(), removed.begin() + static_cast<std::ptrdiff_t>(at)))
        return;
    std::size_t components = 0;
    for (GameObject* go : tree) {
        components += go->components_.size();
        for (auto& c : go->components_)
            if (std::find(removedAlone.begin(), removedAlone.end(), c.get()) != removedAlone.end()) return;
    }
    const PrefabPool& pool = *root.pool_;
    if (tree.size() != pool.parts.size() || components != pool.componentsEnabled.size()) return;
    for (GameObject* go : tree) go->parked_ = true;
    parking_.push_back(&root);
}

void Application::Shelve(GameObject& root) {
    TreeInOrder(root);
    auto& kept = root.pool_->kept;
    kept.insert(kept.end(), treeScratch_.begin(), treeScratch_.end());
}

GameObject& Application::Reuse(PrefabPool& pool, Transform* parent, std::optional<Vec2> position, float rotation) {
    RemovalHold hold(*this);
    const std::size_t firstObject = objects_.size();
    const std::size_t firstComponent = components_.size();
    ReviveLastTree(pool);
    GameObject& root = *objects_[firstObject];
    PlaceRoot(root, parent, position, rotation);
    for (std::size_t i = firstObject; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        Transform* up = go.transform_.parent();
        go.activeInHierarchy_ = go.activeSelf_ && (!up || up->gameObject().activeInHierarchy_);
    }
    // A hook may make objects; they join the lists after the tree's.
    const std::size_t lastComponent = components_.size();
    for (std::size_t j = firstComponent; j < lastComponent; ++j) {
        Component& c = *components_[j];
        Guarded(c, "OnReuse", [&c] { c.OnReuse(); });
    }
    for (std::size_t j = firstComponent; j < lastComponent; ++j) {
        Component& c = *components_[j];
        if (c.alive() && !c.destroyPending_ && c.gameObject().activeInHierarchy_) OnActiveChanged(c, true);
    }
    return root;
}

// Moves the pool's last tree to the end of the loop's lists, alive and
// numbered as new, in the template's state; no hook runs yet.
void Application::ReviveLastTree(PrefabPool& pool) {
    const std::size_t n = pool.parts.size();
    const std::size_t firstObject = objects_.size();
    const std::size_t firstComponent = components_.size();
    for (auto it = pool.kept.end() - static_cast<std::ptrdiff_t>(n); it != pool.kept.end(); ++it)
        objects_.emplace_back(*it);
    pool.kept.resize(pool.kept.size() - n);
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& go = *objects_[firstObject + i];
        const PrefabPool::Part& part = pool.parts[i];
        go.Revive();
        go.transform_.Revive();
        go.parked_ = false;
        go.destroyPending_ = false;
        go.order_ = nextObjectOrder_++;
        go.scene_ = activeScene_.get();
        go.activeSelf_ = part.activeSelf;
        go.ForgetLookups();
        // The root is placed by Instantiate, as a new one is.
        go.transform_.SetLocalPosition(i > 0 ? part.localPosition : Vec2{});
        go.transform_.SetLocalRotation(i > 0 ? part.localRotation : 0);
        go.transform_.SetLocalScale(part.localScale);
        for (auto& c : go.components_) components_.push_back(c.get());
    }
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(components_.begin() + static_cast<std::ptrdiff_t>(firstComponent), components_.end(), byOrder);
    for (std::size_t j = firstComponent; j < components_.size(); ++j) {
        Component& c = *components_[j];
        c.Revive();
        c.order_ = nextComponentOrder_++;
        c.enabled_ = pool.componentsEnabled[j - firstComponent];
        c.destroyPending_ = false;
        c.started_ = false;
        c.updates_ = true;
        c.lateUpdates_ = true;
    }
}

// The kept objects hear OnDestroy and are freed, children before parents.
void Application::FreeKept(PrefabPool& pool) {
    std::vector<GameObject*> kept;
    kept.swap(pool.kept);
    for (GameObject* go : kept)
        for (auto& c : go->components_)
            if (c->awakened_) Guarded(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) delete *it;
}

void Application::FreeAllKept() {
    for (auto& [name, entry] : prefabs_)
        if (entry.pool) FreeKept(*entry.pool);
}

}  // namespace engine
