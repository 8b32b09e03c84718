// The launcher's page in the real window, on a fixture world: a Steam
// install with play statistics and games added by hand.
#include <unistd.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/linux/prefixe_wine.hpp"
#include "tests/fenetre_pilotee.hpp"
#include "tests/fichiers_steam.hpp"
#include "tests/gestionnaire_de_fenetres.hpp"
#include "tests/monde.hpp"
#include "tests/monde_de_la_page.hpp"
#include "window/dernier_scan.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

class PageTest : public test::TestDeFenetre {
 protected:
  void SetUp() override {
    TestDeFenetre::SetUp();
    test::ecrire_monde_de_la_page(monde_);
    // The page's storage outlives windows: each test starts from an empty one.
    ouvrir("settings.html");
    executer("localStorage.clear(); sessionStorage.clear();");
    fenetre_.reset();
    garder_catalogue(nullptr);
  }
  // Puts `jeux` where the window keeps the last catalogue (null: none), as
  // the last scan of a window before would have left it.
  static void garder_catalogue(const json& jeux) {
    const std::string fichier = std::string(g_get_user_data_dir()) + "/kestravon/" + kFichierDernierScan;
    std::error_code ignore;
    fs::remove(fichier, ignore);
    if (!jeux.is_null()) test::Monde::ecrire(fichier, jeux.dump());
  }
  void stocker_jeux_perso(const std::vector<std::pair<std::string, std::string>>& jeux) {
    json liste = json::array();
    // A banner the page can show without the network: a picture in the record itself.
    const std::string image =
        "data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='600' height='900'%3E"
        "%3Crect width='600' height='900' fill='%23a04'/%3E%3C/svg%3E";
    for (const auto& [nom, exe] : jeux) {
      liste.push_back({{"nom", nom}, {"plateforme", "Personnalisé"}, {"executable", exe}, {"banniere", image}});
    }
    test::Monde::ecrire(monde_.travail() + "/jeux_perso.json", liste.dump(4));
  }

  // `n` games added by hand, "Jeu 01" to "Jeu <n>", each with its program,
  // in place of those of SetUp.
  void stocker_jeux_numerotes(int n) {
    std::vector<std::pair<std::string, std::string>> jeux;
    for (int i = 1; i <= n; ++i) {
      const std::string numero = (i < 10 ? "0" : "") + std::to_string(i);
      test::Monde::ecrire(monde_.drive_c() + "/Beaucoup/" + numero + ".exe", "MZ");
      jeux.emplace_back("Jeu " + numero, R"(C:\Beaucoup\)" + numero + ".exe");
    }
    stocker_jeux_perso(jeux);
  }
  // Waits until the library or favourites grid shows `n` cards.
  testing::AssertionResult attendre_cartes(int n) {
    return attendre_vrai("document.querySelectorAll('#jeux .carte').length === " + std::to_string(n));
  }
  // Waits until the page has drawn what it shows at start.
  testing::AssertionResult attendre_page_prete() { return attendre_vrai("document.body.dataset.etat === 'prete'"); }
  // How many scans the library has shown; waits for one more than `avant`.
  int actualisations() { return std::stoi(evaluer("document.body.dataset.actualisations ?? '0'").get<std::string>()); }
  testing::AssertionResult attendre_actualisation(int avant) {
    return attendre_vrai("Number(document.body.dataset.actualisations ?? 0) > " + std::to_string(avant));
  }

  json noms_affiches() {
    return evaluer("[...document.querySelectorAll('#jeux .carte .nom')].map((e) => e.textContent)");
  }
  // Waits for the next page after a click that navigates.
  void attendre_page(const std::string& fichier) {
    ASSERT_TRUE(test::attendre([&] {
      const char* uri = webkit_web_view_get_uri(fenetre_->vue());
      return uri && std::string_view(uri).find(fichier) != std::string_view::npos;
    }));
    ASSERT_TRUE(fenetre_->attendre_chargement());
  }
  void saisir(const std::string& selecteur, const std::string& valeur, const std::string& evenement = "input") {
    executer("const e = document.querySelector(" + json(selecteur).dump() + "); e.value = " + json(valeur).dump() +
             "; e.dispatchEvent(new Event('" + evenement + "', {bubbles: true}));");
  }
  // A script expression: the card of the game whose card shows `texte`.
  static std::string carte(const std::string& texte) {
    return "[...document.querySelectorAll('#jeux .carte')].find((c) => c.textContent.includes(" + json(texte).dump() +
           "))";
  }
  // Opens a game's page by a click on the card `carte_js` (a script expression).
  void ouvrir_fiche(const std::string& carte_js) {
    executer(carte_js + ".querySelector('.selection').click();");
    attendre_page("game-detail.html");
    ASSERT_TRUE(attendre_vrai("!document.getElementById('fiche').hidden"));
  }
  void cliquer(const std::string& selecteur) {
    executer("document.querySelector(" + json(selecteur).dump() + ").click();");
  }
};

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

TEST_F(PageTest, AjouterUnJeu) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  cliquer("[data-action=ajouter]");
  ASSERT_TRUE(attendre_vrai("document.getElementById('ajout').open"));
  // Its fields' examples say they are examples.
  EXPECT_EQ(evaluer("[...document.querySelectorAll('#ajout input')].map((i) => i.placeholder)"),
            json::array({"Ex.\u202F: Mon jeu", "Ex.\u202F: C:\\Jeux\\MonJeu\\jeu.exe"}));
  fenetre_->capture("page-ajout");
  saisir("#ajout input[name=nom]", "Nouveau");
  saisir("#ajout input[name=chemin]", R"(C:\Jeux\absent.exe)");
  cliquer("#ajout button[type=submit]");
  ASSERT_TRUE(attendre_vrai("document.querySelector('#ajout .message-erreur').textContent !== ''"));
  // The program's fixed answer, explained; the path field marked.
  EXPECT_EQ(evaluer("document.querySelector('#ajout .message-erreur').textContent"),
            "Exécutable introuvable\u202F: aucun fichier n’est à ce chemin. Vérifiez-le, ou déposez le fichier du jeu "
            "sur la fenêtre.");
  EXPECT_EQ(evaluer("document.querySelector('#ajout [aria-invalid=true]')?.name"), "chemin");

  test::Monde::ecrire(monde_.drive_c() + "/Jeux/nouveau.exe", "MZ");
  saisir("#ajout input[name=chemin]", "C:/Jeux/nouveau.exe");
  cliquer("#ajout button[type=submit]");
  // The new game shows without a restart.
  ASSERT_TRUE(attendre_cartes(5));
  EXPECT_EQ(evaluer("document.getElementById('ajout').open"), false);
  EXPECT_EQ(noms_affiches(), json::array({"Celeste", "Hades", "Mon Jeu Perso", "Nouveau", "Portal 2"}));

  // A stored list that cannot be read is set aside: the player is told where it went.
  test::Monde::ecrire(monde_.travail() + "/jeux_perso.json", "pas une liste");
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/autre.exe", "MZ");
  cliquer("[data-action=ajouter]");
  ASSERT_TRUE(attendre_vrai("document.getElementById('ajout').open"));
  saisir("#ajout input[name=nom]", "Autre");
  saisir("#ajout input[name=chemin]", "C:/Jeux/autre.exe");
  cliquer("#ajout button[type=submit]");
  ASSERT_TRUE(attendre_vrai("document.getElementById('alerte')?.hidden === false"));
  const std::string alerte = evaluer("document.querySelector('#alerte .texte-alerte').textContent");
  EXPECT_TRUE(alerte.starts_with("«\u202F\u2068Autre\u2069\u202F» a été ajouté. jeux_perso.json ne se lisait pas"))
      << alerte;
  EXPECT_NE(alerte.find("sous le nom jeux_perso.json.illisible-1"), std::string::npos) << alerte;
  EXPECT_EQ(test::Monde::lire(monde_.travail() + "/jeux_perso.json.illisible-1"), "pas une liste");
}

TEST_F(PageTest, L_AjoutRefuseCeQu_UnJoueurNeVeutPas) {
  const std::string liste = test::Monde::lire(monde_.travail() + "/jeux_perso.json");
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  cliquer("[data-action=ajouter]");
  ASSERT_TRUE(attendre_vrai("document.getElementById('ajout').open"));
  const std::string message = "document.querySelector('#ajout .message-erreur').textContent";
  auto soumettre = [&](const std::string& nom, const std::string& chemin) {
    saisir("#ajout input[name=nom]", nom);
    saisir("#ajout input[name=chemin]", chemin);
    executer("document.querySelector('#ajout .message-erreur').textContent = '';");
    cliquer("#ajout button[type=submit]");
    EXPECT_TRUE(attendre_vrai(message + " !== ''")) << nom << " " << chemin;
  };
  auto fautif = [&] { return evaluer("document.querySelector('#ajout [aria-invalid=true]')?.name ?? null"); };

  // No name: refused by the page, the name field marked.
  soumettre("   ", R"(C:\Jeux\nouveau.exe)");
  EXPECT_EQ(evaluer(message), "Donnez un nom au jeu.");
  EXPECT_EQ(fautif(), "nom");
  // Already in the library as a custom game: named, the list unchanged.
  soumettre("Encore", R"(C:\Perso\perso.exe)");
  EXPECT_EQ(evaluer(message), "Ce jeu est déjà dans la bibliothèque\u202F: «\u202F\u2068Mon Jeu Perso\u2069\u202F».");
  EXPECT_EQ(fautif(), "chemin");
  EXPECT_EQ(test::Monde::lire(monde_.travail() + "/jeux_perso.json"), liste);
  // A Steam game's executable: the add stores it (its rule), and the page says
  // the game is already there rather than that one was added.
  soumettre("Portal", R"(C:\Steam\steamapps\common\Portal2\Portal2.exe)");
  EXPECT_EQ(evaluer(message), "Ce jeu est déjà dans la bibliothèque\u202F: «\u202F\u2068Portal 2\u2069\u202F».");
  // The list cannot be written: the program's own text, shown as it comes,
  // with no field at fault.
  const std::string fichier = monde_.travail() + "/jeux_perso.json";
  const std::string avant = test::Monde::lire(fichier);
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/bloque.exe", "MZ");
  fs::permissions(fichier, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  soumettre("Bloqué", R"(C:\Jeux\bloque.exe)");
  fs::permissions(fichier, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(evaluer(message).get<std::string>().starts_with("jeux_perso.json est en lecture seule : "))
      << evaluer(message);
  EXPECT_EQ(fautif(), nullptr);
  EXPECT_EQ(test::Monde::lire(fichier), avant);
  // Not a Windows program: asked, then added on confirmation.
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/notes.txt", "texte");
  soumettre("Notes", R"(C:\Jeux\notes.txt)");
  EXPECT_TRUE(evaluer(message).get<std::string>().starts_with("Ce chemin n’est pas celui d’un programme Windows"));
  EXPECT_EQ(evaluer("document.querySelector('#ajout button[type=submit]').textContent"), "Ajouter quand même");
  EXPECT_EQ(test::Monde::lire(monde_.travail() + "/jeux_perso.json").find("notes.txt"), std::string::npos);
  cliquer("#ajout button[type=submit]");
  ASSERT_TRUE(attendre_cartes(5));
  EXPECT_EQ(evaluer("document.getElementById('ajout').open"), false);
  EXPECT_EQ(noms_affiches()[3], "Notes");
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

// French typography in the page's own texts, on every page: a no-break
// space (U+202F or U+00A0) before « : ; ! ? » and after «, never a plain one.
TEST_F(PageTest, TypographieFrancaise) {
  const std::string espaces_ordinaires = R"JS((() => {
    const textes = [];
    const marcher = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = marcher.nextNode(); n; n = marcher.nextNode()) textes.push(n.textContent);
    for (const e of document.querySelectorAll('[title], [aria-label], [placeholder]')) {
      for (const a of ['title', 'aria-label', 'placeholder']) if (e.hasAttribute(a)) textes.push(e.getAttribute(a));
    }
    textes.push(document.title);
    return textes.filter((t) => / [:;!?»]|« /.test(t));
  })())JS";
  for (const char* page : {"index.html", "favorites.html", "history.html", "mods.html", "settings.html"}) {
    ouvrir(page);
    ASSERT_TRUE(attendre_page_prete()) << page;
    EXPECT_EQ(evaluer(espaces_ordinaires), json::array()) << page;
  }
  // Texts the page makes as it goes: the add form's refusals, an error, a launch.
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  cliquer("[data-action=ajouter]");
  saisir("#ajout input[name=nom]", "Encore");
  saisir("#ajout input[name=chemin]", R"(C:\Perso\perso.exe)");
  cliquer("#ajout button[type=submit]");
  ASSERT_TRUE(attendre_vrai("document.querySelector('#ajout .message-erreur').textContent !== ''"));
  EXPECT_EQ(evaluer(espaces_ordinaires), json::array());
}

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

// The card's menu, by right click and by its "…" button; hiding a game takes
// it out of the library (the stored list untouched) until Réglages shows it again.
TEST_F(PageTest, LeMenuDUneCarteMasqueUnJeuQueLesReglagesRendent) {
  const std::string liste_avant = test::Monde::lire(monde_.travail() + "/jeux_perso.json");
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  const std::string menu = "[...document.querySelectorAll('.menu [role=menuitem]')].map((c) => c.textContent)";
  // On the name, whose tooltip must not cover the menu: the pointer is over the menu.
  executer("const r = " + carte("Celeste") + ".querySelector('.nom').getBoundingClientRect();" +
           "window.pointeur = {x: r.left + 20, y: r.top + 5};" + carte("Celeste") +
           ".dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true, "
           "clientX: pointeur.x, clientY: pointeur.y}));");
  EXPECT_EQ(evaluer(menu),
            json::array({"Jouer", "Ajouter aux favoris", "Ouvrir le dossier", "Voir la fiche", "Masquer"}));
  EXPECT_EQ(evaluer("(() => { const e = document.elementFromPoint(pointeur.x, pointeur.y);"
                    " return [e.closest('.menu') !== null, e.closest('[title]') === null]; })()"),
            json::array({true, true}));
  EXPECT_EQ(evaluer("document.activeElement.textContent"), "Jouer");
  fenetre_->capture("page-menu");
  // Real keys: up from the first choice is the last; Escape gives the focus back.
  fenetre_->appuyer(GDK_KEY_Up);
  EXPECT_TRUE(attendre_vrai("document.activeElement.textContent === 'Masquer'"));
  fenetre_->appuyer(GDK_KEY_Escape);
  EXPECT_TRUE(attendre_vrai("document.querySelector('.menu') === null && document.activeElement === " +
                            carte("Celeste") + ".querySelector('.selection')"));

  // The "…" button: a favourite, then hidden.
  const auto choisir = [&](const std::string& jeu, const std::string& choix) {
    executer(carte(jeu) + ".querySelector('.menu-carte').click();");
    executer("[...document.querySelectorAll('.menu [role=menuitem]')].find((c) => c.textContent === " +
             json(choix).dump() + ").click();");
  };
  choisir("Celeste", "Ajouter aux favoris");
  EXPECT_TRUE(attendre_vrai(carte("Celeste") + ".querySelector('.marque-favori') !== null"));
  choisir("Celeste", "Masquer");
  EXPECT_TRUE(attendre_cartes(3));
  EXPECT_EQ(noms_affiches(), json::array({"Hades", "Mon Jeu Perso", "Portal 2"}));
  EXPECT_EQ(evaluer("document.getElementById('etat').textContent"), "3 jeux · 1 masqué (Réglages, Jeux masqués)");
  choisir("Mon Jeu Perso", "Masquer");
  EXPECT_TRUE(attendre_cartes(2));
  EXPECT_EQ(test::Monde::lire(monde_.travail() + "/jeux_perso.json"), liste_avant);

  // Still hidden in a new window, and on the favourites page.
  fenetre_.reset();
  ouvrir();
  ASSERT_TRUE(attendre_cartes(2));
  ouvrir("favorites.html");
  EXPECT_TRUE(attendre_vrai("document.getElementById('etat').textContent.includes('1 masqué')"));
  EXPECT_EQ(evaluer("document.querySelectorAll('#jeux .carte').length"), 0);

  // Réglages lists them by name and shows them again.
  ouvrir("settings.html");
  const std::string masques = "[...document.querySelectorAll('#jeux-masques .nom')].map((n) => n.textContent)";
  ASSERT_TRUE(attendre_vrai(masques + ".length === 2"));
  EXPECT_EQ(evaluer(masques), json::array({"Celeste", "Mon Jeu Perso"}));
  fenetre_->capture("page-reglages-masques");
  cliquer("#jeux-masques button");
  EXPECT_EQ(evaluer(masques), json::array({"Mon Jeu Perso"}));
  ouvrir();
  ASSERT_TRUE(attendre_cartes(3));
  EXPECT_EQ(noms_affiches(), json::array({"Celeste", "Hades", "Portal 2"}));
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

// Choosing a setting saves it at once, and nothing on the page moves.
TEST_F(PageTest, UnReglageChoisiNeFaitRienBouger) {
  ouvrir("settings.html");
  const std::string boites =
      "[...document.querySelectorAll('main > *, #reglages > *, #reglages label')].map((e) => {"
      " const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].join(' '); })";
  ASSERT_TRUE(attendre_vrai("document.querySelector('#jeux-masques li') !== null"));
  const json avant = evaluer(boites);
  executer("document.querySelector('input[value=large]').click();");
  ASSERT_TRUE(attendre_vrai("!document.getElementById('annonce').hidden"));
  EXPECT_EQ(evaluer(boites), avant);
  saisir("#reglages select", "temps", "change");
  EXPECT_EQ(evaluer(boites), avant);
  EXPECT_EQ(evaluer("JSON.parse(localStorage.getItem('kestravon.reglages'))"),
            json({{"densite", "large"}, {"tri", "temps"}}));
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

TEST_F(PageTest, FavorisEtReglagesSurviventAuRedemarrage) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  ouvrir_fiche(carte("Portal 2"));
  EXPECT_EQ(evaluer("document.getElementById('fiche-nom').textContent"), "Portal 2");
  EXPECT_EQ(evaluer("document.getElementById('fiche-temps').textContent"), "12,0\u00A0h");
  EXPECT_NE(evaluer("document.getElementById('fiche-derniere').textContent").get<std::string>().find("novembre 2023"),
            std::string::npos);
  cliquer("[data-action=favori]");
  EXPECT_EQ(evaluer("document.querySelector('[data-action=favori]').getAttribute('aria-pressed')"), "true");
  // Each action says what it does with an icon too, hiding included.
  EXPECT_EQ(evaluer("[...document.querySelectorAll('.fiche-actions .bouton')].filter((b) => "
                    "!b.querySelector('img.icone')).map((b) => b.textContent)"),
            json::array());
  fenetre_->capture("page-detail");

  cliquer("a.lien-nav[href='settings.html']");
  attendre_page("settings.html");
  executer(
      "const f = document.getElementById('reglages'); f.elements.densite.value = 'large'; "
      "f.elements.tri.value = 'nom'; f.dispatchEvent(new Event('change'));");

  // A new window, with its own web process, on the same storage.
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  EXPECT_EQ(evaluer("document.body.dataset.densite"), "large");
  EXPECT_EQ(evaluer("document.getElementById('tri').value"), "nom");
  EXPECT_EQ(noms_affiches()[0], "Celeste");
  executer(
      "const c = document.querySelector('#favoris-seulement'); c.checked = true; c.dispatchEvent(new "
      "Event('change'));");
  EXPECT_EQ(noms_affiches(), json::array({"Portal 2"}));
  cliquer("a.lien-nav[href='favorites.html']");
  attendre_page("favorites.html");
  ASSERT_TRUE(attendre_cartes(1));
}

TEST_F(PageTest, ChaquePageDepuisLaNavigation) {
  ouvrir();
  const std::pair<const char*, const char*> pages[] = {{"favorites.html", "Favoris"},
                                                       {"history.html", "Historique"},
                                                       {"mods.html", "Mods"},
                                                       {"settings.html", "Réglages"},
                                                       {"index.html", "Bibliothèque"}};
  for (const auto& [fichier, titre] : pages) {
    cliquer(std::string("a.lien-nav[href='") + fichier + "']");
    attendre_page(fichier);
    EXPECT_EQ(evaluer("document.querySelector('h1').textContent"), titre);
    EXPECT_EQ(evaluer("document.querySelector('a.lien-nav[aria-current=page]').getAttribute('href')"), fichier);
    ASSERT_TRUE(attendre_page_prete()) << fichier;
    const std::string nom = fichier;
    EXPECT_EQ(fenetre_->capture("page-" + nom.substr(0, nom.find('.'))), 0x0F1015u);
  }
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

TEST_F(PageTest, ClavierEtFenetreEtroite) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  // Real key presses, through GTK. "/" goes to the search field, Escape clears it.
  executer("document.querySelector('.selection').focus();");
  fenetre_->appuyer(GDK_KEY_slash);
  ASSERT_TRUE(attendre_vrai("document.activeElement.id === 'recherche'"));
  saisir("#recherche", "cel");
  EXPECT_EQ(noms_affiches(), json::array({"Celeste"}));
  fenetre_->appuyer(GDK_KEY_Escape);
  ASSERT_TRUE(attendre_cartes(4));
  // Arrows move through the grid.
  executer("document.querySelector('#jeux .selection').focus();");
  fenetre_->appuyer(GDK_KEY_Right);
  const std::string indice = "[...document.querySelectorAll('#jeux .selection')].indexOf(document.activeElement)";
  ASSERT_TRUE(attendre_vrai(indice + " === 1"));
  fenetre_->appuyer(GDK_KEY_Left);
  ASSERT_TRUE(attendre_vrai(indice + " === 0"));
  // "?" lists the shortcuts.
  fenetre_->appuyer(GDK_KEY_question);
  ASSERT_TRUE(attendre_vrai("document.getElementById('raccourcis') && document.getElementById('raccourcis').open"));
  EXPECT_NE(evaluer("document.getElementById('raccourcis').textContent").get<std::string>().find("Rechercher"),
            std::string::npos);
  executer("document.getElementById('raccourcis').close();");

  // 800x600: still usable, nothing runs off the side.
  gtk_window_resize(GTK_WINDOW(fenetre_->fenetre()), 800, 600);
  ASSERT_TRUE(attendre_vrai("window.innerWidth <= 800"));
  EXPECT_EQ(evaluer("document.documentElement.scrollWidth <= window.innerWidth"), true);
  // The pages keep their names in the navigation, on one line.
  EXPECT_EQ(evaluer("[...document.querySelectorAll('.lien-nav .libelle')].every((l) => l.offsetWidth > 20 && "
                    "l.getBoundingClientRect().top === document.querySelector('.lien-nav .libelle')"
                    ".getBoundingClientRect().top)"),
            true);
  fenetre_->capture("page-bibliotheque-800x600");
}

// The keyboard alone, real key presses through GTK: the recent row and the
// grid are one Tab stop each, the arrows go from card to card and from one
// to the other, a card's own buttons come after it, and the focus never
// looks like the hover.
TEST_F(PageTest, LeClavierVaDeCarteEnCarte) {
  stocker_jeux_numerotes(60);
  ouvrir();
  ASSERT_TRUE(attendre_vrai("document.getElementById('etat').textContent === '63 jeux'"));
  ASSERT_TRUE(attendre_vrai("document.querySelectorAll('#jeux-recents .carte').length === 2"));
  // Where the focus is: the list and name of a card with the part of it
  // focused, or another element's tag and text.
  const auto focus = [&] {
    return evaluer(
        "(() => { const a = document.activeElement; const c = a.closest('.carte');"
        " return c ? [c.closest('.rangee') ? 'rangee' : 'grille', c.querySelector('.nom').textContent, a.className]"
        " : [a.tagName, a.textContent.trim()]; })()");
  };
  // Presses a key and waits for the focus to be where it should (the page
  // gets keys on its own time).
  const auto va = [&](unsigned touche, const json& attendu, GdkModifierType etat = GdkModifierType(0)) {
    fenetre_->appuyer(touche, etat);
    json vu;
    test::attendre([&] { return (vu = focus()) == attendu; }, 5);
    return vu;
  };
  const std::string premiere_de_la_grille = evaluer("document.querySelector('#jeux .carte .nom').textContent");

  // From the top of the page, the skip link to the games is the first stop.
  const json celeste = json::array({"rangee", "Celeste", "selection"});
  EXPECT_EQ(va(GDK_KEY_Tab, json::array({"A", "Aller aux jeux"})), json::array({"A", "Aller aux jeux"}));
  EXPECT_EQ(va(GDK_KEY_Return, celeste), celeste);
  // Tab goes through the card's own buttons, then to the grid: one card and
  // its buttons, then past the grid.
  const json parcours[] = {
      {"rangee", "Celeste", "jouer"},
      {"rangee", "Celeste", "menu-carte"},
      {"grille", premiere_de_la_grille, "selection"},
      {"grille", premiere_de_la_grille, "jouer"},
      {"grille", premiere_de_la_grille, "menu-carte"},
      {"BODY", evaluer("document.body.textContent.trim()")},
  };
  for (const json& attendu : parcours) EXPECT_EQ(va(GDK_KEY_Tab, attendu), attendu);
  // From the top of the library, its search field ("/", or the skip link
  // to the content and Tab), the first card is three Tab presses away: sort
  // and filters are one button, then Refresh, then the row, at the card last
  // in focus.
  executer("document.querySelectorAll('#jeux-recents .selection')[1].focus();");
  fenetre_->appuyer(GDK_KEY_slash);
  ASSERT_TRUE(attendre_vrai("document.activeElement.id === 'recherche'"));
  const json filtres = json::array({"BUTTON", "Trier et filtrerNom"});
  EXPECT_EQ(va(GDK_KEY_Tab, filtres), filtres);
  EXPECT_EQ(va(GDK_KEY_Tab, json::array({"BUTTON", "Actualiser"})), json::array({"BUTTON", "Actualiser"}));
  const json portal = json::array({"rangee", "Portal 2", "selection"});
  EXPECT_EQ(va(GDK_KEY_Tab, portal), portal);
  // The button opens its panel, whose fields come next; Escape closes it, back to the button.
  executer("document.getElementById('bouton-filtres').focus();");
  fenetre_->appuyer(GDK_KEY_Return);
  ASSERT_TRUE(attendre_vrai("!document.getElementById('panneau-filtres').hidden"));
  fenetre_->capture("page-trier-et-filtrer");
  EXPECT_EQ(va(GDK_KEY_Tab, json::array({"SELECT", "NomDernière partieTemps de jeuSteam, puis ajoutés à la main"}))[0],
            "SELECT");
  EXPECT_EQ(va(GDK_KEY_Escape, filtres), filtres);
  EXPECT_EQ(evaluer("document.getElementById('panneau-filtres').hidden"), true);
  // A click elsewhere closes it too; a click in it does not.
  cliquer("#bouton-filtres");
  executer("document.getElementById('tri').dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));");
  EXPECT_EQ(evaluer("document.getElementById('panneau-filtres').hidden"), false);
  executer("document.getElementById('contenu').dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));");
  EXPECT_EQ(evaluer("document.getElementById('panneau-filtres').hidden"), true);
  executer("document.querySelector('[data-action=actualiser]').focus();");

  // Arrows: along the row, down into the grid at the nearest column, and back up.
  va(GDK_KEY_Tab, portal);
  EXPECT_EQ(va(GDK_KEY_Left, celeste), celeste);
  EXPECT_EQ(va(GDK_KEY_Right, portal), portal);
  const std::string milieu =
      "((e) => { const r = e.closest('.carte').getBoundingClientRect(); return r.left + r.width / 2; })";
  const double x_recent = evaluer(milieu + "(document.activeElement)");
  const double pas = evaluer(
      "(() => { const c = [...document.querySelectorAll('#jeux .carte')];"
      " return c[1].getBoundingClientRect().left - c[0].getBoundingClientRect().left; })()");
  const int colonnes = evaluer(
      "(() => { const c = [...document.querySelectorAll('#jeux .carte')];"
      " return c.filter((e) => e.offsetTop === c[0].offsetTop).length; })()");
  ASSERT_GT(colonnes, 2);
  // The grid's rows are the height of their cards apart, with the gap between them.
  EXPECT_EQ(
      evaluer("(() => { const c = (n) => document.querySelector(`#jeux .carte[aria-posinset=\"${n}\"] .selection`)"
              ".getBoundingClientRect(); return Math.abs(c(" +
              std::to_string(1 + colonnes) +
              ").top - c(1).bottom"
              " - parseFloat(getComputedStyle(document.getElementById('jeux')).rowGap)) < 1; })()"),
      true);
  const std::string position =
      "Number(document.activeElement.closest('.grille .carte')?.getAttribute('aria-posinset'))";
  const auto aller = [&](unsigned touche, const std::string& condition) {
    fenetre_->appuyer(touche);
    return attendre_vrai(condition);
  };
  ASSERT_TRUE(aller(GDK_KEY_Down, position + " > 0"));
  EXPECT_LE(evaluer(position).get<int>(), colonnes) << "not in the grid's first row";
  EXPECT_LE(std::abs(evaluer(milieu + "(document.activeElement)").get<double>() - x_recent), pas / 2);
  EXPECT_TRUE(aller(GDK_KEY_Up, "document.activeElement.closest('.rangee') !== null"));
  EXPECT_TRUE(aller(GDK_KEY_Down, position + " > 0"));

  // Through the grid: a row down, the ends, a screenful, always in view.
  const std::string en_vue =
      "(() => { const r = document.activeElement.getBoundingClientRect();"
      " return r.top >= 0 && r.bottom <= innerHeight; })()";
  EXPECT_TRUE(aller(GDK_KEY_Home, position + " === 1"));
  EXPECT_TRUE(aller(GDK_KEY_Down, position + " === " + std::to_string(1 + colonnes)));
  EXPECT_TRUE(aller(GDK_KEY_End, position + " === 63"));
  EXPECT_EQ(evaluer(en_vue), true);
  EXPECT_TRUE(aller(GDK_KEY_Home, position + " === 1"));
  EXPECT_TRUE(aller(GDK_KEY_Page_Down, position + " > " + std::to_string(1 + colonnes)))
      << "Page Down moved a row or less";
  EXPECT_EQ((evaluer(position).get<int>() - 1) % colonnes, 0) << "Page Down left the column";
  EXPECT_EQ(evaluer(en_vue), true);
  EXPECT_TRUE(aller(GDK_KEY_Page_Up, position + " === 1"));
  // Scrolled away from by the wheel, the grid's one Tab stop is a card in view.
  executer("document.getElementById('recherche').focus(); scrollTo(0, 2000);");
  EXPECT_TRUE(
      attendre_vrai("(() => { const s = document.querySelectorAll('#jeux .selection[tabindex=\"0\"]');"
                    " const r = s.length === 1 && s[0].getBoundingClientRect();"
                    " return r && r.bottom > 0 && r.top < innerHeight; })()"));

  // The focus and the hover are told apart: the pointer over one card, the
  // focus on another, only the focused one is ringed in the accent.
  executer("scrollTo(0, 0); document.getElementById('recherche').focus();");
  ASSERT_TRUE(aller(GDK_KEY_Down, "document.activeElement.closest('.rangee') !== null"));
  ASSERT_TRUE(aller(GDK_KEY_Down, position + " > 0"));
  ASSERT_TRUE(aller(GDK_KEY_Home, position + " === 1"));
  ASSERT_TRUE(aller(GDK_KEY_Right, position + " === 2"));
  const json survol = evaluer(
      "(() => { const r = document.querySelector('#jeux .carte[aria-posinset=\"1\"] .couverture')"
      ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()");
  fenetre_->survoler(survol[0], survol[1]);
  ASSERT_TRUE(
      attendre_vrai("document.querySelector('#jeux .carte[aria-posinset=\"1\"] .selection').matches(':hover')"));
  const std::string anneaux =
      "[1, 2].map((n) => getComputedStyle(document.querySelector("
      "`#jeux .carte[aria-posinset=\"${n}\"] .couverture`)).boxShadow.includes('rgb(91, 140, 255)'))";
  EXPECT_TRUE(attendre_vrai("JSON.stringify(" + anneaux + ") === '[false,true]'")) << evaluer(anneaux);
  fenetre_->capture("page-focus-et-survol");
}

// What the keys do to the card in focus, each from the library: Space and
// "i" open its page, the menu key and Shift+F10 its menu, which Escape
// closes back to the card; Down from the search field goes to the games.
TEST_F(PageTest, LesTouchesDUneCarte) {
  struct Cas {
    const char* nom;
    unsigned touche;
    GdkModifierType etat;
    bool fiche;  // else the menu
  };
  const Cas cas[] = {
      {"Espace", GDK_KEY_space, GdkModifierType(0), true},
      {"i", GDK_KEY_i, GdkModifierType(0), true},
      {"Menu", GDK_KEY_Menu, GdkModifierType(0), false},
      {"Maj+F10", GDK_KEY_F10, GDK_SHIFT_MASK, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ouvrir();
    ASSERT_TRUE(attendre_cartes(4));

    const std::string nom = "document.activeElement.closest('.carte')?.querySelector('.nom').textContent";
    executer("document.getElementById('recherche').focus();");
    fenetre_->appuyer(GDK_KEY_Down);
    ASSERT_TRUE(attendre_vrai(nom + " === 'Celeste'"));
    fenetre_->appuyer(GDK_KEY_Right);
    ASSERT_TRUE(attendre_vrai(nom + " === 'Portal 2'"));
    fenetre_->appuyer(c.touche, c.etat);
    if (c.fiche) {
      attendre_page("game-detail.html");
      ASSERT_TRUE(attendre_vrai("!document.getElementById('fiche').hidden"));
      EXPECT_EQ(evaluer("document.getElementById('fiche-nom').textContent"), "Portal 2");
    } else {
      ASSERT_TRUE(attendre_vrai("document.activeElement.getAttribute('role') === 'menuitem'"));
      EXPECT_EQ(evaluer("document.querySelector('.menu').getAttribute('aria-label')"), "Actions pour Portal 2");
      fenetre_->appuyer(GDK_KEY_Escape);
      EXPECT_TRUE(attendre_vrai("!document.querySelector('.menu') && " + nom + " === 'Portal 2'"));
    }
    fenetre_.reset();
  }
}

// A controller as the page sees one: a stand-in for navigator.getGamepads()
// whose state the test sets, button by button, over time.
constexpr const char* kManetteFactice = R"js(
(() => {
  const etat = { branchee: false, boutons: new Array(17).fill(false), axes: [0, 0, 0, 0], lectures: 0 };
  window.manette = etat;
  Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => {
    ++etat.lectures;
    return [etat.branchee ? { id: 'Manette factice', index: 0, connected: true, mapping: 'standard',
      timestamp: performance.now(), axes: [...etat.axes],
      buttons: etat.boutons.map((p) => ({ pressed: p, touched: p, value: p ? 1 : 0 })) } : null];
  } });
  etat.brancher = () => { etat.branchee = true; window.dispatchEvent(new Event('gamepadconnected')); };
  etat.debrancher = () => { etat.branchee = false; window.dispatchEvent(new Event('gamepaddisconnected')); };
})();
)js";

TEST_F(PageTest, UneManetteConduitLaBibliothequeLaFicheEtLeMenu) {
  stocker_jeux_numerotes(30);
  std::error_code ignore;
  fs::remove(test::journal_des_lancements(), ignore);
  ouvrir();
  ASSERT_TRUE(attendre_vrai("document.getElementById('etat').textContent === '33 jeux'"));
  ASSERT_TRUE(attendre_vrai("document.querySelectorAll('#jeux-recents .carte').length === 2"));
  const auto pause = [](double secondes) { test::attendre([] { return false; }, secondes); };
  // Holds a button (or the stick, `axe`) for at least two frames, or `secondes`.
  const auto presser = [&](const std::string& commande, double secondes = 0) {
    executer(commande + " = true; window.avant = manette.lectures;");
    ASSERT_TRUE(attendre_vrai("manette.lectures >= avant + 2"));
    pause(secondes);
    executer(commande + " = false; window.avant = manette.lectures;");
    ASSERT_TRUE(attendre_vrai("manette.lectures >= avant + 2"));
  };
  const auto bouton = [&](int n, double secondes = 0) {
    presser("manette.boutons[" + std::to_string(n) + "]", secondes);
  };
  // A button that leaves the page: pressed, then the next page, with a new
  // stand-in connected.
  const auto vers = [&](int n, const std::string& page) {
    executer("manette.boutons[" + std::to_string(n) + "] = true;");
    attendre_page(page);
    ASSERT_TRUE(attendre_page_prete());
    executer(kManetteFactice);
    executer("manette.brancher();");
  };
  const std::string nom = "document.activeElement.closest('.carte')?.querySelector('.nom').textContent";
  const std::string position =
      "Number(document.activeElement.closest('.grille .carte')?.getAttribute('aria-posinset'))";

  // No controller: the page does not look for one.
  executer(kManetteFactice);
  pause(0.3);
  EXPECT_EQ(evaluer("manette.lectures"), 0);
  // One connected while the page is open is picked up, and its buttons are
  // shown the first time.
  executer("manette.brancher();");
  EXPECT_TRUE(attendre_vrai("document.getElementById('annonce').textContent.includes('A jouer')"));

  // The D-pad goes to the games, then moves as the arrows do; held, it repeats.
  bouton(13);
  ASSERT_TRUE(attendre_vrai(nom + " === 'Celeste'"));
  bouton(13);
  ASSERT_TRUE(attendre_vrai(position + " > 0"));
  while (evaluer(position).get<int>() > 1) bouton(14);
  ASSERT_TRUE(attendre_vrai(position + " === 1"));
  bouton(15);
  EXPECT_TRUE(attendre_vrai(position + " === 2"));
  pause(0.2);
  EXPECT_EQ(evaluer(position), 2) << "one press moved more than once";
  bouton(15, 1.0);
  EXPECT_GE(evaluer(position).get<int>(), 2 + 3) << "a held D-pad does not repeat";
  // The left stick too.
  const int avant_stick = evaluer(position);
  presser("manette.axes[0]", 0);
  executer("manette.axes[0] = 0;");
  EXPECT_TRUE(attendre_vrai(position + " === " + std::to_string(avant_stick + 1)));

  // Y makes the game a favourite; Start opens its menu, where the D-pad
  // moves and B closes it back to the card.
  const std::string executable = evaluer("document.activeElement.closest('.carte').dataset.executable");
  bouton(3);
  EXPECT_TRUE(attendre_vrai("JSON.parse(localStorage.getItem('kestravon.favoris') ?? '[]').includes(" +
                            json(executable).dump() + ")"));
  bouton(9);
  ASSERT_TRUE(attendre_vrai("document.activeElement.getAttribute('role') === 'menuitem'"));
  bouton(13);
  EXPECT_TRUE(attendre_vrai("document.activeElement.textContent === 'Retirer des favoris'"));
  bouton(1);
  EXPECT_TRUE(
      attendre_vrai("!document.querySelector('.menu') && " + position + " === " + std::to_string(avant_stick + 1)));

  // A plays the game in focus, once however often it is pressed.
  for (int fleche : {12, 12, 14}) bouton(fleche);
  ASSERT_TRUE(attendre_vrai(nom + " === 'Celeste'"));
  bouton(0);
  bouton(0);
  const std::string celeste = monde_.prefixe() + "/dosdevices/c:/Steam/steamapps/common/Celeste/Celeste.exe\n";
  EXPECT_EQ(test::attendre_lancement(), celeste);
  pause(0.5);
  EXPECT_EQ(test::Monde::lire(test::journal_des_lancements()), celeste);

  // X opens its page; there, Y is its favourite button, the D-pad moves
  // between its buttons and B goes back.
  vers(2, "game-detail.html");
  ASSERT_TRUE(attendre_vrai("!document.getElementById('fiche').hidden"));
  EXPECT_EQ(evaluer("document.getElementById('fiche-nom').textContent"), "Celeste");
  EXPECT_EQ(evaluer("document.getElementById('annonce').hidden"), true) << "the buttons shown again";
  bouton(3);
  EXPECT_TRUE(attendre_vrai("document.querySelector('[data-action=favori]').getAttribute('aria-pressed') === 'true'"));
  // The D-pad goes from its main button to the next; A presses it.
  bouton(13);
  EXPECT_TRUE(attendre_vrai("document.activeElement.dataset.action === 'jouer'"));
  bouton(15);
  EXPECT_TRUE(attendre_vrai("document.activeElement.dataset.action === 'favori'"));
  bouton(0);
  EXPECT_TRUE(attendre_vrai("document.querySelector('[data-action=favori]').getAttribute('aria-pressed') === 'false'"));
  vers(1, "index.html");

  // RB and LB go from page to page; unplugged, the page stops reading it.
  vers(5, "favorites.html");
  EXPECT_TRUE(attendre_cartes(1));
  vers(4, "index.html");
  // In a dialog, the D-pad goes from field to field and B closes it.
  cliquer(".entete [data-action=ajouter]");
  ASSERT_TRUE(attendre_vrai("document.activeElement.name === 'nom'"));
  bouton(13);
  EXPECT_TRUE(attendre_vrai("document.activeElement.name === 'chemin'"));
  bouton(1);
  EXPECT_TRUE(attendre_vrai("!document.querySelector('dialog[open]')"));
  executer("manette.debrancher();");
  pause(0.2);
  const int lectures = evaluer("manette.lectures");
  pause(0.5);
  EXPECT_EQ(evaluer("manette.lectures"), lectures);
}

// F11 puts the real window in full screen, with the couch view: the search
// alone above larger cards, the focused card enlarged; Escape leaves both.
TEST_F(PageTest, LaVueCanapeEnPleinEcran) {
  test::GestionnaireDeFenetres gestionnaire;
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  GtkWidget* fenetre = fenetre_->fenetre();
  const auto plein_ecran = [&] {
    return (gdk_window_get_state(gtk_widget_get_window(fenetre)) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  };
  const std::string largeur_carte = "document.querySelector('#jeux .carte .couverture').getBoundingClientRect().width";
  const double avant = evaluer(largeur_carte);
  fenetre_->appuyer(GDK_KEY_F11);
  ASSERT_TRUE(attendre_vrai(
      "document.fullscreenElement === document.documentElement && document.body.classList.contains('canape')"));
  EXPECT_TRUE(test::attendre(plein_ecran));
  EXPECT_TRUE(attendre_vrai("innerWidth === 1920 && innerHeight === 1080"));
  // Only the search is left above the cards, which are larger.
  EXPECT_EQ(evaluer("[...document.querySelectorAll('header, .barre-outils > *')].filter((e) => e.offsetParent !== null)"
                    ".map((e) => e.className)"),
            json::array({"recherche"}));
  EXPECT_TRUE(attendre_vrai(largeur_carte + " > " + std::to_string(avant * 1.2)));
  executer("document.getElementById('recherche').focus();");
  fenetre_->appuyer(GDK_KEY_Down);
  fenetre_->appuyer(GDK_KEY_Down);
  ASSERT_TRUE(attendre_vrai("document.activeElement.closest('.grille .carte') !== null"));
  EXPECT_TRUE(
      attendre_vrai("getComputedStyle(document.activeElement.querySelector('.couverture')).transform !== 'none'"));
  test::attendre([] { return false; }, 0.3);
  fenetre_->capture("page-vue-canape");

  fenetre_->appuyer(GDK_KEY_Escape);
  EXPECT_TRUE(attendre_vrai("!document.fullscreenElement && !document.body.classList.contains('canape')"));
  EXPECT_TRUE(test::attendre([&] { return !plein_ecran(); }));
  EXPECT_TRUE(attendre_vrai("document.querySelector('header').offsetParent !== null"));
}

// What a screen reader is given, read in the page: a name for every button,
// link and field of the library, its menu, the add form and a game's page;
// a card named by its game, origin and time; the grid a list with its size;
// the menu a menu; news in live regions.
TEST_F(PageTest, ChaqueCommandeAUnNomPourUnLecteurDEcran) {
  // The controls with no name: an empty list is the test's success.
  const std::string sans_nom =
      "[...document.querySelectorAll('button, a[href], input, select, [role=menuitem]')].filter((e) => {"
      " const parId = (e.getAttribute('aria-labelledby') ?? '').split(' ').map((id) => "
      "document.getElementById(id)?.textContent ?? '').join('');"
      " const nom = (e.getAttribute('aria-label') ?? '') + parId + [...(e.labels ?? [])].map((l) => "
      "l.textContent).join('')"
      " + (e.matches('input, select') ? '' : e.textContent) + (e.title ?? '');"
      " return nom.trim() === ''; }).map((e) => e.outerHTML.slice(0, 80))";
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  EXPECT_EQ(evaluer(sans_nom), json::array());
  EXPECT_EQ(evaluer("[...document.querySelectorAll('#jeux .selection')].map((s) => s.getAttribute('aria-label'))"),
            json::array({"Celeste, Steam, 1,5\u00a0h", "Hades, Steam, Jamais joué",
                         "Mon Jeu Perso, Personnalisé, Jamais joué", "Portal 2, Steam, 12,0\u00a0h"}));
  EXPECT_EQ(evaluer("(() => { const l = document.getElementById('jeux'); const c = l.querySelectorAll('.carte');"
                    " return [l.tagName, l.getAttribute('aria-label'), c.length,"
                    " [...c].map((e) => e.tagName + e.getAttribute('aria-posinset') + '/' + "
                    "e.getAttribute('aria-setsize'))]; })()"),
            json::parse(R"(["UL", "Jeux", 4, ["LI1/4", "LI2/4", "LI3/4", "LI4/4"]])"));
  EXPECT_EQ(evaluer("document.getElementById('aide-cartes').textContent"),
            "Entrée pour jouer, Espace pour la fiche, Maj+F10 pour les actions.");
  EXPECT_EQ(evaluer("['etat', 'annonce'].map((id) => document.getElementById(id).getAttribute('role') + ' '"
                    " + document.getElementById(id).getAttribute('aria-live'))"),
            json::array({"status polite", "status polite"}));

  // The menu.
  executer(carte("Hades") + ".querySelector('.menu-carte').click();");
  ASSERT_TRUE(attendre_vrai("document.querySelector('.menu') !== null"));
  EXPECT_EQ(evaluer("(() => { const m = document.querySelector('.menu'); return [m.getAttribute('role'),"
                    " m.getAttribute('aria-label'), [...m.children].map((c) => c.getAttribute('role') + ' ' + "
                    "c.textContent)]; })()"),
            json::parse(R"(["menu", "Actions pour Hades", ["menuitem Jouer", "menuitem Ajouter aux favoris",
                "menuitem Ouvrir le dossier", "menuitem Voir la fiche", "menuitem Masquer"]])"));
  EXPECT_EQ(evaluer(sans_nom), json::array());
  fenetre_->appuyer(GDK_KEY_Escape);

  // The add form.
  cliquer(".entete [data-action=ajouter]");
  ASSERT_TRUE(attendre_vrai("document.querySelector('dialog[open]') !== null"));
  EXPECT_EQ(evaluer(sans_nom), json::array());
  EXPECT_EQ(evaluer("(() => { const d = document.querySelector('dialog[open]');"
                    " return document.getElementById(d.getAttribute('aria-labelledby'))?.textContent; })()"),
            "Ajouter un jeu");
  executer("document.querySelector('dialog[open]').close();");

  // A game's page.
  ouvrir_fiche(carte("Hades"));
  EXPECT_EQ(evaluer(sans_nom), json::array());
}

TEST_F(PageTest, DeposerUnFichierRemplitLeChemin) {
  ouvrir();
  ASSERT_TRUE(attendre_cartes(4));
  evaluer(
      "(() => { const d = new DataTransfer(); d.setData('text/uri-list', 'file:///home/joueur/Jeux/Mon%20jeu.exe');"
      "window.dispatchEvent(new DragEvent('drop', {dataTransfer: d, bubbles: true, cancelable: true})); return 0; "
      "})()");
  ASSERT_TRUE(attendre_vrai("document.getElementById('ajout') && document.getElementById('ajout').open"));
  EXPECT_EQ(evaluer("document.querySelector('#ajout input[name=chemin]').value"), "/home/joueur/Jeux/Mon jeu.exe");
}

TEST_F(PageTest, EffacerLesFavorisDemandeConfirmation) {
  ouvrir("settings.html");
  executer("localStorage.setItem('kestravon.favoris', '[\"x\"]');");
  cliquer("[data-action=effacer-favoris]");
  EXPECT_EQ(evaluer("localStorage.getItem('kestravon.favoris')"), "[\"x\"]");  // the first click only asks
  EXPECT_EQ(evaluer("document.querySelector('[data-action=effacer-favoris]').textContent"), "Confirmer l’effacement");
  cliquer("[data-action=effacer-favoris]");
  EXPECT_EQ(evaluer("localStorage.getItem('kestravon.favoris')"), nullptr);
}

// On a full disk the engine loses the page's storage at its next write,
// without a word: each change the player makes asks the window whether its
// data folder still takes a write, and says so when it does not.
TEST_F(PageTest, UnChangementQueLeDisquePleinPerdraitEstDit) {
  // A folder where the window tries its write: it cannot write there, as on a full disk.
  const std::string essai = std::string(g_get_user_data_dir()) + "/kestravon/essai-d-ecriture";
  struct Cas {
    const char* nom;
    const char* page;
    const char* action;  // script
  };
  const Cas cas[] = {
      {"un favori", "game-detail.html", "document.querySelector('[data-action=favori]').click()"},
      {"un jeu masqué", "game-detail.html", "document.querySelector('[data-action=masquer]').click()"},
      {"un réglage", "settings.html",
       "const f = document.getElementById('reglages'); f.elements.densite.value = 'large'; "
       "f.dispatchEvent(new Event('change'));"},
      {"les favoris effacés", "settings.html",
       "document.querySelector('[data-action=effacer-favoris]').click(); "
       "document.querySelector('[data-action=effacer-favoris]').click();"},
  };
  // Once the window has answered every call made so far (one at a time, in
  // order), and the page has acted on its answers: the alert shown or not.
  const auto alerte_apres_les_reponses = [&] {
    executer(
        "window.__repondu = false; window.kestravon.placePourLesDonnees().then(() => "
        "setTimeout(() => { window.__repondu = true; }, 0));");
    EXPECT_TRUE(attendre_vrai("window.__repondu"));
    return evaluer(
        "document.getElementById('alerte')?.hidden === false ? "
        "document.querySelector('#alerte .texte-alerte').textContent : null");
  };
  for (const bool plein : {false, true}) {
    ouvrir("settings.html");
    executer("localStorage.clear();");  // the game hidden before is back
    fs::remove_all(essai);
    if (plein) test::Monde::ecrire(essai + "/occupe", "");
    for (const auto& [nom, page, action] : cas) {
      SCOPED_TRACE(std::string(nom) + (plein ? ", disque plein" : ""));
      if (std::string(page) == "game-detail.html") {
        ouvrir();
        ASSERT_TRUE(attendre_cartes(4));
        ouvrir_fiche(carte("Portal 2"));
      } else {
        ouvrir(page);
      }
      executer(action);
      const json alerte = alerte_apres_les_reponses();
      if (plein) {
        EXPECT_EQ(alerte,
                  "Le disque est plein : ce changement sera perdu à la fermeture du lanceur. Libérez de la "
                  "place sur le disque, puis refaites-le.");
      } else {
        EXPECT_EQ(alerte, nullptr);
      }
    }
  }
  fs::remove_all(essai);
}

// A name or a path holding bidi controls cannot reorder the text around it,
// the game page shows a path's controls as what they are, and a huge name
// leaves the alert's close button in view.
TEST_F(PageTest, LesNomsQuiMententEtLesNomsImmenses) {
  const std::string rlo = "\u202E", pdf = "\u202C";
  const std::string menteur = "Jeu " + rlo + "exe.tfosorcim" + pdf + " fin";
  const std::string immense(100 * 1024, 'N');
  const std::string dossier = "Jeux " + rlo + "lanoitan" + pdf;
  test::Monde::ecrire(monde_.drive_c() + "/" + dossier + "/menteur.exe", "MZ");
  test::Monde::ecrire(monde_.drive_c() + "/Immense/immense.exe", "MZ");
  stocker_jeux_perso({{menteur, "C:\\" + dossier + "\\menteur.exe"}, {immense, R"(C:\Immense\immense.exe)"}});
  ouvrir();
  ASSERT_TRUE(attendre_cartes(5));
  // The drawn cover's title: three whole lines at most, the last cut with an
  // ellipsis, never a fragment of a fourth.
  EXPECT_EQ(evaluer("(() => { const t = " + carte("NNNN") +
                    ".querySelector('.titre-secours'); const ligne = parseFloat(getComputedStyle(t).lineHeight); "
                    "return [getComputedStyle(t).webkitLineClamp, Math.round(t.clientHeight / ligne)]; })()"),
            json::array({"3", 3}));
  // The game page: the path's controls shown, never acted on.
  ouvrir_fiche(carte("exe.tfosorcim"));
  EXPECT_EQ(evaluer("document.getElementById('fiche-executable').textContent"),
            "C:\\Jeux ‹U+202E›lanoitan‹U+202C›\\menteur.exe");
  EXPECT_EQ(evaluer("getComputedStyle(document.getElementById('fiche-executable')).unicodeBidi"), "isolate");
  // A message naming it holds the name in an isolate of its own.
  cliquer("[data-action=masquer]");
  ASSERT_TRUE(attendre_vrai("document.getElementById('annonce').textContent !== ''"));
  EXPECT_EQ(evaluer("document.getElementById('annonce').textContent"),
            "«\u202F\u2068" + menteur + "\u2069\u202F» est masqué de la bibliothèque.");
  cliquer("[data-action=masquer]");
  // An alert naming the huge game: bounded, and its close button in the window.
  ouvrir();
  ASSERT_TRUE(attendre_cartes(5));
  std::filesystem::remove(monde_.drive_c() + "/Immense/immense.exe");
  executer(carte("NNNN") + ".querySelector('.jouer').click();");
  ASSERT_TRUE(attendre_vrai("document.getElementById('alerte') && !document.getElementById('alerte').hidden"));
  EXPECT_LT(evaluer("document.querySelector('#alerte .texte-alerte').textContent.length").get<int>(), 1000);
  EXPECT_EQ(evaluer("(() => { const r = document.querySelector('.fermer-alerte').getBoundingClientRect();"
                    " return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth; })()"),
            true);
  fenetre_->capture("page-alerte-nom-immense");
}

TEST_F(PageTest, LesNomsHostilesRestentDuTexte) {
  const std::vector<std::string> noms = {
      R"(<img src=x onerror="window.pirate=1">)",
      R"("'><script>window.pirate=2</script>)",
      std::string(5000, 'W'),
      "مرحبا بالعالم",
      "🎮 Jeu 🚀 ❤️",
      "Doom (2016)",
  };
  std::vector<std::pair<std::string, std::string>> jeux;
  for (std::size_t i = 0; i < noms.size(); ++i) {
    const std::string exe = R"(C:\Hostile\)" + std::to_string(i) + ".exe";
    test::Monde::ecrire(monde_.drive_c() + "/Hostile/" + std::to_string(i) + ".exe", "MZ");
    jeux.emplace_back(noms[i], exe);
  }
  stocker_jeux_perso(jeux);
  ouvrir();
  ASSERT_TRUE(attendre_cartes(9));
  const json affiches = noms_affiches();
  // A name longer than any game's is shown cut, with an ellipsis.
  const auto montre = [](const std::string& nom) { return nom.size() <= 300 ? nom : nom.substr(0, 300) + "…"; };
  for (const auto& nom : noms) {
    EXPECT_NE(std::find(affiches.begin(), affiches.end(), json(montre(nom))), affiches.end()) << nom;
  }
  EXPECT_EQ(evaluer("document.querySelectorAll('.carte script, .carte [onerror]').length"), 0);
  // Initials are letters and digits, never punctuation.
  EXPECT_EQ(evaluer(carte("Doom") + ".querySelector('.initiales').textContent"), "D");
  fenetre_->capture("page-noms-hostiles");
  // The detail page too.
  ouvrir_fiche(carte("onerror"));
  EXPECT_EQ(evaluer("document.getElementById('fiche-nom').textContent"), noms[0]);
  // A name taken for markup would have put in an image that fails to load: once
  // one put in now has failed, its handler would have run.
  ASSERT_TRUE(attendre_page_prete());
  executer("await new Promise((fini) => { const i = new Image(); i.onerror = fini; i.src = 'x'; });");
  EXPECT_EQ(evaluer("typeof window.pirate"), "undefined");
}

// With the fonts the package recommends, names in Chinese, Japanese,
// Korean, Arabic and emoji are drawn as glyphs on cards and on the detail
// page: each character, in the font the page gives the name, must not be
// drawn as a character that no font has (a box, or nothing).
TEST_F(PageTest, ChaqueEcritureADesGlyphes) {
  for (const char* exe : {"ko", "ar", "emoji"})
    test::Monde::ecrire(monde_.drive_c() + "/Ecritures/" + exe + ".exe", "MZ");
  stocker_jeux_perso({{"原神 · 日本語のゲーム", R"(C:\Perso\perso.exe)"},
                      {"한국어 게임", R"(C:\Ecritures\ko.exe)"},
                      {"لعبة عربية", R"(C:\Ecritures\ar.exe)"},
                      {"🎮 Fête 🚀", R"(C:\Ecritures\emoji.exe)"}});
  const std::string sans_glyphe = R"((selecteur, caracteres) => {
    const police = getComputedStyle(document.querySelector(selecteur)).font;
    const dessin = (c) => {
      const toile = document.createElement('canvas');
      toile.width = 64; toile.height = 64;
      const g = toile.getContext('2d');
      g.font = police; g.fillStyle = '#fff'; g.textBaseline = 'top';
      g.fillText(c, 4, 4);
      return Array.from(g.getImageData(0, 0, 64, 64).data).join();
    };
    const aucun = dessin('\u{10FFFD}');  // private use: in no font
    return [...caracteres].filter((c) => dessin(c) === aucun);
  })";
  const std::string caracteres = "原日本語のゲ한국عربية🎮🚀";
  ouvrir();
  ASSERT_TRUE(attendre_cartes(7));
  EXPECT_EQ(evaluer("(" + sans_glyphe + ")('.carte .nom', " + json(caracteres).dump() + ")"), json::array());
  fenetre_->capture("page-ecritures");
  ouvrir_fiche(carte("日本語"));
  EXPECT_EQ(evaluer("(" + sans_glyphe + ")('#fiche-nom', " + json(caracteres).dump() + ")"), json::array());
  fenetre_->capture("page-detail-ecritures");
}

// The scenarios both engines run as they stand (Chromium runs them in
// tests/chromium/page_chromium.test.mjs): what a player does, and what the
// page must show.
struct Scenario {
  json contenu;
  // Its id only, in the test's name and in what gtest prints.
  friend void PrintTo(const Scenario& s, std::ostream* sortie) { *sortie << s.contenu.at("id").get<std::string>(); }
};

std::vector<Scenario> scenarios_communs() {
  std::ifstream fichier(KESTRAVON_SCENARIOS_PAGE);
  std::vector<Scenario> scenarios;
  // A table that cannot be read fails every listing.
  json table = json::parse(fichier);
  for (json& s : table.at("scenarios")) scenarios.push_back({std::move(s)});
  return scenarios;
}

class ScenarioCommun : public PageTest, public testing::WithParamInterface<Scenario> {
 protected:
  void etape(const std::string& type, const json& valeur) {
    if (type == "cartes") {
      ASSERT_TRUE(attendre_page_prete());
      ASSERT_TRUE(attendre_cartes(valeur.get<int>())) << noms_affiches();
    } else if (type == "noms") {
      EXPECT_EQ(noms_affiches(), valeur);
    } else if (type == "attendre") {
      ASSERT_TRUE(attendre_vrai(valeur.get<std::string>()));
    } else if (type == "vaut") {
      EXPECT_EQ(evaluer(valeur[0].get<std::string>()), valeur[1]);
    } else if (type == "executer") {
      executer(valeur.get<std::string>());
    } else if (type == "cliquer") {
      cliquer(valeur.get<std::string>());
    } else if (type == "saisir") {
      saisir(valeur[0].get<std::string>(), valeur[1].get<std::string>());
    } else if (type == "carte") {
      executer(carte(valeur.get<std::string>()) + ".querySelector('.selection').click();");
    } else if (type == "menu") {
      // Its « … » button: the right click is Chromium's half.
      executer(carte(valeur[0].get<std::string>()) + ".querySelector('.menu-carte').click();");
      executer("[...document.querySelectorAll('.menu [role=menuitem]')].find((c) => c.textContent === " +
               valeur[1].dump() + ").click();");
    } else if (type == "touche") {
      struct Touche {
        const char* nom;  // as Playwright names it
        unsigned touche;
        GdkModifierType etat;
      };
      constexpr Touche kTouches[] = {{"Alt+ArrowLeft", GDK_KEY_Left, GDK_MOD1_MASK},
                                     {"Enter", GDK_KEY_Return, GdkModifierType(0)},
                                     {"Escape", GDK_KEY_Escape, GdkModifierType(0)}};
      const auto t = std::ranges::find(kTouches, valeur.get<std::string>(), &Touche::nom);
      ASSERT_NE(t, std::end(kTouches)) << "touche que ce banc ne sait pas presser";
      fenetre_->appuyer(t->touche, t->etat);
    } else if (type == "aller") {
      executer("location.href = " + valeur.dump() + ";");
      attendre_page(valeur.get<std::string>());
    } else if (type == "page") {
      attendre_page(valeur.get<std::string>());
    } else if (type == "capture") {
      fenetre_->capture("webkitgtk-" + valeur.get<std::string>());
    } else {
      FAIL() << "étape inconnue";
    }
  }
};

TEST_P(ScenarioCommun, DansWebKitGtk) {
  ouvrir();
  for (const json& e : GetParam().contenu.at("etapes")) {
    SCOPED_TRACE(e.dump());
    ASSERT_EQ(e.size(), 1u);
    etape(e.begin().key(), e.begin().value());
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(DeuxMoteurs, ScenarioCommun, testing::ValuesIn(scenarios_communs()),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return info.param.contenu.at("id").get<std::string>();
                         });

}  // namespace
}  // namespace kestravon

int main(int argc, char** argv) { return kestravon::test::main_des_tests_graphiques(argc, argv); }
