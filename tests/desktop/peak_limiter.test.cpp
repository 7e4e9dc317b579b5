// The peak limiter on the mix bus: the ceiling holds for any input, quieter input passes
// bit for bit, and the gain comes back after a peak.
#include "desktop/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace bv {
namespace {

constexpr int kRate = 48000;

std::vector<float> sine(double amplitude, double freq, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * freq * static_cast<double>(i) / kRate));
    return s;
}

std::vector<float> noise(double amplitude, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    std::uint32_t x = 12345;
    for (float& v : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = static_cast<float>(amplitude * (static_cast<double>(x) / 2147483648.0 - 1.0));
    }
    return s;
}

float peakOf(const std::vector<float>& s, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

std::vector<float> limited(std::vector<float> s, PeakLimiter& limiter) {
    for (std::size_t at = 0; at < s.size(); at += 1000) limiter.process(s.data() + at, std::min<std::size_t>(1000, s.size() - at));
    return s;
}

TEST(PeakLimiter, QuieterInputPassesUnchangedOnlyLater) {
    struct Case {
        const char* name;
        std::vector<float> input;
    };
    const Case cases[] = {
        {"sine just under the ceiling", sine(PeakLimiter::kCeiling, 440, 0.5)},
        {"noise", noise(0.85, 0.5)},
        {"a low hum", sine(0.7, 40, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeakLimiter limiter(kRate);
        const std::vector<float> out = limited(c.input, limiter);
        const std::size_t d = limiter.latency();
        for (std::size_t i = 0; i + d < out.size(); ++i) ASSERT_EQ(out[i + d], c.input[i]) << "sample " << i;
        EXPECT_EQ(limiter.gain(), 1.0);
    }
}

TEST(PeakLimiter, TheCeilingHoldsForAnyInput) {
    struct Case {
        const char* name;
        std::vector<float> input;
    };
    std::vector<float> clicks(kRate / 2, 0.0f);
    for (std::size_t i = 100; i < clicks.size(); i += 997) clicks[i] = (i % 2 ? 4.0f : -4.0f);  // lone full-swing samples
    std::vector<float> step(kRate / 2, 0.1f);
    std::fill(step.begin() + kRate / 4, step.end(), 2.5f);
    const Case cases[] = {
        {"sine three times too loud", sine(3.0, 440, 0.5)},
        {"a low tone twice too loud", sine(2.0, 50, 0.5)},
        {"loud noise", noise(5.0, 0.5)},
        {"single-sample clicks", clicks},
        {"a sudden jump", step},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeakLimiter limiter(kRate);
        EXPECT_LE(peakOf(limited(c.input, limiter)), PeakLimiter::kCeiling);
        EXPECT_EQ(limiter.cut(), 0u) << "the gain came too late: the guard cut the wave";
    }
    // A steady overload is brought to the ceiling, not far below it.
    PeakLimiter limiter(kRate);
    EXPECT_GT(peakOf(limited(sine(3.0, 440, 0.5), limiter), kRate / 4), 0.95f * PeakLimiter::kCeiling);
}

TEST(PeakLimiter, TheGainComesBackAfterAPeak) {
    PeakLimiter limiter(kRate);
    std::vector<float> burst = sine(2.0, 440, 0.1);
    limited(burst, limiter);
    EXPECT_LT(limiter.gain(), 0.5);
    const std::vector<float> quiet = sine(0.5, 440, 0.6);
    const std::vector<float> out = limited(quiet, limiter);
    // Five release times later the quiet tone is back at its own level.
    EXPECT_GT(limiter.gain(), 0.99);
    EXPECT_NEAR(peakOf(out, out.size() - kRate / 10), 0.5f, 0.01f);
    // Right after the burst (once its last samples are out) the gain is still coming back.
    const auto from = static_cast<std::ptrdiff_t>(limiter.latency());
    EXPECT_LT(peakOf(std::vector<float>(out.begin() + from, out.begin() + kRate / 100)), 0.45f) << "no instant jump back";
}

}  // namespace
}  // namespace bv
