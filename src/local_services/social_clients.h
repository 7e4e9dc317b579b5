#pragma once
#include "runtime/services/social_client.h"

namespace bv {

/// The social client of a game that plays without a network: starting it only marks it
/// started; nothing is ever sent anywhere.
class LocalSocialClient final : public SocialClient {
public:
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    void initialize() override { initialized_ = true; }

private:
    bool initialized_ = false;
};

/// A social client for tests: counts how often the game starts it.
class RecordingSocialClient final : public SocialClient {
public:
    [[nodiscard]] bool isInitialized() const override { return initializations_ > 0; }
    void initialize() override { ++initializations_; }
    [[nodiscard]] int initializations() const { return initializations_; }

private:
    int initializations_ = 0;
};

}  // namespace bv
