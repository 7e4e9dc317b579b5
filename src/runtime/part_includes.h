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
/// An include may stand for one copy of the part per row of a list kept in a data file of the
/// asset folder (the parent of `partsDir`), each row being the "with" of its copy, laid over
/// the entry's own "with" (a name in both is refused):
///
///   {"include": "lobby_tile", "forEach": {"file": "progression/unlocks.json", "list": "machines"}}
///
/// so that what a list holds is said once, in the list, and the scene grows with it.
///
/// Throws SceneError naming `source` and the part for a part that cannot be read, a parameter
/// the part does not declare, a required one not given, or a "${...}" that names none; and for
/// a "forEach" whose file is not a plain path below the asset folder, cannot be read, or whose
/// list is not a list of objects.
void expandIncludes(nlohmann::json& desc, const std::filesystem::path& partsDir, const std::string& source);

}  // namespace bv
