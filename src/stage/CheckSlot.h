#pragma once

#include "platform/core/Component.h"

namespace platform {
class Image;
}

// On each slot of the slot row: the icon that shows a question mark until the
// spot is found and then the found spot's picture.
class CheckSlot : public platform::Component {
public:
    platform::Image* icon = nullptr;
};
