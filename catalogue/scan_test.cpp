#include "catalogue/scan.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/monde.hpp"

namespace kestravon {
namespace {

// Whatever the registry holds, the scan returns and nothing is written.
TEST(ScanCatalogue, SansJeuEtSansEchec) {
  test::Monde monde;
  test::PrefixeActif prefixe(monde.prefixe());
  EXPECT_TRUE(scanner_catalogue().empty());  // no registry at all

  monde.installer_steam(R"(C:\Steam)");
  EXPECT_TRUE(scanner_catalogue().empty());

  // A registry that cannot be read ends the Steam part only.
  std::filesystem::remove(monde.prefixe() + "/system.reg");
  std::filesystem::create_directory(monde.prefixe() + "/system.reg");
  EXPECT_TRUE(scanner_catalogue().empty());
}

}  // namespace
}  // namespace kestravon
