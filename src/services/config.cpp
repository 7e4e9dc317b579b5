/*
 * Builds the run's settings by laying JSON files, key by key, over a base Config. `config()` does
 * this on first use and caches the result; one mutex guards both the cache and the path of the
 * player's file. Naming a different player file empties the cache, while `useConfig` fills it
 * directly, so the files are not read. A bad file or key is recorded as text in `problems`, and
 * the value from the layer before stays in force.
 */
#include "services/config.h"

#include "runtime/asset_folder.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace bv {

namespace {

using Json = nlohmann::json;

constexpr std::uintmax_t kLargestFile = 1 << 20;

void readText(const Json& j, const char* key, std::string& into, std::vector<std::string>& problems) {
    if (!j.contains(key)) return;
    if (j[key].is_string()) into = j[key].get<std::string>();
    else problems.push_back(std::string("\"") + key + "\" must be a text");
}

// A value that is not a number becomes NaN, so the finite test rejects a wrong type and the
// comparisons reject a wrong range. Both bounds are allowed: a failure rate of 1 is taken, while
// 1.5 leaves `into` as it was and adds a problem.
void readNumber(const Json& j, const char* key, double min, double max, double& into,
                std::vector<std::string>& problems) {
    if (!j.contains(key)) return;
    const double v = j[key].is_number() ? j[key].get<double>() : std::nan("");
    if (std::isfinite(v) && v >= min && v <= max) into = v;
    else problems.push_back(std::string("\"") + key + "\" must be a number from " + std::to_string(min) + " to " +
                            std::to_string(max));
}

// Must list the same keys that `layOver` reads: a key read there but absent here would take effect
// and still be reported as unknown.
constexpr const char* kKnownKeys[] = {"adAppId", "adBannerUnitId", "adInterstitialUnitId", "adVideoUnitId",
                                      "leaderboardId", "storePageUrl", "houseAdFillSeconds", "houseAdFailureRate",
                                      "houseVideoSeconds", "playerName"};

// Problems are gathered in a local list first, so the file's name can be put before each of them
// in one place at the end.
void layOver(Config& c, const Json& j, const std::string& file) {
    std::vector<std::string> problems;
    readText(j, "adAppId", c.adAppId, problems);
    readText(j, "adBannerUnitId", c.adBannerUnitId, problems);
    readText(j, "adInterstitialUnitId", c.adInterstitialUnitId, problems);
    readText(j, "adVideoUnitId", c.adVideoUnitId, problems);
    readText(j, "leaderboardId", c.leaderboardId, problems);
    readText(j, "storePageUrl", c.storePageUrl, problems);
    readNumber(j, "houseAdFillSeconds", 0, 3600, c.houseAdFillSeconds, problems);
    readNumber(j, "houseAdFailureRate", 0, 1, c.houseAdFailureRate, problems);
    readNumber(j, "houseVideoSeconds", 1, 3600, c.houseVideoSeconds, problems);
    readText(j, "playerName", c.playerName, problems);
    for (const auto& [key, value] : j.items()) {
        // Keys starting with "_" are comments of the documented file.
        if (key.starts_with("_")) continue;
        bool known = false;
        for (const char* k : kKnownKeys) known = known || key == k;
        if (!known) problems.push_back("unknown key \"" + key + "\"");
    }
    for (auto& p : problems) c.problems.push_back(file + ": " + p);
}

// The mutex and the two values below are function-local statics, built on first call, so they are
// ready even if another unit's static initialisation asks for the configuration.
std::mutex& configMutex() {
    static std::mutex m;
    return m;
}
std::optional<Config>& current() {
    static std::optional<Config> c;
    return c;
}
std::filesystem::path& playerFile() {
    static std::filesystem::path file;
    return file;
}

}  // namespace

Config readConfigFiles(const std::vector<std::filesystem::path>& files, Config base) {
    for (const auto& file : files) {
        std::error_code ec;
        const auto status = std::filesystem::status(file, ec);
        // A missing file adds no problem entry; the values so far simply stand.
        if (ec || status.type() == std::filesystem::file_type::not_found) continue;
        // A pipe or a device would hold start-up forever, and a huge file is nobody's settings.
        if (status.type() != std::filesystem::file_type::regular) {
            base.problems.push_back(file.string() + ": not a regular file; ignored");
            continue;
        }
        const auto size = std::filesystem::file_size(file, ec);
        if (ec || size > kLargestFile) {
            base.problems.push_back(file.string() + ": larger than " + std::to_string(kLargestFile) + " bytes; ignored");
            continue;
        }
        std::ifstream in(file);
        if (!in) {
            base.problems.push_back(file.string() + ": cannot be read; ignored");
            continue;
        }
        // The arguments mean no callback, no exception on bad syntax (the result is then a
        // discarded value, tested next), and comments in the JSON are skipped.
        const Json j = Json::parse(in, nullptr, false, true);
        if (j.is_discarded() || !j.is_object()) {
            base.problems.push_back(file.string() + ": not a JSON object; ignored");
            continue;
        }
        layOver(base, j, file.string());
    }
    return base;
}

// The reference points into the cache, so take a copy of anything needed after
// `usePlayerConfigFile` or `useConfig` may have run.
const Config& config() {
    std::lock_guard lock(configMutex());
    auto& c = current();
    if (!c) {
        std::vector<std::filesystem::path> files{assetFolder() / "config" / "brightvault.json"};
        if (!playerFile().empty()) files.push_back(playerFile());
        c = readConfigFiles(files);
    }
    return *c;
}

void usePlayerConfigFile(std::filesystem::path file) {
    std::lock_guard lock(configMutex());
    // Naming the same file again keeps the cache; a different one drops even a configuration set
    // through `useConfig`.
    if (file == playerFile()) return;
    playerFile() = std::move(file);
    current().reset();
}

void useConfig(Config config) {
    std::lock_guard lock(configMutex());
    current() = std::move(config);
}

}  // namespace bv
