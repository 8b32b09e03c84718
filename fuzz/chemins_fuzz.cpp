// Path text from the stored list and Steam's files: the normal form, and
// where the Linux build maps a Windows path.
#include <cstdlib>

#include "catalogue/chemin.hpp"
#include "fuzz/dossier_fuzz.hpp"
#include "platform/linux/prefixe_wine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const std::string_view chemin = fuzz::texte(donnees, taille);
  // The normal form is a fixed point once the path has a root. (A relative
  // path whose first component looks like a drive, ".\c:x", loses its "."
  // and then reads as a drive: the form is lexical.)
  const std::string forme = normaliser_chemin(chemin);
  if (forme.empty() || forme.find('/') != std::string::npos) std::abort();
  if ((chemin.starts_with('\\') || chemin.starts_with('/')) && normaliser_chemin(forme) != forme) std::abort();

  // A drive or a share is never left through "..".
  const auto natif = platform::chemin_linux(chemin, "/p");
  if (natif && natif->starts_with("/p/dosdevices/")) {
    const std::string reste = natif->substr(14);
    if (reste == ".." || reste.find("/../") != std::string::npos || reste.ends_with("/..") || reste.starts_with("../"))
      std::abort();
  }
  return 0;
}
