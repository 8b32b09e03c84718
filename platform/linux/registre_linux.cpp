// HKEY_LOCAL_MACHINE on Linux: the system.reg file of the Wine prefix, only read.
#include <unistd.h>

#include <cerrno>

#include "platform/linux/prefixe_wine.hpp"
#include "platform/linux/registre_wine.hpp"
#include "platform/platform.hpp"

namespace kestravon::platform {

std::optional<std::string> lire_registre_hklm(std::string_view cle, std::string_view valeur) {
  const std::string fichier = prefixe_wine() + "/system.reg";
  if (access(fichier.c_str(), F_OK) != 0 && errno == ENOENT) return std::nullopt;
  return lire_valeur_registre_wine(lire_fichier(fichier), cle, valeur);
}

}  // namespace kestravon::platform
