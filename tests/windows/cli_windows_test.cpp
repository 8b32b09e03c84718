// kestravon-cli's launch on Windows: the shell's open action, seen through a
// test program standing in for a game.
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/cli.hpp"

namespace kestravon::test {
namespace {

namespace fs = std::filesystem;

TEST_F(CliTest, LaunchOuvreParLeShell) {
  const std::string jeu = monde_.situer(R"(C:\Jeux\Mon jeu é\jeu.exe)");
  fs::create_directories(chemin_fs(jeu).parent_path());
  fs::copy_file(chemin_fs(a_cote_du_test("kestravon_enregistreur.exe")), chemin_fs(jeu));

  // Forward slashes and ".." are used as passed; two launches, two "OK".
  for (const std::string& chemin : {jeu, monde_.situer("C:/Jeux/../Jeux/Mon jeu é/jeu.exe")}) {
    EXPECT_EQ(valeur(cli({"launch", chemin})), json("OK")) << chemin;
  }
  // The shell returns at once; the game writes down how it was started:
  // no arguments, in its own folder, as a double-click starts it.
  const std::string journal = monde_.drive_c() + R"(\Jeux\Mon jeu é\lancements.txt)";
  const std::string attendu = jeu + "|" + monde_.situer(R"(C:\Jeux\Mon jeu é)") + "|0\n";
  std::string lancements;
  for (int i = 0; i < 200 && lancements.size() < 2 * attendu.size(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::error_code absent;
    if (fs::exists(chemin_fs(journal), absent)) lancements = Monde::lire(journal);
  }
  EXPECT_EQ(lancements, attendu + attendu);
}

}  // namespace
}  // namespace kestravon::test
