#include "machine_data/machine_files.h"

#include <algorithm>
#include <tuple>

#include "machine_data/machine_loader.h"

namespace bv {

namespace {

/// "machine10" sorts as ("machine", 10): names with a number after the same letters go by
/// the number, the rest by their text.
std::tuple<std::string, long long, std::string> numberOrder(const std::string& name) {
    const auto digits = name.find_first_of("0123456789");
    if (digits == std::string::npos || name.find_first_not_of("0123456789", digits) != std::string::npos ||
        name.size() - digits > 9) {
        return {name, -1, name};
    }
    return {name.substr(0, digits), std::stoll(name.substr(digits)), name};
}

}  // namespace

std::vector<std::string> machineNamesIn(const std::filesystem::path& assetDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetDir / "machines", ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        if (isMachineName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return numberOrder(a) < numberOrder(b); });
    return names;
}

}  // namespace bv
