// The lock that makes launchers sharing a working folder take turns, tried
// between two threads: each takes it as a separate launcher would.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon::platform {
namespace {

TEST(VerrouDossierCourant, UnSeulDetenteurAUneFois) {
  test::Monde monde;
  test::DossierCourant travail(monde.travail());
  std::atomic<bool> second_tient{false};
  std::thread second;
  {
    const VerrouDossierCourant premier;
    second = std::thread([&] {
      const VerrouDossierCourant verrou;
      second_tient = true;
    });
    // Long enough for the second to reach its wait, whatever the machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(second_tient) << "the second holder did not wait for the first";
  }
  second.join();
  EXPECT_TRUE(second_tient);
  // Nothing is left in the folder.
  EXPECT_TRUE(test::ordre_du_systeme(monde.travail()).empty());
}

}  // namespace
}  // namespace kestravon::platform
