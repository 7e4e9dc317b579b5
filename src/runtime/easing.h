#pragma once
// Easing curves: map a linear progress t in [0, 1] to an eased progress.

namespace bv {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
};

/// The curve used when a tween names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// The overshoot of the back curves when a tween names none.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for linear progress t (0..1); back curves leave 0..1 by the overshoot.
double ease(Ease curve, double t, double overshoot = kDefaultOvershoot);

}  // namespace bv
