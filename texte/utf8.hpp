// UTF-8 checks shared by the platform layers and the core.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestravon {

// True when `texte` is well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
bool est_utf8_valide(std::string_view texte);

// `texte` without the byte sequences that do not decode as UTF-8; ASCII
// bytes are always kept. Returns `texte` itself, uncopied, when it is valid.
std::string_view sans_sequences_invalides(std::string_view texte, std::string& copie);

// Appends the UTF-8 form of a code point (a surrogate becomes U+FFFD).
void ajouter_utf8(std::string& sortie, std::uint32_t point);

}  // namespace kestravon
