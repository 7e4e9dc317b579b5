#pragma once
#include <string_view>

#include "runtime/log.h"
#include "runtime/settings_store.h"

namespace bv {

/// The balance text a fresh install starts with (and a spent balance without an older one
/// comes back to at launch): what a new player holds.
inline constexpr std::string_view kFirstBalance = "50000";

/// Readies the store at every launch, before any scene reads it:
/// 0. every win the store still owes (a run ended while counting it) is credited, once,
///    and logged;
/// 1. a "levelNumber" of 0 (or absent) becomes 1;
/// 2.-4. a balance at or below 0 (or unreadable) becomes the older whole-credit "balance"
///    when that is 1 or more, else 50000; a positive balance stays;
/// 5. logs the balance read, "???" and the balance text now stored ("0???50000");
/// 6. an absent "diamond" becomes 1;
/// 7. an absent "soundStatus", then "notificationStatus", becomes "on".
/// A key holding the other type counts as absent and is overwritten. "balance" is never
/// changed. A fresh store ends with exactly those five keys.
/// Returns the whole credits step 0 paid (0 when nothing was owed).
double prepareStore(SettingsStore& store, Log& log);

}  // namespace bv
