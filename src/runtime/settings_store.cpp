/*
 * Default store behaviour for backends without their own: appending rewrites the whole text, and
 * revisions never repeat.
 */
#include "runtime/settings_store.h"

namespace bv {

void SettingsStore::appendString(std::string_view key, std::string_view suffix) {
    std::string text = getString(key);
    text.append(suffix);
    setString(key, text);
}

std::uint64_t SettingsStore::revision(std::string_view) const { return ++untrackedRevision_; }

}  // namespace bv
