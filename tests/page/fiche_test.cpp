// A game's page: opened from its card, drawn from its record, and every
// road back to the library; each page from the navigation.
#include <algorithm>

#include "tests/page/page_test.hpp"

namespace kestravon::page_test {
namespace {

TEST_F(PageTest, UnClicOuvreLaFicheUnDoubleClicJoueUneSeuleFois) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  std::error_code ignore;
  fs::remove(test::journal_des_lancements(), ignore);
  const std::string portal = carte("Portal 2");
  // A double-click as the toolkit delivers it: two clicks, then dblclick.
  executer("const s = " + portal +
           ".querySelector('.selection');"
           "for (const detail of [1, 2]) s.dispatchEvent(new MouseEvent('click', {bubbles: true, detail}));"
           "s.dispatchEvent(new MouseEvent('dblclick', {bubbles: true, detail: 2}));");
  ASSERT_TRUE(attendre_vrai(portal + ".classList.contains('lancement')"));
  EXPECT_EQ(evaluer(portal + ".querySelector('.jouer').textContent"), "Lancement…");
  // Play again at once, and by Enter: still one launch.
  cliquer(".carte.lancement .jouer");
  executer(portal +
           ".querySelector('.selection').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));");
  const std::string exe = monde_.prefixe() + "/dosdevices/c:/Steam/steamapps/common/Portal2/Portal2.exe\n";
  EXPECT_EQ(test::attendre_lancement(), exe);
  // Once the card is ready to play again, the requests made meanwhile have
  // all been ignored, and the first click's wait for a second one is long over.
  ASSERT_TRUE(attendre_vrai("!document.querySelector('.carte.lancement')"));
  EXPECT_EQ(test::Monde::lire(test::journal_des_lancements()), exe);
  EXPECT_NE(std::string(webkit_web_view_get_uri(fenetre_->vue())).find("index.html"), std::string::npos)
      << "the double-click also opened the game's page";
  EXPECT_EQ(evaluer("JSON.parse(localStorage.getItem('kestravon.historique')).length"), 1);
  // After a few seconds the game can be started again.
  ASSERT_TRUE(attendre_vrai("!" + portal + ".classList.contains('lancement')"));
  EXPECT_EQ(evaluer(portal + ".querySelector('.jouer').textContent"), "Jouer");

  // One click on the card opens the game's page.
  executer(portal + ".querySelector('.selection').click();");
  attendre_page("game-detail.html");
  ASSERT_TRUE(attendre_vrai("!document.getElementById('fiche').hidden"));
  EXPECT_EQ(evaluer("document.getElementById('fiche-nom').textContent"), "Portal 2");
  // The page's content, focused after a key (the skip link, a click in an
  // empty place), has no ring drawn round it: only what acts has one.
  fenetre_->appuyer(GDK_KEY_Tab);
  executer("document.getElementById('contenu').focus();");
  EXPECT_EQ(evaluer("(() => { const m = document.getElementById('contenu');"
                    " return [m.matches(':focus-visible'), getComputedStyle(m).outlineStyle]; })()"),
            json::array({true, "none"}));
}

TEST_F(PageTest, LeRetourRetrouveLaPlaceEtLeFocus) {
  stocker_jeux_numerotes(60);
  ouvrir();
  ASSERT_TRUE(attendre_vrai("document.getElementById('etat').textContent === '63 jeux'"));
  // Only the cards in and near view are in the page; they come as it scrolls.
  EXPECT_LT(evaluer("document.querySelectorAll('#jeux .carte').length").get<int>(), 63);
  const std::string jeu_40 = carte("Jeu 40");
  executer("scrollTo(0, 1900);");
  ASSERT_TRUE(attendre_vrai(jeu_40 + " !== undefined"));
  executer("const s = " + jeu_40 + ".querySelector('.selection'); s.focus(); s.scrollIntoView({block: 'center'});");
  const double haut = evaluer(jeu_40 + ".getBoundingClientRect().top");
  ASSERT_GT(evaluer("window.scrollY").get<double>(), 1000);
  const std::string retrouvee = "document.activeElement === " + jeu_40 + "?.querySelector('.selection') && Math.abs(" +
                                jeu_40 + ".getBoundingClientRect().top - " + std::to_string(haut) + ") < 2";

  // Backspace, a real key press, goes back from the game's page, to the page
  // kept in the engine's page cache: the very same page, at once.
  executer("window.gardeeEnCache = true;");
  const int scans = actualisations();
  ouvrir_fiche(jeu_40);
  fenetre_->appuyer(GDK_KEY_BackSpace);
  attendre_page("index.html");
  EXPECT_EQ(evaluer("window.gardeeEnCache === true"), true);
  EXPECT_TRUE(attendre_vrai(retrouvee));
  ASSERT_TRUE(attendre_actualisation(scans));  // the scan behind it keeps the place too
  EXPECT_TRUE(attendre_vrai(retrouvee));
  fenetre_->capture("page-retour");

  // Alt+Left too, and the search is kept.
  saisir("#recherche", "jeu 4");
  EXPECT_EQ(noms_affiches().size(), 10u);
  const int scans_recherche = actualisations();
  ouvrir_fiche("document.querySelector('#jeux .carte:first-child')");
  executer(
      "document.body.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowLeft', altKey: true, "
      "bubbles: true}));");
  attendre_page("index.html");
  ASSERT_TRUE(attendre_cartes(10));
  EXPECT_EQ(evaluer("document.getElementById('recherche').value"), "jeu 4");
  // The scan behind it changes nothing the player sees.
  ASSERT_TRUE(attendre_actualisation(scans_recherche));
  EXPECT_EQ(noms_affiches().size(), 10u);

  // Back to the library by its link, a page loaded anew: the same place,
  // search and focus, before any scan.
  executer("const s = " + jeu_40 + ".querySelector('.selection'); s.focus(); scrollTo(0, 0);");
  const double haut_filtre = evaluer(jeu_40 + ".getBoundingClientRect().top");
  ouvrir_fiche("document.querySelector('#jeux .carte:first-child')");
  cliquer(".entete a[href='index.html']");
  attendre_page("index.html");
  ASSERT_TRUE(attendre_cartes(10));
  EXPECT_EQ(evaluer("document.getElementById('recherche').value"), "jeu 4");
  EXPECT_TRUE(attendre_vrai("document.activeElement === " + jeu_40 + "?.querySelector('.selection') && Math.abs(" +
                            jeu_40 + ".getBoundingClientRect().top - " + std::to_string(haut_filtre) + ") < 2"));
}

// A game's page is drawn from the record its card showed, with no catalogue
// read or scan first; the catalogue the window keeps then brings it up to
// date. A game no catalogue holds any more still shows as its card did.
TEST_F(PageTest, LaFicheSeDessineDuJeuDeSaCarte) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  const std::string portal = evaluer(carte("Portal 2") + ".dataset.executable");
  const struct {
    const char* nom;
    std::string executable;
    const char* montre;  // the name the page ends on
    const char* temps;
  } cas[] = {
      {"Portal 1", portal, "Portal 2", "12,0"},
      {"Disparu", R"(C:\Disparu\disparu.exe)", "Disparu", "3,0"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const json carte_montree = {{"nom", c.nom},   {"plateforme", "Steam"},  {"executable", c.executable},
                                {"banniere", ""}, {"temps_de_jeu", "3.0h"}, {"dernier_lancement", 0}};
    executer("sessionStorage.setItem('kestravon.fiche', " + json(carte_montree.dump()).dump() +
             "); location.href = 'game-detail.html?executable=' + encodeURIComponent(" + json(c.executable).dump() +
             ");");
    attendre_page("game-detail.html");
    EXPECT_TRUE(attendre_vrai("document.getElementById('fiche-nom').textContent === " + json(c.montre).dump()));
    EXPECT_TRUE(
        attendre_vrai("document.getElementById('fiche-temps').textContent.startsWith(" + json(c.temps).dump() + ")"))
        << evaluer("document.getElementById('fiche-temps').textContent");
    EXPECT_EQ(evaluer("document.getElementById('etat').textContent"), "");
    executer("history.back();");
    attendre_page("index.html");
  }
}

// The game page's own "← Bibliothèque" and the mouse's back button go back,
// as Backspace does: to the library kept in the engine's page cache, with
// no new entry in the history; forward comes back to the game.
TEST_F(PageTest, LeLienDeRetourEtLeBoutonDeLaSourisReviennentEnArriere) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  executer("window.gardeeEnCache = true;");
  ouvrir_fiche(carte("Celeste"));
  const json entrees = evaluer("history.length");
  cliquer("a.retour");
  attendre_page("index.html");
  EXPECT_EQ(evaluer("window.gardeeEnCache === true"), true);
  EXPECT_EQ(evaluer("history.length"), entrees);

  fenetre_->appuyer_bouton(9);  // forward
  attendre_page("game-detail.html");
  fenetre_->appuyer_bouton(8);  // back
  attendre_page("index.html");
  EXPECT_EQ(evaluer("window.gardeeEnCache === true"), true);
  EXPECT_EQ(evaluer("history.length"), entrees);
}

// Each link of the header's navigation, the library's last: its page is
// the one named, and marked as the one shown.
TEST_F(PageTest, ChaquePageDepuisLaNavigation) {
  ouvrir();
  json pages = evaluer(
      "[...document.querySelectorAll('a.lien-nav')].map((a) => [a.getAttribute('href'), a.getAttribute('aria-label')])");
  ASSERT_GE(pages.size(), 2u);
  ASSERT_EQ(pages[0][0], "index.html");
  std::rotate(pages.begin(), pages.begin() + 1, pages.end());
  for (const json& page : pages) {
    const std::string fichier = page[0];
    const std::string titre = page[1];
    cliquer(std::string("a.lien-nav[href='") + fichier + "']");
    attendre_page(fichier);
    EXPECT_EQ(evaluer("document.querySelector('h1').textContent"), titre);
    EXPECT_EQ(evaluer("document.querySelector('a.lien-nav[aria-current=page]').getAttribute('href')"), fichier);
    ASSERT_TRUE(attendre_page_prete()) << fichier;
    EXPECT_EQ(fenetre_->capture("page-" + fichier.substr(0, fichier.find('.'))), 0x0F1015u);
  }
}

}  // namespace
}  // namespace kestravon::page_test
