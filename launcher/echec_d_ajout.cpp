/*
 * Builds the French sentences shown when an add fails or has to set the stored list aside. The two
 * failure texts take a platform error and end with its own message; only the list failure picks
 * its advice by the error's cause. The third text is built from the record of the set-aside list
 * instead. The functions share no mutable state, so they can be called in any order.
 */
#include "launcher/echec_d_ajout.hpp"

#include <string_view>

namespace kestravon {

namespace {

// What happened and what the user can do about it.
std::string_view explication(platform::Cause cause) {
  using platform::Cause;
  // No default label: a cause without a case of its own leaves the switch and gets the general
  // text below, as `autre` does. The returned views point at string literals, so they outlive the
  // call.
  switch (cause) {
    case Cause::disque_plein:
      return "Le disque qui contient jeux_perso.json est plein : le jeu n'a pas été ajouté. "
             "Libérez de la place sur ce disque, puis ajoutez le jeu de nouveau.";
    case Cause::quota_atteint:
      return "Votre quota d'espace sur le disque qui contient jeux_perso.json est atteint : le jeu n'a pas été "
             "ajouté. Libérez de la place dans vos fichiers ou demandez un quota plus grand, puis ajoutez le jeu "
             "de nouveau.";
    case Cause::disque_protege:
      return "Le disque qui contient jeux_perso.json est en lecture seule : le jeu n'a pas été ajouté. "
             "Rendez ce disque accessible en écriture, ou lancez KESTRAVON depuis un dossier où il peut écrire.";
    case Cause::acces_refuse:
      return "KESTRAVON n'a pas le droit de lire ou de modifier jeux_perso.json ou son dossier : le jeu n'a pas été "
             "ajouté. Donnez-vous ce droit sur le fichier et sur son dossier, ou lancez KESTRAVON depuis un dossier "
             "à vous.";
    case Cause::fichier_occupe:
      return "jeux_perso.json est ouvert par un autre programme : le jeu n'a pas été ajouté. "
             "Réessayez dans un instant.";
    case Cause::erreur_materielle:
      return "Le disque n'a pas pu lire ou écrire jeux_perso.json : le jeu n'a pas été ajouté. Vérifiez le disque "
             "(ou la clé, la carte, le partage réseau qui le porte), puis ajoutez le jeu de nouveau.";
    case Cause::autre:
      break;
  }
  return "jeux_perso.json n'a pas pu être lu ou écrit : le jeu n'a pas été ajouté. "
         "Vérifiez le fichier et son dossier, puis ajoutez le jeu de nouveau.";
}

// The leading space separates it from the full stop that ends each explanation.
constexpr std::string_view kMessageDuSysteme = " Message du système : ";

}  // namespace

std::string texte_d_echec_d_ajout(const platform::Erreur& erreur) {
  // The views are copied into strings first because `std::string` has no `+` for a `string_view`
  // here.
  return std::string(explication(erreur.cause())) + std::string(kMessageDuSysteme) + erreur.what();
}

std::string texte_d_executable_non_verifie(const platform::Erreur& erreur) {
  return "KESTRAVON n'a pas pu vérifier que l'exécutable est à ce chemin : le jeu n'a pas été ajouté. Vérifiez le "
         "chemin et vos droits sur ses dossiers, puis ajoutez le jeu de nouveau." +
         std::string(kMessageDuSysteme) + erreur.what();
}

std::string texte_de_liste_mise_de_cote(const ListeMiseDeCote& mise_de_cote) {
  // The shift turns bytes into whole mebibytes, rounding down: 8388608 would print as 8, and a
  // limit under 1048576 as 0. Neither branch ends with a full stop, since the sentence continues
  // after it.
  const std::string pourquoi = mise_de_cote.trop_grande
                                   ? "jeux_perso.json était trop grand pour être une liste de jeux (plus de " +
                                         std::to_string(kTailleMaxJeuxPerso >> 20) + " Mo)"
                                   : "jeux_perso.json ne se lisait pas comme une liste de jeux";
  return pourquoi + " : il est gardé tel quel, à côté, sous le nom " + mise_de_cote.nom +
         ", et la liste repart de ce jeu. Les jeux qu'il contenait ne sont plus listés.";
}

}  // namespace kestravon
