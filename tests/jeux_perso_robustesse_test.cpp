// jeux_perso.json under stress, through the real kestravon-cli: adds killed
// at random moments, scans running while another process adds, and two
// launchers adding at once.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/monde.hpp"
#include "tests/processus.hpp"

namespace kestravon {
namespace {

using json = nlohmann::ordered_json;

class RobustesseTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kJeux; ++i) test::Monde::ecrire(monde_.drive_c() + "/Jeux/" + nom(i) + ".exe", "MZ");
  }

  static std::string nom(int i) { return "jeu-" + std::to_string(i); }
  static std::string chemin(int i) { return R"(C:\Jeux\)" + nom(i) + ".exe"; }

  std::map<std::string, std::string> env() const { return {{"WINEPREFIX", monde_.prefixe()}}; }

  // The stored executables; the file must always be a complete list.
  std::set<std::string> stockes() const {
    const std::string fichier = monde_.travail() + "/jeux_perso.json";
    std::set<std::string> executables;
    if (!std::filesystem::exists(fichier)) return executables;
    const json liste = json::parse(test::Monde::lire(fichier));  // throws on a torn file
    for (const auto& jeu : liste) executables.insert(jeu["executable"].get<std::string>());
    return executables;
  }

  static constexpr int kJeux = 150;
  test::Monde monde_;
};

TEST_F(RobustesseTest, AjoutsTuesAuHasard) {
  // Kill times spread over one add's whole run, as measured here.
  const auto debut = std::chrono::steady_clock::now();
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/etalon.exe", "MZ");
  ASSERT_EQ(test::executer(KESTRAVON_CLI, {"add", "etalon", R"(C:\Jeux\etalon.exe)"}, monde_.travail(), env()).code, 0);
  const auto duree = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - debut);
  std::mt19937 alea(20261215);
  std::uniform_int_distribution<long> delai_us(0, duree.count() * 3 / 2);
  std::set<std::string> acquittes{R"(C:\Jeux\etalon.exe)"};
  int tues = 0;
  for (int i = 0; i < kJeux; ++i) {
    test::Enfant ajout(KESTRAVON_CLI, {"add", nom(i), chemin(i)}, monde_.travail(), env());
    std::this_thread::sleep_for(std::chrono::microseconds(delai_us(alea)));
    ajout.tuer();
    const test::Execution e = ajout.attendre();
    if (e.code == 0 && json::parse(e.sortie)["succes"] == true) {
      acquittes.insert(chemin(i));
    } else {
      ++tues;
    }
    std::set<std::string> presents;
    ASSERT_NO_THROW(presents = stockes()) << "after add " << i;
    for (const auto& exe : acquittes) ASSERT_TRUE(presents.contains(exe)) << exe << " was acknowledged";
  }
  std::printf("%zu adds acknowledged, %d killed before their answer\n", acquittes.size(), tues);
  // No temporary file is left where a killed add would be seen as content.
  for (const auto& e : std::filesystem::directory_iterator(monde_.travail())) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(n == "jeux_perso.json" || n.starts_with(".jeux_perso.json.tmp-")) << n;
  }
}

TEST_F(RobustesseTest, DeuxLanceursAjoutentEnMemeTemps) {
  // Two processes, each adding its own half of the games one after the other.
  auto script = [](int premier) {
    std::string texte;
    for (int i = premier; i < kJeux; i += 2) {
      texte += "'" KESTRAVON_CLI "' add '" + nom(i) + "' '" + chemin(i) + "' | grep -q '\"succes\": *true' && echo '" +
               chemin(i) + "'\n";
    }
    return texte;
  };
  // The second works in another folder, whose list links to the first's
  // (a list shared through a synced folder): they take turns all the same.
  const std::string autre = monde_.racine() + "/autre";
  std::filesystem::create_directories(autre);
  std::filesystem::create_symlink(monde_.travail() + "/jeux_perso.json", autre + "/jeux_perso.json");
  for (const std::string& dossier : {monde_.travail(), autre}) {
    test::Enfant pairs("/bin/sh", {"-c", script(0)}, monde_.travail(), env());
    test::Enfant impairs("/bin/sh", {"-c", script(1)}, dossier, env());
    std::set<std::string> acquittes;
    for (test::Enfant* enfant : {&pairs, &impairs}) {
      std::istringstream lignes(enfant->attendre().sortie);
      for (std::string ligne; std::getline(lignes, ligne);) acquittes.insert(ligne);
    }
    ASSERT_EQ(acquittes.size(), static_cast<std::size_t>(kJeux)) << dossier;  // every add answered success
    EXPECT_EQ(stockes(), acquittes) << dossier;                               // and every one of them is in the file
    // Taking turns leaves nothing behind.
    for (const auto& e : std::filesystem::directory_iterator(monde_.travail()))
      EXPECT_EQ(e.path().filename().string(), "jeux_perso.json");
    std::filesystem::remove(monde_.travail() + "/jeux_perso.json");
  }
  EXPECT_TRUE(std::filesystem::is_symlink(autre + "/jeux_perso.json"));
}

TEST_F(RobustesseTest, ScansPendantLesAjouts) {
  // One process adds every game, one after the other...
  std::string script = "set -e\n";
  for (int i = 0; i < kJeux; ++i) script += "'" KESTRAVON_CLI "' add '" + nom(i) + "' '" + chemin(i) + "' >/dev/null\n";
  test::Enfant ajouts("/bin/sh", {"-c", script}, monde_.travail(), env());
  // ...while scans read the list: each sees a complete list, never fewer games than the last.
  std::size_t vus = 0;
  int scans = 0;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (vus < kJeux) {
    ASSERT_LT(std::chrono::steady_clock::now(), limite) << "the adds stopped at " << vus;
    const test::Execution e = test::executer(KESTRAVON_CLI, {"scan"}, monde_.travail(), env());
    ASSERT_EQ(e.code, 0) << e.erreurs;
    const std::size_t n = json::parse(e.sortie).size();
    ASSERT_GE(n, vus) << "a scan saw a shorter list";
    vus = n;
    ++scans;
  }
  EXPECT_EQ(ajouts.attendre().code, 0);
  std::printf("%d scans during %d adds\n", scans, kJeux);
}

}  // namespace
}  // namespace kestravon
