#pragma once
// Easing curves: map a linear progress t in [0, 1] to an eased progress.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace bv {

enum class Ease : std::uint8_t {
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

/// Eased progress for linear progress t (0..1); back curves leave 0..1 by the overshoot `s`.
/// Inline: a frame computes it for every tween it steps.
inline double ease(Ease curve, double t, double s = kDefaultOvershoot) {
    constexpr double kPi = std::numbers::pi;
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const double u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5 * (std::cos(kPi * t) - 1);
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            const double s2 = s * 1.525;
            double u = t * 2;
            if (u < 1) return 0.5 * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5 * (u * u * ((s2 + 1) * u + s2) + 2);
        }
    }
    return t;
}


}  // namespace bv
