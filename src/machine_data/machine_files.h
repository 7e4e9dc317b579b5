#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace bv {

/// The machines of an asset folder: the names of <assetDir>/machines/NAME.json, in number
/// order (machine2 before machine10); files whose names are not machine names are left out.
/// The game has a machine for each (its controller type and data file are named so), and
/// the tools that take every machine take these.
std::vector<std::string> machineNamesIn(const std::filesystem::path& assetDir);

}  // namespace bv
