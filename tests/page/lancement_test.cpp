// Starting a game and opening its folder, through the desktop or Steam.
#include "tests/page/page_test.hpp"

namespace kestravon::page_test {
namespace {

TEST_F(PageTest, JouerPasseParLeBureauEtEntreDansL_Historique) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  // The last games played, by Steam's record, head the library.
  const std::string recents = "[...document.querySelectorAll('#jeux-recents .nom')].map((e) => e.textContent)";
  EXPECT_EQ(evaluer(recents), json::array({"Celeste", "Portal 2"}));
  std::error_code ignore;
  fs::remove(test::journal_des_lancements(), ignore);
  executer(carte("Portal 2") + ".querySelector('.jouer').click();");
  ASSERT_TRUE(attendre_vrai("!document.getElementById('annonce').hidden"));
  EXPECT_EQ(evaluer("document.getElementById('annonce').textContent"), "«\u202F\u2068Portal 2\u2069\u202F» est lancé.");
  // The desktop's open action really ran: the recording application got the game.
  EXPECT_EQ(test::attendre_lancement(),
            monde_.prefixe() + "/dosdevices/c:/Steam/steamapps/common/Portal2/Portal2.exe\n");

  // The launch from here is later than Steam's record: one date per game.
  EXPECT_TRUE(attendre_vrai(recents + "[0] === 'Portal 2'"));
  EXPECT_EQ(evaluer(recents), json::array({"Portal 2", "Celeste"}));
  EXPECT_EQ(evaluer("document.querySelector('#jeux-recents .details').textContent"), "aujourd’hui");
  saisir("#recherche", "hades");
  EXPECT_EQ(evaluer("document.getElementById('recents').hidden"), true);

  // The history is that one list, most recent first: relative dates, then French ones.
  cliquer("a.lien-nav[href='history.html']");
  attendre_page("history.html");
  ASSERT_TRUE(attendre_vrai("document.querySelectorAll('#parties .ligne').length === 2"));
  EXPECT_EQ(evaluer("[...document.querySelectorAll('#parties .nom')].map((e) => e.textContent)"),
            json::array({"Portal 2", "Celeste"}));
  const json details = evaluer("[...document.querySelectorAll('#parties .details')].map((e) => e.textContent)");
  EXPECT_EQ(details[0], "aujourd’hui · 12,0 h");
  EXPECT_NE(details[1].get<std::string>().find("mars 2024"), std::string::npos);
  fenetre_->capture("page-historique");
}

// A game added by hand has no play time in its record: once this page has
// started it, its card says when, as the recent row does, and its page no
// longer says "Jamais joué". The record is left as it was.
TEST_F(PageTest, UnJeuPersoLanceIciNEstPlusJamaisJoue) {
  const std::string fichier = monde_.travail() + "/jeux_perso.json";
  const std::string liste = test::Monde::lire(fichier);
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  const std::string details = carte("Mon Jeu Perso") + ".querySelector('.details').textContent";
  EXPECT_EQ(evaluer(details), "Personnalisé · Jamais joué");
  std::error_code ignore;
  fs::remove(test::journal_des_lancements(), ignore);
  executer(carte("Mon Jeu Perso") + ".querySelector('.jouer').click();");
  EXPECT_FALSE(test::attendre_lancement().empty());

  EXPECT_TRUE(attendre_vrai(details + " === 'Personnalisé · Lancé aujourd’hui'")) << evaluer(details);
  ouvrir_fiche(carte("Mon Jeu Perso"));
  EXPECT_EQ(evaluer("document.getElementById('fiche-temps').textContent"), "Temps non mesuré");
  EXPECT_EQ(evaluer("document.getElementById('fiche-derniere').textContent"), "aujourd’hui");
  EXPECT_EQ(test::Monde::lire(fichier), liste);
}

// A game of the native Linux Steam client starts through the client: the
// card's button hands the game's address to `steam`.
TEST_F(PageTest, UnJeuDuSteamDeLinuxPartParSteam) {
  monde_.ecrire_registre("WINE REGISTRY Version 2\n");  // no Steam in the prefix
  const std::string steamapps = monde_.maison() + "/.local/share/Steam/steamapps";
  test::Monde::ecrire(steamapps + "/appmanifest_570.acf", test::texte_manifeste("570", "Dota 2", "dota 2 beta"));
  const std::string programme = steamapps + "/common/dota 2 beta/game/dota.sh";
  test::Monde::ecrire(programme, "#!/bin/sh\n");
  fs::permissions(programme, fs::perms::owner_all);
  ouvrir();
  ASSERT_TRUE(attendre_cartes(2));  // with the custom game
  std::error_code ignore;
  fs::remove(test::journal_des_lancements(), ignore);
  const auto clic = std::chrono::steady_clock::now();
  executer(carte("Dota 2") + ".querySelector('.jouer').click();");
  EXPECT_EQ(test::attendre_lancement(), "steam://rungameid/570\n");
  const std::chrono::duration<double, std::milli> duree = std::chrono::steady_clock::now() - clic;
  std::printf("click to the Steam client: %.0f ms\n", duree.count());

  // Its page shows its program as a Linux path, as its player writes it.
  executer(
      "const jeux = await window.kestravon.api.scanner_jeux_pc();"
      "location.href = 'game-detail.html?executable=' + "
      "encodeURIComponent(jeux.find((j) => j.nom === 'Dota 2').executable);");
  ASSERT_TRUE(attendre_vrai("document.getElementById('fiche-executable')?.textContent"));
  EXPECT_EQ(evaluer("document.getElementById('fiche-executable').textContent"), fs::canonical(programme).string());
}

TEST_F(PageTest, EntreeJoueLeJeuChoisi) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  std::error_code ignore;
  fs::remove(test::journal_des_lancements(), ignore);
  executer(carte("Celeste") + ".querySelector('.selection').focus();");
  fenetre_->appuyer(GDK_KEY_Return);  // a real key press, through GTK to the focused card
  EXPECT_EQ(test::attendre_lancement(),
            monde_.prefixe() + "/dosdevices/c:/Steam/steamapps/common/Celeste/Celeste.exe\n");
}

TEST_F(PageTest, UneErreurDeLancementEstMontree) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  fs::remove(monde_.drive_c() + "/Steam/steamapps/common/Portal2/Portal2.exe");
  executer(carte("Portal 2") + ".querySelector('.jouer').click();");
  // An alert that names the game and what to do, and stays until dismissed.
  const std::string texte = "document.querySelector('#alerte .texte-alerte').textContent";
  ASSERT_TRUE(attendre_vrai("document.getElementById('alerte') && !document.getElementById('alerte').hidden"));
  EXPECT_EQ(evaluer("document.getElementById('alerte').getAttribute('role')"), "alert");
  EXPECT_EQ(evaluer(texte),
            "«\u202F\u2068Portal 2\u2069\u202F» ne peut pas être lancé\u202F: son exécutable est introuvable "
            "(\u2068"
            R"(C:\Steam\steamapps\common\Portal2\Portal2.exe)"
            "\u2069). S’il a été déplacé ou "
            R"(réinstallé ailleurs, )"
            R"(ajoutez de nouveau le jeu avec son nouveau chemin.)");
  // News go by (a favourite marked from the card's menu); the alert stays.
  executer(carte("Celeste") + ".querySelector('.menu-carte').click();");
  executer(
      "[...document.querySelectorAll('.menu [role=menuitem]')].find((c) => c.textContent === "
      "'Ajouter aux favoris').click();");
  ASSERT_TRUE(attendre_vrai("!document.getElementById('annonce').hidden"));
  ASSERT_TRUE(attendre_vrai("document.getElementById('annonce').hidden"));
  EXPECT_EQ(evaluer("document.getElementById('alerte').hidden"), false);
  fenetre_->capture("page-alerte");
  cliquer("#alerte .fermer-alerte");
  EXPECT_EQ(evaluer("document.getElementById('alerte').hidden"), true);
}

TEST_F(PageTest, ModsOuvreLeDossierDuJeu) {
  ouvrir("mods.html");
  ASSERT_TRUE(attendre_vrai("document.querySelectorAll('#mods .ligne').length === 4"));
  std::error_code ignore;
  fs::remove(test::journal_des_lancements(), ignore);
  cliquer("#mods button[aria-label='Ouvrir le dossier de Celeste']");
  EXPECT_EQ(test::attendre_lancement(), monde_.prefixe() + "/dosdevices/c:/Steam/steamapps/common/Celeste\n");
  EXPECT_TRUE(attendre_vrai(
      "document.getElementById('annonce').textContent === 'Dossier de «\u202F\u2068Celeste\u2069\u202F» ouvert.'"));
}

TEST_F(PageTest, OuvrirLeDossierDuJeuPasCeluiDeL_Executable) {
  const std::string steamapps = monde_.drive_c() + "/Steam/steamapps";
  test::Monde::ecrire(steamapps + "/appmanifest_292030.acf",
                      test::texte_manifeste("292030", "The Witcher 3", "The Witcher 3 Wild Hunt"));
  test::Monde::ecrire(steamapps + "/common/The Witcher 3 Wild Hunt/bin/x64/witcher3.exe", "MZ");
  // A custom game whose path has no folder part (relative to the working folder).
  test::Monde::ecrire(monde_.travail() + "/seul.exe", "MZ");
  stocker_jeux_perso({{"Mon Jeu Perso", R"(C:\Perso\perso.exe)"}, {"Sans dossier", "seul.exe"}});
  ouvrir("mods.html");
  ASSERT_TRUE(attendre_vrai("document.querySelectorAll('#mods .ligne').length === 6"));
  const struct {
    const char* nom;
    std::string ouvert;  // what the desktop is asked to open; empty: nothing
  } cas[] = {
      {"The Witcher 3", monde_.prefixe() + "/dosdevices/c:/Steam/steamapps/common/The Witcher 3 Wild Hunt"},
      {"Mon Jeu Perso", monde_.prefixe() + "/dosdevices/c:/Perso"},
      {"Sans dossier", ""},
  };
  for (const auto& c : cas) {
    std::error_code ignore;
    fs::remove(test::journal_des_lancements(), ignore);
    executer("document.getElementById('alerte')?.remove();");
    cliquer(std::string("#mods button[aria-label='Ouvrir le dossier de ") + c.nom + "']");
    if (c.ouvert.empty()) {
      ASSERT_TRUE(attendre_vrai("document.getElementById('alerte') !== null"));
      EXPECT_EQ(evaluer("document.querySelector('#alerte .texte-alerte').textContent"),
                "Le dossier de «\u202F\u2068Sans dossier\u2069\u202F» est inconnu\u202F: son chemin "
                "«\u202F\u2068seul.exe\u2069\u202F» ne "
                "nomme aucun dossier.");
      // Said before anything is asked of the program: nothing was opened.
      EXPECT_FALSE(fs::exists(test::journal_des_lancements())) << "the game itself was started";
    } else {
      EXPECT_EQ(test::attendre_lancement(), c.ouvert + "\n") << c.nom;
    }
  }
}

}  // namespace
}  // namespace kestravon::page_test
