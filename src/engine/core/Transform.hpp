#pragma once
// Position, rotation (degrees about the view axis, counter-clockwise) and
// scale of an object, relative to its parent. The world pose is remembered
// and worked out again only after the object or one of its ancestors moved,
// turned, was rescaled or re-parented, so reading it is cheap for the many
// objects that stand still. Setting a value it already holds (to the bit) is
// no move: game code that sets its pose every frame as it stands marks
// nothing and tells no watcher.
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;

// Hears when a transform's world pose may have changed (its own move or an
// ancestor's). It is told at the first change after the pose was last read,
// by anyone: a watcher reads the pose (position, rotation or lossyScale) when
// it is told, or it hears no further change. A transform has at most one.
class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual void OnTransformChanged(Transform& transform) = 0;
};

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}

    GameObject& gameObject() const { return *gameObject_; }

    Transform* parent() const { return parent_; }
    // Moves this object under parent (nullptr: to the root). With
    // worldPositionStays the object keeps its place in the world.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // A descendant by a slash-separated path of names ("No_Main/Info").
    Transform* Find(std::string_view path) const;

    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);

    Vec2 position() const { return World().position; }
    void SetPosition(Vec2 world);
    float rotation() const { return World().rotation; }
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const { return World().scale; }

    // Told when an object may have changed its place in a tree: moved (with
    // its former parent), reordered among its siblings, switched on or off,
    // or marked for removal, itself or one of its components. The UI keeps lists made
    // from its trees and listens.
    using HierarchyListener = void (*)(const Transform& changed, const Transform* formerParent);
    static inline HierarchyListener hierarchyListener = nullptr;
    static void NotifyHierarchy(const Transform& changed, const Transform* formerParent = nullptr) {
        if (hierarchyListener) hierarchyListener(changed, formerParent);
    }

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 right() const;  // the local +x axis in the world
    Vec2 up() const;     // the local +y axis in the world
    void Translate(Vec2 worldDelta) { SetPosition(position() + worldDelta); }

    TransformWatcher* watcher() const { return watcher_; }
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

private:
    friend class GameObject;
    friend class Application;

    struct Pose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };

    void Detach();
    void Attach(Transform& parent);
    const Pose& World() const {
        if (stale_) Refresh();
        return world_;
    }
    void Refresh() const;
    // This transform and its descendants must work their pose out again.
    void Moved();
    // The turn by the local rotation and the turn back, worked out at the
    // first use after the rotation changed: every pose below this transform
    // and every point carried through it is rotated by one of them.
    const mathf::Turn& LocalTurn() const;
    const mathf::Turn& LocalTurnBack() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    TransformWatcher* watcher_ = nullptr;
    // A stale transform's descendants are all stale too: a pose is only
    // worked out after its parent's, and a move stops at stale descendants.
    mutable bool stale_ = true;
    // Every child is stale (so every descendant is): a move need not visit
    // them. Most children's poses go unread between their parent's moves
    // (nothing is drawn headless; a walking enemy's parts are read once a
    // frame at most), and each visit would fetch a child from memory.
    mutable bool childrenStale_ = true;
    mutable Pose world_;
    mutable bool turnStale_ = true;
    mutable bool turnBackStale_ = true;
    mutable mathf::Turn turn_;
    mutable mathf::Turn turnBack_;
};

}  // namespace engine
