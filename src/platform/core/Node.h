#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

class Behaviour;
class RectTransform;

namespace detail {
// One address per type: identifies a component's exact type without RTTI.
template <class T>
inline constexpr char kComponentTypeKey = 0;
}  // namespace detail

// c as a T, or nullptr. Lookups run every frame over every node (layout,
// queries), so the exact type is compared first and the types known not to be
// a T are remembered per thread; dynamic_cast runs once per pair of types.
template <class T>
T* ComponentCast(Component* c) {
    const void* key = c->typeKey_;
    // T may also be an interface a component implements (a cross-cast).
    if constexpr (std::is_base_of_v<Component, T>)
        if (key == &detail::kComponentTypeKey<T>) return static_cast<T*>(c);
    thread_local std::vector<const void*> notA;
    for (const void* k : notA)
        if (k == key) return nullptr;
    T* t = dynamic_cast<T*>(c);
    if (!t && key) notA.push_back(key);
    return t;
}

// One object of the scene tree: a name, an active flag, a parent and owned
// children, a transform and components. Nodes are made by Engine::CreateNode
// (or Node::CreateChild) and destroyed by Engine::Destroy, never by hand.
class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    NodeId Id() const { return id_; }
    Engine& GetEngine() const { return *engine_; }

    // --- hierarchy -------------------------------------------------------
    Node* Parent() const { return parent_; }
    int ChildCount() const { return int(children_.size()); }
    // Child by position; nullptr when out of range.
    Node* GetChild(int index) const;
    // Makes a new child node at the end of the children.
    Node* CreateChild(std::string name);
    // Moves this node under a new parent (nullptr: a scene root). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Node* parent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a '/'-separated path of child names ("Panel/Title").
    Node* FindChild(std::string_view path) const;
    // Depth-first search of the subtree (this node included) by name.
    Node* FindInSubtree(std::string_view name);
    bool IsChildOf(const Node* ancestor) const;

    // --- active flags ----------------------------------------------------
    void SetActive(bool active);
    bool IsActiveSelf() const { return isActive_; }
    // Active and every ancestor active: updated, drawn, hit and queried.
    bool IsActiveInHierarchy() const;
    // Destroy was called; the node goes away at the end of the frame.
    bool IsDestroyed() const { return isDestroyed_; }

    // --- transform (local: relative to the parent) -----------------------
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    // Euler angles in degrees, applied z, then x, then y (a turn of 180
    // about y mirrors the node horizontally).
    Vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees) { localEuler_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 Position() const;
    // Sets the world position (the local position is derived from the parent).
    void SetPosition(Vec3 world);
    // World scale, ignoring rotation (product of local scales).
    Vec3 LossyScale() const;
    // World point of a local point, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // --- components ------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This node first, then its subtree depth-first; inactive ones included
    // only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // The RectTransform of a UI node, or nullptr.
    RectTransform* GetRectTransform() const { return rectTransform_; }

private:
    friend class Engine;
    friend class RectTransform;
    Node(Engine& engine, std::string name);
    void AttachComponent(std::unique_ptr<Component> c, Behaviour* behaviour);

    Engine* engine_;
    std::string name_;
    NodeId id_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;  // the Behaviour components, so frames need no casts
    RectTransform* rectTransform_ = nullptr;
    Vec3 localPosition_{0, 0, 0};
    Vec3 localEuler_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    bool isActive_ = true;
    bool isDestroyed_ = false;
    bool isPersistent_ = false;
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types only");
    auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = owned.get();
    static_cast<Component*>(raw)->typeKey_ = &detail::kComponentTypeKey<T>;
    Behaviour* behaviour = nullptr;
    if constexpr (std::is_base_of_v<Behaviour, T>) behaviour = raw;
    if constexpr (std::is_base_of_v<RectTransform, T>) rectTransform_ = raw;
    AttachComponent(std::move(owned), behaviour);
    return raw;
}

template <class T>
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
        if (!includeInactive && !child->IsActiveSelf()) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace platform
