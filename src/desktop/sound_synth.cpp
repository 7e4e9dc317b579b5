#include "desktop/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>

namespace bv {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A clip under construction: samples in full-scale units (1.0 = loudest).
class Clip {
 public:
  Clip(int rate, double seconds)
      : rate_(rate), samples_(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0) {}

  int rate() const { return rate_; }
  std::size_t size() const { return samples_.size(); }
  double time(std::size_t i) const { return static_cast<double>(i) / rate_; }
  std::size_t index(double seconds) const {
    const auto i = static_cast<long>(std::lround(seconds * rate_));
    return static_cast<std::size_t>(std::clamp(i, 0L, static_cast<long>(size())));
  }
  double& operator[](std::size_t i) { return samples_[i]; }
  std::vector<double>& samples() { return samples_; }

 private:
  int rate_;
  std::vector<double> samples_;
};

// Deterministic white noise in [-1, 1) (xorshift32), so clips never change between runs.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }
  double range(double lo, double hi) { return lo + (hi - lo) * (next() + 1.0) / 2.0; }

 private:
  std::uint32_t state_;
};

double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Linear rise over attack seconds, then exponential fall with time constant tau.
double strike(double t, double attack, double tau) {
  return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

// Adds a sine voice from start for length seconds; freq(t) and amp(t) take the
// time since the voice began. The phase is integrated, so glides stay smooth.
// Partials near or above half the sample rate are left out: they would fold back
// as stray low tones, the more so at low rates.
template <class Freq, class Amp>
void addVoice(Clip& clip, double start, double length, Freq freq, Amp amp) {
  const std::size_t from = clip.index(start);
  const std::size_t to = clip.index(start + length);
  const double ceiling = 0.45 * clip.rate();
  double phase = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double t = clip.time(i) - start;
    const double f = freq(t);
    if (f < ceiling) clip[i] += amp(t) * std::sin(phase);
    phase += kTwoPi * f / clip.rate();
  }
}

// Two-operator FM: a carrier at freq bent by a modulator at freq * ratio; index(t)
// sets how bright the tone is, so a falling index gives the ring of a struck bell.
template <class Index, class Amp>
void addFm(Clip& clip, double start, double length, double freq, double ratio, Index index,
           Amp amp) {
  const std::size_t from = clip.index(start);
  const std::size_t to = clip.index(start + length);
  double carrier = 0.0;
  double modulator = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double t = clip.time(i) - start;
    clip[i] += amp(t) * std::sin(carrier + index(t) * std::sin(modulator));
    carrier += kTwoPi * freq / clip.rate();
    modulator += kTwoPi * freq * ratio / clip.rate();
  }
}

// A burst of softened noise: the body of clicks, clunks and ratchet teeth.
// smooth in (0, 1]: smaller is duller (a one-pole low-pass coefficient).
void addNoise(Clip& clip, Noise& noise, double start, double length, double level, double tau,
              double smooth) {
  const std::size_t from = clip.index(start);
  const std::size_t to = clip.index(start + length);
  double low = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double t = clip.time(i) - start;
    low += smooth * (noise.next() - low);
    clip[i] += level * strike(t, 0.0005, tau) * low;
  }
}

// ---------------------------------------------------------------- the clips

// The reels turning, as a seamless loop: a motor's whirr under the clatter of the symbols
// going past, one pulse per symbol at the reels' speed (about eleven a second). Every pulse
// rises from silence and dies back to it, so the loop has no seam and can stop anywhere.
void spin(Clip& c) {
    Noise noise(11);
    constexpr int kPulses = 8;
    constexpr std::array<double, kPulses> kPitch{1.0, 0.94, 1.06, 0.97, 1.03, 0.92, 1.08, 0.99};
    const double length = static_cast<double>(c.size()) / c.rate();
    const double period = length / kPulses;
    double phase = 0.0;
    double low = 0.0;
    double lower = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double t = c.time(i);
        const auto pulse = std::min(static_cast<std::size_t>(t / period), std::size_t{kPulses - 1});
        const double u = t / period - static_cast<double>(pulse);
        const double tail = std::min(1.0, (1.0 - u) / 0.25);
        const double env = std::min(1.0, u / 0.08) * (0.35 + 0.65 * std::exp(-u / 0.25)) * tail * tail;
        double tone = 0.0;
        for (int k = 1; k <= 6; ++k) tone += std::sin(k * phase) / k;
        low += 0.12 * (noise.next() - low);  // two one-pole stages: a dull rush, not a hiss
        lower += 0.12 * (low - lower);
        c[i] += env * (0.45 * tone + 1.6 * lower);
        phase += kTwoPi * 190.0 * kPitch[pulse] / c.rate();
    }
}

// A reel locking into place: a dull thump with a knock on top.
void reelEnd(Clip& c) {
  Noise noise(23);
  addVoice(c, 0.0, 0.15, [](double t) { return 60.0 + 90.0 * std::exp(-t / 0.025); },
           [](double t) { return 0.9 * strike(t, 0.002, 0.035); });
  addVoice(c, 0.0, 0.05, [](double) { return 430.0; },
           [](double t) { return 0.3 * strike(t, 0.001, 0.012); });
  addNoise(c, noise, 0.0, 0.04, 0.8, 0.006, 0.35);
}

// A symbol landing on the jackpot line: a short bell.
void land(Clip& c) {
  addFm(c, 0.0, 0.4, note(84), 3.5, [](double t) { return 2.5 * std::exp(-t / 0.08); },
        [](double t) { return 0.6 * strike(t, 0.002, 0.12); });
  addVoice(c, 0.0, 0.4, [](double) { return note(91); },
           [](double t) { return 0.3 * strike(t, 0.002, 0.09); });
  addVoice(c, 0.0, 0.4, [](double) { return note(72); },
           [](double t) { return 0.3 * strike(t, 0.004, 0.15); });
}

// The last reel's extra-long spin: a tone climbing two octaves and more, trembling faster.
void fastSpin(Clip& c) {
  const double length = static_cast<double>(c.size()) / c.rate();
  double phase = 0.0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const double t = c.time(i);
    const double freq = 180.0 * std::pow(5.0, t / length) * (1.0 + 0.01 * std::sin(kTwoPi * 6.0 * t));
    const double depth = 0.2 + 0.35 * t / length;
    const double tremolo = 1.0 - depth * (0.5 + 0.5 * std::sin(kTwoPi * 10.0 * t));
    const double env = std::min(1.0, t / 0.15) * std::min(1.0, (length - t) / 0.35);
    const double tone = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
    c[i] += 0.5 * env * tremolo * tone;
    phase += kTwoPi * freq / c.rate();
  }
}

// The win count: one bright tick per count step (every 0.1 s). Each tick dies away
// inside its step, so the clip loops without a seam.
void winCount(Clip& c) {
  Noise noise(37);
  constexpr std::array<int, 4> kPitches{84, 88, 91, 96};
  for (int k = 0; k < 12; ++k) {
    const double start = 0.1 * k;
    const double freq = note(kPitches[static_cast<std::size_t>(k) % kPitches.size()]);
    addVoice(c, start, 0.07, [=](double) { return freq; },
             [](double t) { return 0.7 * strike(t, 0.0015, 0.014); });
    addVoice(c, start, 0.05, [=](double) { return 2.0 * freq; },
             [](double t) { return 0.2 * strike(t, 0.0015, 0.008); });
    addNoise(c, noise, start, 0.01, 0.3, 0.002, 0.6);
  }
}

// The end of a paying count: a four-note fanfare settling on a chord.
void winCountEnd(Clip& c) {
  struct Note { double start; int midi; double tau; double level; };
  constexpr std::array<Note, 7> kNotes{{{0.00, 72, 0.10, 0.5},
                                        {0.09, 76, 0.10, 0.5},
                                        {0.18, 79, 0.10, 0.5},
                                        {0.27, 84, 0.32, 0.6},
                                        {0.27, 76, 0.30, 0.3},
                                        {0.27, 79, 0.30, 0.3},
                                        {0.27, 72, 0.34, 0.3}}};
  for (const Note& n : kNotes) {
    addFm(c, n.start, 1.0 - n.start, note(n.midi), 1.0,
          [=](double t) { return 0.4 + 1.6 * std::exp(-t / n.tau); },
          [=](double t) { return n.level * strike(t, 0.01, n.tau * 1.6); });
  }
}

// A nudge step: a crisp click with a little weight.
void nudge(Clip& c) {
  Noise noise(41);
  addNoise(c, noise, 0.0, 0.02, 0.6, 0.003, 0.7);
  addVoice(c, 0.0, 0.06, [](double) { return 1400.0; },
           [](double t) { return 0.4 * strike(t, 0.0008, 0.008); });
  addVoice(c, 0.0, 0.1, [](double t) { return 120.0 + 120.0 * std::exp(-t / 0.02); },
           [](double t) { return 0.6 * strike(t, 0.001, 0.02); });
}

// The bonus wheel turning: ratchet teeth hitting the pointer, slowing to a stop.
void wheelSpin(Clip& c) {
  Noise noise(53);
  const double length = static_cast<double>(c.size()) / c.rate();
  for (double t = 0.0; t < length - 0.15;) {
    addNoise(c, noise, t, 0.03, 0.6, 0.003, 0.5);
    addVoice(c, t, 0.03, [](double) { return 2200.0; },
             [](double u) { return 0.5 * strike(u, 0.0005, 0.006); });
    addVoice(c, t, 0.05, [](double) { return 700.0; },
             [](double u) { return 0.3 * strike(u, 0.0008, 0.01); });
    const double left = 1.0 - t / length;
    t += 1.0 / (2.5 + 16.0 * left * left);
  }
}

// The wheel settling on a prize: two bright bell strikes.
void wheelEnd(Clip& c) {
  addFm(c, 0.0, 0.8, note(88), 1.41, [](double t) { return 3.0 * std::exp(-t / 0.15); },
        [](double t) { return 0.5 * strike(t, 0.002, 0.3); });
  addFm(c, 0.12, 0.68, note(91), 1.41, [](double t) { return 3.0 * std::exp(-t / 0.15); },
        [](double t) { return 0.4 * strike(t, 0.002, 0.3); });
  addVoice(c, 0.0, 0.8, [](double) { return note(100); },
           [](double t) { return 0.15 * strike(t, 0.002, 0.15); });
  addVoice(c, 0.0, 0.8, [](double) { return note(76); },
           [](double t) { return 0.25 * strike(t, 0.004, 0.4); });
}

// A soft button press.
void button(Clip& c) {
  Noise noise(59);
  addVoice(c, 0.0, 0.08, [](double t) { return 500.0 + 500.0 * std::exp(-t / 0.01); },
           [](double t) { return 0.8 * strike(t, 0.001, 0.012); });
  addNoise(c, noise, 0.0, 0.01, 0.15, 0.002, 0.4);
}

// The plinko ball hitting a peg: a short bright glassy tick with a soft knock under it.
void pegHit(Clip& c) {
  Noise noise(67);
  addNoise(c, noise, 0.0, 0.008, 0.25, 0.0015, 0.6);
  addVoice(c, 0.0, 0.12, [](double) { return 2350.0; },
           [](double t) { return 0.45 * strike(t, 0.0005, 0.018); });
  addVoice(c, 0.0, 0.12, [](double) { return 3520.0; },
           [](double t) { return 0.25 * strike(t, 0.0005, 0.01); });
  addVoice(c, 0.0, 0.05, [](double t) { return 300.0 + 200.0 * std::exp(-t / 0.006); },
           [](double t) { return 0.35 * strike(t, 0.0008, 0.008); });
}

// A level gained: a quick rising arpeggio over two octaves.
void levelUp(Clip& c) {
  constexpr std::array<int, 6> kArpeggio{72, 76, 79, 84, 88, 91};
  for (std::size_t k = 0; k < kArpeggio.size(); ++k) {
    const double start = 0.09 * static_cast<double>(k);
    const double freq = note(kArpeggio[k]);
    const double tau = k + 1 == kArpeggio.size() ? 0.3 : 0.14;
    // A soft triangle-like tone: odd partials falling off with their square.
    for (int h = 1; h <= 5; h += 2) {
      const double level = 0.5 / (h * h);
      addVoice(c, start, 1.0 - start, [=](double) { return freq * h; },
               [=](double t) { return level * strike(t, 0.005, tau); });
    }
  }
}

// The bonus wheel opening: a bright rising fanfare of two chords over a drum roll, apart
// from the level-up's arpeggio and the win count's ticks.
void wheelOpen(Clip& c) {
  Noise noise(91);
  // The roll: noise bursts closer and louder as the panel slides in.
  for (int k = 0; k < 14; ++k) {
    const double start = 0.5 * (1.0 - std::pow(0.86, k));
    const double level = 0.12 + 0.02 * k;
    const std::size_t from = c.index(start), to = c.index(start + 0.05);
    for (std::size_t i = from; i < to; ++i) c[i] += level * noise.next() * strike(c.time(i) - start, 0.001, 0.012);
  }
  // Two chords, the second a fourth higher, each a brass-like stack of partials.
  constexpr std::array<std::array<int, 3>, 2> kChords{{{67, 71, 74}, {72, 76, 79}}};
  for (std::size_t k = 0; k < kChords.size(); ++k) {
    const double start = 0.45 + 0.28 * static_cast<double>(k);
    const double length = k + 1 == kChords.size() ? 0.9 : 0.3;
    for (int n : kChords[k]) {
      const double freq = note(n);
      for (int h = 1; h <= 4; ++h) {
        const double level = 0.16 / h;
        addVoice(c, start, length, [=](double t) { return freq * h * (1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t)); },
                 [=](double t) { return level * strike(t, 0.02, length * 0.6); });
      }
    }
  }
}

// Coins tumbling: a shower of small metallic pings.
void coins(Clip& c) {
  Noise noise(67);
  std::array<double, 16> times{};
  for (double& t : times) t = noise.range(0.0, 0.7);
  std::sort(times.begin(), times.end());
  for (double start : times) {
    const double freq = noise.range(2200.0, 4200.0);
    const double tau = noise.range(0.04, 0.08);
    const double level = noise.range(0.4, 0.8);
    // Inharmonic partials are what make a small disc sound metallic.
    constexpr std::array<std::array<double, 2>, 3> kPartials{{{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}}};
    for (const auto& p : kPartials) {
      addVoice(c, start, 0.25, [=](double) { return freq * p[0]; },
               [=](double t) { return level * p[1] * strike(t, 0.0008, tau / p[0] * 1.5); });
    }
  }
}

// Rounds off the tallest peaks (tanh over the clip brought to full scale), so that a dense
// clip of many voices is heard loud, not just its few coinciding peaks.
void saturate(Clip& c, double drive) {
    double loudest = 0.0;
    for (double v : c.samples()) loudest = std::max(loudest, std::abs(v));
    if (loudest <= 0.0) return;
    for (double& v : c.samples()) v = std::tanh(drive * v / loudest);
}

// A brass-like voice: FM with the modulator at the carrier's pitch, brightening as it swells.
void addBrass(Clip& c, double start, double length, int midi, double level) {
    addFm(c, start, length, note(midi), 1.0,
          [=](double t) { return 0.6 + 1.8 * std::min(1.0, t / 0.08) * std::exp(-t / (0.9 * length)); },
          [=](double t) {
              // A bite at the start, then a held note that lets go over its last third.
              const double hold = 0.6 + 0.4 * std::exp(-t / 0.12);
              return level * std::min(1.0, t / 0.02) * hold * std::min(1.0, 3.0 * (length - t) / length);
          });
}

// A drum hit: a falling low tone with a burst of noise on top.
void addDrum(Clip& c, Noise& noise, double start, double level) {
    addVoice(c, start, 0.3, [](double t) { return 55.0 + 110.0 * std::exp(-t / 0.03); },
             [=](double t) { return level * strike(t, 0.002, 0.08); });
    addNoise(c, noise, start, 0.12, 0.5 * level, 0.03, 0.5);
}

// The big-win overlay: a brass fanfare climbing to a held chord over drum hits, timed to the
// overlay's lamps coming on one after the other.
void bigWin(Clip& c) {
    Noise noise(71);
    constexpr std::array<int, 4> kClimb{67, 72, 76, 79};
    for (std::size_t k = 0; k < kClimb.size(); ++k) {
        const double start = 0.2 * static_cast<double>(k);
        addBrass(c, start, 0.3, kClimb[k], 0.45);
        addDrum(c, noise, start, 0.3);
    }
    for (int midi : {72, 76, 79, 84}) addBrass(c, 0.8, 1.6, midi, 0.3);
    addDrum(c, noise, 0.8, 0.4);
    addVoice(c, 0.8, 1.6, [](double) { return note(96); },
             [](double t) { return 0.12 * strike(t, 0.01, 0.5) * (0.7 + 0.3 * std::sin(kTwoPi * 7.0 * t)); });
    saturate(c, 2.0);
}

// The awesome-win overlay, bigger still: the fanfare an octave wider over a rolling drum, a
// cymbal swell, bells, and a shower of coins falling through it all.
void awesomeWin(Clip& c) {
    Noise noise(73);
    for (int k = 0; k < 12; ++k) addDrum(c, noise, 0.05 * k, 0.15 + 0.015 * k);
    constexpr std::array<int, 5> kClimb{60, 64, 67, 72, 76};
    for (std::size_t k = 0; k < kClimb.size(); ++k) {
        const double start = 0.6 + 0.15 * static_cast<double>(k);
        addBrass(c, start, 0.3, kClimb[k], 0.4);
        addBrass(c, start, 0.3, kClimb[k] + 12, 0.2);
    }
    for (int midi : {60, 67, 72, 76, 79, 84}) addBrass(c, 1.35, 1.65, midi, 0.25);
    addDrum(c, noise, 1.35, 0.4);
    // The cymbal: bright noise swelling into the chord and ringing out.
    addNoise(c, noise, 1.0, 2.0, 0.35, 0.6, 0.9);
    for (int k = 0; k < 6; ++k) {
        const double start = 1.35 + 0.22 * k;
        addFm(c, start, 0.6, note(88 + (k % 3) * 3), 3.5, [](double t) { return 2.0 * std::exp(-t / 0.1); },
              [](double t) { return 0.25 * strike(t, 0.002, 0.15); });
    }
    // Coins: small metallic pings, denser than the coin burst's.
    for (int k = 0; k < 40; ++k) {
        const double start = noise.range(0.3, 2.7);
        const double freq = noise.range(2200.0, 4200.0);
        for (const auto& p : std::array<std::array<double, 2>, 3>{{{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}}})
            addVoice(c, start, 0.2, [=](double) { return freq * p[0]; },
                     [=](double t) { return 0.2 * p[1] * strike(t, 0.0008, 0.05 / p[0]); });
    }
    saturate(c, 3.0);
}

struct Recipe {
  const char* name;
  double seconds;
  double peak;  // loudness of the finished clip, in full-scale units
  void (*draw)(Clip&);
  bool loop = false;  // drawn silent at both ends and seamless: no ramps added
};

constexpr std::array<Recipe, 16> kRecipes{{
    {"spin", 0.7, 0.8, spin, true},
    {"reel_end", 0.15, 0.8, reelEnd},
    {"land", 0.4, 0.75, land},
    {"fast_spin", 4.0, 0.55, fastSpin},
    {"win_count", 1.2, 0.7, winCount},
    {"win_count_end", 1.0, 0.8, winCountEnd},
    {"nudge", 0.1, 0.7, nudge},
    {"wheel_spin", 4.0, 0.75, wheelSpin},
    {"wheel_end", 0.8, 0.8, wheelEnd},
    {"button", 0.08, 0.5, button},
    {"level_up", 1.0, 0.8, levelUp},
    {"coins", 1.0, 0.75, coins},
    {"peg_hit", 0.12, 0.6, pegHit},
    {"big_win", 2.4, 0.8, bigWin},
    {"awesome_win", 3.0, 0.85, awesomeWin},
    {"wheel_open", 1.7, 0.75, wheelOpen},
}};

// Ramps keep the first and last samples at silence, so starting a clip never clicks;
// the closing ramp scales with the clip, letting long rings die away instead of stopping.
constexpr double kFadeIn = 0.002;  // seconds
double fadeOut(double seconds) { return std::clamp(0.08 * seconds, 0.008, 0.08); }

// Ramps both ends to silence (unless the clip is a loop drawn silent at its ends), then
// brings the clip to its loudness.
std::vector<std::int16_t> finish(Clip& clip, double peak, bool loop) {
  std::vector<double>& s = clip.samples();
  const double rampIn = std::max(1.0, static_cast<double>(clip.index(kFadeIn)));
  const double rampOut =
      std::max(1.0, static_cast<double>(clip.index(fadeOut(static_cast<double>(s.size()) / clip.rate()))));
  const auto last = static_cast<double>(s.size() - 1);
  double loudest = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto x = static_cast<double>(i);
    if (!loop) {
      const double ramp = std::min({1.0, x / rampIn, (last - x) / rampOut});
      s[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * ramp);
    }
    loudest = std::max(loudest, std::abs(s[i]));
  }
  const double gain = loudest > 0.0 ? peak / loudest : 0.0;
  std::vector<std::int16_t> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * gain, -1.0, 1.0) * 32767.0));
  return out;
}

}  // namespace

std::vector<std::int16_t> synthesize(std::string_view name, int sampleRate) {
  if (sampleRate <= 0) throw std::invalid_argument("sample rate must be positive");
  for (const Recipe& r : kRecipes) {
    if (name != r.name) continue;
    Clip clip(sampleRate, r.seconds);
    if (clip.size() < 2) throw std::invalid_argument("sample rate too low for clip");
    r.draw(clip);
    return finish(clip, r.peak, r.loop);
  }
  throw std::invalid_argument("unknown sound: " + std::string(name));
}

std::vector<std::string> soundNames() {
  std::vector<std::string> names;
  names.reserve(kRecipes.size());
  for (const Recipe& r : kRecipes) names.emplace_back(r.name);
  return names;
}

}  // namespace bv
