#pragma once
#include <string_view>

#include "runtime/component.h"

namespace bv {

/// The rate page shown by the back key in the flagship and in the lobby: its rate button
/// opens the game's store page, its exit button quits. Closing it is a scene binding.
class RateBox : public Component {
public:
    Operation operation(std::string_view name) override;

    /// Open the store page from the configuration; the game stays where it is.
    void rateGame();
    /// Quit the application.
    void exitGame();
};

/// Whether an address from the configuration may be handed to the platform: an http or
/// https address without spaces or control characters (and so never an option or a file).
[[nodiscard]] bool isOpenableAddress(std::string_view url);

}  // namespace bv
