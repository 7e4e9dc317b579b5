#pragma once
#include <utility>

namespace bv {

class World;

/// The credits the start-up preparation paid for what the last run had decided and not
/// lived to pay (a spin or a plinko ball still in play, a count cut short, a prize or reward
/// not yet collected, when the game was killed). The first machine scene shows them on its
/// win display, once, so the player sees what the balance took in; the log names each.
/// One per world (World::kept).
class StartUpSettlement {
public:
    explicit StartUpSettlement(World& /*world*/) {}
    void add(double credits) { credits_ += credits; }
    /// The credits not yet shown, now taken: the next call gives 0.
    [[nodiscard]] double take() { return std::exchange(credits_, 0.0); }

private:
    double credits_ = 0;
};

}  // namespace bv
