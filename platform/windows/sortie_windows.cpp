// The standard streams of kestravon-cli. A console decodes bytes with its own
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

bool ecrire_flux_standard(FluxStandard flux, std::string_view texte) {
  const bool sortie_standard = flux == FluxStandard::sortie;
  const HANDLE console = GetStdHandle(sortie_standard ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (console != nullptr && console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
    const auto large = en_utf16(texte);
    if (!large) return false;
    for (std::wstring_view reste = *large; !reste.empty();) {
      DWORD ecrits = 0;
      const auto morceau = static_cast<DWORD>(std::min<std::size_t>(reste.size(), 16 * 1024));
      if (!WriteConsoleW(console, reste.data(), morceau, &ecrits, nullptr) || ecrits == 0) return false;
      reste.remove_prefix(ecrits);
    }
    return true;
  }
  std::FILE* const fichier = sortie_standard ? stdout : stderr;
  std::fflush(fichier);
  _setmode(_fileno(fichier), _O_BINARY);
  return std::fwrite(texte.data(), 1, texte.size(), fichier) == texte.size() && std::fflush(fichier) == 0;
}

}  // namespace kestravon::platform
