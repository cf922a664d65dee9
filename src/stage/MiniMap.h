#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class LineRenderer;
}

// A small copy of the whole first picture with a rectangle around the part
// the frames show, shown while a zoomed picture is dragged. The map is laid
// out 2 units wide and 1 high around the line's origin, which is what the
// rectangle's formula expects.
class MiniMap : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;

    void SetMap();
    void MiniMapOpen(bool t);
    void MiniMapClose(bool t);
    void LineDraw();

    platform::Node* first = nullptr;
    platform::Node* firstSprite = nullptr;
    platform::Node* map = nullptr;
    // The art around the map; shown and hidden with it.
    platform::Node* frame = nullptr;
    platform::LineRenderer* Line = nullptr;
    bool isTouchOpen = false;
    bool isOpen = false;
};
