// One picture of the asset tree: where it goes, its pixel size and how it is drawn.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content::art {

struct ArtJob {
    std::string path;  // relative to the asset root, without ".png" (the resource name)
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*)> draw;  // draws on a transparent surface of width x height
    bool isOpaque = false;               // covers every pixel: written as RGB, a quarter smaller
};

// Renders every job on `jobs` threads and writes out/<path>.png through a temporary file and a
// rename, so a failed or interrupted run never leaves half a picture. Throws std::runtime_error
// naming the asset of the first failure.
void RunArtJobs(const std::vector<ArtJob>& list, const std::filesystem::path& out, unsigned jobs);

// Renders one job into a new image surface (the caller destroys it); used by the runner and tests.
cairo_surface_t* RenderArtJob(const ArtJob& job);

}  // namespace content::art
