/*
 * Checks the failure messages built from hand-made errors, so no disk has to fail. One test
 * compares a whole list message, then runs a table of causes over one system text; the other
 * compares the whole executable message.
 */
#include "launcher/echec_d_ajout.hpp"

#include <set>

#include <gtest/gtest.h>

namespace kestravon {
namespace {

using platform::Cause;
using platform::Erreur;

TEST(EchecDAjout, DitCeQuiEstArriveEtQueFaireAvantLeTexteDuSysteme) {
  // Comparing the full text once pins the spacing and the order of explanation, advice and system
  // text, which the prefix and suffix checks below leave partly open.
  EXPECT_EQ(texte_d_echec_d_ajout(Erreur("write(jeux_perso.json): No space left on device", Cause::disque_plein)),
            "Le disque qui contient jeux_perso.json est plein : le jeu n'a pas été ajouté. Libérez de la place sur "
            "ce disque, puis ajoutez le jeu de nouveau. Message du système : write(jeux_perso.json): No space left "
            "on device");

  // Each cause its own explanation; the system's words passed on unchanged.
  const struct {
    Cause cause;
    const char* debut;
  } cas[] = {
      {Cause::disque_plein, "Le disque qui contient jeux_perso.json est plein : "},
      {Cause::quota_atteint, "Votre quota d'espace sur le disque qui contient jeux_perso.json est atteint : "},
      {Cause::disque_protege, "Le disque qui contient jeux_perso.json est en lecture seule : "},
      {Cause::acces_refuse, "KESTRAVON n'a pas le droit de lire ou de modifier jeux_perso.json ou son dossier : "},
      {Cause::fichier_occupe, "jeux_perso.json est ouvert par un autre programme : "},
      {Cause::erreur_materielle, "Le disque n'a pas pu lire ou écrire jeux_perso.json : "},
      {Cause::autre, "jeux_perso.json n'a pas pu être lu ou écrit : "},
  };
  // Holds an accent and ends with its own full stop, so the suffix check would catch a changed
  // byte or added punctuation.
  const std::string systeme = "rename(jeux_perso.json): Accès refusé.";
  std::set<std::string> textes;
  for (const auto& c : cas) {
    const std::string texte = texte_d_echec_d_ajout(Erreur(systeme, c.cause));
    EXPECT_TRUE(texte.starts_with(std::string(c.debut) + "le jeu n'a pas été ajouté. ")) << texte;
    EXPECT_TRUE(texte.ends_with(". Message du système : " + systeme)) << texte;
    textes.insert(texte);
  }
  // The system text is the same for each row, so two causes sharing an explanation would collapse
  // in the set: seven rows must leave seven texts.
  EXPECT_EQ(textes.size(), std::size(cas));
}

TEST(EchecDAjout, ExecutableNonVerifie) {
  // The error is built without a cause, as this message does not depend on one.
  EXPECT_EQ(texte_d_executable_non_verifie(Erreur("stat(C:\\Jeux\\x.exe): Too many levels of symbolic links")),
            "KESTRAVON n'a pas pu vérifier que l'exécutable est à ce chemin : le jeu n'a pas été ajouté. Vérifiez le "
            "chemin et vos droits sur ses dossiers, puis ajoutez le jeu de nouveau. Message du système : "
            "stat(C:\\Jeux\\x.exe): Too many levels of symbolic links");
}

}  // namespace
}  // namespace kestravon
