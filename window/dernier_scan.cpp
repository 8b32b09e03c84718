#include "window/dernier_scan.hpp"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/platform.hpp"
#include "texte/profondeur_json.hpp"

namespace kestravon {

namespace {

// An array of records whose values are texts and numbers: two levels; a few
// more leave room for what a later version may add to a record.
constexpr int kProfondeurMax = 8;

}  // namespace

bool est_un_catalogue(std::string_view texte) {
  const auto debut = texte.find_first_not_of(" \t\r\n");
  if (debut == std::string_view::npos || texte[debut] != '[') return false;
  if (json_trop_profond(texte, kProfondeurMax)) return false;
  return nlohmann::json::accept(texte);
}

DernierScan::DernierScan(std::string chemin) : chemin_(std::move(chemin)) {}

void DernierScan::charger() {
  if (charge_) return;
  charge_ = true;
  if (chemin_.empty()) return;
  try {
    platform::Tampon tampon;
    const std::string_view lu = platform::lire_fichier(chemin_, tampon, kTailleMaxDernierScan);
    if (est_un_catalogue(lu)) texte_ = std::make_shared<const std::string>(lu);
  } catch (const std::exception&) {
    // missing (a first start), unreadable or too large: nothing kept
  }
}

std::shared_ptr<const std::string> DernierScan::texte() {
  std::lock_guard verrou(verrou_);
  charger();
  return texte_;
}

void DernierScan::garder(std::shared_ptr<const std::string> catalogue) {
  std::lock_guard verrou(verrou_);
  charge_ = true;
  texte_ = std::move(catalogue);
}

void DernierScan::enregistrer() {
  std::shared_ptr<const std::string> texte;
  {
    std::lock_guard verrou(verrou_);
    texte = texte_;
  }
  if (chemin_.empty() || !texte) return;
  try {
    platform::ecrire_fichier_atomique(chemin_, *texte);
  } catch (const std::exception&) {
    try {
      platform::supprimer(chemin_);
    } catch (const std::exception&) {
      // neither written nor removed: the next start reads the older one,
      // and its scan behind replaces it
    }
  }
}

void DernierScan::oublier() {
  std::lock_guard verrou(verrou_);
  charge_ = true;
  texte_.reset();
  if (chemin_.empty()) return;
  try {
    platform::supprimer(chemin_);
  } catch (const std::exception&) {
    // left in place: the next start shows it, and its scan behind corrects it
  }
}

}  // namespace kestravon
