// The lock that makes launchers sharing the custom game list take turns,
// tried between two threads: each takes it as a separate launcher would.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon::platform {
namespace {

// True when a second holder of `second` waited for a first holder of `premier`.
bool attend(const std::string& premier, const std::string& second) {
  std::atomic<bool> second_tient{false};
  std::thread fil;
  bool a_attendu = false;
  {
    const VerrouListe verrou(premier);
    fil = std::thread([&] {
      const VerrouListe autre(second);
      second_tient = true;
    });
    // Long enough for the second to reach its wait, whatever the machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    a_attendu = !second_tient;
  }
  fil.join();
  return a_attendu && second_tient;
}

TEST(VerrouListe, UnSeulDetenteurAUneFois) {
  test::Monde monde;
  test::DossierCourant travail(monde.travail());
  EXPECT_TRUE(attend("jeux_perso.json", "jeux_perso.json")) << "the second holder did not wait for the first";
#ifdef _WIN32
  // Only the lock's own file, beside the list.
  EXPECT_EQ(test::ordre_du_systeme(monde.travail()), std::vector<std::string>{".jeux_perso.json.verrou"});
#else
  EXPECT_TRUE(test::ordre_du_systeme(monde.travail()).empty());  // nothing is left in the folder
#endif
}

#ifdef _WIN32
// A launcher of another session or account sees none of this session's
// named objects: it takes the lock on the file beside the list, and so does
// this one.
TEST(VerrouListe, UnAutreCompteAttendSonTour) {
  test::Monde monde;
  test::DossierCourant travail(monde.travail());
  std::atomic<bool> tient{false};
  std::thread fil;
  {
    const HANDLE autre =
        CreateFileW(L".jeux_perso.json.verrou", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    ASSERT_NE(autre, INVALID_HANDLE_VALUE);
    OVERLAPPED debut{};
    ASSERT_TRUE(LockFileEx(autre, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &debut));
    fil = std::thread([&] {
      const VerrouListe verrou("jeux_perso.json");
      tient = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(tient) << "the lock did not wait for the other account's";
    CloseHandle(autre);
  }
  fil.join();
  EXPECT_TRUE(tient);
  EXPECT_TRUE(GetFileAttributesW(L".jeux_perso.json.verrou") & FILE_ATTRIBUTE_HIDDEN);
}
#endif

// Two working folders whose lists link to one file (a synced folder): their
// launchers take turns too, on the folder where the list lives.
TEST(VerrouListe, UneListePartageeParDesLiens) {
  test::Monde monde;
  const std::string synchro = monde.racine() + "/Synchro", a = monde.racine() + "/A", b = monde.racine() + "/B";
  test::Monde::ecrire(synchro + "/jeux.json", "[]");
  std::error_code refus;
  for (const std::string& dossier : {a, b}) {
    std::filesystem::create_directories(test::chemin_fs(dossier));
    std::filesystem::create_symlink(test::chemin_fs(synchro + "/jeux.json"),
                                    test::chemin_fs(dossier + "/jeux_perso.json"), refus);
  }
  if (refus) GTEST_SKIP() << "no right to make links here";
  EXPECT_TRUE(attend(monde.situer(a + "/jeux_perso.json"), monde.situer(b + "/jeux_perso.json")));
  // Lists that are not shared do not wait for each other.
  test::Monde::ecrire(monde.racine() + "/C/jeux_perso.json", "[]");
  EXPECT_FALSE(attend(monde.situer(a + "/jeux_perso.json"), monde.situer(monde.racine() + "/C/jeux_perso.json")));
}

}  // namespace
}  // namespace kestravon::platform
