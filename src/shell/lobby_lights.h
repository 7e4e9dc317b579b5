#pragma once
#include "runtime/component.h"

namespace bv {

/// A blinking lobby light on an image: invisible white at first; each time the object is
/// shown, and again after each blink, it waits 0, 1 or 2 whole seconds (equally likely),
/// then fades in over 0.7 s and back out. While the screen is left alone
/// (`World::unattended`) a cycle stays dark for the same time, so the draws and their
/// moments are those of a lit one.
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
/// for as long as it exists. It stops where it is while the screen is left alone and slides
/// on from there at the next input.
class LobbyLightScroll : public Component {
public:
    static constexpr float kEndX = 618;
    static constexpr double kSeconds = 7.0;

    void start() override;
    void update() override;

private:
    void slideForever();
    float startX_ = 0;
    bool resting_ = false;
};

}  // namespace bv
