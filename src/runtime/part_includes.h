#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace bv {

/// Replaces every {"include": "NAME", ...} entry of the "objects" and "children" lists of a
/// scene or template description by the description in `partsDir`/NAME.json, so that a scene
/// is put together from parts that each feature keeps in a file of its own.
///
/// A part is either one object, over which the including entry's other keys (a name, a
/// position, "active") are laid, or a group {"objects": [...]} whose objects take the
/// including entry's place in the list.
///
/// A part may take parameters: it declares them with their defaults under "parameters" (and
/// lists those without a default under "required"); the including entry gives values under
/// "with". In the part, a text "${name}" stands for the value itself (any JSON, null for "no
/// object"), "${name}" inside a longer text for the value as text, and a list entry "${name}"
/// whose value is a list for that list's entries. Defaults may use the given values:
///
///   {"include": "machine_template", "with": {"machine": "machine4", "wheel": []}}
///
/// Throws SceneError naming `source` and the part for a part that cannot be read, a parameter
/// the part does not declare, a required one not given, or a "${...}" that names none.
void expandIncludes(nlohmann::json& desc, const std::filesystem::path& partsDir, const std::string& source);

}  // namespace bv
