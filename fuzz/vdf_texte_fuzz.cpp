// Steam's text KeyValues reader on any bytes: it never fails, and every
// section it opens it closes, in order.
#include <cstdint>
#include <cstdlib>

#include "fuzz/dossier_fuzz.hpp"
#include "steam/vdf_texte.hpp"

namespace {

class Equilibre : public kestravon::VisiteurVdf {
 public:
  void ouvrir_section(std::string_view) override { ++ouvertes_; }
  void fermer_section() override {
    if (ouvertes_ == 0) std::abort();
    --ouvertes_;
  }
  void valeur(std::string_view, std::string_view) override {}
  std::size_t ouvertes() const { return ouvertes_; }

 private:
  std::size_t ouvertes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  Equilibre equilibre;
  kestravon::lire_vdf_texte(kestravon::fuzz::texte(donnees, taille), equilibre);
  if (equilibre.ouvertes() != 0) std::abort();
  return 0;
}
