// The standard output of kestravon-cli: UTF-8 bytes as they are.
#include <cstdio>

#include "platform/platform.hpp"

namespace kestravon::platform {

bool ecrire_sortie_standard(std::string_view texte) {
  return std::fwrite(texte.data(), 1, texte.size(), stdout) == texte.size() && std::fflush(stdout) == 0;
}

}  // namespace kestravon::platform
