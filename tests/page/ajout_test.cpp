// The add form: a game added, what it refuses, a file dropped on the window.
#include "tests/page/page_test.hpp"

namespace kestravon::page_test {
namespace {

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

}  // namespace
}  // namespace kestravon::page_test
