/*
 * Builds a resource's path from two platform lookups; value_or's argument is evaluated even when
 * the first succeeds.
 */
#include "launcher/resource_path.hpp"

#include "catalogue/chemin.hpp"
#include "platform/platform.hpp"

namespace kestravon {

std::string resource_path(std::string_view relatif) {
  const std::string base = platform::dossier_ressources_installees().value_or(platform::dossier_courant());
  return joindre_chemin(base, relatif);
}

}  // namespace kestravon
