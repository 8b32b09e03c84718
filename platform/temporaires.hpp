// The name both platforms give the temporary file of a replace: "." + the
// file's name + ".tmp-<process id>-<random number>", beside the file.
#pragma once

#include <string_view>

namespace kestravon::platform {

// True when `entree` is a temporary file of a replace of the file named
// `nom`, and nothing else: the exact prefix, then two runs of digits.
constexpr bool est_temporaire_de(std::string_view entree, std::string_view nom) {
  if (!entree.starts_with('.') || !entree.substr(1).starts_with(nom)) return false;
  entree.remove_prefix(1 + nom.size());
  if (!entree.starts_with(".tmp-")) return false;
  entree.remove_prefix(5);
  for (int nombre = 0; nombre < 2; ++nombre) {
    std::size_t chiffres = 0;
    while (chiffres < entree.size() && entree[chiffres] >= '0' && entree[chiffres] <= '9') ++chiffres;
    if (chiffres == 0) return false;
    entree.remove_prefix(chiffres);
    if (nombre == 0) {
      if (!entree.starts_with('-')) return false;
      entree.remove_prefix(1);
    }
  }
  return entree.empty();
}

}  // namespace kestravon::platform
