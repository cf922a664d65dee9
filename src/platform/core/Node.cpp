/*
 * Keeps the scene tree's links, active flags and transforms. Each node is owned by a unique_ptr in
 * its parent's child list or, for a root, in the engine's root list, and moving it means moving
 * that pointer. Changes of structure or activity call TreeChanged so the engine rebuilds its
 * cached behaviour list. World transforms are not cached: they are recomputed by walking up the
 * parents.
 */
#include "platform/core/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Engine& Component::GetEngine() const {
    return node_->GetEngine();
}

bool Component::IsActiveAndEnabled() const {
    // node_ is set by AttachComponent, so a component not yet attached counts as inactive.
    return enabled && node_ && node_->IsActiveInHierarchy();
}

Node::Node(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so a component never sees a half-gone subtree.
    children_.clear();
    // Left to the language, members die in reverse order of declaration, which would free
    // components_ before children_; the explicit clears turn that round.
    components_.clear();
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[index].get();
}

Node* Node::CreateChild(std::string name) {
    return engine_->CreateNode(std::move(name), this);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The new parent must lie outside this subtree, or the node would end up owning its own
    // ancestor. IsChildOf does not count a node as its own child, hence the separate test.
    assert(parent != this && (!parent || !parent->IsChildOf(this)));
    engine_->TreeChanged();
    // Taken while parent_ still names the old parent; after the move it would give a different
    // matrix.
    Mat4 world = WorldMatrix();

    std::unique_ptr<Node> self;
    auto& from = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    assert(it != from.end());
    self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    auto& to = parent ? parent->children_ : engine_->roots_;
    to.push_back(std::move(self));

    if (worldPositionStays) {
        // The new local transform is the old world one seen from the new
        // parent, split back into position, Euler angles and scale. Exact for
        // rotations and scales that do not shear (all the game uses).
        Mat4 local = parent ? glm::inverse(parent->WorldMatrix()) * world : world;
        // The first three columns are the local axes, each stretched by its scale, so their
        // lengths give the scale and dividing by it leaves pure rotation.
        Vec3 axes[3] = {Vec3(local[0]), Vec3(local[1]), Vec3(local[2])};
        Vec3 scale(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
        // A mirrored basis is a negative x scale, not a turn.
        if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) scale.x = -scale.x;
        for (int i = 0; i < 3; ++i)
            if (scale[i] != 0) axes[i] /= scale[i];
        // Rotation = Ry * Rx * Rz (see LocalMatrix).
        float x = std::asin(std::clamp(-axes[2].y, -1.0f, 1.0f));
        float y, z;
        if (std::abs(axes[2].y) < 0.99999f) {
            // The third column is (sin y cos x, -sin x, cos y cos x), and the y entries of the
            // first two are cos x sin z and cos x cos z. asin keeps cos x from being negative, so
            // atan2 cancels it.
            y = std::atan2(axes[2].x, axes[2].z);
            z = std::atan2(axes[0].y, axes[1].y);
        } else {
            // Gimbal lock: put the whole turn about the view axis into y.
            y = std::atan2(-axes[0].z, axes[0].x);
            z = 0;
        }
        localEuler_ = glm::degrees(Vec3(x, y, z));
        localScale_ = scale;
        // Goes through the setter so that a RectTransform follows the new position.
        SetLocalPosition(Vec3(local[3]));
    }
}

int Node::SiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].get() == this) return i;
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    int from = SiblingIndex();
    // Any index is accepted: with four siblings, 1 << 30 from SetAsLastSibling becomes 3.
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (from == index) return;
    engine_->TreeChanged();
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index means the final position: moving A to 2 in A B C D leaves B C D after the erase,
    // then B C A D.
    list.insert(list.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes the first child matching each part and never backtracks to a later sibling of the same
// name. An empty path returns this node.
Node* Node::FindChild(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindInSubtree(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (auto* found = c->FindInSubtree(name)) return found;
    return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetActive(bool active) {
    if (isActive_ == active) return;
    isActive_ = active;
    engine_->TreeChanged();
    // Only a node that has become active along its whole parent chain is woken; under an inactive
    // ancestor just the flag changes.
    if (!active || !IsActiveInHierarchy()) return;
    // Inside a build the wake waits for the build's end, like the new behaviours.
    if (engine_->IsBuilding())
        engine_->WakeWhenBuilt(this);
    else
        engine_->AwakeSubtree(this);
}

bool Node::IsActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->isActive_) return false;
    return true;
}

void Node::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    if (rectTransform_) rectTransform_->SyncFromLocalPosition();
}

Mat4 Node::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1), localPosition_);
    // Unity order: z, then x, then y (applied to a point right to left).
    m = glm::rotate(m, glm::radians(localEuler_.y), Vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(localEuler_.x), Vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(localEuler_.z), Vec3(0, 0, 1));
    return glm::scale(m, localScale_);
}

Mat4 Node::WorldMatrix() const {
    Mat4 m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through this node's transform
    // first and the root's last.
    for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
    return m;
}

Vec3 Node::Position() const {
    return Vec3(WorldMatrix()[3]);
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Undoes the parent's transform: under an unrotated parent at x = 10 with scale 2, world x =
    // 14 gives local x = 2. The parent's matrix must be invertible, so no zero scales above.
    SetLocalPosition(Vec3(glm::inverse(parent_->WorldMatrix()) * Vec4(world, 1)));
}

Vec3 Node::LossyScale() const {
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) s *= n->localScale_;
    return s;
}

Vec3 Node::TransformPoint(Vec3 local) const {
    // The fourth coordinate of 1 makes the translation count; 0 would only turn and scale the
    // vector.
    return Vec3(WorldMatrix() * Vec4(local, 1));
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1));
}

// The back pointer and ownership are set before the engine hears of the behaviour, so it can
// already reach its node. behaviours_ holds plain pointers into what components_ owns.
void Node::AttachComponent(std::unique_ptr<Component> c, Behaviour* behaviour) {
    c->node_ = this;
    components_.push_back(std::move(c));
    if (behaviour) {
        behaviours_.push_back(behaviour);
        engine_->TreeChanged();
        engine_->OnBehaviourAdded(behaviour);
    }
}

}  // namespace platform
