#include "player/store_preparation.h"

#include <string>

#include "player/balance.h"
#include "player/balance_text.h"
#include "player/count_up.h"
#include "player/player_keys.h"

namespace bv {

namespace {
void switchOnWhenAbsent(SettingsStore& store, std::string_view key) {
    if (store.getString(key, keyText::kNoStatus) == keyText::kNoStatus) store.setString(key, keyText::kOn);
}
}  // namespace

double prepareStore(SettingsStore& store, Log& log) {
    // Wins the last run decided and did not live to credit come first: they belong to the
    // balance that run left.
    double settled = 0;
    payLeftoverWins(store, log, &settled);
    if (store.getInt(keys::kLevelNumber, 0) == 0) store.setInt(keys::kLevelNumber, 1);

    const double startBalance = readBalance(store, log);
    // Read twice, as the older version's migration did; both reads give the same value.
    const int oldBalance = store.getInt(keys::kOldBalance, 0);
    const int oldBalanceAgain = store.getInt(keys::kOldBalance, 0);
    if (startBalance <= 0 && oldBalance >= 1) {
        store.setString(keys::kBalanceDouble, std::to_string(oldBalanceAgain));
    } else if (startBalance <= 0 && oldBalanceAgain <= 0) {
        store.setString(keys::kBalanceDouble, kFirstBalance);
    }
    log.info(balanceText(startBalance) + "???" +
             store.getString(keys::kBalanceDouble, keyText::kBalanceDefault));

    if (store.getInt(keys::kDiamond, 1) == 1) store.setInt(keys::kDiamond, 1);
    switchOnWhenAbsent(store, keys::kSoundStatus);
    switchOnWhenAbsent(store, keys::kNotificationStatus);
    return settled;
}

}  // namespace bv
