/*
 * Stores each pose relative to the parent and works out the world pose on demand. Setters change a
 * local value and call Moved(), which marks this transform and its descendants stale and tells
 * their watchers; the next read goes through World() to Refresh(). Changes of parent or sibling
 * order are also announced through NotifyHierarchy(), once the tree is in its new shape.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/GameObject.hpp"

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing this transform or a descendant as the parent keeps the tree free of cycles, on
    // which the walks up the parent chain would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    const Transform* former = parent_;
    Detach();
    if (parent) Attach(*parent);
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // World scale 2 under a parent scale of 4 gives a local scale of 0.5. A parent scale of 0
        // cannot be divided by, so the world value is stored unchanged.
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y});
    }
    gameObject_->OnParentChanged();
    NotifyHierarchy(*this, former);
}

void Transform::Detach() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::Attach(Transform& parent) {
    parent_ = &parent;
    parent.children_.push_back(this);
    // A child arriving with a fresh pose must be visited by the parent's next move, or it would
    // keep an outdated one.
    if (!stale_) parent.childrenStale_ = false;
}

namespace {
// Bit for bit, so that a zero of the other sign is still a change.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
}  // namespace

void Transform::SetLocalPosition(Vec2 p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    Moved();
}

void Transform::SetLocalRotation(float degrees) {
    if (Same(degrees, localRotation_)) return;
    localRotation_ = degrees;
    // Marked before Moved(), because a descendant's watcher may read its pose during that call and
    // needs the new turn.
    turnStale_ = turnBackStale_ = true;
    Moved();
}

void Transform::SetLocalScale(Vec2 s) {
    if (Same(s, localScale_)) return;
    localScale_ = s;
    Moved();
}

const mathf::Turn& Transform::LocalTurn() const {
    if (turnStale_) {
        turn_ = mathf::TurnOf(localRotation_);
        turnStale_ = false;
    }
    return turn_;
}

const mathf::Turn& Transform::LocalTurnBack() const {
    if (turnBackStale_) {
        turnBack_ = mathf::TurnOf(-localRotation_);
        turnBackStale_ = false;
    }
    return turnBack_;
}

void Transform::Moved() {
    if (stale_) return;
    stale_ = true;
    if (watcher_) watcher_->OnTransformChanged(*this);
    if (childrenStale_) return;
    // Set before the loop: a child's watcher may read its pose during the visit, and Refresh()
    // then clears this flag. Setting it afterwards would make the next move skip that child.
    childrenStale_ = true;
    for (Transform* child : children_) child->Moved();
}

// The same sums as walking the parent chain on every read, so a remembered
// pose equals a fresh one to the last bit.
void Transform::Refresh() const {
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        const Pose& parent = parent_->World();
        world_.position = parent_->TransformPoint(localPosition_);
        world_.rotation = parent.rotation + localRotation_;
        world_.scale = {parent.scale.x * localScale_.x, parent.scale.y * localScale_.y};
        parent_->childrenStale_ = false;
    }
    stale_ = false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The size is taken after the removal: with three siblings, SetAsLastSibling() passes 3, which
    // is clamped to 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    NotifyHierarchy(*this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Follows the first child bearing each name and does not backtrack: "A/B" gives null when the
// first A has no B, even if a second A has one. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject_->name == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    // Scale, then turn, then shift: (1, 0) with scale 2, rotation 90 and position (5, 0) becomes
    // (2, 0), (0, 2) and finally (5, 2).
    Vec2 p = mathf::Rotate({local.x * localScale_.x, local.y * localScale_.y}, LocalTurn()) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = mathf::Rotate(p - localPosition_, LocalTurnBack());
    return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

void Transform::SetPosition(Vec2 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec2 Transform::right() const { return mathf::Rotate({1, 0}, rotation()); }

Vec2 Transform::up() const { return mathf::Rotate({0, 1}, rotation()); }

}  // namespace engine
