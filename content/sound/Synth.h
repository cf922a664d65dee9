// A small synthesiser for the game's effects and music: oscillators, envelopes, filters, a few
// instruments and a reverb, writing into mono float buffers at 44.1 kHz.
#pragma once

#include <cstdint>

#include "sound/Biquad.h"
#include "sound/Clip.h"
#include "sound/Noise.h"

namespace content::sound {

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
