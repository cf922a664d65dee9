#pragma once

// One game state for every run of a fuzz target: the small content document
// of the data tests, a good save in a private folder, the test cipher key.
// Made once; each input then reads against it.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/DataFixtures.h"

namespace fuzzing {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline fixtures::World& SharedWorld() {
    static fixtures::World* world = [] {
        auto* w = new fixtures::World();
        w->storage->SetSyncEnabled(false);
        // Millions of warnings would only fill memory.
        w->engine->GetLog().StopCapture();
        w->WriteSavePlain(fixtures::SaveText::Default().Text());
        return w;
    }();
    return *world;
}

inline MainData& SharedMainData() {
    static MainData* mainData = [] {
        MainData* m = SharedWorld().Create();
        m->Load();
        return m;
    }();
    return *mainData;
}

}  // namespace fuzzing
