/*
 * Pins the exact text of the banner addresses and of a dumped game record, taking the hosts from
 * the same generated macros as the code, so the expectations follow the build's settings.
 */
#include "catalogue/banniere.hpp"

#include <gtest/gtest.h>

#include "catalogue/jeu.hpp"
#include "hotes_bannieres.hpp"

namespace kestravon {
namespace {

TEST(Banniere, Avatar) {
  const std::string debut = "https://" KESTRAVON_HOTE_AVATAR "/api/?name=";
  const std::string fin = "&background=1b2838&color=fff&size=600";
  EXPECT_EQ(url_banniere_avatar("Half Life 2"), debut + "Half+Life+2" + fin);
  EXPECT_EQ(url_banniere_avatar("Tom & Jérôme #1"), debut + "Tom+&+Jérôme+#1" + fin);  // nothing else escaped
  EXPECT_EQ(url_banniere_avatar(""), debut + fin);
}

TEST(Banniere, Steam) {
  EXPECT_EQ(url_banniere_steam("440"), "https://" KESTRAVON_HOTE_IMAGES_STEAM "/steam/apps/440/library_600x900.jpg");
}

TEST(Jeu, MembresDansLeurOrdre) {
  const Jeu jeu = creer_jeu("Jeu", kPlateformePersonnalise, R"(C:\x.exe)", "https://b", "0h", 0);
  // The record dumps in insertion order, so comparing text checks member order as well as values;
  // JSON escaping doubles the path's single backslash.
  EXPECT_EQ(jeu.dump(), R"({"nom":"Jeu","plateforme":"Personnalisé","executable":"C:\\x.exe","banniere":"https://b",)"
                        R"("temps_de_jeu":"0h","dernier_lancement":0})");
}

}  // namespace
}  // namespace kestravon
