// The custom game list on real files in a temporary working folder.
#include "catalogue/jeux_perso.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "catalogue/banniere.hpp"
#include "launcher/launcher_api.hpp"
#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

class JeuxPersoTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* jeu : {"Jeux/Alpha/alpha.exe", "Jeux/Bêta/bêta.exe", "Jeux/Gamma/gamma.exe"}) {
      test::Monde::ecrire(monde_.drive_c() + "/" + jeu, "MZ");
    }
  }

  // Paths in the tests' texts are on this world's drives (monde_.situer).
  std::string ici(std::string_view texte) const { return monde_.situer(texte); }
  // The written form with the platform's line ending.
  std::string forme(std::string_view texte) const {
    std::string resultat;
    for (char c : ici(texte)) c == '\n' ? resultat += platform::fin_de_ligne() : resultat += c;
    return resultat;
  }

  std::string fichier() const { return monde_.travail() + "/jeux_perso.json"; }
  std::string contenu() const { return test::Monde::lire(fichier()); }
  void stocker(std::string_view texte) const { test::Monde::ecrire(fichier(), ici(texte)); }

  json ajouter(const json& nom, const json& chemin) {
    return api_.ajouter_jeu_manuel(nom, chemin.is_string() ? json(ici(chemin.get<std::string>())) : chemin);
  }

  JeuxBruts lister(const CheminsTraites& deja_pris = {}) {
    CheminsTraites chemins_traites;
    for (const auto& c : deja_pris) chemins_traites.insert(ici(c));
    JeuxBruts jeux_bruts;
    charger_jeux_perso(chemins_traites, jeux_bruts);
    return jeux_bruts;
  }

  std::vector<std::string> copies_de_cote() const {
    std::vector<std::string> copies;
    for (const auto& nom : test::ordre_du_systeme(monde_.travail())) {
      if (nom.starts_with("jeux_perso.json.illisible-")) copies.push_back(nom);
    }
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  test::Monde monde_;
  test::MondeActif actif_{monde_};
  test::DossierCourant travail_{monde_.travail()};
  LauncherAPI api_;
};

TEST_F(JeuxPersoTest, PremierAjoutEcritLaFormeExacte) {
  const json resultat = ajouter("Bêta & co", "C:/Jeux/Bêta/./bêta.exe");
  const std::string avatar = url_banniere_avatar("Bêta & co");
  EXPECT_EQ(resultat.dump(), ici(R"({"succes":true,"jeu":{"nom":"Bêta & co","plateforme":"Personnalisé",)"
                                 R"("executable":"C:\\Jeux\\Bêta\\bêta.exe","banniere":")" +
                                 avatar + R"(","temps_de_jeu":"0h","dernier_lancement":0}})"));
  EXPECT_EQ(contenu(), forme("[\n"
                             "    {\n"
                             "        \"nom\": \"Bêta & co\",\n"
                             "        \"plateforme\": \"Personnalisé\",\n"
                             "        \"executable\": \"C:\\\\Jeux\\\\Bêta\\\\bêta.exe\",\n"
                             "        \"banniere\": \"" +
                             avatar +
                             "\",\n"
                             "        \"temps_de_jeu\": \"0h\",\n"
                             "        \"dernier_lancement\": 0\n"
                             "    }\n"
                             "]"));
}

TEST_F(JeuxPersoTest, LesRecordsStockesGardentTousLeursMembres) {
  stocker(R"([{"nom": "Ancien", "executable": "C:\\Jeux\\Alpha\\alpha.exe", "note": 4.5,
              "tags": ["coop", [], {}], "extra": {"a": null, "b": [1, {"c": true}]}, "plateforme": "X"}])");
  EXPECT_EQ(ajouter("", R"(C:\Jeux\Gamma\gamma.exe)")["succes"], true);
  EXPECT_EQ(contenu(), forme("[\n"
                             "    {\n"
                             "        \"nom\": \"Ancien\",\n"
                             "        \"executable\": \"C:\\\\Jeux\\\\Alpha\\\\alpha.exe\",\n"
                             "        \"note\": 4.5,\n"
                             "        \"tags\": [\n"
                             "            \"coop\",\n"
                             "            [],\n"
                             "            {}\n"
                             "        ],\n"
                             "        \"extra\": {\n"
                             "            \"a\": null,\n"
                             "            \"b\": [\n"
                             "                1,\n"
                             "                {\n"
                             "                    \"c\": true\n"
                             "                }\n"
                             "            ]\n"
                             "        },\n"
                             "        \"plateforme\": \"X\"\n"
                             "    },\n"
                             "    {\n"
                             "        \"nom\": \"\",\n"
                             "        \"plateforme\": \"Personnalisé\",\n"
                             "        \"executable\": \"C:\\\\Jeux\\\\Gamma\\\\gamma.exe\",\n"
                             "        \"banniere\": \"" +
                             url_banniere_avatar("") +
                             "\",\n"
                             "        \"temps_de_jeu\": \"0h\",\n"
                             "        \"dernier_lancement\": 0\n"
                             "    }\n"
                             "]"));
}

TEST_F(JeuxPersoTest, FormeEcriteAvecLaFinDeLigneDeWindows) {
  EXPECT_EQ(forme_ecrite(json::parse(R"([{"a": "x\ny", "b": []}])"), "\r\n"),
            "[\r\n    {\r\n        \"a\": \"x\\ny\",\r\n        \"b\": []\r\n    }\r\n]");
}

TEST_F(JeuxPersoTest, DoublonsParExecutableStocke) {
  ASSERT_EQ(ajouter("Alpha", R"(C:\Jeux\Alpha\alpha.exe)")["succes"], true);
  const std::string apres_premier = contenu();
  // The same executable again, or written with "/": success with a freshly built record, file unchanged.
  for (const char* chemin : {R"(C:\Jeux\Alpha\alpha.exe)", "C:/Jeux/Alpha/alpha.exe"}) {
    const json resultat = ajouter("Autre nom", chemin);
    EXPECT_EQ(resultat["succes"], true);
    EXPECT_EQ(resultat["jeu"]["nom"], "Autre nom");
    EXPECT_EQ(contenu(), apres_premier);
  }
  // Letter case differs: a second record is stored (the file system here is case-sensitive,
  // so the path must exist as written).
  test::Monde::ecrire(monde_.drive_c() + "/jeux/alpha/alpha.exe", "MZ");
  ASSERT_EQ(ajouter("alpha", R"(c:\jeux\alpha\alpha.exe)")["succes"], true);
  EXPECT_EQ(json::parse(contenu()).size(), 2u);
}

TEST_F(JeuxPersoTest, ListageDansL_OrdreDuFichier) {
  stocker(R"([
    {"nom": "Alpha", "executable": "C:/Jeux/Alpha/alpha.exe", "perso": [1]},
    {"nom": "Disparu", "executable": "C:\\Jeux\\Disparu\\x.exe"},
    {"nom": "Alpha bis", "executable": "C:\\Jeux\\Alpha\\.\\alpha.exe"},
    {"nom": "Bêta", "executable": "C:\\Jeux\\Bêta\\bêta.exe", "temps_de_jeu": "3.0h", "dernier_lancement": 17},
    {"nom": "Gamma", "executable": "C:\\Jeux\\Gamma\\gamma.exe"}
  ])");
  const std::string avant = contenu();
  // Gamma's executable is already taken by a Steam game of this scan.
  const JeuxBruts jeux = lister({R"(C:\Jeux\Gamma\gamma.exe)"});
  ASSERT_EQ(jeux.size(), 2u);
  // The stored executable text is kept; missing members go at the end.
  EXPECT_EQ(jeux[0].dump(),
            ici(R"({"nom":"Alpha","executable":"C:/Jeux/Alpha/alpha.exe","perso":[1],"temps_de_jeu":"0h",)"
                R"("dernier_lancement":0})"));
  EXPECT_EQ(jeux[1].dump(), ici(R"({"nom":"Bêta","executable":"C:\\Jeux\\Bêta\\bêta.exe","temps_de_jeu":"3.0h",)"
                                R"("dernier_lancement":17})"));
  EXPECT_EQ(contenu(), avant);  // the listing never writes
}

TEST_F(JeuxPersoTest, ListageArreteALaPremiereEntreeMalFormee) {
  const char* mauvaises[] = {R"("texte")", R"({"nom": "sans executable"})", R"({"executable": 12})", "[]", "null"};
  for (const char* mauvaise : mauvaises) {
    stocker(std::string(R"([{"executable": "C:\\Jeux\\Alpha\\alpha.exe"}, )") + mauvaise +
            R"(, {"executable": "C:\\Jeux\\Gamma\\gamma.exe"}])");
    const JeuxBruts jeux = lister();
    ASSERT_EQ(jeux.size(), 1u) << mauvaise;
    EXPECT_EQ(jeux[0]["executable"], ici(R"(C:\Jeux\Alpha\alpha.exe)"));
  }
  for (const char* illisible :
       {"", "{\"executable\": \"C:\\\\x\"}", "[{\"executable\": \"C:\\\\Jeux\\\\Alpha\\\\alpha.exe\"", "[\"\xFF\"]"}) {
    stocker(illisible);
    EXPECT_TRUE(lister().empty()) << illisible;
  }
}

TEST_F(JeuxPersoTest, MarqueDOrdreDesOctetsAcceptee) {
  stocker("\xEF\xBB\xBF[{\"nom\": \"Alpha\", \"executable\": \"C:\\\\Jeux\\\\Alpha\\\\alpha.exe\"}]");
  EXPECT_EQ(lister().size(), 1u);
  ASSERT_EQ(ajouter("Gamma", R"(C:\Jeux\Gamma\gamma.exe)")["succes"], true);
  const json liste = json::parse(contenu());  // rewritten without the mark, both records kept
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0]["nom"], "Alpha");
  EXPECT_TRUE(copies_de_cote().empty());
}

TEST_F(JeuxPersoTest, ContenuIllisibleMisDeCoteAvantLAjout) {
  const std::string illisibles[] = {"[{\"nom\": \"Perdu ?\", \"executable\": \"C:\\\\x.exe\"},]", "[\"\xFF\"]"};
  int copie = 0;
  for (const auto& illisible : illisibles) {
    stocker(illisible);
    const json resultat = ajouter("Alpha", R"(C:\Jeux\Alpha\alpha.exe)");
    ASSERT_EQ(resultat["succes"], true);
    EXPECT_EQ(json::parse(contenu()).size(), 1u);  // the new list holds the new record alone
    // The player is told where the old content went.
    EXPECT_NE(resultat.value("message", "").find("sous le nom jeux_perso.json.illisible-" + std::to_string(++copie)),
              std::string::npos)
        << resultat;
  }
  // Each unreadable content has its own copy; none overwrote an earlier one.
  ASSERT_EQ(copies_de_cote(), (std::vector<std::string>{"jeux_perso.json.illisible-1", "jeux_perso.json.illisible-2"}));
  EXPECT_EQ(test::Monde::lire(monde_.travail() + "/jeux_perso.json.illisible-1"), ici(illisibles[0]));
  EXPECT_EQ(test::Monde::lire(monde_.travail() + "/jeux_perso.json.illisible-2"), ici(illisibles[1]));
}

// Content that would be lost past a NUL, or that nests deep enough to
// exhaust the stack or, written back indented, the disk: content that
// cannot be read. The listing shows nothing of it; the add keeps it aside
// and starts a new list.
TEST_F(JeuxPersoTest, ContenuHostileIllisible) {
  auto imbrique = [](int niveaux) {
    return R"([{"nom": "Alpha", "executable": "C:\\Jeux\\Alpha\\alpha.exe", "p": )" + std::string(niveaux, '[') +
           std::string(niveaux, ']') + "}]";
  };
  const std::string contenus[] = {
      std::string(R"([{"nom": "Alpha", "executable": "C:\\Jeux\\Alpha\\alpha.exe"}])") + '\0' +
          R"([{"nom": "Gamma", "executable": "C:\\Jeux\\Gamma\\gamma.exe"}])",
      imbrique(kProfondeurMaxJeuxPerso - 1),  // with the list and the record: one level too many
      imbrique(50'000),
  };
  int copie = 0;
  for (const auto& contenu_hostile : contenus) {
    stocker(contenu_hostile);
    EXPECT_TRUE(lister().empty()) << contenu_hostile.substr(0, 80);
    ASSERT_EQ(ajouter("Bêta", R"(C:\Jeux\Bêta\bêta.exe)")["succes"], true);
    EXPECT_EQ(json::parse(contenu()).size(), 1u);
    EXPECT_LT(contenu().size(), 1024u);
    EXPECT_EQ(test::Monde::lire(monde_.travail() + "/jeux_perso.json.illisible-" + std::to_string(++copie)),
              ici(contenu_hostile));
  }
  // One level less is a list like any other, listed and extended in place.
  stocker(imbrique(kProfondeurMaxJeuxPerso - 2));
  EXPECT_EQ(lister().size(), 1u);
  ASSERT_EQ(ajouter("Bêta", R"(C:\Jeux\Bêta\bêta.exe)")["succes"], true);
  EXPECT_EQ(json::parse(contenu()).size(), 2u);
  EXPECT_EQ(copies_de_cote().size(), std::size(contenus));
}

// A list too large to be one (a sparse file may claim terabytes) is never
// read, nor copied: the scan lists no custom game from it, and the add
// renames it aside, says so, and starts a new list.
TEST_F(JeuxPersoTest, ListeTropGrandeMiseDeCoteSansEtreLue) {
  stocker(R"([{"nom": "Alpha", "executable": "C:\\Jeux\\Alpha\\alpha.exe"}])");
  const std::uintmax_t taille = kTailleMaxJeuxPerso + 1;
  fs::resize_file(test::chemin_fs(fichier()), taille);  // sparse: no room taken on the disk
  EXPECT_TRUE(lister().empty());
  const std::string copie_d_avant = monde_.travail() + "/jeux_perso.json.illisible-1";
  test::Monde::ecrire(copie_d_avant, "copie d'avant");

  const json resultat = ajouter("Bêta", R"(C:\Jeux\Bêta\bêta.exe)");
  ASSERT_EQ(resultat["succes"], true) << resultat;
  EXPECT_EQ(json::parse(contenu()).size(), 1u);
  EXPECT_NE(resultat.value("message", "").find("trop grand"), std::string::npos) << resultat;
  EXPECT_NE(resultat.value("message", "").find("sous le nom jeux_perso.json.illisible-2"), std::string::npos);
  // The name taken by an earlier copy is passed over, never replaced.
  EXPECT_EQ(test::Monde::lire(copie_d_avant), "copie d'avant");
  EXPECT_EQ(fs::file_size(test::chemin_fs(monde_.travail() + "/jeux_perso.json.illisible-2")), taille);
  EXPECT_EQ(lister().size(), 1u);
}

// A list marked read-only stays as it is, on every system.
TEST_F(JeuxPersoTest, ListeEnLectureSeuleRefusee) {
  const std::string stocke = R"([{"nom": "Alpha", "executable": "C:\\Jeux\\Alpha\\alpha.exe"}])";
  stocker(stocke);
  const fs::path liste = test::chemin_fs(fichier());
  const auto ecriture = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(liste, ecriture, fs::perm_options::remove);
  const json resultat = ajouter("Gamma", R"(C:\Jeux\Gamma\gamma.exe)");
  const fs::perms apres = fs::status(liste).permissions();
  fs::permissions(liste, fs::perms::owner_write, fs::perm_options::add);  // for the world's removal
  EXPECT_EQ(resultat["succes"], false);
  EXPECT_NE(resultat["message"].get<std::string>().find("jeux_perso.json est en lecture seule"), std::string::npos)
      << resultat;
  EXPECT_EQ(contenu(), ici(stocke));
  EXPECT_EQ(apres & ecriture, fs::perms::none);
  // Adding what is already stored writes nothing: that still succeeds.
  fs::permissions(liste, ecriture, fs::perm_options::remove);
  EXPECT_EQ(ajouter("Alpha", R"(C:\Jeux\Alpha\alpha.exe)")["succes"], true);
  fs::permissions(liste, fs::perms::owner_write, fs::perm_options::add);
}

// A list kept in a synced folder and linked from the working folder: the
// add replaces the link's target and leaves the link in place.
TEST_F(JeuxPersoTest, ListeLieeEcriteAuBoutDuLien) {
  const std::string synchro = monde_.racine() + "/Synchro";
  test::Monde::ecrire(synchro + "/jeux.json", ici(R"([{"nom": "Alpha", "executable": "C:\\Jeux\\Alpha\\alpha.exe"}])"));
  std::error_code erreur;
  fs::create_symlink(test::chemin_fs(synchro + "/jeux.json"), test::chemin_fs(fichier()), erreur);
  if (erreur) GTEST_SKIP() << "no symbolic link here: " << erreur.message();
  ASSERT_EQ(ajouter("Gamma", R"(C:\Jeux\Gamma\gamma.exe)")["succes"], true);
  EXPECT_TRUE(fs::is_symlink(test::chemin_fs(fichier())));
  EXPECT_EQ(json::parse(test::Monde::lire(synchro + "/jeux.json")).size(), 2u);
  // The temporary file lived beside the target, and is gone; so does the lock, on Windows.
#ifdef _WIN32
  EXPECT_EQ(test::ordre_du_systeme(synchro), (std::vector<std::string>{".jeux.json.verrou", "jeux.json"}));
#else
  EXPECT_EQ(test::ordre_du_systeme(synchro), std::vector<std::string>{"jeux.json"});
#endif
  EXPECT_EQ(test::ordre_du_systeme(monde_.travail()), std::vector<std::string>{"jeux_perso.json"});
}

// The same list too large, in the synced folder: it is renamed there, and
// the link leads to the new list.
TEST_F(JeuxPersoTest, ListeLieeTropGrandeRenommeeAuBoutDuLien) {
  const std::string synchro = monde_.racine() + "/Synchro";
  test::Monde::ecrire(synchro + "/jeux.json", "[]");
  fs::resize_file(test::chemin_fs(synchro + "/jeux.json"), kTailleMaxJeuxPerso + 1);
  std::error_code erreur;
  fs::create_symlink(test::chemin_fs(synchro + "/jeux.json"), test::chemin_fs(fichier()), erreur);
  if (erreur) GTEST_SKIP() << "no symbolic link here: " << erreur.message();
  ASSERT_EQ(ajouter("Gamma", R"(C:\Jeux\Gamma\gamma.exe)")["succes"], true);
  EXPECT_TRUE(fs::is_symlink(test::chemin_fs(fichier())));
  EXPECT_EQ(json::parse(test::Monde::lire(synchro + "/jeux.json")).size(), 1u);
#ifdef _WIN32
  EXPECT_EQ(test::ordre_du_systeme(synchro),
            (std::vector<std::string>{".jeux.json.verrou", "jeux.json", "jeux_perso.json.illisible-1"}));
#else
  EXPECT_EQ(test::ordre_du_systeme(synchro), (std::vector<std::string>{"jeux.json", "jeux_perso.json.illisible-1"}));
#endif
}

// A replace killed half-way, where its temporary file has a name, leaves it
// behind: the next add removes those, and nothing else.
TEST_F(JeuxPersoTest, TemporairesAbandonnesRetiresParLAjoutSuivant) {
  const std::vector<std::string> abandonnes = {".jeux_perso.json.tmp-4242-123456", ".jeux_perso.json.tmp-1-2"};
  const std::vector<std::string> gardes = {
      ".jeux_perso.json.tmp-4242-",  ".jeux_perso.json.tmp-x-1", ".jeux_perso.json.tmp-1-2.bak",
      "jeux_perso.json.tmp-1-2",     ".autre.json.tmp-1-2",      ".jeux_perso.json.illisible-1.tmp-1-2",
      "jeux_perso.json.illisible-1",
  };
  for (const auto& nom : abandonnes) test::Monde::ecrire(monde_.travail() + "/" + nom, std::string(1000, 'x'));
  for (const auto& nom : gardes) test::Monde::ecrire(monde_.travail() + "/" + nom, "garde");
  fs::create_directories(test::chemin_fs(monde_.travail() + "/.jeux_perso.json.tmp-7-7"));  // a folder: not ours
  ASSERT_EQ(ajouter("Alpha", R"(C:\Jeux\Alpha\alpha.exe)")["succes"], true);
  std::vector<std::string> attendu = gardes;
  attendu.push_back(".jeux_perso.json.tmp-7-7");
  attendu.push_back("jeux_perso.json");
#ifdef _WIN32
  attendu.push_back(".jeux_perso.json.verrou");  // the lock's own file
#endif
  std::vector<std::string> restes = test::ordre_du_systeme(monde_.travail());
  std::sort(attendu.begin(), attendu.end());
  std::sort(restes.begin(), restes.end());
  EXPECT_EQ(restes, attendu);
}

TEST_F(JeuxPersoTest, FichierVideRemplaceSansCopie) {
  stocker("");
  ASSERT_EQ(ajouter("Alpha", R"(C:\Jeux\Alpha\alpha.exe)")["succes"], true);
  EXPECT_EQ(json::parse(contenu()).size(), 1u);
  EXPECT_TRUE(copies_de_cote().empty());
}

TEST_F(JeuxPersoTest, EchecsSansToucherAuFichier) {
  struct Cas {
    const char* stocke;
    const char* attendu;  // in the message
  } const cas[] = {
      {R"({"nom": "pas une liste"})", "pas une liste"},
      {R"("texte")", "pas une liste"},
      {R"([{"executable": "C:\\autre.exe"}, 3])", "l'entrée 2 n'est pas un objet"},
      {R"([{"nom": "sans executable"}])", "l'entrée 1 n'a pas de membre \"executable\""},
      // The listing would stop there: a game added after it would never show.
      {R"([{"executable": "C:\\autre.exe"}, {"executable": 5}])",
       "l'entrée 2 a un \"executable\" qui n'est pas un texte"},
      {R"([{"x": 1.5, "executable": null}])", "l'entrée 1 a un \"executable\" qui n'est pas un texte"},
  };
  for (const auto& c : cas) {
    stocker(c.stocke);
    const json resultat = ajouter("Alpha", R"(C:\Jeux\Alpha\alpha.exe)");
    EXPECT_EQ(resultat["succes"], false) << c.stocke;
    EXPECT_NE(resultat["message"].get<std::string>().find(c.attendu), std::string::npos) << resultat;
    EXPECT_EQ(contenu(), ici(c.stocke));
  }
  // Entries after the match are not looked at.
  stocker(R"([{"executable": "C:\\Jeux\\Alpha\\alpha.exe"}, 3])");
  EXPECT_EQ(ajouter("Alpha", R"(C:\Jeux\Alpha\alpha.exe)")["succes"], true);
  // A name that is not text.
  for (const json& nom : {json(), json(3), json::array()}) {
    const json resultat = ajouter(nom, R"(C:\Jeux\Gamma\gamma.exe)");
    EXPECT_EQ(resultat["succes"], false) << nom;
    EXPECT_NE(resultat["message"].get<std::string>().find("nom doit être un texte"), std::string::npos);
  }
  EXPECT_EQ(contenu(), ici(R"([{"executable": "C:\\Jeux\\Alpha\\alpha.exe"}, 3])"));
}

TEST_F(JeuxPersoTest, EcritureImpossible) {
  // The working folder is gone: the write fails and says why.
  const fs::path dossier = test::chemin_fs(monde_.racine() + "/ephemere");
  fs::create_directory(dossier);
  test::DossierCourant ephemere(monde_.racine() + "/ephemere");
  std::error_code en_usage;
  fs::remove(dossier, en_usage);
  // Windows keeps a working folder in use: it cannot go away under the launcher.
  if (en_usage) GTEST_SKIP() << "the working folder cannot be removed here: " << en_usage.message();
  const json resultat = ajouter("Alpha", R"(C:\Jeux\Alpha\alpha.exe)");
  EXPECT_EQ(resultat["succes"], false);
  EXPECT_NE(resultat["message"].get<std::string>().find("jeux_perso.json"), std::string::npos) << resultat;
}

}  // namespace
}  // namespace kestravon
