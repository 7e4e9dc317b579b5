// The generated sound clips: length, loudness, clean ends, seamless loop, determinism.
#include "desktop/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace bv {
namespace {

constexpr int kRate = 44100;
constexpr double kFullScale = 32767.0;

struct Expected {
    const char* name;
    double seconds;  // the length the scene data is timed around
};

constexpr Expected kClips[] = {
    {"spin", 0.7},     {"reel_end", 0.15},     {"land", 0.4},   {"fast_spin", 4.0},
    {"win_count", 1.2}, {"win_count_end", 1.0}, {"nudge", 0.1},  {"wheel_spin", 4.0},
    {"wheel_end", 0.8}, {"button", 0.08},       {"level_up", 1.0}, {"coins", 1.0},
    {"peg_hit", 0.12}, {"big_win", 2.4},        {"awesome_win", 3.0}, {"wheel_open", 1.7},
};

double peakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int{s[i]}));
    return peak / kFullScale;
}

double peakOf(const std::vector<std::int16_t>& s) { return peakOf(s, 0, s.size()); }

/// Zero crossings per second over [from, to) seconds: a rough pitch measure.
double crossingRate(const std::vector<std::int16_t>& s, double from, double to) {
    const auto a = static_cast<std::size_t>(from * kRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings / (to - from);
}

/// Attacks: times the level rises from near silence (< 0.1) to loud (> 0.3), seen in steps of
/// `step` seconds (longer than a period of the clip's lowest tone).
int onsets(const std::vector<std::int16_t>& s, double from, double to, double step = 0.002) {
    const auto window = static_cast<std::size_t>(step * kRate);
    int count = 0;
    bool quiet = true;
    const auto end = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    for (auto i = static_cast<std::size_t>(from * kRate); i + window < end; i += window) {
        const double level = peakOf(s, i, i + window);
        if (quiet && level > 0.3) {
            ++count;
            quiet = false;
        } else if (level < 0.1) {
            quiet = true;
        }
    }
    return count;
}

TEST(SoundSynth, KnowsExactlyTheClipsTheScenesUse) {
    std::vector<std::string> want;
    for (const Expected& e : kClips) want.emplace_back(e.name);
    EXPECT_EQ(soundNames(), want);
}

TEST(SoundSynth, EveryClipHasItsLengthLoudnessAndSilentEnds) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const std::vector<std::int16_t> s = synthesize(e.name);
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(static_cast<double>(s.size()) / kRate, e.seconds, e.seconds * 0.1);
        const double peak = peakOf(s);
        EXPECT_LE(peak, 0.9) << "clips would distort when mixed";
        EXPECT_GE(peak, 0.3) << "clip is too quiet to hear";
        // Starting or cutting a clip must not click: both ends ramp to silence.
        EXPECT_LE(std::abs(int{s.front()}), 1);
        EXPECT_LE(std::abs(int{s.back()}), 1);
        const std::size_t tenthMs = kRate / 10000;
        EXPECT_LE(peakOf(s, 0, tenthMs), 0.05);
        EXPECT_LE(peakOf(s, s.size() - tenthMs, s.size()), 0.05);
    }
}

TEST(SoundSynth, LoopsHaveNoSeam) {
    struct Loop {
        const char* name;
        int pulses;   // attacks in one pass of the loop
        double step;  // seconds: the onset measure's step
    };
    // The win count: one tick per 0.1 s count step. The spin: one pulse per symbol going
    // past at the reels' speed of 2300 units a second, 200 units a symbol (11.5 a second).
    for (const Loop& l : {Loop{"win_count", 12, 0.002}, Loop{"spin", 8, 0.006}}) {
        SCOPED_TRACE(l.name);
        const std::vector<std::int16_t> s = synthesize(l.name);
        const double seconds = static_cast<double>(s.size()) / kRate;
        EXPECT_EQ(onsets(s, 0.0, seconds, l.step), l.pulses);
        const std::size_t fiveMs = kRate / 200;
        EXPECT_LE(peakOf(s, s.size() - fiveMs, s.size()), 0.02) << "loop end still ringing";
        EXPECT_LE(peakOf(s, 0, kRate / 2000), 0.05) << "loop start jumps in";
    }
}

TEST(SoundSynth, BiggerWinsSoundBigger) {
    // Energy (sum of squares) over the clip: what a listener hears as "more".
    auto energy = [](const char* name) {
        double sum = 0;
        for (std::int16_t v : synthesize(name)) sum += (v / kFullScale) * (v / kFullScale);
        return sum / kRate;
    };
    const double ending = energy("win_count_end");
    const double big = energy("big_win");
    const double awesome = energy("awesome_win");
    EXPECT_GT(big, 2 * ending);
    EXPECT_GT(awesome, 1.3 * big);
}

TEST(SoundSynth, LongClipsMoveTheWayTheyShould) {
    const std::vector<std::int16_t> fast = synthesize("fast_spin");
    EXPECT_GT(crossingRate(fast, 3.0, 3.6), 3.0 * crossingRate(fast, 0.2, 0.8)) << "fast spin should rise";
    const std::vector<std::int16_t> wheel = synthesize("wheel_spin");
    EXPECT_GT(onsets(wheel, 0.0, 1.0), 2 * onsets(wheel, 3.0, 4.0)) << "ratchet should slow down";
    EXPECT_GE(onsets(wheel, 3.0, 4.0), 1) << "ratchet should still tick at the end";
}

TEST(SoundSynth, SameNameSameSamplesAndRateScalesLength) {
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(synthesize(name), synthesize(name));
        const double ratio = static_cast<double>(synthesize(name, 22050).size()) /
                             static_cast<double>(synthesize(name).size());
        EXPECT_NEAR(ratio, 0.5, 0.01);
    }
}

TEST(SoundSynth, RejectsUnknownNamesAndBadRates) {
    EXPECT_THROW(synthesize("jackpot_siren"), std::invalid_argument);
    EXPECT_THROW(synthesize(""), std::invalid_argument);
    EXPECT_THROW(synthesize("SPIN"), std::invalid_argument);
    EXPECT_THROW(synthesize("spin", 0), std::invalid_argument);
    EXPECT_THROW(synthesize("spin", -44100), std::invalid_argument);
}

}  // namespace
}  // namespace bv
