#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The start scene: grows the loading bar over three seconds, readies the player store
/// and the social client meanwhile, then opens the flagship machine.
class Splash : public Component {
public:
    /// Seconds the loading bar takes to grow to full length.
    static constexpr double kLoadingSeconds = 3.0;

    void configure(const SceneFields& fields) override;
    void start() override;

private:
    void finishedLoading();
    void initFb();
    Routine loadWithoutBar();

    ObjectRef loadingBar_;
};

}  // namespace bv
