// The kept catalogue's file, handed to the page or not: what is handed is
// one JSON array the page's parser takes as it is, nesting a few levels.
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "fuzz/dossier_fuzz.hpp"
#include "window/dernier_scan.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const std::string_view texte = fuzz::texte(donnees, taille);
  if (!est_un_catalogue(texte)) return 0;
  const auto valeur = nlohmann::json::parse(texte, nullptr, false);
  if (!valeur.is_array()) std::abort();
  return 0;
}
