// On Linux, Windows programs open through Wine: the Windows shell's open
// action is Wine's, in the launcher's prefix.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestravon::platform {

// A file Windows itself would start as a program: .exe, .bat, .cmd, .com,
// .lnk or .msi, in any letter case.
bool est_programme_windows(std::string_view chemin);

// Wine as Debian installs it: `wine` in a folder of `path` (the package
// "wine"), else `wine64` there, else /usr/lib/wine/wine64 (the package
// "wine64" alone). Empty and relative entries of `path` are skipped: a
// program is never looked for in whatever the working folder happens to be.
// nullopt when there is none.
std::optional<std::string> trouver_wine(std::string_view path);

// trouver_wine with this process's PATH.
std::optional<std::string> trouver_wine();

// Starts `programme` (an absolute Linux path) with Wine's own `start /unix`,
// in the prefix `prefixe`, and returns at once: the program is not waited
// for and leaves no zombie. It gets the launcher's working folder and no
// arguments, as a Windows program opened with no working folder of its own
// would. Throws Erreur when Wine itself cannot be started.
void lancer_par_wine(const std::string& wine, const std::string& programme, const std::string& prefixe);

}  // namespace kestravon::platform
