// The page's own data: favourites, hidden games, settings, and what a full
// disk would lose.
#include "tests/page/page_test.hpp"

namespace kestravon::page_test {
namespace {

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

}  // namespace
}  // namespace kestravon::page_test
