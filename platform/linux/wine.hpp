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

// False when `wine` runs 64-bit Windows programs only: Debian's own Wine
// (/usr/bin/wine, /usr/bin/wine64 or /usr/lib/wine/wine64) without its
// 32-bit loader, /usr/lib/wine/wine from wine32:i386. Other builds of Wine
// ship both halves. `racine` stands for "/" in tests.
bool lance_32_bits(const std::string& wine, const std::string& racine = "");

// The locale Wine must be given so that it reads the program's path, which
// is UTF-8, as UTF-8: nullopt when the launcher's own (LC_ALL, else
// LC_CTYPE, else LANG) is UTF-8 already, and is then never overridden;
// else the user's language with ".UTF-8" when `existe` says the system has
// it, else "C.UTF-8".
std::optional<std::string> locale_pour_wine(const char* lc_all, const char* lc_ctype, const char* lang,
                                            bool (*existe)(const std::string& locale));
// locale_pour_wine with this process's environment and the system's locales.
std::optional<std::string> locale_pour_wine();

// Starts `programme` (an absolute Linux path) with Wine's own `start /unix`,
// in the prefix `prefixe`, and returns at once: the program is not waited
// for and leaves no zombie. It starts in its own folder with no arguments,
// as a double-click in the Windows file manager starts it. Throws Erreur
// when Wine itself cannot be started.
void lancer_par_wine(const std::string& wine, const std::string& programme, const std::string& prefixe);

}  // namespace kestravon::platform
