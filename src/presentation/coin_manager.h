#pragma once
#include <string>

#include "runtime/component.h"

namespace bv {

/// The coin burst: twenty coins made from the `coin` template as children of this object,
/// each swinging sideways and rising to the top, released 0.1 s apart and removed when it
/// arrives.
class CoinManager : public Component {
public:
    void configure(const SceneFields& fields) override;
    Operation operation(std::string_view name) override;

    void createCoinAnim();

    /// Name of the coin template.
    std::string coin;

private:
    void killCoin(const std::string& coinName);

    int coinNumber_ = 0;  ///< coins made so far; gives each its own name
};

}  // namespace bv
