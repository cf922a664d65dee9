// What each sound is: the fourteen effects and the three music loops.
#include <cmath>
#include <numbers>
#include <vector>

#include "sound/Sound.h"

namespace content::sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A continuous bed for a looping clip: `gen` gives one sample per call for the loop length plus
// a crossfade, which is folded back over the start with equal-power fades.
template <typename Gen>
void LoopBed(Clip& c, Gen&& gen, double crossfade) {
    // Meant for a looping clip, because samples from n onwards rely on Add wrapping them to the
    // start; a plain clip would drop them. The crossfade must be no longer than the clip, or the
    // two fades would meet on the same sample.
    const long n = static_cast<long>(c.Size());
    const long f = std::lround(crossfade * kRate);
    // For a 6 s clip with a 0.5 s crossfade, n is 264600 and f is 22050, so gen is called 286650
    // times, in order. Sample n lands on index 0 at full level, right where the sample at the end
    // of the clip would continue, while the opening sample fades in beneath it.
    for (long i = 0; i < n + f; ++i) {
        double g = 1;
        // Squared sine and cosine add up to 1, so two unrelated stretches of noise keep an even
        // loudness across the overlap.
        if (i < f) g = std::sin(0.5 * std::numbers::pi * i / f);
        if (i >= n) g = std::cos(0.5 * std::numbers::pi * (i - n) / f);
        c.Add(i, static_cast<float>(g * gen()));
    }
}

Clip Button() {
    Clip c(0.16);
    Glide(c, 0, 1500, 900, 0.07, 0.5f);
    Tone(c, 0.004, 2200, 0.03, 0.18f, 0.001, 0.025, 0);
    NoiseBurst(c, 0, 0.02, 0.25f, 2000, 9000, 0.0005, 0.004, 11);
    // The fades come before Normalize, so the final level is set on the sound as it will be heard.
    EdgeFades(c, 0.0005, 0.03);
    Normalize(c, 0.8f);
    return c;
}

Clip Check() {
    Clip c(1.0);
    Bell(c, 0.0, NoteFreq(88), 0.7, 0.5f, 3.0, 1.2);
    Bell(c, 0.09, NoteFreq(93), 0.9, 0.55f, 3.0, 1.2);
    // Reverb goes before EdgeFades so that the fade also covers the reverb tail; a clip cut off in
    // mid-tail would end with a click.
    Reverb(c, 0.25f, 0.8, 0.4);
    EdgeFades(c, 0.001, 0.1);
    Normalize(c, 0.85f);
    return c;
}

Clip EvidenceFind() {
    Clip c(2.2);
    const int notes[] = {84, 88, 91, 96, 100};
    // Five rising notes 85 ms apart; the last starts at 0.34 s, while the first is still ringing.
    for (int i = 0; i < 5; ++i) Bell(c, i * 0.085, NoteFreq(notes[i]), 1.4, 0.4f, 3.5, 1.5);
    Pad(c, 0.0, NoteFreq(60), 1.8, 0.18f, 1800);
    Pad(c, 0.0, NoteFreq(67), 1.8, 0.14f, 1800);
    // A fixed seed gives the same sparkle in each build.
    Noise rng(5);
    // Next() + 1 lies in [0, 2), so the cast yields 0 to 11 and the notes run from 100 to 111. The
    // starts go from 0.3 s to 1.21 s.
    for (int i = 0; i < 14; ++i)
        Bell(c, 0.3 + i * 0.07, NoteFreq(100 + static_cast<int>((rng.Next() + 1) * 6)), 0.35, 0.08f, 5.0,
             0.5);
    Reverb(c, 0.35f, 1.0, 0.35);
    EdgeFades(c, 0.001, 0.3);
    Normalize(c, 0.85f);
    return c;
}

Clip Paper() {
    Clip c(0.7);
    NoiseBurst(c, 0.0, 0.45, 0.5f, 900, 5000, 0.16, 0.12, 21);
    NoiseBurst(c, 0.05, 0.4, 0.3f, 3000, 12000, 0.12, 0.1, 22);
    Noise rng(23);
    // Nine crackles at 40 ms steps, each moved by at most 10 ms, so they keep their order and the
    // last comes before the settling sound at 0.42 s. Each has its own seed, 30 to 38, so they do
    // not repeat the same noise.
    for (int i = 0; i < 9; ++i)
        NoiseBurst(c, 0.08 + i * 0.04 + rng.Next() * 0.01, 0.02, 0.3f, 2500, 10000, 0.001, 0.005, 30 + i);
    NoiseBurst(c, 0.42, 0.12, 0.35f, 200, 1500, 0.005, 0.03, 40);  // the page settles
    EdgeFades(c, 0.002, 0.08);
    Normalize(c, 0.7f);
    return c;
}

Clip StageClear() {
    Clip c(2.8);
    const int run[] = {67, 72, 76, 79};
    // The run starts its notes at 0, 0.11, 0.22 and 0.33 s, leading into the chord at 0.48 s; each
    // is doubled an octave higher by a bell.
    for (int i = 0; i < 4; ++i) {
        EPiano(c, i * 0.11, NoteFreq(run[i]), 0.2, 0.35f);
        Bell(c, i * 0.11, NoteFreq(run[i] + 12), 0.6, 0.15f, 3.0, 1.0);
    }
    const int chord[] = {60, 64, 67, 72, 76};
    for (int n : chord) {
        EPiano(c, 0.48, NoteFreq(n), 1.4, 0.22f);
        // Starts 30 ms ahead of the piano notes and ends at 2.55 s, inside the 2.8 s clip.
        Pad(c, 0.45, NoteFreq(n), 2.1, 0.1f, 3000);
    }
    Bell(c, 0.48, NoteFreq(96), 1.8, 0.2f, 3.5, 1.2);
    Bass(c, 0.48, NoteFreq(36), 1.4, 0.35f);
    // The notes 96, 99, 102 and 105 are played twice, quietly, over the held chord.
    for (int i = 0; i < 8; ++i) Bell(c, 0.6 + i * 0.09, NoteFreq(96 + (i % 4) * 3), 0.4, 0.06f, 5.0, 0.4);
    Reverb(c, 0.35f, 1.1, 0.3);
    EdgeFades(c, 0.001, 0.4);
    Normalize(c, 0.85f);
    return c;
}

Clip StageOver() {
    Clip c(2.4);
    // A falling line. The first three notes last 0.34 s at a spacing of 0.3 s and so overlap
    // slightly; the last is held for 1.3 s, to 2.2 s.
    const int notes[] = {67, 63, 60, 59};
    for (int i = 0; i < 4; ++i)
        Tone(c, i * 0.3, NoteFreq(notes[i]), i == 3 ? 1.3 : 0.34, 0.35f, 0.02, 0.15, 1);
    Pad(c, 0.0, NoteFreq(48), 2.2, 0.18f, 900);
    Pad(c, 0.0, NoteFreq(51), 2.2, 0.14f, 900);
    Bass(c, 0.9, NoteFreq(31), 1.2, 0.3f);
    Reverb(c, 0.3f, 1.0, 0.45);
    EdgeFades(c, 0.002, 0.4);
    Normalize(c, 0.8f);
    return c;
}

Clip Fail() {
    // A soft, low double buzz: clearly "no" without being harsh.
    Clip c(0.45);
    Tone(c, 0.0, 196, 0.13, 0.4f, 0.005, 0.04, 2);
    Tone(c, 0.0, 98, 0.13, 0.25f, 0.005, 0.04, 0);
    // The second buzz starts 40 ms after the first ends, which keeps the two apart. Each buzz
    // pairs a tone with the one an octave below, here 164.8 and 82.4 Hz.
    Tone(c, 0.17, 164.8, 0.2, 0.4f, 0.005, 0.08, 2);
    Tone(c, 0.17, 82.4, 0.2, 0.25f, 0.005, 0.08, 0);
    EdgeFades(c, 0.002, 0.05);
    Normalize(c, 0.7f);
    return c;
}

Clip MgChange() {
    Clip c(1.5);
    for (int i = 0; i < 8; ++i) {
        // Each burst is centred 1.35 times higher than the one before, from 400 Hz to about 3270
        // Hz. The bands reach from 0.7 to 1.6 times the centre, so neighbours overlap and the
        // sweep sounds continuous.
        const double f = 400 * std::pow(1.35, i);
        NoiseBurst(c, i * 0.08, 0.35, 0.22f, f * 0.7, f * 1.6, 0.12, 0.12, 50 + i);
    }
    Glide(c, 0.0, 220, 880, 0.8, 0.18f);
    const int shimmer[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Bell(c, 0.7 + i * 0.06, NoteFreq(shimmer[i]), 0.7, 0.16f, 4.0, 0.8);
    Reverb(c, 0.3f, 1.0, 0.4);
    EdgeFades(c, 0.003, 0.2);
    Normalize(c, 0.8f);
    return c;
}

Clip Hint() {
    Clip c(1.3);
    const int notes[] = {84, 86, 88, 91, 93, 96};
    // Six notes 55 ms apart, the last starting at 0.275 s, so all of them ring together.
    for (int i = 0; i < 6; ++i) Bell(c, i * 0.055, NoteFreq(notes[i]), 0.6, 0.28f, 4.0, 0.8);
    Glide(c, 0.0, 600, 2400, 0.4, 0.08f);
    Reverb(c, 0.3f, 0.9, 0.35);
    EdgeFades(c, 0.001, 0.2);
    Normalize(c, 0.8f);
    return c;
}

Clip ClockTick() {
    // One loop holds a tick at 0 and a lower tock at 0.5 s, giving two beats a second. Looping
    // clips get no EdgeFades, because a fade would be heard as a dip on each pass.
    Clip c(1.0, true);
    NoiseBurst(c, 0.0, 0.03, 0.5f, 2500, 9000, 0.0005, 0.006, 61);
    Tone(c, 0.0, 2400, 0.025, 0.3f, 0.0005, 0.02, 0);
    NoiseBurst(c, 0.5, 0.03, 0.45f, 1500, 6000, 0.0005, 0.007, 62);
    Tone(c, 0.5, 1500, 0.03, 0.3f, 0.0005, 0.025, 0);
    Normalize(c, 0.75f);
    AlignLoopStart(c);
    return c;
}

Clip ClockAlarm() {
    Clip c(1.0, true);
    // Two strikes 0.16 s apart, with the rest of the second left for them to die away before the
    // loop repeats.
    for (int i = 0; i < 2; ++i) {
        Bell(c, i * 0.16, NoteFreq(93), 0.5, 0.4f, 2.0, 0.6);
        Tone(c, i * 0.16, NoteFreq(93), 0.12, 0.12f, 0.003, 0.05, 1);
    }
    Reverb(c, 0.2f, 0.7, 0.5);
    Normalize(c, 0.7f);
    AlignLoopStart(c);
    return c;
}

Clip Rain() {
    Clip c(6.0, true);
    {
        // The blocks give each bed its own noise and fresh filter state. This one keeps the hiss
        // between 400 and 7000 Hz; the next adds the low body below 250 Hz.
        Noise n(71);
        Biquad hp = Biquad::HighPass(400), lp = Biquad::LowPass(7000);
        LoopBed(
            c, [&] { return 0.28 * lp.Process(hp.Process(n.Next())); }, 0.5);
    }
    {
        Noise n(72);
        Biquad lp = Biquad::LowPass(250);
        LoopBed(
            c, [&] { return 0.5 * lp.Process(n.Next()); }, 0.5);
    }
    Noise rng(73);
    // About 70 drops a second. Start times cover [0, 6) s, the whole loop, and a drop close to the
    // end wraps to the start.
    for (int i = 0; i < 420; ++i) {
        const double t = (rng.Next() + 1) * 3.0;
        // Centre frequencies lie between 1800 and 6800 Hz. Time, pitch and level are drawn in
        // separate statements, which fixes the order of the draws and with it the result.
        const double f = 1800 + (rng.Next() + 1) * 2500;
        NoiseBurst(c, t, 0.03, 0.15f + 0.1f * rng.Next(), f * 0.7, f * 1.4, 0.0005, 0.006, 100 + i);
    }
    Normalize(c, 0.6f);
    AlignLoopStart(c);
    return c;
}

Clip Thunder() {
    Clip c(4.5);
    NoiseBurst(c, 0.0, 0.4, 0.7f, 800, 9000, 0.003, 0.08, 81);
    Noise n(82);
    // lp1 and lp2 run in series for a steeper cut at 160 Hz; they need separate objects because
    // each holds its own history. lp3 lets through a little more of the body.
    Biquad lp1 = Biquad::LowPass(160), lp2 = Biquad::LowPass(160), lp3 = Biquad::LowPass(500);
    Noise wob(83);
    double slow = 0;
    for (long i = 0; i < static_cast<long>(c.Size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Smooths the noise into a slow drift: a step of 0.0004 per sample amounts to a time
        // constant of 2500 samples, about 57 ms.
        slow += (wob.Next() - slow) * 0.0004;
        // The rumble rises over 0.25 s and falls to about 37 % at 1.4 s; the drift adds an uneven
        // roll on top of a floor of 0.7.
        const double env = std::min(1.0, t / 0.25) * std::exp(-t / 1.4) * (0.7 + 0.6 * std::abs(slow) * 8);
        // Drawn once, so that both filter paths shape the same noise.
        const float x = n.Next();
        const float rumble = lp2.Process(lp1.Process(x)) * 5.0f + lp3.Process(x) * 0.6f;
        c.Add(i, static_cast<float>(env * rumble));
    }
    EdgeFades(c, 0.001, 0.6);
    Normalize(c, 0.9f);
    return c;
}

Clip Audience() {
    // A full tent murmuring: formant-filtered voices rising and falling, now and then a clap.
    Clip c(6.0, true);
    Noise rng(91);
    for (int v = 0; v < 14; ++v) {
        // A separate seed for each voice, 200 to 213, keeps the voices from sharing the same noise
        // and merging into one.
        Noise n(200 + static_cast<std::uint64_t>(v));
        // The draws give each voice a formant of 300 to 1200 Hz, a rate of 2.5 to 6.5 syllables a
        // second and a phase of 0 to 6 radians.
        const double formant = 300 + (rng.Next() + 1) * 450;
        const double rate = 2.5 + (rng.Next() + 1) * 2.0;
        const double phase = (rng.Next() + 1) * 3.0;
        // Syllable rate rounded so each voice's pattern repeats exactly over the loop.
        const double cycles = std::round(rate * 6.0) / 6.0;
        // A rate of 3.3, for example, has been rounded to 20 cycles in 6 s, about 3.33 a second.
        Biquad bp = Biquad::BandPass(formant, 3.0), bp2 = Biquad::BandPass(formant * 2.3, 4.0);
        // Counts the calls of the lambda below, which holds it by reference, and starts again at 0
        // for each voice.
        long i = 0;
        LoopBed(
            c,
            [&] {
                // Time runs on past 6 s during the crossfade. Both sines complete whole periods in
                // 6 s, so the folded tail has the same rhythm as the start it is laid over.
                const double t = static_cast<double>(i++) / kRate;
                // Cutting off the negative half of the sine leaves a pause after each syllable.
                // The second factor swells between 0.2 and 1 every 3 s, twice per loop.
                const double syll = std::max(0.0, std::sin(kTwoPi * cycles * t + phase)) *
                                    (0.6 + 0.4 * std::sin(kTwoPi * t / 3.0 + phase));
                const float x = n.Next();
                return syll * (bp.Process(x) + 0.5 * bp2.Process(x)) * 0.35;
            },
            0.4);
    }
    // Ten claps at random places over the whole loop, each with its own seed so that they differ.
    for (int i = 0; i < 10; ++i) {
        const double t = (rng.Next() + 1) * 3.0;
        NoiseBurst(c, t, 0.05, 0.18f, 800, 5000, 0.001, 0.012, 300 + i);
    }
    Reverb(c, 0.3f, 1.2, 0.4);
    Normalize(c, 0.55f);
    AlignLoopStart(c);
    return c;
}

// ---------------------------------------------------------------- music

struct Chord {
    // The numbers are MIDI notes. MusicStageSelect plays walk, reading four entries from each bar;
    // the other two themes leave walk empty and play bass.
    int bass;
    std::vector<int> voicing;
    std::vector<int> walk;  // bass line for the bar, one note per beat
};

Clip MusicStageSelect() {
    // Night-time jazz in D dorian: ii-V-I with a brushed kit, walking bass and a vibraphone.
    const double beat = 60.0 / 84.0, bar = 4 * beat;
    const std::vector<Chord> bars = {
        {50, {65, 69, 72, 76}, {50, 53, 57, 60}}, {43, {65, 71, 76}, {43, 47, 50, 53}},
        {48, {64, 67, 71, 74}, {48, 52, 55, 59}}, {45, {61, 67, 70, 76}, {45, 49, 52, 55}},
        {50, {65, 69, 72, 76}, {50, 57, 53, 52}}, {43, {65, 71, 76}, {43, 50, 47, 45}},
        {52, {62, 67, 71, 74}, {52, 55, 57, 61}}, {45, {61, 67, 70, 76}, {45, 52, 49, 45}},
    };
    Clip c(bar * static_cast<double>(bars.size()), true);
    // Puts the off-beat at 0.62 of a beat rather than half, for a swung feel; the melody uses the
    // same fraction in its 1.62 positions.
    const double swing = beat * 0.62;
    for (size_t b = 0; b < bars.size(); ++b) {
        const double t0 = static_cast<double>(b) * bar;
        const Chord& ch = bars[b];
        for (int k = 0; k < 4; ++k)
            Bass(c, t0 + k * beat, NoteFreq(ch.walk[static_cast<size_t>(k)] - 12), beat * 0.9, 0.42f);
        for (int n : ch.voicing) {
            EPiano(c, t0, NoteFreq(n), beat * 1.4, 0.1f);
            // The chord is repeated shorter and softer at 1.62 beats, on the swung off-beat after
            // the second beat.
            EPiano(c, t0 + beat + swing, NoteFreq(n), beat * 0.5, 0.07f);
        }
        for (int k = 0; k < 4; ++k) {
            // The seed combines bar and beat, b * 8 + k, so each hit gets its own noise; k stays
            // below 8, so bars cannot collide. The bases 1000, 2000 and 3000 separate the three
            // uses.
            HiHat(c, t0 + k * beat, 0.1f, 1000 + b * 8 + static_cast<std::uint64_t>(k));
            // k counts from 0, so these are the second and fourth beats, where the brush falls.
            if (k % 2 == 1) {
                Brush(c, t0 + k * beat, 0.14f, 2000 + b * 8 + static_cast<std::uint64_t>(k));
                HiHat(c, t0 + k * beat + swing, 0.06f, 3000 + b * 8 + static_cast<std::uint64_t>(k));
            }
        }
    }
    // Vibraphone melody, (bar, beat, midi, beats).
    struct N {
        double bar, beat;
        int midi;
        double len;
    };
    const N melody[] = {
        {0, 0.0, 74, 1.5}, {0, 1.62, 72, 0.5}, {0, 2.0, 69, 2.0}, {1, 0.0, 71, 1.0}, {1, 1.0, 74, 1.0},
        {1, 2.0, 77, 2.0}, {2, 0.0, 76, 3.0},  {2, 3.0, 74, 1.0}, {3, 0.0, 73, 1.5}, {3, 1.62, 76, 0.5},
        {3, 2.0, 79, 2.0}, {4, 0.0, 77, 1.0},  {4, 1.0, 76, 1.0}, {4, 2.0, 74, 1.0}, {4, 3.0, 72, 1.0},
        {5, 0.0, 71, 2.0}, {5, 2.0, 67, 2.0},  {6, 0.0, 67, 1.0}, {6, 1.0, 71, 1.0}, {6, 2.0, 74, 2.0},
        {7, 0.0, 73, 2.0}, {7, 2.0, 69, 2.0},
    };
    // Each note rings 0.8 s past its written length. The last one ends with the final bar, so its
    // ring wraps into the first bar of the next pass.
    for (const N& n : melody)
        Bell(c, n.bar * bar + n.beat * beat, NoteFreq(n.midi), n.len * beat + 0.8, 0.2f, 4.0, 0.6);
    Reverb(c, 0.28f, 1.0, 0.4);
    Normalize(c, 0.7f);
    AlignLoopStart(c);
    return c;
}

Clip MusicMainGame() {
    // Stage tension in A minor: a plucked ostinato, low pad and ticking hats.
    const double beat = 60.0 / 100.0, bar = 4 * beat;
    const std::vector<Chord> bars = {
        {45, {57, 60, 64}, {}},
        {41, {57, 60, 65}, {}},
        {38, {57, 62, 65}, {}},
        {40, {56, 59, 64}, {}},
    };
    const int loops = 3;
    // Twelve bars of 2.4 s make 28.8 s. The 4 here and in t0 stands for the number of bars, so a
    // change to the bar list must change both, as well as accents below.
    Clip c(bar * 4 * loops, true);
    for (int l = 0; l < loops; ++l)
        for (size_t b = 0; b < bars.size(); ++b) {
            const double t0 = (static_cast<double>(l) * 4 + static_cast<double>(b)) * bar;
            const Chord& ch = bars[b];
            // Indexes into the chord voicing, so each chord needs at least three notes.
            const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int e = 0; e < 8; ++e) {
                // The fifth eighth note jumps up an octave: the first bar plays 57, 60, 64, 60,
                // 69, 64, 60, 64.
                const int n = ch.voicing[static_cast<size_t>(pattern[e])] + (e == 4 ? 12 : 0);
                // Pass, bar and step make up the seed, so repeats of a note differ slightly; the
                // last one uses 5000 + 237. Steps 0 and 4 are played louder to mark the half bars.
                Pluck(c, t0 + e * beat / 2, NoteFreq(n), 0.5, e % 4 == 0 ? 0.35f : 0.25f, 0.5,
                      5000 + static_cast<std::uint64_t>(l * 100 + static_cast<int>(b) * 10 + e));
            }
            Bass(c, t0, NoteFreq(ch.bass - 12), bar * 0.45, 0.4f);
            Bass(c, t0 + bar * 0.5, NoteFreq(ch.bass - 12), bar * 0.45, 0.3f);
            // Held 0.4 s into the next bar so that the chords melt together; the last bar's pad
            // runs over the loop point in the same way.
            for (int n : ch.voicing) Pad(c, t0, NoteFreq(n - 12), bar + 0.4, 0.05f, 900);
            Kick(c, t0, 0.45f);
            Kick(c, t0 + 2 * beat, 0.3f);
            for (int e = 0; e < 8; ++e)
                HiHat(c, t0 + e * beat / 2, e % 2 ? 0.05f : 0.09f,
                      6000 + static_cast<std::uint64_t>(l * 100 + static_cast<int>(b) * 10 + e));
            // The first pass has no bells, the second adds one per bar, and the third plays them
            // an octave higher, so 76 becomes 88. This builds up the three otherwise equal passes.
            if (l == 1 || l == 2) {
                const int accents[] = {76, 77, 74, 71};
                Bell(c, t0 + 3 * beat, NoteFreq(accents[b] + (l == 2 ? 12 : 0)), 1.2, 0.1f, 3.0, 1.0);
            }
        }
    Reverb(c, 0.22f, 0.9, 0.45);
    Normalize(c, 0.65f);
    AlignLoopStart(c);
    return c;
}

Clip MusicPrologue() {
    // A music box over a warm pad: the story about to begin, in F major.
    const double beat = 60.0 / 72.0, bar = 4 * beat;
    const std::vector<Chord> bars = {
        {41, {65, 69, 72}, {}}, {38, {62, 65, 69}, {}}, {46, {62, 65, 70}, {}}, {48, {64, 67, 72}, {}},
        {41, {65, 69, 72}, {}}, {38, {62, 65, 69}, {}}, {46, {62, 65, 70}, {}}, {48, {60, 64, 67}, {}},
    };
    Clip c(bar * static_cast<double>(bars.size()), true);
    for (size_t b = 0; b < bars.size(); ++b) {
        const double t0 = static_cast<double>(b) * bar;
        const Chord& ch = bars[b];
        // The pad enters 0.2 s before its bar and ends 0.4 s into the next. In the first bar the
        // start is negative, which a looping clip maps to its last 0.2 s.
        for (int n : ch.voicing) Pad(c, t0 - 0.2, NoteFreq(n - 12), bar + 0.6, 0.07f, 1400);
        Bass(c, t0, NoteFreq(ch.bass - 12), bar * 0.9, 0.3f);
        // Broken chord in the music box.
        for (int e = 0; e < 4; ++e)
            Bell(c, t0 + e * beat + beat * 0.5, NoteFreq(ch.voicing[static_cast<size_t>(e % 3)] + 12), 1.2,
                 0.09f, 5.0, 0.5);
    }
    // One row per bar and one MIDI note per beat, with 0 for a rest: the fourth bar plays 79,
    // rest, 76, rest. The rows must match the eight bars above.
    const int melody[8][4] = {
        {81, 79, 77, 79}, {77, 76, 74, 0},  {74, 77, 82, 81}, {79, 0, 76, 0},
        {81, 84, 82, 81}, {79, 77, 76, 77}, {74, 77, 79, 82}, {81, 79, 76, 0},
    };
    // The melody falls on the beats and the broken chord halfway between them. Notes last 1.8 s
    // against a beat of 0.83 s, so they ring over each other like a music box.
    for (int b = 0; b < 8; ++b)
        for (int k = 0; k < 4; ++k)
            if (melody[b][k]) Bell(c, b * bar + k * beat, NoteFreq(melody[b][k]), 1.8, 0.22f, 5.0, 0.7);
    Reverb(c, 0.35f, 1.2, 0.35);
    Normalize(c, 0.7f);
    AlignLoopStart(c);
    return c;
}

}  // namespace

// The entries hold functions, not clips: nothing is synthesised until a worker calls make. Each
// name becomes a file name, so names must be unique or two jobs would write the same file.
std::vector<SoundJob> SoundJobs() {
    return {
        {"bgm_stageSelect", MusicStageSelect},
        {"bgm_mainGame", MusicMainGame},
        {"bgm_prologue", MusicPrologue},
        {"sfx_audience", Audience},
        {"sfx_rain", Rain},
        {"sfx_thunder", Thunder},
        {"sfx_stageClear", StageClear},
        {"sfx_stageOver", StageOver},
        {"sfx_evidenceFind", EvidenceFind},
        {"sfx_mgchange", MgChange},
        {"sfx_hint", Hint},
        {"sfx_check", Check},
        {"sfx_paper", Paper},
        {"sfx_fail", Fail},
        {"sfx_button", Button},
        {"sfx_clock", ClockTick},
        {"sfx_clockAlarm", ClockAlarm},
    };
}

}  // namespace content::sound
