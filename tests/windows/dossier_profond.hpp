// Folders deeper than the plain path form allows, made through the "\\?\"
// form, for the tests of long paths.
#pragma once

#include <cstddef>
#include <string>

namespace kestravon::test {

// Creates `base` if needed, then folders below it until the path is
// `longueur` characters long (or one less); returns it in the plain form.
std::string creer_dossier_profond(std::string base, std::size_t longueur);

}  // namespace kestravon::test
