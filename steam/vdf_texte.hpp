// Steam's text KeyValues, read as the tree they are: keys and values quoted
// (with Steam's escapes) or bare, sections in braces at any depth, "//"
// comments and "[$...]" conditions. One pass, linear in the text, memory
// bounded by the longest token: the reader holds no stack, only a depth.
#pragma once

#include <string_view>

#include "steam/visiteur_vdf.hpp"

namespace kestravon {

// Walks `texte`, whatever it holds, without failing: a stray "}" at the top
// is passed over, a key with no value is dropped, sections still open at
// the end are closed there. Conditions are not evaluated: what they guard
// is read as if they held (the launcher reads the Windows entries).
void lire_vdf_texte(std::string_view texte, VisiteurVdf& visiteur);

}  // namespace kestravon
