/*
 * Renders notes, noise hits and effects sample by sample into a Clip. The instruments turn start
 * and length from seconds into sample counts with At, multiply a waveform by an envelope at t = i
 * / kRate, and pass the product to Clip::Add at the shifted index. Noise generators are built
 * afresh from the caller's seed, and no oscillator or filter state survives a call. Reverb,
 * Normalize, EdgeFades and AlignLoopStart instead rewrite samples already in the clip, so they
 * affect just what was rendered before them.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content::sound {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

// Rounds to the nearest sample, so a product that lands a hair below a whole number does not lose
// a sample. At 44.1 kHz, 0.5 s gives 22050.
long At(double seconds) {
    return std::lround(seconds * kRate);
}
}  // namespace

double NoteFreq(int midi) {
    // Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 81 gives
    // 880 and 57 gives 220.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Bell(Clip& c, double start, double freq, double dur, float amp, double ratio, double index) {
    const long s0 = At(start), n = At(dur);
    // Ties the decay to the length: at t = dur the envelope is down to e^-5, about 0.7 %.
    const double decay = 5.0 / dur;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t * decay) * std::min(1.0, t / 0.002);
        // The modulator fades 1.5 times as fast as the note, so the sound starts rich in overtones
        // and ends close to a plain sine.
        const double mod = index * std::exp(-t * decay * 1.5) * std::sin(kTwoPi * freq * ratio * t);
        const double v = std::sin(kTwoPi * freq * t + mod) +
                         0.25 * std::sin(kTwoPi * freq * 2.01 * t) * std::exp(-t * decay * 2);
        c.Add(s0 + i, static_cast<float>(amp * env * v));
    }
}

void EPiano(Clip& c, double start, double freq, double dur, float amp) {
    // Renders 0.6 s past the note for its release, by which time the extra factor has fallen to
    // e^-7.2, under 0.1 %.
    const long s0 = At(start), n = At(dur + 0.6);
    const long noteEnd = At(dur);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::exp(-t * 1.6) * std::min(1.0, t / 0.004);
        // The factor is about 1 just after t = dur, so the release joins the held part without a
        // step.
        if (i > noteEnd) env *= std::exp(-(t - dur) * 12.0);
        const double mod = 1.4 * std::exp(-t * 5.0) * std::sin(kTwoPi * freq * t);
        const double v =
            std::sin(kTwoPi * freq * t + mod) + 0.15 * std::sin(kTwoPi * freq * 4.0 * t) * std::exp(-t * 8);
        c.Add(s0 + i, static_cast<float>(amp * env * v));
    }
}

void Pluck(Clip& c, double start, double freq, double dur, float amp, double brightness, std::uint64_t seed) {
    // One period of the note in whole samples: 440 Hz at 44.1 kHz gives 100. The minimum of 2
    // keeps the two cells averaged below distinct.
    const int period = std::max(2, static_cast<int>(std::lround(kRate / freq)));
    std::vector<float> line(static_cast<size_t>(period));
    Noise noise(seed);
    float prev = 0;
    for (float& v : line) {
        const float x = noise.Next();
        // One-pole low-pass over the initial noise: brightness 1 leaves it unchanged, smaller
        // values make the pluck duller.
        prev = static_cast<float>(prev + brightness * (x - prev));
        v = prev;
    }
    const long s0 = At(start), n = At(dur);
    // A cell is damped once per period, about dur * freq times, so the loss is spread by that
    // root: 2 s at 220 Hz is 440 passes of about 0.984 each.
    const double decay = std::pow(0.001, 1.0 / (dur * freq));  // -60 dB over the note
    size_t p = 0;
    for (long i = 0; i < n; ++i) {
        const size_t q = (p + 1) % line.size();
        const float out = line[p];
        // Averaging neighbouring cells wears high overtones down faster than low ones, as in a
        // real string.
        line[p] = static_cast<float>(0.5 * (line[p] + line[q]) * decay);
        p = q;
        // Ramps the last 400 samples, about 9 ms, down to 1/400 so the cut-off string does not
        // click.
        const double fade = i > n - 400 ? static_cast<double>(n - i) / 400.0 : 1.0;
        c.Add(s0 + i, static_cast<float>(amp * out * fade));
    }
}

void Bass(Clip& c, double start, double freq, double dur, float amp) {
    const long s0 = At(start), n = At(dur + 0.08);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Falls from full level towards 0.45 and holds there, so a long note keeps sounding until
        // the release.
        double env = std::min(1.0, t / 0.006) * (0.45 + 0.55 * std::exp(-t * 6.0));
        // Linear release over the 0.08 s added to n; the max stops it going negative when n was
        // rounded up.
        if (t > dur) env *= std::max(0.0, 1.0 - (t - dur) / 0.08);
        const double v = std::sin(kTwoPi * freq * t) +
                         0.35 * std::sin(kTwoPi * 2 * freq * t) * std::exp(-t * 8) +
                         0.12 * std::sin(kTwoPi * 3 * freq * t) * std::exp(-t * 12);
        c.Add(s0 + i, static_cast<float>(amp * env * v));
    }
}

void Pad(Clip& c, double start, double freq, double dur, float amp, double cutoff) {
    const long s0 = At(start), n = At(dur);
    Biquad lp = Biquad::LowPass(cutoff, 0.6);
    // At 220 Hz the three sawtooths run at 220, 220.88 and 219.12 Hz and beat slowly against each
    // other.
    const double detune[3] = {1.0, 1.004, 0.996};
    double phase[3] = {0, 0.33, 0.66};
    // Capping both ramps at 35 % of the note keeps them from overlapping: a 2 s note gets 0.7 s
    // each, a 10 s note 1.5 s.
    const double attack = std::min(1.5, dur * 0.35), release = std::min(1.5, dur * 0.35);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            phase[k] += freq * detune[k] / kRate;
            phase[k] -= std::floor(phase[k]);
            v += (2 * phase[k] - 1) * 0.33;
        }
        const double env = std::min({1.0, t / attack, (dur - t) / release});
        c.Add(s0 + i, static_cast<float>(amp * std::max(0.0, env) * lp.Process(static_cast<float>(v))));
    }
}

void Tone(Clip& c, double start, double freq, double dur, float amp, double attack, double release,
          int shape) {
    const long s0 = At(start), n = At(dur);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += freq / kRate;
        phase -= std::floor(phase);
        double v;
        // Shape 1 is a triangle, 2 a sine squashed by tanh towards a square, 3 a rising sawtooth,
        // and other values give a plain sine.
        switch (shape) {
            case 1:
                v = 4 * std::abs(phase - 0.5) - 1;
                break;
            case 2:
                v = std::tanh(4 * std::sin(kTwoPi * phase)) * 0.8;
                break;
            case 3:
                v = 2 * phase - 1;
                break;
            default:
                v = std::sin(kTwoPi * phase);
                break;
        }
        // The smallest of the three terms forms the ramps and plateau. The 1e-4 floor permits zero
        // attack or release; if the ramps overlap, the note peaks below full level.
        const double env = std::min({1.0, t / std::max(attack, 1e-4), (dur - t) / std::max(release, 1e-4)});
        c.Add(s0 + i, static_cast<float>(amp * std::max(0.0, env) * v));
    }
}

void Glide(Clip& c, double start, double f0, double f1, double dur, float amp) {
    const long s0 = At(start), n = At(dur);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Moves by equal ratios in equal times: from 200 to 800 Hz the midpoint is 400, not 500.
        // Both frequencies must be nonzero and of the same sign.
        const double f = f0 * std::pow(f1 / f0, t / dur);
        // Summing the phase keeps the wave continuous while f changes; sin(kTwoPi * f * t) would
        // give the wrong pitch.
        phase += f / kRate;
        const double env = std::min(1.0, t / 0.01) * std::pow(1.0 - t / dur, 2.0);
        c.Add(s0 + i, static_cast<float>(amp * env * std::sin(kTwoPi * phase)));
    }
}

void NoiseBurst(Clip& c, double start, double dur, float amp, double lowCut, double highCut, double attack,
                double decay, std::uint64_t seed) {
    const long s0 = At(start), n = At(dur);
    Noise noise(seed);
    Biquad hp = Biquad::HighPass(lowCut), lp = Biquad::LowPass(highCut);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The exponential starts once the attack is over, and `decay` is its time constant: that
        // many seconds later the level is about 37 %. The last factor closes the final 5 ms.
        const double env = std::min(1.0, t / std::max(attack, 1e-4)) *
                           std::exp(-std::max(0.0, t - attack) / decay) * std::min(1.0, (dur - t) / 0.005);
        c.Add(s0 + i, static_cast<float>(amp * env * lp.Process(hp.Process(noise.Next()))));
    }
}

void Kick(Clip& c, double start, float amp) {
    const long s0 = At(start), n = At(0.35);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 125 Hz towards 45 Hz, which gives the thump.
        const double f = 45 + 80 * std::exp(-t * 30);
        phase += f / kRate;
        c.Add(s0 + i, static_cast<float>(amp * std::exp(-t * 9) * std::sin(kTwoPi * phase)));
    }
}

void Brush(Clip& c, double start, float amp, std::uint64_t seed) {
    NoiseBurst(c, start, 0.22, amp, 1800, 9000, 0.012, 0.07, seed);
}

void HiHat(Clip& c, double start, float amp, std::uint64_t seed) {
    NoiseBurst(c, start, 0.08, amp, 7000, 15000, 0.001, 0.02, seed);
}

void Reverb(Clip& c, float wet, double roomSize, double damping) {
    const std::array<int, 4> combLen = {1557, 1617, 1491, 1422};
    const std::array<int, 2> apLen = {225, 556};
    struct Comb {
        std::vector<float> buf;
        size_t p = 0;
        float store = 0;
    };
    std::array<Comb, 4> combs;
    // roomSize scales the comb delays but not the all-passes. The extra cell keeps the buffer from
    // being empty at size 0, where the modulo below would divide by zero.
    for (size_t k = 0; k < combs.size(); ++k)
        combs[k].buf.assign(static_cast<size_t>(combLen[k] * roomSize) + 1, 0.0f);
    std::array<std::vector<float>, 2> aps;
    std::array<size_t, 2> app = {0, 0};
    for (size_t k = 0; k < aps.size(); ++k) aps[k].assign(static_cast<size_t>(apLen[k]), 0.0f);
    const float feedback = 0.82f;
    const size_t n = c.Size();
    // A loop is run three times so the tail of the previous pass feeds the one that is kept.
    const int passes = c.isLoop ? 3 : 1;
    std::vector<float> out(n, 0.0f);
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const float x = c.samples[i] * 0.25f;
            float sum = 0;
            for (Comb& cb : combs) {
                const float y = cb.buf[cb.p];
                // Low-passes the feedback, so higher damping makes the echoes lose treble sooner;
                // 0 leaves them unfiltered.
                cb.store = static_cast<float>(y * (1 - damping) + cb.store * damping);
                cb.buf[cb.p] = x + cb.store * feedback;
                cb.p = (cb.p + 1) % cb.buf.size();
                sum += y;
            }
            for (size_t k = 0; k < aps.size(); ++k) {
                const float b = aps[k][app[k]];
                const float y = -sum + b;
                aps[k][app[k]] = sum + b * 0.5f;
                app[k] = (app[k] + 1) % aps[k].size();
                sum = y;
            }
            // Earlier passes just charge the delay lines. A one-shot clip has a single pass, and
            // its tail is cut at the clip's end.
            if (pass == passes - 1) out[i] = sum;
        }
    }
    // The dry part drops by half the wet amount: wet 0.4 leaves it at 0.8.
    for (size_t i = 0; i < n; ++i) c.samples[i] = c.samples[i] * (1 - wet * 0.5f) + out[i] * wet;
}

void Normalize(Clip& c, float peak) {
    float m = 0;
    for (float v : c.samples) m = std::max(m, std::abs(v));
    // A silent or empty clip has no peak to scale by, and dividing by it would fill the samples
    // with infinities or NaN.
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : c.samples) v *= k;
}

void EdgeFades(Clip& c, double inSeconds, double outSeconds) {
    const size_t n = c.Size();
    // Fades are limited to the clip's length. On a short clip they may overlap, and their gains
    // then multiply.
    const size_t fi = std::min(n, static_cast<size_t>(At(inSeconds))),
                 fo = std::min(n, static_cast<size_t>(At(outSeconds)));
    for (size_t i = 0; i < fi; ++i) c.samples[i] *= static_cast<float>(i) / static_cast<float>(fi);
    for (size_t i = 0; i < fo; ++i) c.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

void AlignLoopStart(Clip& c) {
    const size_t n = c.Size();
    size_t best = 0;
    float bestValue = 1e9f;
    // Among upward crossings in the first 4000 samples, takes the one with the smallest step, the
    // earliest on a tie. With no crossing, best stays 0 and the rotation changes nothing.
    for (size_t i = 1; i < std::min<size_t>(n, 4000); ++i)
        if (c.samples[i - 1] < 0 && c.samples[i] >= 0 && c.samples[i] - c.samples[i - 1] < bestValue) {
            best = i;
            bestValue = c.samples[i] - c.samples[i - 1];
        }
    std::rotate(c.samples.begin(), c.samples.begin() + static_cast<long>(best), c.samples.end());
}

}  // namespace content::sound
