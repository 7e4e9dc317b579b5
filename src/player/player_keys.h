#pragma once
#include <string_view>

/// The names under which the game keeps its state in the settings store, and the fixed
/// texts some of them hold. The value type of each key never changes.
namespace bv::keys {

/// text: the credit balance, a whole number as decimal text (see balance_text.h).
inline constexpr std::string_view kBalanceDouble = "balanceDouble";
/// int: the whole-credit balance of an older version; only read, to migrate it.
inline constexpr std::string_view kOldBalance = "balance";
/// int: the player's level, 1 or more.
inline constexpr std::string_view kLevelNumber = "levelNumber";
/// int: the counter that advances toward the next level.
inline constexpr std::string_view kDiamond = "diamond";
/// text: the flagship's bet ladder, ascending integers joined by "," (see bet_ladder.h).
inline constexpr std::string_view kMaxBetVal = "maxBetVal";
/// text: "true" once the balance reached 10,000,000 at a ladder refresh.
inline constexpr std::string_view kTenMillion = "10Million";
/// int: the pending multiplier of the multiplier box; 1 or absent means none.
inline constexpr std::string_view kMultiBoxVal = "multiBoxVal";
/// text: when the hourly bonus was last collected (see local_time_code.h).
inline constexpr std::string_view kBonusOldTime = "bonusOldTime";
/// text: "on" or "off".
inline constexpr std::string_view kSoundStatus = "soundStatus";
/// text: "on" or "off".
inline constexpr std::string_view kNotificationStatus = "notificationStatus";
/// int: plinko panels opened since the last plinko payout.
inline constexpr std::string_view kPlinkoPlayed = "plinkoPlayed";

}  // namespace bv::keys

namespace bv::keyText {

inline constexpr std::string_view kOn = "on";
inline constexpr std::string_view kOff = "off";
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";
/// The default the start-up preparation reads the switches with, to spot an absent one.
inline constexpr std::string_view kNoStatus = "noStatus";
/// The default every reader of the balance passes.
inline constexpr std::string_view kBalanceDefault = "0";

}  // namespace bv::keyText
