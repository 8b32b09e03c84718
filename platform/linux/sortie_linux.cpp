// The standard streams of kestravon-cli: UTF-8 bytes as they are.
#include <cstdio>

#include "platform/platform.hpp"

namespace kestravon::platform {

bool ecrire_flux_standard(FluxStandard flux, std::string_view texte) {
  std::FILE* const fichier = flux == FluxStandard::sortie ? stdout : stderr;
  return std::fwrite(texte.data(), 1, texte.size(), fichier) == texte.size() && std::fflush(fichier) == 0;
}

}  // namespace kestravon::platform
