#include "launcher/resource_path.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

// A test binary is not installed: the base is the working directory, read
// at each call.
TEST(ResourcePath, DossierCourantAChaqueAppel) {
  test::Monde a, b;
  const std::string avant = platform::dossier_courant();
  ASSERT_EQ(chdir(a.travail().c_str()), 0);
  const std::string depuis_a = resource_path("ui/index.html");
  ASSERT_EQ(chdir(b.travail().c_str()), 0);
  const std::string depuis_b = resource_path("ui/index.html");
  ASSERT_EQ(chdir(avant.c_str()), 0);
  EXPECT_EQ(depuis_a, a.travail() + "\\ui/index.html");
  EXPECT_EQ(depuis_b, b.travail() + "\\ui/index.html");
}

}  // namespace
}  // namespace kestravon
