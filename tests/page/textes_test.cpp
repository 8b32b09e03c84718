// Texts: French typography, names that lie about their direction, hostile
// or huge names, and every script drawn with glyphs.
#include "tests/page/page_test.hpp"

namespace kestravon::page_test {
namespace {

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

}  // namespace
}  // namespace kestravon::page_test
