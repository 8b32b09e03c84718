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
  const auto avant = std::filesystem::current_path();
  std::filesystem::current_path(test::chemin_fs(a.travail()));
  const std::string depuis_a = resource_path("ui/index.html");
  std::filesystem::current_path(test::chemin_fs(b.travail()));
  const std::string depuis_b = resource_path("ui/index.html");
  std::filesystem::current_path(avant);
  EXPECT_EQ(depuis_a, a.travail() + "\\ui/index.html");
  EXPECT_EQ(depuis_b, b.travail() + "\\ui/index.html");
}

}  // namespace
}  // namespace kestravon
