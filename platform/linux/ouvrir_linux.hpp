// The open action on Linux, split so that tests can choose the Wine it uses.
#pragma once

#include <optional>
#include <string>

namespace kestravon::platform {

// The Wine that opens Windows programs.
struct Wine {
  std::string programme;      // what to run: `wine`, `wine64`...
  bool lance_32_bits = true;  // false for a Wine that runs 64-bit programs only
};

// Opens the Linux path `natif` as a double-click on a Windows desktop would:
// a Windows program through `wine` (when there is one) in the prefix
// `prefixe`, in the program's own folder, anything else with the desktop's
// default application (GIO). Throws Erreur with the OS's text; when no Wine
// and no desktop application can start a Windows program, when the file is
// no program, or when it is a 32-bit one that this Wine cannot run, the
// text says so in French, at once.
void ouvrir_natif(const std::string& natif, const std::optional<Wine>& wine, const std::string& prefixe);

}  // namespace kestravon::platform
