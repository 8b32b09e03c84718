// jeux_perso.json: the read, the written form, and the add's one-pass road,
// which must write exactly the bytes of the full road (parse, append, write).
#include <cstdlib>

#include "catalogue/ajout_en_une_passe.hpp"
#include "catalogue/jeux_perso.hpp"
#include "fuzz/dossier_fuzz.hpp"

namespace {

using namespace kestravon;
using json = nlohmann::ordered_json;

const Jeu& nouveau_jeu() {
  static const Jeu jeu = creer_jeu("Nouveau", "Personnalisé", R"(C:\Jeux\x.exe)", "https://a/", "0h", 0);
  return jeu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view contenu = fuzz::texte(donnees, taille);
  const auto liste = lire_jeux_perso(contenu);
  if (liste) {
    // The written form reads back as the same list.
    const auto relu = lire_jeux_perso(forme_ecrite(*liste, "\n"));
    if (!relu || *relu != *liste) std::abort();
  }

  const auto rapide = ajouter_en_une_passe(contenu, nouveau_jeu(), "\n");
  if (!rapide) return 0;
  // What the one-pass road took, the full road takes too, with the same outcome.
  if (!liste || !liste->is_array()) std::abort();
  const std::string& executable = nouveau_jeu()["executable"].get_ref<const std::string&>();
  for (const auto& jeu : *liste) {
    if (!jeu.is_object()) std::abort();
    const auto stocke = jeu.find("executable");
    if (stocke == jeu.end() || !stocke->is_string()) std::abort();
    if (*stocke == executable) {
      if (!rapide->deja_stocke) std::abort();
      return 0;
    }
  }
  if (rapide->deja_stocke) std::abort();
  json complete = *liste;
  complete.push_back(nouveau_jeu());
  if (forme_ecrite(complete, "\n") != rapide->texte) std::abort();
  return 0;
}
