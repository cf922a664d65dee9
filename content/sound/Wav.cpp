/*
 * Writes float samples as a 16-bit mono PCM WAV and parses 16-bit PCM files back under strict
 * checks. WriteWav builds the complete file in memory with the Put helpers before handing it to
 * draw::WriteFileAtomic. ReadWav loads the whole file, then walks its chunks with the Get helpers
 * and throws at the first inconsistency.
 */
#include "sound/Wav.h"

#include "content/draw/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace content::sound {

namespace {

// Emits the low byte first, as RIFF requires, whatever the host's byte order: 0x01020304 becomes
// 04 03 02 01.
void Put32(std::vector<char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::vector<char>& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void PutTag(std::vector<char>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

std::uint32_t Get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
              const std::string& name) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 100 samples make 200 data bytes, 236
    // here and a 244-byte file.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<std::uint32_t>(sampleRate));
    Put32(b, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float v : samples) {
        // Clamping first keeps the result inside 16 bits; the scale is symmetric, so -1 becomes
        // -32767 and not -32768.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }

    try {
        draw::WriteFileAtomic(path, b.data(), b.size());
    } catch (const std::exception& e) {
        throw std::runtime_error("sound " + name + ": " + e.what());
    }
}

WavInfo ReadWav(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error(path.string() + ": cannot open");
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(path.string() + ": not a RIFF/WAVE file");
    // Refuses truncated files as well as files with bytes after the RIFF data.
    if (Get32(b.data() + 4) + 8 != b.size())
        throw std::runtime_error(path.string() + ": RIFF size does not match the file");
    WavInfo info;
    bool haveFmt = false, haveData = false;
    size_t p = 12;
    while (p + 8 <= b.size()) {
        const std::uint32_t len = Get32(b.data() + p + 4);
        // Checked before the body is read, so a false length cannot lead past the buffer.
        if (p + 8 + len > b.size()) throw std::runtime_error(path.string() + ": chunk runs past the end");
        const unsigned char* body = b.data() + p + 8;
        if (std::memcmp(b.data() + p, "fmt ", 4) == 0) {
            if (len < 16 || Get16(body) != 1) throw std::runtime_error(path.string() + ": not PCM");
            info.channels = Get16(body + 2);
            info.sampleRate = static_cast<int>(Get32(body + 4));
            info.bitsPerSample = Get16(body + 14);
            const std::uint32_t byteRate = Get32(body + 8);
            const std::uint16_t align = Get16(body + 12);
            // The derived fields must agree with the basic ones: 16-bit mono at 44100 Hz needs
            // align 2 and byte rate 88200.
            if (align != info.channels * info.bitsPerSample / 8 ||
                byteRate != static_cast<std::uint32_t>(info.sampleRate) * align)
                throw std::runtime_error(path.string() + ": inconsistent format chunk");
            haveFmt = true;
        } else if (std::memcmp(b.data() + p, "data", 4) == 0) {
            // The format chunk must come first, because the sample width is needed to interpret
            // the data.
            if (!haveFmt || info.bitsPerSample != 16)
                throw std::runtime_error(path.string() + ": data before format, or not 16-bit");
            info.samples.resize(len / 2);
            // Get16 returns an unsigned value and the cast restores the sign, so 0xFFFF becomes
            // -1.
            for (size_t i = 0; i < info.samples.size(); ++i)
                info.samples[i] = static_cast<std::int16_t>(Get16(body + 2 * i));
            haveData = true;
        }
        // Chunks start on even offsets and len leaves out the padding byte, so a 5-byte body
        // advances 14. Chunks with other tags are skipped here.
        p += 8 + len + (len & 1);
    }
    if (!haveFmt || !haveData) throw std::runtime_error(path.string() + ": missing fmt or data chunk");
    return info;
}

}  // namespace content::sound
