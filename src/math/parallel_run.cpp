/*
 * Runs the parts of a job on a thread each while the calling thread draws a progress line. Workers
 * and caller share two atomics: parts add to `done`, and each thread takes 1 from `running` as it
 * ends, which is what stops the progress loop. A part's exception is kept in its own slot until
 * all threads are joined. The count parser and the seed mixer serve the same split runs.
 */
#include "math/parallel_run.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <exception>
#include <ostream>
#include <thread>
#include <vector>

namespace bv {

std::optional<std::uint64_t> parseCount(std::string_view text) {
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that is no digit, so the end check is what refuses
    // "10x"; a value above 64 bits fails through `ec`.
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

std::uint64_t partSeed(std::uint64_t seed, std::uint64_t k) {
    if (k == 0) return seed;
    // Adding an odd multiple, the xor-shifts and the odd multiplications are all reversible in 64
    // bits, so two different parts from 1 up never get the same seed.
    std::uint64_t z = seed + k * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool errorStreamIsTerminal() { return ::isatty(STDERR_FILENO) != 0; }

void showProgress(std::ostream& err, std::string_view label, std::string_view unit,
                  const std::atomic<std::uint64_t>& done, std::uint64_t total,
                  const std::atomic<std::uint64_t>& running) {
    // Guards the division below; runInParts still waits for its threads in join.
    if (total == 0) return;
    while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const std::uint64_t n = done.load(std::memory_order_relaxed);
        err << "\r" << label << ": " << n << " of " << total << " " << unit << " (" << n * 100 / total << " %)"
            << std::flush;
    }
    err << "\r\033[K" << std::flush;
}

void runInParts(std::uint64_t parts, const std::function<void(std::uint64_t, std::atomic<std::uint64_t>&)>& part,
                const std::optional<ProgressLine>& progress) {
    // One slot per part, so threads write failures without a lock.
    std::vector<std::exception_ptr> failures(parts);
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> running{parts};
    std::vector<std::thread> threads;
    for (std::uint64_t k = 0; k < parts; ++k) {
        threads.emplace_back([&, k] {
            try {
                part(k, done);
            } catch (...) {
                // An exception leaving a thread's function would end the whole program.
                failures[k] = std::current_exception();
            }
            // Placed after the catch so that a failed part counts as ended too; otherwise
            // showProgress would loop forever.
            running.fetch_sub(1);
        });
    }
    if (progress) showProgress(progress->err, progress->label, progress->unit, done, progress->total, running);
    for (auto& t : threads) t.join();
    for (auto& f : failures)
        if (f) std::rethrow_exception(f);
}

}  // namespace bv
