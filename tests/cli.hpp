// The real kestravon-cli, run in a world built in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/monde.hpp"
#include "tests/processus.hpp"

namespace kestravon::test {

class CliTest : public testing::Test {
 protected:
  using json = nlohmann::ordered_json;

  Execution cli(const std::vector<std::string>& arguments, std::map<std::string, std::string> env = {}) {
    env.merge(monde_.environnement());
    return executer(KESTRAVON_CLI, arguments, monde_.travail(), env);
  }

  // The one JSON value printed on stdout, followed by a line ending.
  static json valeur(const Execution& e) {
    EXPECT_EQ(e.code, 0) << e.erreurs;
    EXPECT_TRUE(e.sortie.ends_with("\n")) << e.sortie;
    return json::parse(e.sortie);
  }

  Monde monde_;
};

}  // namespace kestravon::test
