// The add's fast road through a large stored list: one pass over the file's
// text, without building the list in memory, that writes the list in its
// written form with the new record appended. It takes only what it can
// write byte for byte as the full parse-and-dump would; anything else
// (floats, integers beyond 64 bits, duplicate member names, deep nesting,
// and every error) goes to the full road, which decides.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/jeu.hpp"

namespace kestravon {

struct AjoutEnUnePasse {
  bool deja_stocke = false;  // an entry already has the executable: nothing to write
  std::string texte;         // otherwise the new file content
};

// nullopt when the full road must decide.
std::optional<AjoutEnUnePasse> ajouter_en_une_passe(std::string_view contenu, const Jeu& nouveau_jeu,
                                                    std::string_view fin_de_ligne);

}  // namespace kestravon
