#include "engine/core/detail/Application_parts.hpp"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
constexpr int kMaxStartPasses = 64;
}  // namespace

bool Application::RemovalDeferred() const { return inFrame_ || holdDepth_ > 0 || constructionDepth_ > 0; }

GameObject& Application::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    GameObject& go = *objects_.back();
    go.order_ = nextObjectOrder_++;
    if (parent) {
        go.transform_.Attach(*parent);
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
        go.clock_ = parent->gameObject().clock();
    }
    return go;
}

Application::ConstructionScope::ConstructionScope(Application& app) : app_(app) { ++app_.constructionDepth_; }

Application::ConstructionScope::~ConstructionScope() {
    if (app_.constructionDepth_ > 1) {
        --app_.constructionDepth_;
        return;
    }
    RemovalHold hold(app_);
    --app_.constructionDepth_;
    app_.FlushAwake();
}

void Application::OnComponentAttached(Component& c) {
    c.order_ = nextComponentOrder_++;
    components_.push_back(&c);
    if (!c.gameObject().activeInHierarchy()) return;
    if (constructionDepth_ > 0)
        pendingAwake_.emplace_back(&c);
    else
        Awaken(c);
}

void Application::FlushAwake() {
    // Index loop: Awake may build further objects, which join the queue.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].get();
        if (c && !c->awakened_ && c->gameObject().activeInHierarchy()) Awaken(*c);
    }
    pendingAwake_.clear();
}

void Application::Awaken(Component& c) {
    RemovalHold hold(*this);
    c.awakened_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    if (c.alive() && c.enabled_ && c.gameObject().activeInHierarchy() && !c.enabledCalled_) OnActiveChanged(c, true);
}

void Application::OnActiveChanged(Component& c, bool activeNow) {
    if (activeNow) {
        if (!c.awakened_) {
            if (constructionDepth_ > 0)
                pendingAwake_.emplace_back(&c);
            else
                Awaken(c);
            return;
        }
        if (!c.enabled_ || c.enabledCalled_) return;
        c.enabledCalled_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) pendingStart_.emplace_back(&c);
        return;
    }
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    // A routine ends when its object is switched off, not when only the component is.
    if (!c.gameObject().activeInHierarchy()) StopRoutines(c);
}

void Application::FlushStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !pendingStart_.empty(); ++pass) {
        // Borrowed so that both lists keep their room; a Start that steps
        // the loop itself finds it taken and makes its own.
        std::vector<Ref<Component>> batch = std::move(startBatch_);
        batch.clear();
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || c->destroyPending_ || !c->enabledCalled_) continue;
            c->started_ = true;
            JoinUpdates(*c);
            Guarded(*c, "Start", [c] { c->Start(); });
        }
        batch.clear();
        startBatch_ = std::move(batch);
    }
}

// Only started components are visited by Update and LateUpdate: the many
// that never start (on objects kept switched off) cost the loop nothing.
// The lists stay in creation order.
void Application::JoinUpdates(Component& c) {
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    for (auto* list : {&updaters_, &lateUpdaters_})
        list->insert(std::upper_bound(list->begin(), list->end(), &c, byOrder), &c);
}

// A component that has not started joins at its Start; one on its way out
// stays out. One that left in the running pass is still listed.
void Application::RejoinUpdates(Component& c) {
    if (!c.started_ || c.destroyPending_ || !c.alive()) return;
    auto at = std::lower_bound(updaters_.begin(), updaters_.end(), c.order_,
                               [](const Component* listed, std::uint64_t order) { return listed->order_ < order; });
    if (at != updaters_.end() && *at == &c) return;
    auto place = static_cast<std::size_t>(at - updaters_.begin());
    updaters_.insert(at, &c);
    if (passList_ == &updaters_ && place <= passIndex_) ++passIndex_;
}

// The whole tree is marked before anything goes: removing a child while the
// parent's child list is being walked would pull the list from under the loop.
void Application::MarkDestroy(GameObject& object) {
    if (object.destroyPending_ || !object.alive()) return;
    Transform::NotifyHierarchy(object.transform());
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
    ++holdDepth_;
    for (Transform* child : object.transform().children()) MarkDestroy(child->gameObject());
    --holdDepth_;
    for (auto& c : object.components_) c->destroyPending_ = true;
    object.ForgetLookups();
    if (!RemovalDeferred()) RemovePending();
}

void Application::MarkDestroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) return MarkDestroy(object);
    delayedDestroys_.push_back({Ref<GameObject>(object), time_.Of(object.clock()).time + delaySeconds});
}

void Application::MarkDestroy(Component& component) {
    if (component.destroyPending_ || !component.alive()) return;
    Transform::NotifyHierarchy(component.transform());
    component.destroyPending_ = true;
    component.gameObject().ForgetLookups();
    componentDestroyQueue_.push_back(&component);
    if (!RemovalDeferred()) RemovePending();
}

void Application::ProcessDelayedDestroys() {
    std::erase_if(delayedDestroys_, [this](DelayedDestroy& d) {
        if (!d.object) return true;
        if (time_.Of(d.object->clock()).time < d.at) return false;
        MarkDestroy(*d.object);
        return true;
    });
}

// A component kept in a pool is switched off, not destroyed: it hears
// OnDestroy only when the pool lets it go.
void Application::RetireComponent(Component& c, bool kept) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awakened_ && !kept) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    StopRoutines(c);
    CancelTimedCalls(c);
}

namespace {
// The loop's lists are in creation order and what goes is mostly young: the
// search for the dead starts at the oldest of them, found by halving.
template <class List, class OrderOf, class Dead>
void EraseDeadFrom(List& list, std::uint64_t oldest, OrderOf orderOf, Dead dead) {
    auto from = std::lower_bound(list.begin(), list.end(), oldest,
                                 [&](const auto& item, std::uint64_t order) { return orderOf(item) < order; });
    list.erase(std::remove_if(from, list.end(), dead), list.end());
}
}  // namespace

void Application::RemovePending() {
    // What a hook removes during a removal joins the running one's next round.
    if (removing_ || (destroyQueue_.empty() && componentDestroyQueue_.empty())) return;
    removing_ = true;
    RemovalBatch& batch = removalBatch_;
    std::uint64_t oldestComponent = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t oldestObject = oldestComponent;
    auto kill = [&oldestComponent](Component& c) {
        c.Kill();
        oldestComponent = std::min(oldestComponent, c.order_);
    };
    // Hooks that run during removal may remove further objects: repeat until done.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        batch.objects.clear();
        batch.objects.swap(destroyQueue_);
        batch.components.clear();
        batch.components.swap(componentDestroyQueue_);
        for (std::size_t i = 0; i < batch.objects.size(); ++i)
            if (batch.objects[i]->pool_) KeepForReuse(batch.objects, i, batch.components);
        for (Component* c : batch.components) RetireComponent(*c);
        batch.systems = orderedSystems_;  // a hook may create a system
        for (GameObject* go : batch.objects) {
            for (System* s : batch.systems) s->OnObjectDestroyed(*go);
            for (std::size_t i = 0; i < go->components_.size(); ++i)
                if (go->components_[i]->alive()) RetireComponent(*go->components_[i], go->parked_);  // not removed on its own already
        }
        // A component removed on its own is freed once the loop's lists let go of it.
        for (Component* c : batch.components) {
            if (c->gameObject().destroyPending_) continue;  // goes with its object
            kill(*c);
            batch.loose.push_back(c);
        }
        for (GameObject* go : batch.objects) {
            for (auto& c : go->components_) kill(*c);
            go->transform_.Kill();
            go->Kill();
            oldestObject = std::min(oldestObject, go->order_);
        }
        for (GameObject* go : batch.objects) {
            Transform* parent = go->transform_.parent();
            bool keptRoot = go->parked_ && go->pool_;
            if (parent && (keptRoot || !parent->gameObject().destroyPending_)) go->transform_.Detach();
        }
    }
    // A delayed removal of a kept object must not reach its next life.
    if (!parking_.empty()) std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    auto orderOf = [](const Component* c) { return c->order_; };
    auto dead = [](const Component* c) { return !c->alive(); };
    for (auto* list : {&components_, &updaters_, &lateUpdaters_}) EraseDeadFrom(*list, oldestComponent, orderOf, dead);
    for (Component* c : batch.loose) {
        GameObject& owner = c->gameObject();
        if (!owner.alive()) continue;  // its object went in the same removal
        std::erase(owner.stayListeners_, c);
        std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        owner.ForgetLookups();
    }
    batch.loose.clear();
    auto from = std::lower_bound(objects_.begin(), objects_.end(), oldestObject,
                                 [](const std::unique_ptr<GameObject>& go, std::uint64_t order) { return go->order_ < order; });
    // Kept objects leave the list without being freed: their pools hold them.
    for (auto it = from; it != objects_.end(); ++it)
        if (!(*it)->alive() && (*it)->parked_) static_cast<void>(it->release());
    objects_.erase(std::remove_if(from, objects_.end(), [](const std::unique_ptr<GameObject>& go) { return !go || !go->alive(); }),
                   objects_.end());
    for (GameObject* root : parking_) Shelve(*root);
    parking_.clear();
    removing_ = false;
}

void Application::MoveToPersistent(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    root.SetSceneRecursive(*persistentScene_);
    // What outlives the scenes serves every one of them: it keeps time while the world waits.
    root.SetClock(TimeClock::Interface);
}

}  // namespace engine
