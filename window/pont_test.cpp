// The script bridge's portable part: the calls the page may make, the
// replies to those it refuses, and its one worker.
#include "window/pont.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/monde.hpp"

namespace kestravon {

// What a failure prints of a reply: as the page would get it.
void PrintTo(const ReponsePont& reponse, std::ostream* sortie);
void PrintTo(const ReponsePont& reponse, std::ostream* sortie) {
  *sortie << (reponse.refus ? "refus : " : "résultat : ") << reponse.texte;
}

namespace {

using json = nlohmann::ordered_json;

class PontTest : public testing::Test {
 protected:
  std::string jeu(int i) const {
    const std::string chemin = monde_.situer(R"(C:\Jeux\jeu)" + std::to_string(i) + ".exe");
    test::Monde::ecrire(monde_.natif(chemin), "MZ");
    return chemin;
  }
  static std::string ajout(const std::string& nom, const std::string& chemin) {
    return json{{"operation", "ajouter_jeu_manuel"}, {"arguments", {nom, chemin}}}.dump();
  }

  test::Monde monde_;
  test::MondeActif actif_{monde_};
  test::DossierCourant travail_{monde_.travail()};
  const LauncherAPI api_{};
};

TEST_F(PontTest, AppelsParNomAvecArgumentsPositionnels) {
  struct Cas {
    const char* requete;
    ReponsePont attendue;
  };
  const Cas cas[] = {
      {R"({"operation":"scanner_jeux_pc"})", {false, "[]"}},
      // Surplus arguments are ignored and missing ones absent, as in a script call.
      {R"({"operation":"scanner_jeux_pc","arguments":[1,2]})", {false, "[]"}},
      {R"({"operation":"lancer_jeu","arguments":[]})", {false, R"("Erreur : Exécutable introuvable")"}},
      {R"({"operation":"lancer_jeu","arguments":{"0":"x"}})", {false, R"("Erreur : Exécutable introuvable")"}},
      {R"({"operation":"ajouter_jeu_manuel","arguments":["Jeu"]})",
       {false, R"({"succes":false,"message":"Exécutable introuvable"})"}},
      // Calls that are not an operation of the table are refused with their own message.
      {"", {true, "appel mal formé"}},
      {"{", {true, "appel mal formé"}},
      {"null", {true, "appel mal formé"}},
      {R"(["lancer_jeu"])", {true, "appel mal formé"}},
      {R"({"operation":5})", {true, "appel mal formé"}},
      {R"({"arguments":[]})", {true, "appel mal formé"}},
      {R"({"operation":"LANCER_JEU"})", {true, "opération inconnue : LANCER_JEU"}},
      {R"({"operation":"constructor"})", {true, "opération inconnue : constructor"}},
      {R"({"operation":"lancer_jeu "})", {true, "opération inconnue : lancer_jeu "}},
  };
  for (const auto& [requete, attendue] : cas) {
    EXPECT_EQ(traiter_appel(api_, requete), attendue) << requete;
  }
}

// 100,000 levels in 200 KB: once parsed, the argument's copy would recurse
// past the worker's stack. Refused unparsed, with the call's own refusal,
// and its id (just as deep) is not echoed.
TEST_F(PontTest, UnAppelTropProfondEstRefuseSansEtreLu) {
  const std::string profond = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& requete : {R"({"operation":"lancer_jeu","arguments":[)" + profond + "]}",
                                     R"({"id":)" + profond + R"(,"operation":"scanner_jeux_pc"})"}) {
    const ReponsePont reponse = traiter_appel(api_, requete);
    EXPECT_EQ(reponse, (ReponsePont{true, "appel mal formé"}));
    EXPECT_EQ(message_de_reponse(requete, reponse), R"({"kestravon":"reponse","id":null,"erreur":"appel mal formé"})");
  }
  // A call's usual depth, and brackets inside its texts, pass.
  const std::string crochets =
      R"({"operation":"ajouter_jeu_manuel","arguments":[")" + std::string(1000, '[') + R"(", "C:\nulle-part.exe"]})";
  EXPECT_EQ(traiter_appel(api_, crochets),
            (ReponsePont{false, R"({"succes":false,"message":"Exécutable introuvable"})"}));
}

TEST_F(PontTest, ArgumentsDUnAutreTypeDonnentLaFormeDEchecDeLOperation) {
  const auto lancer = traiter_appel(api_, R"({"operation":"lancer_jeu","arguments":[7]})");
  EXPECT_FALSE(lancer.refus);
  EXPECT_TRUE(json::parse(lancer.texte).get<std::string>().starts_with("Erreur : chemin_executable doit être un texte"))
      << lancer.texte;
  const auto ajout = traiter_appel(api_, R"({"operation":"ajouter_jeu_manuel","arguments":[["Jeu"],{"a":1}]})");
  EXPECT_FALSE(ajout.refus);
  EXPECT_EQ(json::parse(ajout.texte)["succes"], false) << ajout.texte;
}

TEST(Pont, LeScriptDeLaPageConnaitLesOperationsDeLaTable) {
  EXPECT_EQ(noms_des_operations_js(), R"(["lancer_jeu","ajouter_jeu_manuel","scanner_jeux_pc"])");
}

TEST(Pont, UnResultatEnUtf8InvalideEstRemplaceNonLance) {
  // Names read from the disk may hold any bytes.
  const json resultat = json::array({json{{"nom", "Jeu \xC3("}}});
  EXPECT_EQ(texte_du_resultat(resultat), "[{\"nom\":\"Jeu \xEF\xBF\xBD(\"}]");
}

TEST(Pont, LaReponseEnMessagePorteLeNumeroDeLAppel) {
  struct Cas {
    const char* requete;
    ReponsePont reponse;
    const char* message;
  };
  const Cas cas[] = {
      {R"({"kestravon":"appel","id":7,"operation":"scanner_jeux_pc"})",
       {false, R"([{"nom":"A"}])"},
       R"({"kestravon":"reponse","id":7,"resultat":[{"nom":"A"}]})"},
      {R"({"id":"x\"y","operation":"lancer_jeu"})",
       {false, R"("Erreur : é")"},
       R"({"kestravon":"reponse","id":"x\"y","resultat":"Erreur : é"})"},
      // A refusal's message is quoted as text, whatever it holds.
      {R"({"id":2,"operation":"x"})",
       {true, "opération inconnue : \"}</script>"},
       R"({"kestravon":"reponse","id":2,"erreur":"opération inconnue : \"}</script>"})"},
      {"{", {true, "appel mal formé"}, R"({"kestravon":"reponse","id":null,"erreur":"appel mal formé"})"},
      {"[1]", {true, "appel mal formé"}, R"({"kestravon":"reponse","id":null,"erreur":"appel mal formé"})"},
  };
  for (const auto& [requete, reponse, message] : cas) {
    const std::string texte = message_de_reponse(requete, reponse);
    EXPECT_EQ(texte, message) << requete;
    EXPECT_TRUE(json::accept(texte)) << texte;
  }
}

TEST_F(PontTest, UnAppelALaFoisDansLOrdreDArriveeSurUnAutreFil) {
  // Two threads of the page's calls at once: every add is stored (none
  // overlaps another), each reply comes back in the order the calls arrived,
  // and all come from the one worker.
  constexpr int kParFil = 15;
  std::mutex verrou;
  std::vector<int> arrivees, livraisons;
  std::vector<std::thread::id> fils;
  std::vector<std::string> requetes;
  for (int i = 0; i < 2 * kParFil; ++i) requetes.push_back(ajout("Jeu " + std::to_string(i), jeu(i)));
  {
    Pont pont(api_);
    auto envoyer = [&](int premier) {
      for (int i = premier; i < premier + kParFil; ++i) {
        std::lock_guard garde(verrou);
        arrivees.push_back(i);
        pont.recevoir(requetes[i], [&, i](ReponsePont reponse) {
          EXPECT_FALSE(reponse.refus) << reponse.texte;
          std::lock_guard garde(verrou);
          livraisons.push_back(i);
          fils.push_back(std::this_thread::get_id());
        });
      }
    };
    std::thread autre(envoyer, kParFil);
    envoyer(0);
    autre.join();
  }  // closing runs every call received
  EXPECT_EQ(livraisons, arrivees);
  ASSERT_EQ(fils.size(), 2u * kParFil);
  for (const auto& fil : fils) {
    EXPECT_EQ(fil, fils.front());
    EXPECT_NE(fil, std::this_thread::get_id());
  }
  EXPECT_EQ(json::parse(traiter_appel(api_, R"({"operation":"scanner_jeux_pc"})").texte).size(), 2u * kParFil);
}

// Pages left and come back to each ask for a scan: those waiting together
// get one scan's answer, unless an add came between them.
TEST_F(PontTest, LesScansQuiAttendentEnsembleNeFontQuUnScan) {
  const std::string scan = R"({"operation":"scanner_jeux_pc"})";
  std::mutex verrou;
  std::vector<std::pair<char, std::size_t>> vus;  // each scan's name, and the games its reply lists
  auto noter = [&](char nom, std::function<void()> ensuite = {}) {
    return [&, nom, ensuite](ReponsePont r) {
      {
        std::lock_guard garde(verrou);
        vus.emplace_back(nom, json::parse(r.texte).size());
      }
      // Added behind the bridge's back, between two deliveries: a scan run
      // after this one would list it.
      if (ensuite) ensuite();
    };
  };
  {
    Pont pont(api_);
    std::promise<void> debloquer;
    auto bloque = debloquer.get_future().share();
    pont.recevoir(R"({"operation":"lancer_jeu","arguments":[]})", [bloque](ReponsePont) { bloque.wait(); });
    pont.recevoir(scan, noter('A', [&] { traiter_appel(api_, ajout("Un", jeu(1))); }));
    pont.recevoir(scan, noter('B'));
    pont.recevoir(ajout("Deux", jeu(2)), [](ReponsePont) {});
    pont.recevoir(scan, noter('C', [&] { traiter_appel(api_, ajout("Trois", jeu(3))); }));
    std::promise<void> fini;
    pont.recevoir(scan, noter('D', [&] { fini.set_value(); }));
    debloquer.set_value();
    fini.get_future().wait();  // closing would drop the scans still waiting
  }
  EXPECT_EQ(vus, (std::vector<std::pair<char, std::size_t>>{{'A', 0}, {'B', 0}, {'C', 2}, {'D', 2}}));
}

// Calls of one test page: which were answered, and a livraison whose end
// (run or dropped unrun) can be awaited.
class Page {
 public:
  Pont::Livraison noter(std::string nom, std::promise<void>* lachee = nullptr) {
    // Set when the bridge lets go of the livraison, whether it ran it or not.
    std::shared_ptr<void> signal(nullptr, [lachee](void*) {
      if (lachee) lachee->set_value();
    });
    return [this, nom, signal](ReponsePont) {
      std::lock_guard garde(verrou_);
      repondus_.push_back(nom);
    };
  }
  std::vector<std::string> repondus() {
    std::lock_guard garde(verrou_);
    return repondus_;
  }

 private:
  std::mutex verrou_;
  std::vector<std::string> repondus_;
};

constexpr const char* kScan = R"({"operation":"scanner_jeux_pc"})";
constexpr const char* kLancementEchoue = R"({"operation":"lancer_jeu","arguments":["C:\nulle\part.exe"]})";

// A page left with calls still waiting: they are dropped, unrun, except the
// add the player asked for; the calls of the page shown now are answered.
TEST_F(PontTest, LesAppelsDUnePageQuitteeSontAbandonnes) {
  Page quittee, montree;
  Pont pont(api_);
  std::promise<void> debloquer;
  auto bloque = debloquer.get_future().share();
  std::promise<void> au_travail;
  pont.page_changee();
  pont.recevoir(kLancementEchoue, [&, bloque](ReponsePont) {
    au_travail.set_value();
    bloque.wait();
  });
  au_travail.get_future().wait();
  pont.recevoir(kScan, quittee.noter("scan"));
  pont.recevoir(kLancementEchoue, quittee.noter("lancement"));
  pont.recevoir(ajout("Un", jeu(1)), quittee.noter("ajout"));
  pont.page_changee();
  std::promise<void> fin;
  pont.recevoir(kScan, montree.noter("scan", &fin));
  debloquer.set_value();
  fin.get_future().wait();
  EXPECT_EQ(quittee.repondus(), std::vector<std::string>{"ajout"});
  EXPECT_EQ(montree.repondus(), std::vector<std::string>{"scan"});
  EXPECT_EQ(json::parse(traiter_appel(api_, kScan).texte).size(), 1u);
}

// Closing runs the adds received, and nothing else: a scan or a launch
// waiting then has nobody to answer.
TEST_F(PontTest, FermerNAttendQueLesAjouts) {
  Page page;
  std::promise<void> scan_lache;
  {
    Pont pont(api_);
    std::promise<void> au_travail;
    // The worker is held until closing lets go of the waiting scan.
    auto lache = std::make_shared<std::shared_future<void>>(scan_lache.get_future().share());
    pont.recevoir(kLancementEchoue, [&au_travail, lache](ReponsePont) {
      au_travail.set_value();
      lache->wait();
    });
    au_travail.get_future().wait();
    pont.recevoir(kScan, page.noter("scan", &scan_lache));
    pont.recevoir(ajout("Un", jeu(1)), page.noter("ajout"));
    pont.recevoir(kLancementEchoue, page.noter("lancement"));
    pont.recevoir(ajout("Deux", jeu(2)), page.noter("ajout"));
  }
  EXPECT_EQ(page.repondus(), (std::vector<std::string>{"ajout", "ajout"}));
  EXPECT_EQ(json::parse(traiter_appel(api_, kScan).texte).size(), 2u);
}

// The number of games the bridge's reply to a scan lists.
std::size_t jeux_listes(Pont& pont) {
  std::promise<ReponsePont> reponse;
  pont.recevoir(R"({"operation":"scanner_jeux_pc"})", [&](ReponsePont r) { reponse.set_value(std::move(r)); });
  return json::parse(reponse.get_future().get().texte).size();
}

TEST_F(PontTest, LeScanAnticipeRepondAuPremierScanTantQuIlEstAJour) {
  using namespace std::chrono_literals;
  const std::string lancement = R"({"operation":"lancer_jeu","arguments":["C:\\nulle\\part.exe"]})";
  enum class Apres { rien, ajout_par_le_pont, ajout_par_un_autre_programme };
  struct Cas {
    const char* nom;
    std::chrono::steady_clock::duration validite;
    Apres apres;
    std::size_t premier_scan;  // one game was listed as the anticipation ran
    bool catalogue_garde = false;
  };
  const Cas cas[] = {
      // Its game's program removed since: only the anticipation still lists it.
      {"à jour", 1h, Apres::rien, 1},
      {"trop ancien", 0s, Apres::rien, 0},
      // An add through the window, or by another launcher, is always in the scan that follows it.
      {"après un ajout", 1h, Apres::ajout_par_le_pont, 2},
      {"après un ajout d'un autre programme", 1h, Apres::ajout_par_un_autre_programme, 2},
      // The page draws the kept catalogue first: no scan runs ahead of its own.
      {"un catalogue gardé", 1h, Apres::rien, 0, true},
  };
  const std::string fichier = monde_.travail() + "/dernier-scan.json";
  for (const auto& [nom, validite, apres, premier_scan, catalogue_garde] : cas) {
    SCOPED_TRACE(nom);
    std::filesystem::remove(monde_.travail() + "/jeux_perso.json");
    std::filesystem::remove(fichier);
    if (catalogue_garde) test::Monde::ecrire(fichier, "[]");
    ASSERT_FALSE(traiter_appel(api_, ajout("Jeu 1", jeu(1))).refus);
    Pont pont(api_, fichier);
    pont.anticiper_scan(validite);
    // A launch (which fails here) leaves the anticipated scan, and its reply
    // says that the anticipation has run.
    std::promise<void> lance;
    pont.recevoir(lancement, [&](ReponsePont) { lance.set_value(); });
    lance.get_future().wait();
    std::filesystem::remove(monde_.natif(jeu(1)));
    for (int i : {2, 3}) {  // two games: a scan of its own lists them both
      if (apres == Apres::ajout_par_le_pont) {
        std::promise<void> ajoute;
        pont.recevoir(ajout("Jeu", jeu(i)), [&](ReponsePont) { ajoute.set_value(); });
        ajoute.get_future().wait();
      } else if (apres == Apres::ajout_par_un_autre_programme) {
        ASSERT_FALSE(traiter_appel(api_, ajout("Jeu", jeu(i))).refus);
      }
    }
    EXPECT_EQ(jeux_listes(pont), premier_scan);
    EXPECT_EQ(jeux_listes(pont), apres == Apres::rien ? 0u : 2u);  // used once only
  }
}

// The last catalogue a scan answered is kept, and handed at once when the
// page asks for it, even while the worker is busy (a start's scan takes
// seconds on a large library); the next window finds it in its file; an add
// through the window drops it.
TEST_F(PontTest, LeDernierScanEstGardeEtDonneSansAttendre) {
  const std::string fichier = monde_.travail() + "/dernier-scan.json";
  constexpr const char* kDernier = R"({"operation":"dernier_scan"})";
  // The reply, which must come before recevoir returns.
  const auto dernier = [&](Pont& pont) {
    std::optional<ReponsePont> reponse;
    pont.recevoir(kDernier, [&](ReponsePont r) { reponse = std::move(r); });
    return reponse ? reponse->texte : "pas de réponse sur-le-champ";
  };
  const auto scanner = [](Pont& pont) {
    std::promise<std::string> texte;
    pont.recevoir(kScan, [&](ReponsePont r) { texte.set_value(std::move(r.texte)); });
    return texte.get_future().get();
  };
  ASSERT_FALSE(traiter_appel(api_, ajout("Un", jeu(1))).refus);
  std::string catalogue;
  {
    Pont pont(api_, fichier);
    EXPECT_EQ(dernier(pont), "null");  // a first start
    catalogue = scanner(pont);
    ASSERT_EQ(json::parse(catalogue).size(), 1u);
    // The worker held by a call under way: the kept catalogue does not wait for it.
    std::promise<void> debloquer, au_travail;
    auto bloque = debloquer.get_future().share();
    pont.recevoir(kLancementEchoue, [&, bloque](ReponsePont) {
      au_travail.set_value();
      bloque.wait();
    });
    au_travail.get_future().wait();
    EXPECT_EQ(dernier(pont), catalogue);
    debloquer.set_value();
  }
  Pont suivant(api_, fichier);
  EXPECT_EQ(dernier(suivant), catalogue);
  std::promise<void> ajoute;
  suivant.recevoir(ajout("Deux", jeu(2)), [&](ReponsePont) { ajoute.set_value(); });
  ajoute.get_future().wait();
  EXPECT_EQ(dernier(suivant), "null");
  EXPECT_FALSE(std::filesystem::exists(fichier));
  EXPECT_EQ(json::parse(scanner(suivant)).size(), 2u);
  EXPECT_EQ(json::parse(dernier(suivant)).size(), 2u);
}

// The page asks whether the window's data folder still takes a write (the
// engine loses the page's storage on a full disk without a word); the try
// leaves nothing behind.
TEST_F(PontTest, LaPageSaitSiLeDossierDesDonneesPrendUneEcriture) {
  const std::string dossier = monde_.racine() + "/donnees";
  struct Cas {
    const char* nom;
    std::string fichier_du_dernier_scan;
    std::function<void()> preparer;
    const char* reponse;
  };
  const Cas cas[] = {
      {"un dossier où écrire", dossier + "/dernier-scan.json", [&] { std::filesystem::create_directories(dossier); },
       "true"},
      {"aucun dossier", "", [] {}, "true"},
      // Where the try is written, a folder: as on a full disk, no write succeeds.
      {"rien ne s'y écrit", dossier + "/dernier-scan.json",
       [&] { test::Monde::ecrire(dossier + "/essai-d-ecriture/occupe", ""); }, "false"},
      {"un dossier disparu", dossier + "/disparu/dernier-scan.json", [] {}, "false"},
  };
  for (const auto& [nom, fichier, preparer, reponse] : cas) {
    SCOPED_TRACE(nom);
    std::filesystem::remove_all(dossier);
    preparer();
    const auto avant = std::filesystem::exists(dossier) ? std::distance(std::filesystem::directory_iterator(dossier),
                                                                        std::filesystem::directory_iterator())
                                                        : 0;
    Pont pont(api_, fichier);
    std::promise<ReponsePont> r;
    pont.recevoir(R"({"operation":"place_pour_les_donnees"})", [&](ReponsePont p) { r.set_value(std::move(p)); });
    const ReponsePont recue = r.get_future().get();
    EXPECT_FALSE(recue.refus);
    EXPECT_EQ(recue.texte, reponse);
    if (std::filesystem::exists(dossier)) {
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier), std::filesystem::directory_iterator()),
                avant);
    }
  }
}

}  // namespace
}  // namespace kestravon
