#include "launcher/resource_path.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

// A test binary is not installed: the base is the working directory, read
// at each call.
TEST(ResourcePath, DossierCourantAChaqueAppel) {
  test::Monde a, b;
  const std::string depuis_a = [&] {
    test::DossierCourant ici(a.travail());
    return resource_path("ui/index.html");
  }();
  const std::string depuis_b = [&] {
    test::DossierCourant ici(b.travail());
    return resource_path("ui/index.html");
  }();
  EXPECT_EQ(depuis_a, a.travail() + "\\ui/index.html");
  EXPECT_EQ(depuis_b, b.travail() + "\\ui/index.html");
}

}  // namespace
}  // namespace kestravon
