#pragma once

namespace platform {

class Engine;
class Node;

// Base of everything attached to a node. Components are made only through
// Node::AddComponent, which sets the owner; they die with their node.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Engine& GetEngine() const;
    // Enabled components take part in updates, drawing, raycasts and queries.
    bool enabled = true;
    // True when enabled and the node is active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    Component() = default;

private:
    friend class Node;
    template <class T>
    friend T* ComponentCast(Component* c);
    Node* node_ = nullptr;
    const void* typeKey_ = nullptr;  // the exact type it was made as (see ComponentCast)
};

}  // namespace platform
