// appcache/appinfo.vdf, read from a file as the scan reads it, and its
// binary KeyValues alone, with and without a table of key names.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/dossier_fuzz.hpp"
#include "steam/appinfo.hpp"
#include "steam/vdf_binaire.hpp"

namespace {

class Equilibre : public kestravon::VisiteurVdf {
 public:
  void ouvrir_section(std::string_view) override { ++ouvertes_; }
  void fermer_section() override {
    if (ouvertes_ == 0) std::abort();
    --ouvertes_;
  }
  void valeur(std::string_view, std::string_view) override {}

 private:
  std::size_t ouvertes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const std::string_view octets = fuzz::texte(donnees, taille);
  const auto& dossier = fuzz::DossierFuzz::instance();
  dossier.ecrire("Steam/appcache/appinfo.vdf", octets);
  // The seeds' app ids are small numbers.
  const AppInfo apps = lire_appinfo(dossier.racine() + "/Steam/appcache/appinfo.vdf", {1, 2, 3, 10, 219990});
  for (const auto& [id, app] : apps) programmes_windows(app);

  constexpr std::array<std::string_view, 3> kCles{"appinfo", "config", "launch"};
  Equilibre sans_table, avec_table;
  lire_vdf_binaire(octets, {}, sans_table);
  lire_vdf_binaire(octets, kCles, avec_table);
  return 0;
}
