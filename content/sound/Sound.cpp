#include "sound/Sound.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "sound/Wav.h"

namespace content {

void GenerateSounds(const std::filesystem::path& out, unsigned jobs) {
    const std::vector<sound::SoundJob> list = sound::SoundJobs();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr firstError;
    auto worker = [&] {
        for (;;) {
            if (failed.load()) return;
            const size_t i = next.fetch_add(1);
            if (i >= list.size()) return;
            const sound::SoundJob& job = list[i];
            try {
                const sound::Clip clip = job.make();
                if (clip.samples.empty()) throw std::runtime_error("sound " + job.name + ": empty clip");
                sound::WriteWav(out / "Sounds" / (job.name + ".wav"), clip.samples, sound::kRate, job.name);
            } catch (const std::exception& e) {
                std::lock_guard lock(errorMutex);
                const std::string what = e.what();
                if (!firstError)
                    firstError =
                        what.rfind("sound ", 0) == 0
                            ? std::current_exception()
                            : std::make_exception_ptr(std::runtime_error("sound " + job.name + ": " + what));
                failed.store(true);
            }
        }
    };
    const unsigned n = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(list.size())));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace content
