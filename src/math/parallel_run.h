#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace bv {

// What the math tools that split a run over threads share: their count arguments, the seed
// of each part of a run, and the progress line.

/// A whole number of 0 or more written in plain decimal digits, or nothing.
[[nodiscard]] std::optional<std::uint64_t> parseCount(std::string_view text);

/// The seed of part `k` of a run seeded with `seed`: the seed itself for the first part,
/// well-mixed others for the rest, so that the parts' streams do not overlap in any way a
/// run could notice.
[[nodiscard]] std::uint64_t partSeed(std::uint64_t seed, std::uint64_t k);

/// True when the standard error stream is a terminal, where a progress line may be drawn.
[[nodiscard]] bool errorStreamIsTerminal();

/// Redraws "LABEL: n of TOTAL UNIT (p %)" on `err` four times a second while `running` is
/// above 0, then clears the line. Call it from the thread that waits for the workers.
///   std::atomic<std::uint64_t> done{0}, running{threads};
///   ... start workers that add to `done` and take 1 from `running` when they end ...
///   if (total >= kProgressFrom && errorStreamIsTerminal()) showProgress(err, "math x", "spins", done, total, running);
void showProgress(std::ostream& err, std::string_view label, std::string_view unit,
                  const std::atomic<std::uint64_t>& done, std::uint64_t total,
                  const std::atomic<std::uint64_t>& running);

/// Where and how `runInParts` draws its progress line.
struct ProgressLine {
    std::ostream& err;
    std::string_view label, unit;
    std::uint64_t total;
};

/// Runs `part(k, done)` for k = 0 .. parts - 1, each on its own thread, and returns once all
/// have ended; a part adds what it has finished to `done`. With `progress`, its line is drawn
/// meanwhile (see showProgress). The first part in order that threw is rethrown at the end.
///   runInParts(threads, [&](std::uint64_t k, std::atomic<std::uint64_t>& done) { ... },
///              wanted ? std::optional<ProgressLine>{{err, "math x", "spins", total}} : std::nullopt);
void runInParts(std::uint64_t parts, const std::function<void(std::uint64_t, std::atomic<std::uint64_t>&)>& part,
                const std::optional<ProgressLine>& progress);

}  // namespace bv
