/*
 * Turns a list of picture descriptions into PNG files under an output folder. A job is checked,
 * drawn on a surface of its own and written at its path, while ParallelFor spreads the jobs over
 * the threads. Errors from the checks, from cairo and from the PNG writer come out as exceptions
 * that name the picture.
 */
#include "art/ArtJob.h"

#include "content/draw/Parallel.h"
#include "content/draw/Surface.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace content::art {

namespace {

draw::Surface Render(const ArtJob& job) {
    if (job.width <= 0 || job.height <= 0) throw std::runtime_error("picture " + job.path + ": empty size");
    draw::Surface surface(job.width, job.height, job.isOpaque);
    job.draw(surface.Cr());
    // A cairo context keeps its first error, so one look after the drawing catches a failure in an
    // earlier call.
    const cairo_status_t status = cairo_status(surface.Cr());
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("picture " + job.path +
                                 ": drawing failed: " + cairo_status_to_string(status));
    cairo_surface_flush(surface.Raw());
    return surface;
}

void WriteJob(const ArtJob& job, const std::filesystem::path& out) {
    const draw::Surface surface = Render(job);
    try {
        surface.WritePng(out / (job.path + ".png"));
    } catch (const std::exception& e) {
        throw std::runtime_error("picture " + job.path + ": " + e.what());
    }
}

}  // namespace

cairo_surface_t* RenderArtJob(const ArtJob& job) {
    const draw::Surface surface = Render(job);
    // The extra reference belongs to the caller and keeps the image alive once the local surface
    // is gone.
    return cairo_surface_reference(surface.Raw());
}

void RunArtJobs(const std::vector<ArtJob>& list, const std::filesystem::path& out, unsigned jobs) {
    // Two jobs for one file would race and make the tree depend on timing.
    std::set<std::string> paths;
    for (const ArtJob& j : list)
        if (!paths.insert(j.path).second) throw std::runtime_error("picture " + j.path + ": listed twice");
    // Biggest pictures first, so the slowest ones do not end up alone at the tail.
    std::vector<const ArtJob*> order;
    order.reserve(list.size());
    for (const ArtJob& j : list) order.push_back(&j);
    // The sort is stable, so equal areas keep their list order; 640 x 960 (614400) goes before 512
    // x 512 (262144).
    std::stable_sort(order.begin(), order.end(), [](const ArtJob* a, const ArtJob* b) {
        return static_cast<long>(a->width) * a->height > static_cast<long>(b->width) * b->height;
    });

    draw::ParallelFor(order.size(), jobs, [&](std::size_t i) { WriteJob(*order[i], out); });
}

}  // namespace content::art
