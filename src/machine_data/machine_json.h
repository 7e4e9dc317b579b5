#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bv {

/// A machine description as JSON, its keys in the file's order (the symbols' order is
/// their numbering).
using MachineJson = nlohmann::ordered_json;

/// The largest machine file read (the shipped ones are a few kilobytes).
inline constexpr std::uintmax_t kLargestMachineFile = 1 << 20;

/// Parses a machine description in time linear in its length, however many keys an object
/// has. Throws MachineDataError "SOURCE: not valid JSON: ..." for text that is not JSON, a
/// number beyond the range of a double (1e999) and a key given twice in one object.
[[nodiscard]] MachineJson parseMachineJson(std::string_view text, const std::string& source);

/// The text of a machine file: a regular file of at most kLargestMachineFile bytes, else a
/// MachineDataError naming the file and the reason (a pipe or a device is not waited on).
[[nodiscard]] std::string readMachineFileText(const std::filesystem::path& file);

}  // namespace bv
