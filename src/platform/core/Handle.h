#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A weak reference to a node: a slot index and the slot's generation when the
// node was made. Zero means none. Resolve it through Engine::Resolve before
// every use; a node that died resolves to nullptr, never to a stranger.
struct NodeId {
    std::uint32_t index = 0;  // slot + 1; 0 = none
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    bool operator==(const NodeId&) const = default;
};

}  // namespace platform

template <>
struct std::hash<platform::NodeId> {
    std::size_t operator()(const platform::NodeId& id) const noexcept {
        // Through the 64-bit hash, so a 32-bit size_t (WebAssembly) still mixes in the index.
        return std::hash<std::uint64_t>{}((std::uint64_t(id.index) << 32) ^ id.generation);
    }
};
