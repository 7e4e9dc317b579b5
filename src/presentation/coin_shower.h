#pragma once
#include <vector>

#include "runtime/component.h"
#include "runtime/geometry.h"
#include "runtime/object_handle.h"

namespace bv {

/// Makes a coin burst move each time it is shown: every unnamed child drawn with the plain
/// "coin" picture bursts out from the burst's centre to its own place in the scene, then
/// falls off the bottom of the screen turning, twice over, in about 3.7 s (the burst shows
/// for 4 s). Named children (a coin the player can press) stay where the scene put them.
class CoinShower : public Component {
public:
    void onEnable() override;

private:
    struct Coin {
        ObjectHandle object;
        Vec3 home;
    };
    std::vector<Coin> coins_;
    bool found_ = false;
};

}  // namespace bv
