// A visitor of Steam's KeyValues readers that aborts the fuzzing run when a
// section closes that was never opened; `ouvertes()` tells what is still open.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "steam/visiteur_vdf.hpp"

namespace kestravon::fuzz {

class VisiteurEquilibre : public VisiteurVdf {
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

}  // namespace kestravon::fuzz
