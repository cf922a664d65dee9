// A small synthesiser for the game's effects and music: oscillators, envelopes, filters, a few
// instruments and a reverb, writing into mono float buffers at 44.1 kHz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content::sound {

constexpr int kRate = 44100;

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float Next();  // uniform in [-1, 1)

private:
    std::uint64_t state;
};

// A mono clip. A looping clip wraps everything written past its end back to its start, so
// ringing notes and reverb tails carry over the loop point and the seam is inaudible.
struct Clip {
    std::vector<float> samples;
    bool isLoop = false;

    explicit Clip(double seconds, bool loop = false);
    size_t Size() const { return samples.size(); }
    void Add(long index, float v);
};

// Biquad filter (RBJ cookbook).
class Biquad {
public:
    static Biquad LowPass(double freq, double q = 0.707);
    static Biquad HighPass(double freq, double q = 0.707);
    static Biquad BandPass(double freq, double q);
    float Process(float x);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

double NoteFreq(int midi);

// Instruments: each adds one note starting at `start` seconds into the clip.
void Bell(Clip& c, double start, double freq, double dur, float amp, double ratio = 3.5, double index = 2.0);
void EPiano(Clip& c, double start, double freq, double dur, float amp);
void Pluck(Clip& c, double start, double freq, double dur, float amp, double brightness, std::uint64_t seed);
void Bass(Clip& c, double start, double freq, double dur, float amp);
void Pad(Clip& c, double start, double freq, double dur, float amp, double cutoff);
void Tone(Clip& c, double start, double freq, double dur, float amp, double attack, double release,
          int shape);
void Glide(Clip& c, double start, double f0, double f1, double dur, float amp);
void NoiseBurst(Clip& c, double start, double dur, float amp, double lowCut, double highCut, double attack,
                double decay, std::uint64_t seed);
void Kick(Clip& c, double start, float amp);
void Brush(Clip& c, double start, float amp, std::uint64_t seed);
void HiHat(Clip& c, double start, float amp, std::uint64_t seed);

// Schroeder reverb mixed in place; for a looping clip the tail wraps around the loop.
void Reverb(Clip& c, float wet, double roomSize, double damping);
// Scales the clip so its peak sits at `peak` (0..1).
void Normalize(Clip& c, float peak);
// Short fades at both ends of a one-shot clip, so it starts and stops without a click.
void EdgeFades(Clip& c, double inSeconds, double outSeconds);
// Turns a looping clip so it starts at an upward zero crossing near its start.
void AlignLoopStart(Clip& c);

}  // namespace content::sound
