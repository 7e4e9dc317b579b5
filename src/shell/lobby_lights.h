#pragma once
#include "runtime/component.h"

namespace bv {

/// A blinking lobby light on an image: invisible white at first; each time the object is
/// shown, and again after each blink, it waits 0, 1 or 2 whole seconds (equally likely),
/// then fades in over 0.7 s and back out.
class LobbyAnim : public Component {
public:
    static constexpr double kFadeSeconds = 0.7;

    void start() override;
    void onEnable() override;
    /// A light hidden mid-blink stops and goes dark; shown again it starts a fresh cycle.
    void onDisable() override;

private:
    void startOver();
    Routine blink();
    bool colourSet_ = false;
};

/// A light strip that slides to x = 618 over 7 s and starts again from where it began,
/// for as long as it exists.
class LobbyLightScroll : public Component {
public:
    static constexpr float kEndX = 618;
    static constexpr double kSeconds = 7.0;

    void start() override;
};

}  // namespace bv
