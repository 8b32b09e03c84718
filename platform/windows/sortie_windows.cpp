// The standard output of kestravon-cli. A console decodes bytes with its own
// code page (850, 437): "é" would show as "Ã©", so a console gets UTF-16.
// Anything else (a pipe, a file) gets the UTF-8 bytes exactly, "\n" not
// turned into "\r\n": the same bytes as on Linux.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"

namespace kestravon::platform {

bool ecrire_sortie_standard(std::string_view texte) {
  const HANDLE sortie = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (sortie != nullptr && sortie != INVALID_HANDLE_VALUE && GetConsoleMode(sortie, &mode)) {
    const auto large = en_utf16(texte);
    if (!large) return false;
    for (std::wstring_view reste = *large; !reste.empty();) {
      DWORD ecrits = 0;
      const auto morceau = static_cast<DWORD>(std::min<std::size_t>(reste.size(), 16 * 1024));
      if (!WriteConsoleW(sortie, reste.data(), morceau, &ecrits, nullptr) || ecrits == 0) return false;
      reste.remove_prefix(ecrits);
    }
    return true;
  }
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
  return std::fwrite(texte.data(), 1, texte.size(), stdout) == texte.size() && std::fflush(stdout) == 0;
}

}  // namespace kestravon::platform
