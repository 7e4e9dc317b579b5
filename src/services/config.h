#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace bv {

/// The settings of this installation that are not game state: the identifiers the ad
/// network and the game-services client are addressed with, the store page, and how the
/// local ("house") ad network behaves. Read from the game's own configuration file
/// (ASSETS/config/brightvault.json, which documents every key) with the player's file (its
/// place is the platform's: `usePlayerConfigFile`) laid over it key by key.
/// None of these values is a secret; the compiled-in values below are the same neutral
/// defaults the game's file carries.
struct Config {
    std::string adAppId = "house-app";
    std::string adBannerUnitId = "house-banner";
    std::string adInterstitialUnitId = "house-interstitial";
    std::string adVideoUnitId = "house-video";
    std::string leaderboardId = "balance";
    std::string storePageUrl = "https://brightvault.example/store";

    /// Seconds a house ad takes to load.
    double houseAdFillSeconds = 2;
    /// Share of house-ad loads that fail, 0 to 1.
    double houseAdFailureRate = 0.1;
    /// Length of a house video; closing it earlier forfeits the reward.
    double houseVideoSeconds = 15;
    /// The name on the local leaderboard; empty: the login name of the user.
    std::string playerName;

    /// What was wrong with the files read (unreadable JSON, a key of the wrong type, an
    /// unknown key); the keys concerned keep their previous values.
    std::vector<std::string> problems;
};

/// The configuration of this run, read once on first use from the asset folder
/// (BRIGHTVAULT_ASSETS when set, else the folder the build was made from) and the player's
/// file, if one was named.
const Config& config();

/// Names the player's configuration file (empty: none), read after the game's own. A change
/// of file drops the configuration read so far, so the next `config()` reads both again.
void usePlayerConfigFile(std::filesystem::path file);

/// Replace the configuration of this run (tests, or a session that read its own files).
void useConfig(Config config);

/// Read the files in order, each laid over the values before it; a missing file is skipped.
/// Only regular files of at most 1 MiB are read: anything else is noted in `problems` and
/// skipped, so a pipe or a device in the file's place cannot hold up the start.
Config readConfigFiles(const std::vector<std::filesystem::path>& files, Config base = {});

}  // namespace bv
