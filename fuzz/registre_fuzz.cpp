// Wine's system.reg, where the Linux build finds Steam's install folder.
#include <cstdlib>

#include "fuzz/dossier_fuzz.hpp"
#include "platform/linux/registre_wine.hpp"
#include "texte/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const auto valeur = platform::lire_valeur_registre_wine(fuzz::texte(donnees, taille),
                                                          R"(SOFTWARE\WOW6432Node\Valve\Steam)", "InstallPath");
  // A value is UTF-8 text that a NUL has ended.
  if (valeur && (!est_utf8_valide(*valeur) || valeur->find('\0') != std::string::npos)) std::abort();
  return 0;
}
