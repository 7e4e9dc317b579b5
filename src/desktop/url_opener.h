#pragma once
#include <string>
#include <string_view>

namespace bv {

/// An absolute http or https address with a host, no spaces and no control characters:
/// the only kind the desktop hands to the browser.
bool isWebAddress(std::string_view url);

/// Opens a web address with the desktop's opener (`xdg-open`), started directly with the
/// address as its one argument (no shell). Returns false for an address that is not a web
/// address or when the opener could not be started.
bool openWebAddress(const std::string& url);

}  // namespace bv
