#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

// Renders one of the game's sound clips as mono 16-bit samples at sampleRate.
// Pure and deterministic: the same name and rate always give the same samples.
// Every clip starts and ends at silence and peaks below 0.9 of full scale; "spin" and
// "win_count" are drawn to loop without a seam.
// Throws std::invalid_argument for an unknown name or a rate that is not positive.
std::vector<std::int16_t> synthesize(std::string_view name, int sampleRate = 44100);

// Every clip name synthesize() knows, in a fixed order.
std::vector<std::string> soundNames();

}  // namespace bv
