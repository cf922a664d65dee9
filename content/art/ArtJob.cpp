#include "art/ArtJob.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace content::art {

cairo_surface_t* RenderArtJob(const ArtJob& job) {
    if (job.width <= 0 || job.height <= 0)
        throw std::runtime_error("picture " + job.path + ": empty size");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("picture " + job.path + ": cannot allocate the surface");
    }
    cairo_t* cr = cairo_create(surface);
    try {
        job.draw(cr);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("picture " + job.path + ": drawing failed: " + cairo_status_to_string(status));
    }
    cairo_surface_flush(surface);
    return surface;
}

namespace {

void WriteJob(const ArtJob& job, const std::filesystem::path& out) {
    const std::filesystem::path target = out / (job.path + ".png");
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) throw std::runtime_error("picture " + job.path + ": cannot create " + target.parent_path().string());
    cairo_surface_t* surface = RenderArtJob(job);
    std::filesystem::path temp = target;
    temp += ".tmp";
    const cairo_status_t status = cairo_surface_write_to_png(surface, temp.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("picture " + job.path + ": cannot write " + temp.string() + ": " +
                                 cairo_status_to_string(status));
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("picture " + job.path + ": cannot move into place " + target.string());
    }
}

}  // namespace

void RunArtJobs(const std::vector<ArtJob>& list, const std::filesystem::path& out, unsigned jobs) {
    // Biggest pictures first, so the slowest ones do not end up alone at the tail.
    std::vector<const ArtJob*> order;
    order.reserve(list.size());
    for (const ArtJob& j : list) order.push_back(&j);
    std::stable_sort(order.begin(), order.end(), [](const ArtJob* a, const ArtJob* b) {
        return static_cast<long>(a->width) * a->height > static_cast<long>(b->width) * b->height;
    });

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr firstError;
    auto worker = [&] {
        for (;;) {
            if (failed.load()) return;
            const size_t i = next.fetch_add(1);
            if (i >= order.size()) return;
            try {
                WriteJob(*order[i], out);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!firstError) firstError = std::current_exception();
                failed.store(true);
            }
        }
    };
    const unsigned n = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(order.size())));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace content::art
