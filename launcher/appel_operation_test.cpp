#include "launcher/appel_operation.hpp"

#include <gtest/gtest.h>

#include "tests/monde.hpp"

namespace kestravon {
namespace {

using json = nlohmann::ordered_json;

TEST(AppelOperation, ParNomAvecArgumentsPositionnels) {
  test::Monde monde;
  test::MondeActif actif(monde);
  const LauncherAPI api;
  EXPECT_EQ(appeler_operation(api, "scanner_jeux_pc", json::array()), json::array());
  // Surplus arguments are ignored, as in a script call.
  EXPECT_EQ(appeler_operation(api, "scanner_jeux_pc", json::array({1, 2})), json::array());
  // Missing arguments are absent.
  EXPECT_EQ(appeler_operation(api, "lancer_jeu", json::array()), json("Erreur : Exécutable introuvable"));
  EXPECT_EQ(appeler_operation(api, "lancer_jeu", json()), json("Erreur : Exécutable introuvable"));
  EXPECT_EQ(appeler_operation(api, "ajouter_jeu_manuel", json::array({"Jeu"})),
            (json{{"succes", false}, {"message", "Exécutable introuvable"}}));
  // Unknown names are no operation at all.
  for (const char* nom : {"", "LANCER_JEU", "constructor", "lancer_jeu "}) {
    EXPECT_EQ(appeler_operation(api, nom, json::array()), std::nullopt) << nom;
  }
}

}  // namespace
}  // namespace kestravon
