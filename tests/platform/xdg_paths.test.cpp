#include "platform/xdg_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace bv {
namespace {

// Sets an environment variable for one case and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct PlaceCase {
    const char* xdg;   // XDG_DATA_HOME and XDG_CONFIG_HOME (null: unset)
    const char* home;  // HOME (null: unset)
    const char* store;   // expected store file; null: no place (throws)
    const char* config;  // expected configuration file; "" when there is none
};

// A relative or empty XDG folder is invalid by the XDG rules and falls back to HOME.
const PlaceCase kPlaces[] = {
    {"/x", "/home/p", "/x/brightvault/store.sqlite3", "/x/brightvault/config.json"},
    {nullptr, "/home/p", "/home/p/.local/share/brightvault/store.sqlite3", "/home/p/.config/brightvault/config.json"},
    {"", "/home/p", "/home/p/.local/share/brightvault/store.sqlite3", "/home/p/.config/brightvault/config.json"},
    {"relative", "/home/p", "/home/p/.local/share/brightvault/store.sqlite3", "/home/p/.config/brightvault/config.json"},
    {"/x", nullptr, "/x/brightvault/store.sqlite3", "/x/brightvault/config.json"},
    {nullptr, nullptr, nullptr, ""},
    {"relative", "", nullptr, ""},
};

TEST(XdgPaths, StoreAndConfigurationFollowXdgThenHome) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(std::string("XDG=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
        const ScopedEnv data("XDG_DATA_HOME", c.xdg);
        const ScopedEnv config("XDG_CONFIG_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        if (c.store) EXPECT_EQ(defaultStorePath(), std::filesystem::path(c.store));
        else EXPECT_THROW((void)defaultStorePath(), std::runtime_error);
        EXPECT_EQ(userConfigPath(), std::filesystem::path(c.config));
    }
}

}  // namespace
}  // namespace bv
