#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace bv {

/// One step of a count-up toward `target`: the running value rises by ceil(target / 10).
[[nodiscard]] double countUpStep(double target);

/// Whether a count-up at `running` toward `target` still has a step to go.
[[nodiscard]] inline bool countUpContinues(double target, double running) { return target > running; }

/// The count-ups of one owner that have not booked their amount yet. A count-up books its
/// whole target at its last step; when its owner goes away first (the scene unloads, the
/// application quits), the owner books what is still open here, so a win already being
/// shown is never lost.
class CountUpLedger {
public:
    using Ticket = std::uint64_t;

    Ticket open(double amount) {
        open_.emplace_back(next_, amount);
        return next_++;
    }
    /// The count-up booked its amount itself.
    void close(Ticket ticket) {
        std::erase_if(open_, [&](const auto& e) { return e.first == ticket; });
    }
    /// The amounts still open, in the order they were opened; the ledger is empty after.
    std::vector<double> takeOpen() {
        std::vector<double> out;
        out.reserve(open_.size());
        for (auto& e : open_) out.push_back(e.second);
        open_.clear();
        return out;
    }
    [[nodiscard]] bool empty() const { return open_.empty(); }

private:
    std::vector<std::pair<Ticket, double>> open_;
    Ticket next_ = 1;
};

}  // namespace bv
