#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/object_handle.h"

namespace bv {

/// One input event, queued by the front end or the driver and handled at the start of the
/// next frame.
struct InputEvent {
    enum class Kind { Press, Release, Back, FocusLost, FocusGained };
    Kind kind;
    ObjectHandle button{};  ///< for Press and Release
    /// For Release: let go over the button it was pressed on (a click). False: the pointer
    /// left the button first, so the press is cancelled: the button runs its cancel handlers
    /// instead of its release and click handlers.
    bool over = true;
};

/// The input of the current frame as the game sees it.
class Input {
public:
    void push(InputEvent e) { queue_.push_back(e); }
    /// Events queued for the next frame.
    [[nodiscard]] bool pending() const { return !queue_.empty(); }
    /// The back key went down this frame (and no screen outside the game took it).
    [[nodiscard]] bool backKeyDown() const { return backDown_; }

    /// A screen that stands for one outside the game (a sign-in dialog, an ad) gets the back
    /// key before the game: `take` runs at each press and returns true when it took the
    /// press (it closed or ignored it), and then the game never sees it. The latest added
    /// is asked first. Usage:
    ///     backTaker_ = world.input().addBackKeyTaker([this] { return closeIfOpen(); });
    ///     ...  world.input().removeBackKeyTaker(backTaker_);   // in the owner's destructor
    using BackKeyTaker = std::function<bool()>;
    std::uint64_t addBackKeyTaker(BackKeyTaker take) {
        takers_.push_back({++lastTaker_, std::move(take)});
        return lastTaker_;
    }
    void removeBackKeyTaker(std::uint64_t id) { std::erase_if(takers_, [id](const auto& t) { return t.first == id; }); }
    /// Back presses a taker took, so far (a recorder tells them from the game's own).
    [[nodiscard]] std::uint64_t backPressesTaken() const { return backPressesTaken_; }

private:
    friend class World;
    /// Offers a back press to the takers, latest first; true when one took it.
    bool offerBack() {
        const auto takers = takers_;  // a taker may add or remove takers
        for (auto it = takers.rbegin(); it != takers.rend(); ++it)
            if (it->second()) {
                ++backPressesTaken_;
                return true;
            }
        return false;
    }
    std::vector<InputEvent> queue_;
    bool backDown_ = false;
    std::vector<std::pair<std::uint64_t, BackKeyTaker>> takers_;
    std::uint64_t lastTaker_ = 0;
    std::uint64_t backPressesTaken_ = 0;
};

}  // namespace bv
