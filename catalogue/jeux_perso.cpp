#include "catalogue/jeux_perso.hpp"

#include <stdexcept>

#include "catalogue/ajout_en_une_passe.hpp"
#include "catalogue/banniere.hpp"
#include "catalogue/chemin.hpp"
#include "platform/platform.hpp"
#include "texte/profondeur_json.hpp"
#include "texte/utf8.hpp"

namespace kestravon {

namespace {

constexpr std::string_view kMarqueOrdreOctets = "\xEF\xBB\xBF";

// Keeps what cannot be read as a list beside the file, under the first
// free name, before the add replaces it: what the user stored is never
// lost. `garder(nom)` is false when the name is taken.
template <typename Garder>
std::string garder_de_cote(Garder garder) {
  for (int numero = 1; numero <= 10000; ++numero) {
    std::string nom = std::string(kConfigPath) + ".illisible-" + std::to_string(numero);
    if (garder(nom)) return nom;
  }
  throw std::runtime_error(std::string(kConfigPath) + " : illisible, et aucun nom libre pour en garder une copie");
}

ListeMiseDeCote copier_de_cote(std::string_view contenu) {
  return {garder_de_cote([&](const std::string& nom) { return platform::ecrire_fichier_nouveau(nom, contenu); })};
}

// Too large to copy: the file itself moves aside.
ListeMiseDeCote renommer_de_cote() {
  return {garder_de_cote([](const std::string& nom) { return platform::renommer_sans_remplacer(kConfigPath, nom); }),
          true};
}

// Replaces the list; a read-only file is refused with a message for the user.
void remplacer_liste(std::string_view texte) {
  try {
    platform::ecrire_fichier_atomique(kConfigPath, texte);
  } catch (const platform::LectureSeule&) {
    throw std::runtime_error(std::string(kConfigPath) +
                             " est en lecture seule : le jeu n'a pas été ajouté. Retirez la lecture seule du fichier "
                             "pour pouvoir ajouter des jeux.");
  }
}

std::string_view sans_marque(std::string_view contenu) {
  if (contenu.starts_with(kMarqueOrdreOctets)) contenu.remove_prefix(kMarqueOrdreOctets.size());
  return contenu;
}

// The stored list the add appends to: empty when its content cannot be
// read as JSON (that content is kept aside first, and said in `mise_de_cote`).
nlohmann::ordered_json liste_pour_ajout(std::string_view contenu, std::optional<ListeMiseDeCote>& mise_de_cote) {
  auto jeux_perso = lire_jeux_perso(contenu);
  if (!jeux_perso) {
    if (!contenu.empty()) mise_de_cote = copier_de_cote(contenu);
    return nlohmann::ordered_json::array();
  }
  if (!jeux_perso->is_array()) {
    throw std::runtime_error(std::string(kConfigPath) +
                             " : le contenu n'est pas une liste de jeux (tableau JSON attendu)");
  }
  return std::move(*jeux_perso);
}

// True when an entry of the stored list has `executable`, as stored. An
// entry looked at before the match must be an object with "executable".
bool executable_deja_stocke(const nlohmann::ordered_json& jeux_perso, const std::string& executable) {
  for (std::size_t i = 0; i < jeux_perso.size(); ++i) {
    const auto& jeu = jeux_perso[i];
    auto echec = [i](std::string_view quoi) {
      return std::runtime_error(std::string(kConfigPath) + " : l'entrée " + std::to_string(i + 1) + std::string(quoi));
    };
    if (!jeu.is_object()) throw echec(" n'est pas un objet");
    const auto stocke = jeu.find("executable");
    if (stocke == jeu.end()) throw echec(" n'a pas de membre \"executable\"");
    // The listing stops at such an entry: a game added after it would never show.
    if (!stocke->is_string()) throw echec(" a un \"executable\" qui n'est pas un texte");
    if (*stocke == executable) return true;
  }
  return false;
}

}  // namespace

std::optional<nlohmann::ordered_json> lire_jeux_perso(std::string_view contenu) {
  contenu = sans_marque(contenu);
  // The parser takes a NUL for the end of the text: what follows would be lost.
  if (contenu.find('\0') != std::string_view::npos) return std::nullopt;
  if (json_trop_profond(contenu, kProfondeurMaxJeuxPerso)) return std::nullopt;
  auto valeur = nlohmann::ordered_json::parse(contenu, nullptr, false);  // strict UTF-8, no exception
  if (valeur.is_discarded()) return std::nullopt;
  return valeur;
}

std::string forme_ecrite(const nlohmann::ordered_json& jeux_perso, std::string_view fin_de_ligne) {
  std::string texte = jeux_perso.dump(4, ' ', false);
  if (fin_de_ligne == "\n") return texte;
  // Strings never hold a raw line break in JSON: every '\n' is structural.
  std::string converti;
  converti.reserve(texte.size() + texte.size() / 16);
  for (char c : texte) {
    if (c == '\n') {
      converti += fin_de_ligne;
    } else {
      converti += c;
    }
  }
  return converti;
}

JeuAjoute ajouter_jeu_perso(const std::string& nom, const std::string& chemin_executable) {
  if (!est_utf8_valide(nom)) throw std::runtime_error("le nom n'est pas un texte UTF-8 valide");
  if (!est_utf8_valide(chemin_executable)) throw std::runtime_error("le chemin n'est pas un texte UTF-8 valide");

  JeuAjoute ajout{creer_jeu(nom, kPlateformePersonnalise, normaliser_chemin(chemin_executable),
                            url_banniere_avatar(nom), std::string(kAucunTempsDeJeu), 0),
                  std::nullopt};
  const Jeu& nouveau_jeu = ajout.jeu;
  const std::string_view fin_de_ligne = platform::fin_de_ligne();
  // Read, extend, replace: another launcher's add must not come in between.
  const platform::VerrouListe verrou(kConfigPath);
  // What a replace killed half-way left behind: no other add is writing now.
  platform::nettoyer_temporaires(kConfigPath);
  if (!platform::existe(kConfigPath)) {
    remplacer_liste(forme_ecrite(Jeu::array({nouveau_jeu}), fin_de_ligne));
    return ajout;
  }
  platform::Tampon tampon;
  std::string_view contenu;
  try {
    contenu = platform::lire_fichier(kConfigPath, tampon, kTailleMaxJeuxPerso);
  } catch (const platform::TropGrand&) {
    ajout.mise_de_cote = renommer_de_cote();
    remplacer_liste(forme_ecrite(Jeu::array({nouveau_jeu}), fin_de_ligne));
    return ajout;
  }

  // A list as the program writes it is extended in one pass; the full
  // parse decides everything else.
  if (auto rapide = ajouter_en_une_passe(sans_marque(contenu), nouveau_jeu, fin_de_ligne)) {
    if (!rapide->deja_stocke) remplacer_liste(rapide->texte);
    return ajout;
  }
  nlohmann::ordered_json jeux_perso = liste_pour_ajout(contenu, ajout.mise_de_cote);
  if (!executable_deja_stocke(jeux_perso, nouveau_jeu["executable"].get_ref<const std::string&>())) {
    jeux_perso.push_back(nouveau_jeu);
    remplacer_liste(forme_ecrite(jeux_perso, fin_de_ligne));
  }
  return ajout;
}

void charger_jeux_perso(CheminsTraites& chemins_traites, JeuxBruts& jeux_bruts) {
  if (!platform::existe(kConfigPath)) return;
  platform::Tampon tampon;
  std::optional<nlohmann::ordered_json> jeux_perso;
  try {
    jeux_perso = lire_jeux_perso(platform::lire_fichier(kConfigPath, tampon, kTailleMaxJeuxPerso));
  } catch (const platform::TropGrand&) {
    return;
  }
  if (!jeux_perso || !jeux_perso->is_array()) return;
  for (auto& jeu : *jeux_perso) {
    if (!jeu.is_object()) return;
    const auto executable = jeu.find("executable");
    if (executable == jeu.end() || !executable->is_string()) return;
    std::string norm_exe = normaliser_chemin(executable->get_ref<const std::string&>());
    if (chemins_traites.contains(norm_exe)) continue;
    bool present = false;
    try {
      present = platform::existe(norm_exe);
    } catch (const platform::Erreur&) {
      // A path that cannot be tested is not there for the launcher.
    }
    if (!present) continue;
    chemins_traites.insert(std::move(norm_exe));
    if (!jeu.contains("temps_de_jeu")) jeu["temps_de_jeu"] = kAucunTempsDeJeu;
    if (!jeu.contains("dernier_lancement")) jeu["dernier_lancement"] = 0;
    jeux_bruts.push_back(std::move(jeu));
  }
}

}  // namespace kestravon
