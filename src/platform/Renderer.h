#pragma once

namespace platform {

class Device;
class Engine;

// Turns the scene into device draw calls: world sprites by sorting layer, order
// and hierarchy; then the canvas in hierarchy order; then system overlays
// (filled in by the rendering work).
class Renderer {
public:
    explicit Renderer(Engine& engine) : engine_(engine) {}
    void Render(Device& device);

private:
    Engine& engine_;
};

}  // namespace platform
