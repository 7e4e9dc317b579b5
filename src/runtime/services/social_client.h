#pragma once

namespace bv {

/// The social client: the game only starts it once at start-up.
class SocialClient {
public:
    virtual ~SocialClient() = default;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    /// Start the client, with no callbacks.
    virtual void initialize() = 0;
};

}  // namespace bv
