/*
 * Builds the JSON text of the program's own rules, from platform constants and, off Windows, from
 * the Steam places looked up at each call.
 */
#include "window/systeme_de_la_page.hpp"

#include <nlohmann/json.hpp>

#include "platform/platform.hpp"
#include "steam/installation.hpp"

namespace kestravon {

std::string systeme_de_la_page(bool windows) {
  using json = nlohmann::ordered_json;
  json programmes = json::array();
  for (const std::string_view extension : platform::kExtensionsDeProgrammesWindows) programmes.push_back(extension);
  const platform::LieuxDeSteam lieux = windows ? platform::LieuxDeSteam{} : platform::lieux_de_steam();
  // Made an array from the start: with no folder to add, as under Windows, it dumps as [] and not
  // null.
  json natif = json::array();
  for (const platform::DossierDeSteam& dossier : lieux.steam_natif) {
    natif.push_back({{"chemin", dossier.chemin}, {"paquet", dossier.paquet}});
  }
  // dump() throws on text that is not valid UTF-8, so the paths must be.
  return json{{"windows", windows},
              {"programmes", std::move(programmes)},
              {"steam",
               {{"cle", std::string(R"(HKEY_LOCAL_MACHINE\)") + kCleRegistreSteam},
                {"valeur", kValeurRegistreSteam},
                {"prefixe_wine", lieux.prefixe_wine},
                {"registre_wine", lieux.registre_wine},
                {"natif", std::move(natif)}}}}
      .dump();
}

}  // namespace kestravon
