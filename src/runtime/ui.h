#pragma once
// The UI parts a scene object may carry: text, image, button and audio source.
// They are plain data read by the renderer and written by the game; the object owns them.
#include <functional>
#include <string>
#include <vector>

#include "runtime/geometry.h"

namespace bv {

enum class TextAlign { Left, Center, Right };

struct Text {
    std::string text;
    float fontSize = 48;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

/// How an image's fill amount hides part of it (0 shows nothing, 1 everything).
enum class FillMethod { None, Horizontal, Vertical, Radial };

struct Image {
    std::string sprite;  ///< artwork name (an SVG under assets/art without its extension); empty draws a plain rectangle
    Color color{1, 1, 1, 1};
    float fillAmount = 1;
    FillMethod fill = FillMethod::None;
    bool visible = true;  ///< false: the image carries no picture and is used only for its colour/alpha values
};

/// A scene-bound call on a button: run when the button is pressed, released or clicked.
using ButtonHandler = std::function<void()>;

struct Button {
    bool interactable = true;
    std::vector<ButtonHandler> onPress;    ///< pointer went down on the button
    std::vector<ButtonHandler> onRelease;  ///< pointer went up after a press on the button
    std::vector<ButtonHandler> onClick;    ///< a press and release on the same button
    /// The pointer let go off the button after a press on it (dragged away): the press is
    /// cancelled, neither released nor clicked; a hold that the press started ends here.
    std::vector<ButtonHandler> onCancel;
    bool pressed = false;                  ///< the pointer is down on it (for the pressed look)
    bool clicks = false;                   ///< a click plays the world's click sound first

    /// Runs the release handlers, then the click handlers, as a press let go on the button
    /// does. Each list is copied first: a handler may change the button.
    void runReleaseAndClick() const {
        const auto release = onRelease;
        const auto click = onClick;
        for (const auto& h : release) h();
        for (const auto& h : click) h();
    }
};

/// A sound source: one clip, started and stopped by the game, mixed by the audio device.
struct AudioSource {
    std::string clip;  ///< sound name (one of the synthesised sounds)
    bool loop = false;
    float volume = 1;
    bool playing = false;
};

}  // namespace bv
