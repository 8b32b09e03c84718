#include "launcher/scan.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/monde.hpp"

namespace kestravon {
namespace {

// Whatever the registry holds, the scan returns and nothing is written.
TEST(ScanCatalogue, SansJeuEtSansEchec) {
  test::Monde monde;
  test::MondeActif actif(monde);
  EXPECT_TRUE(scanner_catalogue().empty());  // no registry at all

  monde.installer_steam(monde.situer(R"(C:\Steam)"));
  EXPECT_TRUE(scanner_catalogue().empty());
}

}  // namespace
}  // namespace kestravon
