#pragma once
// The frame loop. One Application is current at a time; the static facades
// (Time, SceneManager, Prefab, GameObject::Create, ...) reach its state. The
// front end and the tests share it: a frame is Step(unscaledDeltaTime).
//
// Frame order: posted tasks → input → pending Starts → systems (physics,
// pointer and UI events) → pending Starts → Update → routines and timed calls
// → LateUpdate → systems' drawing → end-of-frame routines → removals → scene
// load.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Time.hpp"

namespace engine {

// The removed trees of one pooled template, kept for reuse, and how the
// template builds a tree: each object's local pose and switch, and each
// component's enabled flag, in creation order.
struct PrefabPool {
    struct Part {
        Vec2 localPosition;
        float localRotation = 0;
        Vec2 localScale{1, 1};
        bool activeSelf = true;
    };
    std::vector<Part> parts;
    std::vector<bool> componentsEnabled;
    std::vector<GameObject*> kept;  // owned: whole trees end to end, each in creation order
};

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool HasCurrent();

    // Runs one frame of the given unscaled length (capped at 1/3 s).
    void Step(float unscaledDeltaTime);
    void RunFrames(int frames, float unscaledDeltaTime = 1.0f / 60.0f);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float unscaledDeltaTime = 1.0f / 60.0f);
    bool inFrame() const { return inFrame_; }

    // The system of type T, created on first use.
    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systems_.find(key);
        if (it == systems_.end()) {
            auto owned = std::make_unique<T>();
            T& ref = *owned;
            AddSystem(key, std::move(owned));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Thread-safe: runs fn on the loop thread at the start of the next frame.
    void Post(std::function<void()> fn);

    // The window lost (true) or regained (false) focus: every component hears it.
    void NotifyPause(bool paused);

    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<Component*>& liveComponents() const { return components_; }
    std::vector<GameObject*> liveObjects() const;

    // -1 when no scene of that name is registered.
    int SceneIndexOf(std::string_view name) const;

    // Creation hooks are held back while a scene or template is being built.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Application& app);
        ~ConstructionScope();

    private:
        Application& app_;
    };

    struct ClockState {
        float deltaTime = 0;
        double time = 0;
    };
    struct TimeState {
        ClockState world;
        ClockState face;  // the interface's clock
        TimeClock running = TimeClock::World;
        int worldHolds = 0;
        float unscaledDeltaTime = 0;
        double unscaledTime = 0;
        float timeScale = 1;
        long long frameCount = 0;
        int targetFrameRate = -1;
        float fixedDeltaTime = 1.0f / 60.0f;

        const ClockState& Of(TimeClock clock) const { return clock == TimeClock::World ? world : face; }
        const ClockState& Now() const { return Of(running); }
    };
    TimeState& time() { return time_; }

private:
    // The engine's own protocol: objects, components, routines, scenes and
    // templates reach the loop through these; game code goes through the
    // facades (GameObject, Component, SceneManager, Prefab) instead.
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Prefab;
    friend class Loop;
    friend void Destroy(GameObject& object);
    friend void Destroy(GameObject& object, float delaySeconds);
    friend void Destroy(Component& component);
    friend void DontDestroyOnLoad(GameObject& object);
    Scene& activeScene() { return *activeScene_; }
    GameObject& CreateObject(std::string name, Transform* parent);
    void OnComponentAttached(Component& c);
    void OnActiveChanged(Component& c, bool activeNow);
    void MarkDestroy(GameObject& object);
    void MarkDestroy(GameObject& object, float delaySeconds);
    void MarkDestroy(Component& component);
    void MoveToPersistent(GameObject& object);
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    void AddTimedCall(Component& owner, std::function<void()> fn, float delay, float interval);
    void CancelTimedCalls(Component& owner);
    void RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder);
    void RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> op);
    void RegisterPrefab(std::string name, Prefab::Factory factory, bool pooled);
    bool HasPrefab(std::string_view name) const;
    GameObject& InstantiatePrefab(std::string_view name, Transform* parent, std::optional<Vec2> position, float rotation);
    struct Template {
        Prefab::Factory factory;
        std::unique_ptr<PrefabPool> pool;  // pooled templates only
    };
    GameObject& Reuse(PrefabPool& pool, Transform* parent, std::optional<Vec2> position, float rotation);
    void ReviveLastTree(PrefabPool& pool);
    void PlaceRoot(GameObject& root, Transform* parent, std::optional<Vec2> position, float rotation);
    void TreeInOrder(GameObject& root);
    void Describe(PrefabPool& pool, GameObject& root);
    void KeepForReuse(const std::vector<GameObject*>& removed, std::size_t at, const std::vector<Component*>& removedAlone);
    void Shelve(GameObject& root);
    void FreeKept(PrefabPool& pool);
    void FreeAllKept();


    struct Routines;
    struct RoutineEntry;
    void Resume(RoutineEntry& entry);
    struct TimedCall {
        Component* owner;
        std::shared_ptr<Life> ownerLife;
        std::function<void()> fn;
        double nextAt;
        float interval;  // 0 or less: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
    };

    enum class WaitPhase { AfterUpdate, EndOfFrame };
    class RemovalHold;
    bool RemovalDeferred() const;

    void AddSystem(std::type_index key, std::unique_ptr<System> system);
    void RunRoutines(WaitPhase phase);
    bool IsDue(const detail::RoutineTask& task, WaitPhase phase, TimeClock clock) const;
    void RetireComponent(Component& c, bool kept = false);
    void AdvanceTime(float unscaledDeltaTime);
    void RunPosted();
    void FlushAwake();
    void Awaken(Component& c);
    void FlushStarts();
    void JoinUpdates(Component& c);
    void RejoinUpdates(Component& c);
    void UpdateAll(bool late);
    void RunTimedCalls();
    void ProcessDelayedDestroys();
    void RemovePending();
    void DestroyRoots(const std::function<bool(GameObject&)>& which);
    void ProcessSceneLoad();
    void LoadSceneNow(int buildIndex);
    template <class Fn>
    void Guarded(Component& c, const char* hook, Fn&& fn);
    // Runs the code of an object on its clock, and puts the clock back after.
    class ClockScope;

    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The started components whose Update and LateUpdate the loop calls, in creation order.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    struct RemovalBatch {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        std::vector<Component*> loose;  // removed without their objects
        std::vector<System*> systems;
    };
    RemovalBatch removalBatch_;  // RemovePending's lists, kept for their room
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<TimedCall>> timedCalls_;
    std::unique_ptr<Routines> routines_;
    std::map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> orderedSystems_;
    std::vector<System*> systemsSnapshot_;  // Step's copy of orderedSystems_
    std::map<int, std::pair<std::string, SceneManager::Builder>> sceneBuilders_;
    std::map<std::string, Template, std::less<>> prefabs_;
    std::vector<GameObject*> parking_;  // pooled roots of the running removal
    std::vector<GameObject*> treeScratch_;
    std::vector<Ref<Component>> startBatch_;  // FlushStarts' list, kept for its room
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<PendingLoad> pendingLoads_;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
    std::uint64_t nextComponentOrder_ = 0;
    std::uint64_t nextObjectOrder_ = 0;
    int constructionDepth_ = 0;
    int holdDepth_ = 0;
    bool inFrame_ = false;
    bool removing_ = false;  // RemovePending is running
    bool hookLeft_ = false;  // a component reached a base Update or LateUpdate in this pass
    // The list a pass walks and its place in it, moved on when a component
    // rejoins at or before that place.
    const std::vector<Component*>* passList_ = nullptr;
    std::size_t passIndex_ = 0;
    Application* previous_ = nullptr;
};

}  // namespace engine
