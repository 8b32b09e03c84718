// The last catalogue kept by the window: what may be handed to the page,
// and a file that survives a launcher killed while writing it.
#include "window/dernier_scan.hpp"

#include <string>

#include <gtest/gtest.h>

#include "tests/monde.hpp"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace kestravon {
namespace {

TEST(DernierScan, SeulUnCatalogueEstDonneALaPage) {
  const struct {
    const char* texte;
    bool catalogue;
  } cas[] = {
      {"[]", true},
      {R"( [{"nom":"Celeste","dernier_lancement":1710000000}] )", true},
      {"", false},
      {"null", false},
      {R"({"nom":"Celeste"})", false},
      {R"([{"nom":"Celeste"})", false},  // cut short
      {"[1] x", false},
      {"[\"\xC3\"]", false},  // invalid UTF-8: the page would not get the same text
      {"[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]", false},
  };
  for (const auto& [texte, catalogue] : cas) EXPECT_EQ(est_un_catalogue(texte), catalogue) << texte;
}

TEST(DernierScan, GardeLuAuDemarrageSuivantPuisOublie) {
  test::Monde monde;
  const std::string fichier = monde.travail() + "/dernier-scan.json";
  {
    DernierScan premier(fichier);
    EXPECT_EQ(premier.texte(), nullptr);  // a first start
    premier.garder(std::make_shared<const std::string>(R"([{"nom":"Celeste"}])"));
    premier.enregistrer();
  }
  DernierScan suivant(fichier);
  ASSERT_NE(suivant.texte(), nullptr);
  EXPECT_EQ(*suivant.texte(), R"([{"nom":"Celeste"}])");
  suivant.oublier();
  EXPECT_EQ(suivant.texte(), nullptr);
  EXPECT_EQ(DernierScan(fichier).texte(), nullptr);

  // Broken by hand: nothing to hand to the page, until a scan keeps a new one.
  test::Monde::ecrire(fichier, R"([{"nom":"Celeste")");
  DernierScan casse(fichier);
  EXPECT_EQ(casse.texte(), nullptr);
  casse.garder(std::make_shared<const std::string>("[]"));
  casse.enregistrer();
  EXPECT_EQ(*DernierScan(fichier).texte(), "[]");
}

#ifndef _WIN32
// kill -9 while the window writes a catalogue of 40,000 games, again and
// again: the next start finds one of the two catalogues whole, never a part.
TEST(DernierScan, UnLanceurTueEnPleineEcritureLaisseUnCatalogueEntier) {
  test::Monde monde;
  const std::string fichier = monde.travail() + "/dernier-scan.json";
  const auto catalogue = [](char lettre) {
    std::string texte = "[";
    for (int i = 0; i < 40000; ++i) {
      texte += std::string(i ? "," : "") + R"({"nom":"Jeu )" + std::string(1, lettre) + std::to_string(i) +
               R"(","plateforme":"Steam","executable":"C:\\Steam\\steamapps\\common\\Jeu\\Jeu.exe","banniere":"",)" +
               R"("temps_de_jeu":"1.5h","dernier_lancement":1710000000})";
    }
    return std::make_shared<const std::string>(texte + "]");
  };
  const auto a = catalogue('A'), b = catalogue('B');
  DernierScan initial(fichier);
  initial.garder(a);
  initial.enregistrer();
  for (int essai = 0; essai < 20; ++essai) {
    const pid_t enfant = fork();
    ASSERT_NE(enfant, -1);
    if (enfant == 0) {
      DernierScan ecrivain(fichier);
      for (;;) {
        for (const auto& c : {b, a}) {
          ecrivain.garder(c);
          ecrivain.enregistrer();
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + essai * 7 % 60));
    kill(enfant, SIGKILL);
    int etat = 0;
    waitpid(enfant, &etat, 0);
    const auto lu = DernierScan(fichier).texte();
    ASSERT_NE(lu, nullptr) << "essai " << essai;
    EXPECT_TRUE(*lu == *a || *lu == *b) << "essai " << essai << " : " << lu->size() << " octets";
  }
}
#endif

}  // namespace
}  // namespace kestravon
