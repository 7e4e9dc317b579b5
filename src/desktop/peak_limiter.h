#pragma once
#include <cstddef>
#include <vector>

namespace bv {

/// A look-ahead peak limiter over one stream of float samples (1.0 = full scale).
///
/// Contract: no output sample's magnitude exceeds `ceiling`; a stream that never goes above
/// the ceiling comes out bit for bit as it went in, only `latency()` samples later. Above the
/// ceiling the gain falls ahead of the peak (over the look-ahead, so the wave is scaled, not
/// cut) and comes back up with the release time.
///
///     PeakLimiter limiter(48000);
///     limiter.process(mix.data(), mix.size());  // in place, block after block
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.89f;  ///< about -1 dB of full scale

    explicit PeakLimiter(int sampleRate, float ceiling = kCeiling, double lookaheadSeconds = 0.0015,
                         double releaseSeconds = 0.08);

    void process(float* samples, std::size_t count);
    /// Samples between a sample going in and coming out.
    [[nodiscard]] std::size_t latency() const { return lookahead_; }
    /// The gain applied to the sample that came out last (1 when nothing is limited).
    [[nodiscard]] double gain() const { return lastGain_; }
    /// Samples the final guard had to cut by more than rounding: 0 while the gain is right.
    [[nodiscard]] std::size_t cut() const { return cut_; }

private:
    double step(float x);
    void pushMinimum(double held);

    float ceiling_;
    std::size_t lookahead_;
    double releaseCoef_;
    double held_ = 1;  ///< the needed gain, rising back to 1 at the release rate

    // The last lookahead_ + 1 held gains, as a monotonic queue of their minimum.
    struct Entry {
        std::size_t at;
        double gain;
    };
    std::vector<Entry> minQueue_;
    std::size_t minHead_ = 0, minSize_ = 0;

    // A moving average of the window minima over lookahead_ samples smooths the gain's fall.
    std::vector<double> minima_;
    double minimaSum_;
    std::vector<float> delay_;  ///< the input, lookahead_ samples back
    std::size_t n_ = 0;
    double lastGain_ = 1;
    std::size_t cut_ = 0;
};

}  // namespace bv
