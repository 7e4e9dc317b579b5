#pragma once
#include <vector>

#include "runtime/object_handle.h"

namespace bv {

/// One input event, queued by the front end or the driver and handled at the start of the
/// next frame.
struct InputEvent {
    enum class Kind { Press, Release, Back, FocusLost, FocusGained };
    Kind kind;
    ObjectHandle button{};  ///< for Press and Release
};

/// The input of the current frame as the game sees it.
class Input {
public:
    void push(InputEvent e) { queue_.push_back(e); }
    /// The back key went down this frame.
    [[nodiscard]] bool backKeyDown() const { return backDown_; }

private:
    friend class World;
    std::vector<InputEvent> queue_;
    bool backDown_ = false;
};

}  // namespace bv
