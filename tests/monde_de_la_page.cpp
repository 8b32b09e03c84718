/*
 * Writes to disk what a scan of the page's world will read: Steam's registry key, then manifests,
 * executables, play statistics and a cover under drive C:, and last the custom list in the working
 * folder. Nothing is returned; the records meet only through shared ids, folder names and paths.
 */
#include "tests/monde_de_la_page.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "tests/fichiers_steam.hpp"

namespace kestravon::test {

void ecrire_monde_de_la_page(const Monde& monde) {
  monde.installer_steam(R"(C:\Steam)");
  const std::string steamapps = monde.drive_c() + "/Steam/steamapps";
  const auto jeu = [&](const std::string& id, const std::string& nom, const std::string& dossier) {
    // An empty id would give "appmanifest_.acf", so the name stands in: Hades gets
    // appmanifest_Hades.acf, with the id still empty inside.
    Monde::ecrire(steamapps + "/appmanifest_" + (id.empty() ? nom : id) + ".acf", texte_manifeste(id, nom, dossier));
    Monde::ecrire(steamapps + "/common/" + dossier + "/" + dossier + ".exe", "MZ");
  };
  jeu("620", "Portal 2", "Portal2");
  jeu("504230", "Celeste", "Celeste");
  jeu("", "Hades", "Hades");
  // Playtime is in minutes: 720 shows as 12,0 h and 90 as 1,5 h. Celeste's later LastPlayed puts
  // it first in the recent order.
  Monde::ecrire(monde.drive_c() + "/Steam/userdata/1/config/localconfig.vdf",
                texte_localconfig({{"620", "\"Playtime\" \"720\" \"LastPlayed\" \"1700000000\""},
                                   {"504230", "\"Playtime\" \"90\" \"LastPlayed\" \"1710000000\""}}));
  // Portal 2's cover, as the Steam client keeps it: a real image, one pixel.
  Monde::ecrire(monde.drive_c() + "/Steam/appcache/librarycache/620_library_600x900.jpg",
                std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
                            "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda"
                            "\x63\xfc\xcf\xc0\x50\x0f\x00\x04\x85\x01\x80\x84\xa9\x8c\x21\x00\x00\x00\x00\x49\x45"
                            "\x4e\x44\xae\x42\x60\x82",
                            70));
  Monde::ecrire(monde.drive_c() + "/Perso/perso.exe", "MZ");
  // On disk but in no list, so it adds no card until a test adds it.
  Monde::ecrire(monde.drive_c() + "/Jeux/Nouveau/nouveau.exe", "MZ");
  nlohmann::ordered_json liste = nlohmann::ordered_json::array();
  liste.push_back({{"nom", "Mon Jeu Perso"},
                   {"plateforme", "Personnalisé"},
                   {"executable", R"(C:\Perso\perso.exe)"},
                   {"banniere", kBanniereSansReseau}});
  Monde::ecrire(monde.travail() + "/jeux_perso.json", liste.dump(4));
}

}  // namespace kestravon::test
