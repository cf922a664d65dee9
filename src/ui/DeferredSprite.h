#pragma once

#include <string>

#include "platform/core/Behaviour.h"

// Gives the Image on its node its picture the first time the node is shown
// (its Awake), not when the scene is built: a window that stays hidden until
// the player opens it costs no decoding at scene start. The node is made
// hidden; until it first shows the Image has no sprite.
class DeferredSprite : public platform::Behaviour {
public:
    void Awake() override;

    // The resource path of the picture ("Textures/UI/panel_dark").
    std::string path;
};
