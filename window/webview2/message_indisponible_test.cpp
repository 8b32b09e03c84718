/*
 * Checks the wording of every message function through one table of cases. Each row builds its
 * message when the table is initialised, and the loop then looks for the fragments that row
 * expects, followed by rules of style that hold for all rows. Nothing is displayed and no engine
 * is started.
 */
#include "window/webview2/message_indisponible.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestravon {
namespace {

TEST(MessageIndisponible, DitCeQuiManqueEtQuoiFaireEnBonFrancais) {
  struct Cas {
    const char* nom;
    std::string message;
    // Fragments rather than whole messages, since part of the text comes from Windows and can vary
    // with its language.
    std::vector<std::string> contient;
  };
  // E_NOINTERFACE has two rows: with a version, the parenthesis must appear; without one, "de ce
  // PC" must run straight into "est trop ancien", with no empty brackets or double space.
  const Cas cas[] = {
      {"moteur absent",
       message_webview2_indisponible(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), std::nullopt),
       {"n'est pas installé", "Installez l'«\u00a0Evergreen Runtime\u00a0»", std::string(kPageWebView2)}},
      {"moteur trop ancien, de version connue",
       message_webview2_indisponible(E_NOINTERFACE, "86.0.622.38"),
       {"(version 86.0.622.38) est trop ancien.", "Mettez-le à jour", std::string(kPageWebView2)}},
      {"moteur trop ancien, de version inconnue",
       message_webview2_indisponible(E_NOINTERFACE, std::nullopt),
       {"de ce PC est trop ancien."}},
      {"autre échec du moteur",
       message_webview2_indisponible(E_ACCESSDENIED, std::nullopt),
       {"(erreur 0x80070005\u00a0: ", "Installez ou réparez l'«"}},
      {"chargeur absent", message_chargeur_absent(ERROR_MOD_NOT_FOUND), {"ne peut pas être chargé (", "Réinstallez"}},
      {"moteur arrêté plusieurs fois",
       message_moteur_arrete(),
       {"s'est arrêté plusieurs fois", "relancez-le", std::string(kPageWebView2)}},
      {"dossier trop profond",
       message_dossier_trop_long(R"(C:\Téléchargements\très\loin\ui)", 259),
       {"trop loin de la racine", "259\u00a0caractères au plus", "\n\nC:\\Téléchargements\\très\\loin\\ui\n\n",
        "Déplacez le dossier de KESTRAVON"}},
  };
  for (const auto& c : cas) {
    for (const auto& attendu : c.contient)
      EXPECT_NE(c.message.find(attendu), std::string::npos) << c.nom << "\n" << c.message;
    // No bare code for a known cause, no "le «" before a vowel, no double stop.
    EXPECT_EQ(c.message.find("le «"), std::string::npos) << c.nom;
    // Fails if a system sentence keeps its full stop before the closing bracket, as in "(Accès
    // refusé.)".
    EXPECT_EQ(c.message.find(".)"), std::string::npos) << c.nom << "\n" << c.message;
    // Limited to the "too old" messages because the general failure must show its code: its row
    // expects 0x80070005.
    if (c.message.find("trop ancien") != std::string::npos) {
      EXPECT_EQ(c.message.find("0x"), std::string::npos) << c.nom;
    }
  }
}

}  // namespace
}  // namespace kestravon
