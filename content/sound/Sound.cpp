/*
 * Synthesises the listed sounds in parallel and writes each one as a WAV file. The workers share
 * only the read-only job list and the output path; each clip belongs to its own task.
 */
#include "sound/Sound.h"

#include <stdexcept>
#include <string_view>

#include "content/draw/Parallel.h"
#include "sound/Wav.h"

namespace content {

void GenerateSounds(const std::filesystem::path& out, unsigned jobs) {
    const std::vector<sound::SoundJob> list = sound::SoundJobs();
    draw::ParallelFor(list.size(), jobs, [&](std::size_t i) {
        const sound::SoundJob& job = list[i];
        try {
            const sound::Clip clip = job.make();
            // This message already starts with "sound ", so the handler below passes it on without
            // adding the name again.
            if (clip.samples.empty()) throw std::runtime_error("sound " + job.name + ": empty clip");
            sound::WriteWav(out / "Sounds" / (job.name + ".wav"), clip.samples, sound::kRate, job.name);
        } catch (const std::exception& e) {
            // Name the sound unless the message already does.
            if (std::string_view(e.what()).starts_with("sound ")) throw;
            // Other errors, such as a failed allocation, would not tell which sound was being
            // made.
            throw std::runtime_error("sound " + job.name + ": " + e.what());
        }
    });
}

}  // namespace content
