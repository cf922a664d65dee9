// The generated pictures of the asset tree: portraits, evidence, clear pictures, UI, title,
// menu, loading and prologue art.
#pragma once

#include <filesystem>

#include "story/Story.h"

namespace content {

// Writes every picture under `out` (PNG, resource paths as listed in content/README.md) on
// `jobs` threads. Deterministic; each file is written atomically. Throws std::runtime_error
// naming the asset on failure.
void GenerateArt(const content::Story& story, const std::filesystem::path& out, unsigned jobs);

}  // namespace content
