// The library: the catalogue as the scan gives it, search, sorts and filters,
// the first start, the PC's covers, the recent row, refreshes, and values
// the page cannot show.
#include "tests/page/page_test.hpp"

namespace kestravon::page_test {
namespace {

TEST_F(PageTest, CatalogueDansL_OrdreDuScanAvecBannieresEtHeures) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  // A to Z at first; the catalogue's own order is one choice away.
  EXPECT_EQ(noms_affiches(), json::array({"Celeste", "Hades", "Mon Jeu Perso", "Portal 2"}));
  saisir("#tri", "catalogue", "change");
  json attendus = json::array();
  for (const auto& jeu : fenetre_->appeler("scanner_jeux_pc()")) attendus.push_back(jeu["nom"]);
  EXPECT_EQ(noms_affiches(), attendus);
  const json details = evaluer(
      "Object.fromEntries([...document.querySelectorAll('#jeux .carte')].map((c) => "
      "[c.querySelector('.nom').textContent, c.querySelector('.details').textContent]))");
  EXPECT_EQ(details["Portal 2"], "Steam · 12,0\u00A0h");  // the record says "12.0h"
  EXPECT_EQ(details["Celeste"], "Steam · 1,5\u00A0h");
  EXPECT_EQ(details["Mon Jeu Perso"], "Personnalisé · Jamais joué");
  // Banners lie over a cover drawn from the name: the custom game's banner
  // (a picture in the record itself) and Portal 2's cover on the PC show;
  // the store's, unreachable here, leave their drawn covers.
  const std::string montrees =
      "[...document.querySelectorAll('#jeux .carte img.banniere')].filter((i) => i.complete && i.naturalWidth > 0)"
      ".map((i) => i.closest('.carte').querySelector('.nom').textContent).sort()";
  EXPECT_TRUE(attendre_vrai("document.querySelectorAll('#jeux .carte img.banniere').length === 2 && " + montrees +
                            ".length === 2"))
      << evaluer(montrees);
  EXPECT_EQ(evaluer(montrees), json::array({"Mon Jeu Perso", "Portal 2"}));
  const json initiales = evaluer(
      "Object.fromEntries([...document.querySelectorAll('#jeux .carte')].map((c) => "
      "[c.querySelector('.nom').textContent, c.querySelector('.initiales').textContent]))");
  EXPECT_EQ(initiales["Portal 2"], "P2");
  EXPECT_EQ(initiales["Mon Jeu Perso"], "MJ");
  // The whole name in a tooltip, for names the card cuts short.
  EXPECT_EQ(evaluer("[...document.querySelectorAll('#jeux .carte .nom')].every((n) => n.title === n.textContent)"),
            true);
  EXPECT_EQ(fenetre_->capture("page-bibliotheque"), 0x0F1015u);
}

TEST_F(PageTest, RechercheTriEtFiltres) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  saisir("#recherche", "por");
  EXPECT_EQ(noms_affiches(), json::array({"Portal 2"}));
  executer(
      "document.querySelector('#recherche').dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape', "
      "bubbles: true}));");
  EXPECT_EQ(noms_affiches().size(), 4u);
  saisir("#tri", "nom", "change");
  EXPECT_EQ(noms_affiches(), json::array({"Celeste", "Hades", "Mon Jeu Perso", "Portal 2"}));
  cliquer("#sens");  // each order turned round
  EXPECT_EQ(noms_affiches(), json::array({"Portal 2", "Mon Jeu Perso", "Hades", "Celeste"}));
  saisir("#tri", "temps", "change");
  EXPECT_EQ(noms_affiches().back(), "Portal 2");
  cliquer("#sens");
  EXPECT_EQ(noms_affiches()[0], "Portal 2");
  saisir("#tri", "recent", "change");
  EXPECT_EQ(noms_affiches()[0], "Celeste");
  saisir("#origine", "Personnalisé", "change");
  EXPECT_EQ(noms_affiches(), json::array({"Mon Jeu Perso"}));
  saisir("#origine", "", "change");
  executer(
      "const c = document.querySelector('#favoris-seulement'); c.checked = true; c.dispatchEvent(new "
      "Event('change'));");
  EXPECT_EQ(noms_affiches(), json::array());
  EXPECT_TRUE(
      evaluer("document.getElementById('etat').textContent").get<std::string>().starts_with("Aucun jeu ne correspond"));
}

TEST_F(PageTest, RechercheSansCasseNiAccents) {
  for (const char* exe : {"a", "b", "c"}) test::Monde::ecrire(monde_.drive_c() + "/Accents/" + exe + ".exe", "MZ");
  stocker_jeux_perso({{"Épopée héroïque", R"(C:\Accents\a.exe)"},
                      {"Ōkami HD", R"(C:\Accents\b.exe)"},
                      {"Œuvre Straße", R"(C:\Accents\c.exe)"}});
  ouvrir();
  ASSERT_TRUE(attendre_cartes(6));
  const struct {
    const char* saisie;
    std::vector<std::string> noms;
  } cas[] = {
      {"epopee", {"Épopée héroïque"}}, {"HEROIQUE", {"Épopée héroïque"}},
      {"héro", {"Épopée héroïque"}},   {"okami", {"Ōkami HD"}},
      {"oeuvre", {"Œuvre Straße"}},    {"strasse", {"Œuvre Straße"}},
      {"PORTAL", {"Portal 2"}},        {"epopée x", {}},
  };
  for (const auto& c : cas) {
    saisir("#recherche", c.saisie);
    EXPECT_EQ(noms_affiches(), json(c.noms)) << c.saisie;
  }
}

TEST_F(PageTest, PremierLancementDitOuSteamAEteCherche) {
  monde_.ecrire_registre("WINE REGISTRY Version 2\n");  // no Steam
  fs::remove(monde_.travail() + "/jeux_perso.json");
  ouvrir();
  ASSERT_TRUE(attendre_vrai("!document.getElementById('premier-lancement').hidden"));
  const std::string texte = evaluer("document.getElementById('premier-lancement').textContent");
  for (const char* attendu : {"préfixe Wine", "$WINEPREFIX", "~/.wine", "system.reg",
                              R"(HKEY_LOCAL_MACHINE\SOFTWARE\WOW6432Node\Valve\Steam)", "InstallPath", "~/.steam/root",
                              "~/.local/share/Steam", "Flatpak"}) {
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << " in: " << texte;
  }
  // The welcome text alone, with no "no game" line above it.
  EXPECT_EQ(evaluer("document.getElementById('etat').textContent"), "");
  // The whole toolbar on one line, at the window's first size.
  EXPECT_EQ(
      evaluer("(() => { const h = (s) => document.querySelector(s).getBoundingClientRect(); "
              "return [innerWidth, Math.round(h('[data-action=actualiser]').bottom - h('#recherche').bottom)]; })()"),
      json::array({1280, 0}));
  fenetre_->capture("page-premier-lancement");
  // Its own add button; once a game is there, the welcome goes away.
  cliquer("#premier-lancement button");
  ASSERT_TRUE(attendre_vrai("document.getElementById('ajout').open"));
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/premier.exe", "MZ");
  saisir("#ajout input[name=nom]", "Premier");
  saisir("#ajout input[name=chemin]", R"(C:\Jeux\premier.exe)");
  cliquer("#ajout button[type=submit]");
  ASSERT_TRUE(attendre_cartes(1));
  EXPECT_EQ(evaluer("document.getElementById('premier-lancement').hidden"), true);
}

// An image file as Steam keeps one: `largeur` x `hauteur` of one colour.
void ecrire_image(const std::string& chemin, const char* format, guint32 couleur, int largeur = 600,
                  int hauteur = 900) {
  GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, largeur, hauteur);
  gdk_pixbuf_fill(image, couleur);
  gchar* octets = nullptr;
  gsize taille = 0;
  ASSERT_TRUE(gdk_pixbuf_save_to_buffer(image, &octets, &taille, format, nullptr, nullptr));
  test::Monde::ecrire(chemin, std::string_view(octets, taille));
  g_free(octets);
  g_object_unref(image);
}

// Steam's covers on this PC, in each place the client keeps them, show
// without the network; a game whose PC has none keeps its drawn cover.
TEST_F(PageTest, LesCouverturesDeSteamViennentDuPc) {
  const std::string steam = monde_.drive_c() + "/Steam";
  test::Monde::ecrire(steam + "/steamapps/appmanifest_570.acf", test::texte_manifeste("570", "Dota 2", "dota 2 beta"));
  test::Monde::ecrire(steam + "/steamapps/common/dota 2 beta/dota2.exe", "MZ");
  ecrire_image(steam + "/userdata/1/config/grid/620p.png", "png", 0x3070c0ff);                 // the player's own
  ecrire_image(steam + "/appcache/librarycache/620/library_600x900.jpg", "jpeg", 0x808080ff);  // not shown
  ecrire_image(steam + "/appcache/librarycache/504230/9f3c/library_600x900.jpg", "jpeg", 0xc04060ff);
  ecrire_image(steam + "/appcache/librarycache/570_library_600x900.jpg", "jpeg", 0x40a050ff);
  ouvrir();
  ASSERT_TRUE(attendre_cartes(5));
  const std::string images = R"JS(Object.fromEntries([...document.querySelectorAll('#jeux .carte')].map((c) => {
      const i = c.querySelector('img.banniere');
      return [c.querySelector('.nom').textContent, i && i.complete && i.naturalWidth > 0 ? i.src : null];
    })))JS";
  EXPECT_TRUE(
      attendre_vrai("(() => { const i = " + images + "; return i['Dota 2'] && i['Celeste'] && i['Portal 2']; })()"))
      << evaluer(images);
  const json montrees = evaluer(images);
  EXPECT_EQ(montrees["Portal 2"], "kestravon://lanceur/couvertures/steam/620");    // the player's art
  EXPECT_EQ(montrees["Celeste"], "kestravon://lanceur/couvertures/steam/504230");  // a folder deeper
  EXPECT_EQ(montrees["Dota 2"], "kestravon://lanceur/couvertures/steam/570");      // the older cache
  // The player's own art, not the client's cache.
  const std::string couleur = R"JS((() => {
      const i = [...document.querySelectorAll('#jeux .carte')].find((c) => c.textContent.includes('Portal 2'))
        .querySelector('img');
      const toile = document.createElement('canvas');
      toile.width = toile.height = 1;
      const c = toile.getContext('2d');
      c.drawImage(i, 0, 0, 1, 1);
      return [...c.getImageData(0, 0, 1, 1).data.slice(0, 3)];
    })())JS";
  EXPECT_EQ(evaluer(couleur), json::array({0x30, 0x70, 0xc0}));
  // A Steam game with no picture on the PC keeps its drawn cover: the store is out of reach.
  EXPECT_TRUE(attendre_vrai(carte("Hades") + ".querySelector('img.banniere') === null"));
  fenetre_->capture("page-couvertures-du-pc");
}

// After a first launch, the row of recent games opens above the grid
// without moving the card under the pointer, and is low enough for the
// library to show under it.
TEST_F(PageTest, LaRangeeDesRecentsApparaitSansDeplacerLaCarteVisee) {
  test::Monde::ecrire(monde_.drive_c() + "/Steam/userdata/1/config/localconfig.vdf", test::texte_localconfig({}));
  std::vector<std::pair<std::string, std::string>> jeux;
  for (int i = 0; i < 40; ++i) {
    test::Monde::ecrire(monde_.drive_c() + "/Perso/" + std::to_string(i) + ".exe", "MZ");
    jeux.emplace_back("Jeu " + std::to_string(i), R"(C:\Perso\)" + std::to_string(i) + ".exe");
  }
  stocker_jeux_perso(jeux);
  ouvrir();
  ASSERT_TRUE(attendre_page_prete());
  ASSERT_TRUE(attendre_vrai(carte("Jeu 10") + " !== undefined"));
  EXPECT_EQ(evaluer("document.getElementById('recents').hidden"), true);
  const std::string haut = carte("Jeu 10") + ".getBoundingClientRect().top";
  const double avant = evaluer(haut).get<double>();
  std::error_code ignore;
  fs::remove(test::journal_des_lancements(), ignore);
  executer(carte("Jeu 10") + ".querySelector('.jouer').click();");
  EXPECT_FALSE(test::attendre_lancement().empty());
  ASSERT_TRUE(attendre_vrai("!document.getElementById('recents').hidden"));
  EXPECT_NEAR(evaluer(haut).get<double>(), avant, 1.0);
  EXPECT_LT(evaluer("document.getElementById('recents').offsetHeight").get<double>(), 200.0);
  // Searching hides the row; clearing the search shows it again where it
  // was, without scrolling the page.
  executer("window.scrollTo(0, 0);");
  saisir("#recherche", "jeu 3");
  EXPECT_EQ(evaluer("document.getElementById('recents').hidden"), true);
  saisir("#recherche", "");
  EXPECT_EQ(evaluer("document.getElementById('recents').hidden"), false);
  EXPECT_EQ(evaluer("window.scrollY"), 0);
  fenetre_->capture("page-recents-en-tuiles");
}

// Refreshing again and again leaves the page as it was: the same elements,
// the same cards (with their decoded covers), only those near the view.
TEST_F(PageTest, LesActualisationsNeFontPasGrandirLaPage) {
  stocker_jeux_numerotes(150);
  ouvrir();
  ASSERT_TRUE(attendre_vrai("document.getElementById('etat').textContent === '153 jeux'"));
  const std::string actualiser =
      "(() => { const b = document.querySelector('[data-action=\"actualiser\"]'); b.click(); return b.disabled; })()";
  const std::string fini = "!document.querySelector('[data-action=\"actualiser\"]').disabled";
  ASSERT_EQ(evaluer(actualiser), true);
  ASSERT_TRUE(attendre_vrai(fini));
  const json elements = evaluer("document.getElementsByTagName('*').length");
  const json cartes = evaluer("document.querySelectorAll('#jeux .carte').length");
  EXPECT_LT(cartes.get<int>(), 60);
  executer("document.querySelector('#jeux .carte').dataset.temoin = 'premiere';");
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(evaluer(actualiser), true);
    ASSERT_TRUE(attendre_vrai(fini));
  }
  EXPECT_EQ(evaluer("document.getElementsByTagName('*').length"), elements);
  EXPECT_EQ(evaluer("document.querySelectorAll('#jeux .carte').length"), cartes);
  EXPECT_EQ(evaluer("document.querySelector('#jeux .carte').dataset.temoin"), "premiere");
}

// A last-played value no date can show is unknown, never "Invalid Date";
// identical records in a stored catalogue (edited by hand) leave no card
// behind once the scan answers.
TEST_F(PageTest, ValeursQueLaPageNePeutPasMontrer) {
  json liste = json::parse(test::Monde::lire(monde_.travail() + "/jeux_perso.json"));
  liste[0]["dernier_lancement"] = 1e308;
  test::Monde::ecrire(monde_.travail() + "/jeux_perso.json", liste.dump(4));
  const json fantome = {{"nom", "Fantôme"}, {"plateforme", "Steam"}, {"executable", R"(C:\f.exe)"},
                        {"banniere", ""},   {"temps_de_jeu", "0h"},  {"dernier_lancement", 0}};
  garder_catalogue({fantome, fantome, fantome});
  ouvrir("settings.html");
  executer("localStorage.setItem('kestravon.historique', JSON.stringify([{executable: 'C:\\\\f.exe', date: 1e300}]));");
  ouvrir();
  ASSERT_TRUE(attendre_vrai("document.getElementById('etat').textContent === '4 jeux'"));
  EXPECT_TRUE(attendre_cartes(4)) << evaluer("document.querySelectorAll('#jeux .carte').length");
  EXPECT_EQ(evaluer("document.body.textContent.includes('Invalid')"), false);
  ouvrir_fiche(carte("Mon Jeu Perso"));
  EXPECT_EQ(evaluer("document.getElementById('fiche-derniere').textContent"), "Inconnue");
  ouvrir("history.html");
  ASSERT_TRUE(attendre_vrai("document.querySelectorAll('#parties li').length > 0"));
  EXPECT_EQ(evaluer("document.body.textContent.includes('Invalid')"), false);
  EXPECT_EQ(evaluer("document.body.textContent.includes('Date inconnue')"), true);
}

}  // namespace
}  // namespace kestravon::page_test
