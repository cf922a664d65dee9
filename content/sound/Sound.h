// The game's sounds: fourteen effects and three music loops, synthesised at build time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sound/Synth.h"

namespace content {

// Writes Sounds/<name>.wav for every effect and music loop under `out` on `jobs` threads
// (16-bit PCM, 44.1 kHz mono). Deterministic; each file is written atomically. Throws
// std::runtime_error naming the sound on failure.
void GenerateSounds(const std::filesystem::path& out, unsigned jobs);

namespace sound {

struct SoundJob {
    std::string name;  // file name without ".wav", e.g. "sfx_button"
    std::function<Clip()> make;
};

// Every sound of the game, in a fixed order (longest first, so the threads finish together).
std::vector<SoundJob> SoundJobs();

}  // namespace sound
}  // namespace content
