/*
 * Shares immutable machine descriptions from two maps behind one mutex. Descriptions provided in
 * code are looked up before loaded ones, and forgetting one uncovers the file's data again.
 * Callers hold shared pointers, so replacing an entry does not disturb data in use.
 */
#include "machine_data/machine_data_cache.h"

#include <map>
#include <mutex>

#include "machine_data/machine_loader.h"

namespace bv {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const MachineData>> provided;
    std::map<std::pair<std::filesystem::path, std::string>, std::shared_ptr<const MachineData>> loaded;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::shared_ptr<const MachineData> machineDataFor(const std::string& name) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.provided.find(name); it != c.provided.end()) return it->second;
    const auto dir = defaultAssetDir();
    // The folder is part of the key, so another asset folder gets its own entry. If loading
    // throws, the entry stays null and the next call tries again.
    auto& entry = c.loaded[{dir, name}];
    if (!entry) entry = std::make_shared<const MachineData>(loadMachine(name, dir));
    return entry;
}

void provideMachineData(const std::string& name, MachineData data) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.provided[name] = std::make_shared<const MachineData>(std::move(data));
}

bool machineDataProvided(const std::string& name) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.provided.count(name) != 0;
}

void forgetProvidedMachineData(const std::string& name) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.provided.erase(name);
}

}  // namespace bv
