// Sample sounds: our own synthesised WAV files (mono, 22,050 Hz) for the music tracks, the match
// effects, the crowd and chants and the menu sounds, as loose files under "sound/". The engine plays
// them at a tenth of full scale, so they are made loud. Deterministic: a fixed seed for the noise.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "WavWriter.h"

namespace {

// Builds waveforms as vectors of doubles and writes them as 16-bit WAV files. Tone and NoiseBurst
// add into a wave and lengthen it when needed, so sounds are layered by repeated calls; the other
// makers return whole waves, built from these two or sample by sample. Amplitudes count only
// relative to each other inside one wave, because Add passes each wave through ToPcm, which scales
// it to a common peak. The noise seeds are fixed in the code, so a rebuild gives the same samples.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<double>;  // samples in -1 to 1

// A linear congruential generator that wraps modulo 2^32. Next drops the low 8 bits, the least
// random ones in such a generator, and maps the other 24 to at least -1 and below 1.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

int Frames(double seconds) { return static_cast<int>(seconds * kRate); }

// Adds a tone at t0 seconds: freq Hz, sliding to freqEnd, a few harmonics, attack and decay.
void Tone(Wave& w, double t0, double dur, double freq, double amp, double freqEnd = 0, int harmonics = 1,
          double attack = 0.005, double decay = 1.0) {
    if (freqEnd <= 0) freqEnd = freq;
    int start = Frames(t0), n = Frames(dur);
    // Grows the wave but does not cut it; new frames are silent, so a gap before t0 stays silence.
    if (static_cast<int>(w.size()) < start + n) w.resize(start + n, 0.0);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = freq + (freqEnd - freq) * i / n;
        // The phase is summed step by step so that a sliding pitch stays continuous; taking it
        // from the current f times t would bend the slide.
        phase += 2 * kPi * f / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / h;
        // After the attack the level falls to e^-3, about 5 percent, in dur * decay seconds: a
        // decay of 0.5 gets there about halfway through the tone, 1.6 leaves roughly 15 percent at
        // its end.
        double env = t < attack ? t / attack : std::exp(-(t - attack) * 3.0 / (dur * decay));
        w[start + i] += amp * env * v;
    }
}

// Adds low-passed noise: cutoff 0..1 (higher is brighter), with an envelope of attack and release.
void NoiseBurst(Wave& w, double t0, double dur, double amp, double cutoff, uint32_t seed, double attack = 0.002,
                double release = 0.05) {
    int start = Frames(t0), n = Frames(dur);
    if (static_cast<int>(w.size()) < start + n) w.resize(start + n, 0.0);
    Noise rnd(seed);
    double y = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate, left = dur - t;
        // One-pole low-pass: y moves by the cutoff's share towards each new sample. A low cutoff
        // makes the noise quieter as well as duller.
        y += cutoff * (rnd.Next() - y);
        double env = std::fmin(1.0, std::fmin(t / attack, left / release));
        w[start + i] += amp * env * y;
    }
}

// A crowd bed: several bands of noise swelling slowly; level 0..1 sets how busy it sounds.
Wave Crowd(double seconds, double level, uint32_t seed) {
    Wave w(Frames(seconds), 0.0);
    Noise rnd(seed);
    double a = 0, b = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        a += 0.08 * (rnd.Next() - a);
        b += 0.35 * (rnd.Next() - b);
        // Two whole swells fit in any length, so the swell ends at the phase it began with. It
        // moves between 0.5 and 1.0, and the seed shifts its start.
        double swell = 0.75 + 0.25 * std::sin(2 * kPi * t / seconds * 2 + seed % 7);
        w[i] = (1.6 * a + 0.5 * b * level) * swell * (0.4 + 0.6 * level);
    }
    // Loop seam: fade the last 50 ms into the first.
    int fade = Frames(0.05);
    for (int i = 0; i < fade; ++i) {
        double k = static_cast<double>(i) / fade;
        w[w.size() - fade + i] = w[w.size() - fade + i] * (1 - k) + w[i] * k;
    }
    return w;
}

// Crossfades linearly from one wave into the other, over the length of the shorter. Both keep
// their own gain here, so a busy crowd stays louder than a quiet one within the file.
Wave Ramp(const Wave& from, const Wave& to) {
    Wave w(std::min(from.size(), to.size()));
    for (size_t i = 0; i < w.size(); ++i) {
        double k = static_cast<double>(i) / w.size();
        w[i] = from[i] * (1 - k) + to[i] * k;
    }
    return w;
}

// A chant: the crowd bed with a sung phrase of notes (Hz, beats) on top.
Wave Chant(const std::vector<std::pair<double, double>>& phrase, double beat, uint32_t seed) {
    double length = 0;
    for (const auto& n : phrase) length += n.second * beat;
    Wave w = Crowd(length + 0.3, 0.8, seed);
    double t = 0.1;
    for (const auto& n : phrase) {
        double d = n.second * beat;
        // A frequency of 0 is a rest: no tone, but t still moves on, so {0, 2} at 0.3 s a beat is
        // 0.6 s of crowd alone.
        if (n.first > 0)
            for (int voice = 0; voice < 3; ++voice)  // a few voices slightly apart
                Tone(w, t + 0.01 * voice, d * 0.95, n.first * (1 + 0.004 * voice), 0.12, 0, 5, 0.04, 1.6);
        t += d;
    }
    return w;
}

// A music loop: bass, chord arpeggios and a lead over a progression of root notes (semitones from A).
Wave Music(double bpm, const std::vector<int>& roots, const std::vector<int>& lead, double baseHz) {
    double beat = 60.0 / bpm;
    // Four beats a bar and one bar a root: four roots at 128 bpm give 16 * 0.46875 = 7.5 s. The
    // parts are timed to end within their bar, which keeps the loop to whole bars.
    Wave w(Frames(beat * 4 * roots.size()), 0.0);
    auto hz = [&](int semis) { return baseHz * std::pow(2.0, semis / 12.0); };
    for (size_t bar = 0; bar < roots.size(); ++bar) {
        double t = bar * 4 * beat;
        int r = roots[bar];
        for (int b = 0; b < 4; ++b) {
            Tone(w, t + b * beat, beat * 0.9, hz(r - 12), 0.30, 0, 3, 0.01, 0.7);
            // An even root gets a third of 4 semitones, an odd one 3: root 0 gives 0, 4, 7 and
            // root 5 gives 5, 8, 12.
            int chord[3] = {r, r + (r % 2 ? 3 : 4), r + 7};
            for (int k = 0; k < 2; ++k)
                Tone(w, t + b * beat + k * beat / 2, beat / 2, hz(chord[(b + k) % 3] + 12), 0.12, 0, 2);
            // Off-beat hat.
            NoiseBurst(w, t + b * beat + beat / 2, 0.04, 0.10, 0.9, 77u + b);
        }
        for (int k = 0; k < 2; ++k) {
            // Two lead notes a bar, counted from the bar's root and wrapping round the list, which
            // must not be empty; -99 is a rest.
            int note = lead[(bar * 2 + k) % lead.size()];
            if (note > -99) Tone(w, t + k * 2 * beat, 2 * beat * 0.95, hz(r + note + 12), 0.16, 0, 4, 0.03, 1.5);
        }
    }
    return w;
}

Wave Whistle(const std::vector<double>& blasts) {
    Wave w;
    double t = 0;
    for (double d : blasts) {
        int start = Frames(t), n = Frames(d);
        // Room for the blast and 0.12 s of silence, the same step t takes below, so {0.35, 0.9}
        // starts its second blast at 0.47 s.
        w.resize(start + n + Frames(0.12), 0.0);
        double phase = 0;
        Noise rnd(5);
        for (int i = 0; i < n; ++i) {
            double s = static_cast<double>(i) / kRate;
            double f = 2700 + 180 * std::sin(2 * kPi * 28 * s);  // the pea's trill
            phase += 2 * kPi * f / kRate;
            double env = std::fmin(1.0, std::fmin(s / 0.01, (d - s) / 0.02));
            w[start + i] += env * (0.5 * std::sin(phase) + 0.08 * rnd.Next());
        }
        t += d + 0.12;
    }
    return w;
}

// A thump that slides from twice lowHz down to 0.6 of it, under a short burst of noise: 90 gives
// 180 Hz falling to 54. A higher bright makes the burst sharper.
Wave Kick(double lowHz, double bright, double amp) {
    Wave w;
    Tone(w, 0, 0.12, lowHz * 2, amp, lowHz * 0.6, 1, 0.001, 0.5);
    NoiseBurst(w, 0, 0.05, amp * 0.7, bright, 11u, 0.001, 0.04);
    return w;
}

std::vector<int16_t> ToPcm(const Wave& w) {
    // Starts above zero so that a silent wave does not divide by zero.
    double peak = 1e-9;
    for (double v : w) peak = std::fmax(peak, std::fabs(v));
    // The loudest sample becomes 30000, inside the 16-bit limit of 32767, however high the added
    // parts pile up: a peak of 1.2 gives k = 25000.
    double k = 30000.0 / peak;
    std::vector<int16_t> out(w.size());
    for (size_t i = 0; i < w.size(); ++i) out[i] = static_cast<int16_t>(std::lround(w[i] * k));
    return out;
}

void Add(kvcontent::Context& ctx, const std::string& name, const Wave& w) {
    ctx.AddLoose("sound/" + name + ".wav", kvtools::WriteWav16(ToPcm(w), kRate));
}

bool BuildSounds(kvcontent::Context& ctx) {
    // Music: short loops.
    Add(ctx, "m_match_intro", Music(128, {0, 5, 7, 5}, {7, 4, 9, 7, 12, 7, 4, 2}, 220));
    Add(ctx, "m_menu2", Music(112, {0, 8, 3, 10}, {7, 3, 5, 2, 7, 10, 3, -99}, 196));
    Add(ctx, "m_splash_menu", Music(120, {0, 7, 9, 5}, {4, 7, 12, 11, 9, 7, 4, 2}, 233));
    Add(ctx, "m_team_formation", Music(96, {0, 3, 5, 7}, {3, -99, 5, 7, 3, 0, -99, 7}, 175));

    // Match effects.
    Add(ctx, "sfx_block_ball", Kick(90, 0.4, 0.9));
    Wave c;
    NoiseBurst(c, 0, 0.18, 0.8, 0.25, 3u, 0.01, 0.12);
    Tone(c, 0, 0.1, 160, 0.5, 110);
    Add(ctx, "sfx_catch_slow", c);
    Add(ctx, "sfx_head", Kick(160, 0.3, 0.8));
    Wave post;
    Tone(post, 0, 0.9, 880, 0.6, 0, 3, 0.001, 0.6);
    // A fifth above the first tone; its smaller decay value makes it die away sooner.
    Tone(post, 0, 0.9, 1320, 0.3, 0, 1, 0.001, 0.4);
    NoiseBurst(post, 0, 0.03, 0.8, 0.8, 9u);
    Add(ctx, "sfx_hit_goalpost", post);
    Wave net;
    NoiseBurst(net, 0, 0.45, 0.7, 0.15, 21u, 0.02, 0.3);
    Add(ctx, "sfx_net", net);
    Add(ctx, "sfx_pass", Kick(110, 0.5, 0.7));
    Add(ctx, "sfx_shoot", Kick(80, 0.7, 1.0));
    Wave tackle;
    NoiseBurst(tackle, 0, 0.25, 0.8, 0.5, 33u, 0.005, 0.15);
    Tone(tackle, 0.02, 0.12, 120, 0.5, 70);
    Add(ctx, "sfx_tackle", tackle);
    Add(ctx, "sfx_whistle_bigfault", Whistle({0.9}));
    Add(ctx, "sfx_whistle_end", Whistle({0.35, 0.35, 1.1}));
    Add(ctx, "sfx_whistle_engagement", Whistle({0.6}));
    Add(ctx, "sfx_whistle_fault", Whistle({0.3}));
    Add(ctx, "sfx_whistle_halftime", Whistle({0.35, 0.9}));
    Add(ctx, "sfx_whistle_out", Whistle({0.2, 0.2}));

    // Crowd.
    Wave busy = Crowd(4.0, 1.0, 101u), quiet = Crowd(4.0, 0.35, 202u);
    Add(ctx, "sfx_busy_crowd_1", busy);
    Add(ctx, "sfx_quiet_crowd_1", quiet);
    Add(ctx, "sfx_busy2quiet", Ramp(Crowd(3.8, 1.0, 303u), Crowd(3.8, 0.35, 304u)));
    Add(ctx, "sfx_quiet2busy", Ramp(Crowd(3.9, 0.35, 305u), Crowd(3.9, 1.0, 306u)));
    auto cheer = [](double seconds, double level, uint32_t seed) {
        Wave w = Crowd(seconds, level, seed);
        for (size_t i = 0; i < w.size(); ++i) {
            double t = static_cast<double>(i) / w.size();
            // Rises over the first eighth of the wave while a slow fall takes it to 0.3 at the
            // end; in a cheer of 2 s the rise lasts 0.25 s.
            w[i] *= std::fmin(1.0, t * 8) * (1.0 - t * 0.7);
        }
        return w;
    };
    Add(ctx, "sfx_applause_light", cheer(2.0, 0.6, 401u));
    Add(ctx, "sfx_applause_medium", cheer(2.5, 0.9, 402u));
    Add(ctx, "sfx_crowd_excitement", cheer(2.0, 1.0, 403u));
    Add(ctx, "sfx_crowd_score", cheer(4.0, 1.0, 404u));
    Add(ctx, "sfx_score_vs_own_team", cheer(3.0, 0.5, 405u));
    Wave boo = cheer(2.5, 0.7, 406u);
    // Six voices enter 0.05 s apart, each sliding down 20 Hz. The last starts at 0.35 s and runs
    // 2.2 s, so Tone lengthens the 2.5 s wave to 2.55 s.
    for (int v = 0; v < 6; ++v) Tone(boo, 0.1 + 0.05 * v, 2.2, 140 + 9 * v, 0.08, 120 + 9 * v, 4, 0.2, 1.5);
    Add(ctx, "sfx_boo_large", boo);
    Add(ctx, "sfx_boo_medium", boo);
    Wave boom = Crowd(3.0, 0.9, 407u);
    // Six thumps half a second apart fill the 3 s exactly, so the beat carries on when the wave
    // repeats.
    for (int b = 0; b < 6; ++b) Tone(boom, b * 0.5, 0.3, 70, 0.6, 50, 1, 0.002, 0.5);
    Add(ctx, "sfx_crowd_loop_boom", boom);
    Wave horns = Crowd(2.5, 0.7, 408u);
    for (int h = 0; h < 4; ++h) Tone(horns, 0.2 + h * 0.45, 0.4, 233 + 12 * h, 0.2, 0, 8, 0.02, 2.0);
    Add(ctx, "sfx_horns_1", horns);

    // Chants: our own tunes, one per country and the generic ones.
    const double A = 220, C = 261.6, D = 293.7, E = 329.6, F = 349.2, G = 392.0, Ah = 440.0;
    // The phrases below are 8 beats long, the ole loop's 12; 8 beats at 0.3 s and Chant's extra
    // 0.3 s make 2.7 s.
    Add(ctx, "sfx_crowd_chant", Chant({{G, 1}, {G, 1}, {E, 2}, {G, 1}, {G, 1}, {E, 2}}, 0.3, 501u));
    Add(ctx, "sfx_crowd_chant2", Chant({{C, 1}, {E, 1}, {G, 2}, {E, 1}, {C, 3}}, 0.28, 502u));
    Add(ctx, "sfx_crowd_chant3", Chant({{D, 2}, {F, 1}, {Ah, 1}, {G, 2}, {0, 2}}, 0.3, 503u));
    Add(ctx, "sfx_crowd_chant_ole_loop", Chant({{E, 2}, {G, 2}, {E, 2}, {G, 2}, {Ah, 1}, {G, 1}, {E, 2}}, 0.3, 504u));
    Add(ctx, "sfx_england_chant_loop", Chant({{D, 1}, {D, 1}, {E, 1}, {C, 1}, {D, 2}, {0, 2}}, 0.3, 511u));
    Add(ctx, "sfx_france_chant_loop", Chant({{C, 1}, {C, 1}, {F, 2}, {G, 2}, {Ah, 2}}, 0.3, 512u));
    Add(ctx, "sfx_germany_chant_loop", Chant({{G, 1}, {E, 1}, {C, 1}, {E, 1}, {G, 2}, {0, 2}}, 0.28, 513u));
    Add(ctx, "sfx_portugal_chant_loop", Chant({{A, 1}, {C, 1}, {E, 2}, {D, 1}, {C, 1}, {A, 2}}, 0.3, 514u));
    Add(ctx, "sfx_greece_chant_loop", Chant({{E, 1}, {F, 1}, {E, 1}, {D, 1}, {E, 4}}, 0.25, 515u));
    Add(ctx, "sfx_croatia_chant_loop", Chant({{C, 2}, {D, 2}, {E, 2}, {C, 2}}, 0.3, 516u));
    Add(ctx, "sfx_brazil_loop", Chant({{Ah, 1}, {G, 1}, {Ah, 1}, {0, 1}, {Ah, 1}, {G, 1}, {E, 2}}, 0.2, 517u));
    Add(ctx, "sfx_usa_loop", Chant({{E, 2}, {E, 2}, {0, 1}, {E, 1}, {E, 1}, {E, 1}}, 0.3, 518u));

    // Menu sounds: short clicks and blips.
    Wave back, browse, confirm, pause, unpause;
    Tone(back, 0, 0.09, 900, 0.8, 600, 2, 0.002, 0.5);
    Tone(browse, 0, 0.04, 1400, 0.8, 0, 2, 0.001, 0.4);
    Tone(confirm, 0, 0.08, 880, 0.7, 0, 2, 0.002, 0.6);
    Tone(confirm, 0.08, 0.16, 1320, 0.7, 0, 2, 0.002, 0.6);
    Tone(pause, 0, 0.12, 700, 0.8, 500, 3, 0.002, 0.6);
    Tone(unpause, 0, 0.12, 500, 0.8, 700, 3, 0.002, 0.6);
    Add(ctx, "sfx_menu_back", back);
    Add(ctx, "sfx_menu_browse", browse);
    Add(ctx, "sfx_menu_confirm", confirm);
    Add(ctx, "sfx_menu_pause", pause);
    Add(ctx, "sfx_menu_unpause", unpause);

    // The commentary line the options play as a sample of the commentary volume: two rising and falling
    // syllables with a voice's harmonics.
    Wave line;
    Tone(line, 0, 0.22, 210, 0.7, 250, 7, 0.02, 0.7);
    // Starts 0.04 s after the first syllable ends; the frames Tone adds leave that gap silent.
    Tone(line, 0.26, 0.4, 260, 0.7, 170, 7, 0.02, 0.9);
    Add(ctx, "vfx_wonderful", line);
    return true;
}

}  // namespace

KV_CONTENT_STEP("sounds", BuildSounds);
