#pragma once
#include <string>
#include <string_view>

namespace bv {

/// `text` in single quotes for a diagnostic line; a long text is cut to its start and
/// marked with its length, so that a megabyte of stored junk does not become a log line.
[[nodiscard]] std::string quotedExcerpt(std::string_view text);

}  // namespace bv
