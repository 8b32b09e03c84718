// Keys, controller and the couch view, and what a screen reader is given.
#include "tests/page/page_test.hpp"

namespace kestravon::page_test {
namespace {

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

}  // namespace
}  // namespace kestravon::page_test
