// UTF-8 checks shared by the platform layers and the core.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestravon {

// True when `texte` is well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
bool est_utf8_valide(std::string_view texte);

// Appends the UTF-8 form of a code point (a surrogate becomes U+FFFD).
void ajouter_utf8(std::string& sortie, std::uint32_t point);

}  // namespace kestravon
