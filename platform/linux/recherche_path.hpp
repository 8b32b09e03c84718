// Programs found as a shell finds them on PATH, without its risks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestravon::platform {

// True for a regular file (links followed) that this process may run.
bool est_executable(const std::string& chemin);

// The program `nom` in the first folder of `path` (a PATH value) that holds
// it. Empty and relative entries are skipped: a program is never looked for
// in whatever the working folder happens to be.
std::optional<std::string> chercher_dans_le_path(std::string_view path, std::string_view nom);

// chercher_dans_le_path with this process's PATH.
std::optional<std::string> chercher_dans_le_path(std::string_view nom);

}  // namespace kestravon::platform
