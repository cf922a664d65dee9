// 16-bit PCM WAV files, mono, 44.1 kHz.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content::sound {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Samples are clamped to [-1, 1] and rounded. Written to a temporary file and renamed into
// place; throws std::runtime_error naming `name` on failure.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
              const std::string& name);

// Reads a PCM WAV (RIFF/WAVE with "fmt " and "data" chunks); throws std::runtime_error with the
// reason when the file is not one.
WavInfo ReadWav(const std::filesystem::path& path);

}  // namespace content::sound
