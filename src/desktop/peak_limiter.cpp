#include "desktop/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace bv {

// The gain at each sample is the average, over the look-ahead, of the smallest gain needed
// by any sample in the look-ahead window and one more. The sample coming out is the one a
// look-ahead back, and every window minimum in that average covers it, so the average never
// exceeds the gain it needs: the ceiling holds without cutting the wave.

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, double lookaheadSeconds, double releaseSeconds)
    : ceiling_(ceiling),
      lookahead_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(lookaheadSeconds * sampleRate)))),
      releaseCoef_(1.0 - std::exp(-1.0 / std::max(1.0, releaseSeconds * sampleRate))),
      minQueue_(lookahead_ + 1),
      minima_(lookahead_, 1.0),
      minimaSum_(static_cast<double>(lookahead_)),
      delay_(lookahead_, 0.0f) {}

void PeakLimiter::pushMinimum(double held) {
    // Entries older than the window leave first, so the queue never holds more than its size.
    const std::size_t capacity = minQueue_.size();
    while (minSize_ > 0 && minQueue_[minHead_].at + lookahead_ < n_) {
        minHead_ = (minHead_ + 1) % capacity;
        --minSize_;
    }
    while (minSize_ > 0 && minQueue_[(minHead_ + minSize_ - 1) % capacity].gain >= held) --minSize_;
    minQueue_[(minHead_ + minSize_) % capacity] = {n_, held};
    ++minSize_;
}

double PeakLimiter::step(float x) {
    const double level = std::abs(static_cast<double>(x));
    const double needed = level > ceiling_ ? ceiling_ / level : 1.0;
    held_ = std::min(needed, held_ + (1.0 - held_) * releaseCoef_);
    pushMinimum(held_);
    const double windowMinimum = minQueue_[minHead_].gain;
    const std::size_t slot = n_ % lookahead_;
    minimaSum_ += windowMinimum - minima_[slot];
    minima_[slot] = windowMinimum;
    if (slot + 1 == lookahead_) {
        // Once a round, the sum is made again so that rounding never builds up.
        minimaSum_ = 0;
        for (double m : minima_) minimaSum_ += m;
    }
    lastGain_ = std::min(1.0, minimaSum_ / static_cast<double>(lookahead_));
    const double out = static_cast<double>(delay_[slot]) * lastGain_;
    delay_[slot] = x;
    ++n_;
    return out;
}

void PeakLimiter::process(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const double y = step(samples[i]);
        // A last guard against rounding in the average: it never acts on a limited wave.
        if (std::abs(y) > ceiling_ * (1.0 + 1e-9)) ++cut_;
        samples[i] = static_cast<float>(std::clamp(y, -static_cast<double>(ceiling_), static_cast<double>(ceiling_)));
    }
}

}  // namespace bv
