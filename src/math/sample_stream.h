#pragma once
#include <cstdint>

namespace bv {

/// A fast stream of uniformly random 64-bit words for samplers that draw billions of times
/// (xoshiro256++; its four words of state are filled by a splitmix64 sequence from the seed).
/// Every bit of a word is usable, the low ones too. Not the game's random source: the game
/// draws only from Random, which tests can rig.
///   SampleStream stream(partSeed(seed, player));
///   const std::uint64_t word = stream.next();
class SampleStream {
public:
    explicit SampleStream(std::uint64_t seed) noexcept {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t next() noexcept {
        const std::uint64_t result = rotl(state_[0] + state_[3], 23) + state_[0];
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

private:
    static constexpr std::uint64_t rotl(std::uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4]{};
};

}  // namespace bv
