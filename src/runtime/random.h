#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bv {

/// A rigged value that does not fit the draw it was meant for.
class RigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's one source of chance. Only the game's own draws use it, so a rigged queue
/// means the same thing in every run: each draw takes the next queued value, if any.
class Random {
public:
    /// The seed of a source nobody seeded.
    static constexpr std::uint64_t kDefaultSeed = 1;

    explicit Random(std::uint64_t seed = kDefaultSeed) { this->seed(seed); }

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    /// Queue values that the next draws return, in draw order.
    void rig(const std::vector<int>& values) { rigged_.insert(rigged_.end(), values.begin(), values.end()); }
    [[nodiscard]] std::size_t riggedLeft() const { return rigged_.size(); }
    void clearRig() { rigged_.clear(); }

    /// A whole number from `min` to `maxExclusive` - 1, uniformly. Throws RigError when the
    /// next rigged value lies outside that range (the queue keeps it).
    int range(int min, int maxExclusive);

    /// Number of draws made so far (rigged or not).
    [[nodiscard]] std::uint64_t draws() const { return draws_; }

private:
    std::mt19937_64 engine_;
    std::deque<int> rigged_;
    std::uint64_t draws_ = 0;
};

}  // namespace bv
