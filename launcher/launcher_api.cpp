#include "launcher/launcher_api.hpp"

#include <new>
#include <stdexcept>

#include "catalogue/jeux_perso.hpp"
#include "launcher/echec_d_ajout.hpp"
#include "launcher/fichier_de_commandes.hpp"
#include "launcher/scan.hpp"
#include "platform/platform.hpp"
#include "steam/bibliotheques.hpp"

namespace kestravon {

namespace {

constexpr std::string_view kExecutableIntrouvable = "Exécutable introuvable";

// The text of a text argument; nullopt when it is absent (left out or null);
// throws when it is of another JSON type.
std::optional<std::string> texte_argument(const Argument& argument, std::string_view nom) {
  if (argument.is_null()) return std::nullopt;
  if (!argument.is_string()) {
    throw std::invalid_argument(std::string(nom) + " doit être un texte, pas " + argument.type_name());
  }
  return argument.get<std::string>();
}

// The executable the page named, when it names one that is there.
std::optional<std::string> executable_present(const Argument& chemin_executable) {
  auto chemin = texte_argument(chemin_executable, "chemin_executable");
  if (!chemin || chemin->empty() || !platform::existe(*chemin)) return std::nullopt;
  return chemin;
}

// A game of the system's own Steam client starts through that client, as a
// click in Steam would start it: with Proton, the Steam runtime and Steam's
// count of play time. False for any other file: it is then opened as any
// other. Without the client's program, such a game cannot start at all
// (opened by hand, a Proton game would get a new Wine prefix, away from
// its saves): that is the failure.
bool demander_a_steam(const std::string& executable) {
  const auto steam = platform::dossier_steam_natif();
  if (!steam) return false;
  std::optional<std::string> app_id;
  try {
    app_id = app_id_du_programme({.chemin = *steam, .native = true}, executable);
  } catch (const std::exception&) {
    return false;  // a library list that cannot be read names no game
  }
  if (!app_id) return false;
  if (!platform::lancer_par_steam_natif(*app_id)) {
    throw std::runtime_error(
        "ce jeu se lance par Steam, et le programme de Steam est introuvable sur ce PC (ni la commande steam, ni "
        "Steam en Flatpak). Installez Steam ou remettez-le dans le PATH, puis relancez le jeu.");
  }
  return true;
}

std::string message_de(std::exception_ptr erreur) {
  try {
    std::rethrow_exception(erreur);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "erreur inconnue";
  }
}

}  // namespace

std::string LauncherAPI::lancer_jeu(const Argument& chemin_executable) const {
  try {
    const auto chemin = executable_present(chemin_executable);
    if (!chemin) return "Erreur : " + std::string(kExecutableIntrouvable);
    if (const auto refus = refus_de_cmd(*chemin)) return "Erreur : " + *refus;
    if (demander_a_steam(*chemin)) return "OK";
    platform::ouvrir(*chemin);  // as passed: the desktop decides what the path means
    return "OK";
  } catch (...) {
    return "Erreur : " + message_de(std::current_exception());
  }
}

nlohmann::ordered_json LauncherAPI::ajouter_jeu_manuel(const Argument& nom, const Argument& chemin_executable) const {
  auto echec = [](std::string message) {
    return nlohmann::ordered_json{{"succes", false}, {"message", std::move(message)}};
  };
  try {
    std::optional<std::string> chemin;
    try {
      chemin = executable_present(chemin_executable);
    } catch (const platform::Erreur& erreur) {
      return echec(texte_d_executable_non_verifie(erreur));
    }
    if (!chemin) return echec(std::string(kExecutableIntrouvable));
    const auto nom_texte = texte_argument(nom, "nom");
    if (!nom_texte) throw std::invalid_argument("nom doit être un texte, pas null");
    try {
      JeuAjoute ajout = ajouter_jeu_perso(*nom_texte, *chemin);
      nlohmann::ordered_json resultat{{"succes", true}, {"jeu", std::move(ajout.jeu)}};
      if (ajout.mise_de_cote) resultat["message"] = texte_de_liste_mise_de_cote(*ajout.mise_de_cote);
      return resultat;
    } catch (const platform::Erreur& erreur) {
      // All that the add asks of the OS is about the list.
      return echec(texte_d_echec_d_ajout(erreur));
    }
  } catch (const std::bad_alloc&) {
    return echec(
        "Mémoire insuffisante : le jeu n'a pas été ajouté. Fermez d'autres programmes, puis ajoutez le jeu "
        "de nouveau.");
  } catch (...) {
    return echec(message_de(std::current_exception()));
  }
}

nlohmann::ordered_json LauncherAPI::scanner_jeux_pc(std::stop_token arret) const {
  nlohmann::ordered_json resultat = nlohmann::ordered_json::array();
  try {
    for (Jeu& jeu : scanner_catalogue(arret)) resultat.push_back(std::move(jeu));
  } catch (...) {
    // Out of memory at worst: the page still gets an array.
  }
  return resultat;
}

}  // namespace kestravon
