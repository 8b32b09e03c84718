// ASCII letter case, as Windows compares registry names, Steam file names and
// path prefixes: other characters compare as they are. ASCII numbers.
#pragma once

#include <algorithm>
#include <string_view>

namespace kestravon {

constexpr bool est_lettre_ascii(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr char minuscule_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool egal_sans_casse_ascii(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return minuscule_ascii(x) == minuscule_ascii(y); });
}

constexpr bool commence_sans_casse_ascii(std::string_view texte, std::string_view debut) {
  return texte.size() >= debut.size() && egal_sans_casse_ascii(texte.substr(0, debut.size()), debut);
}

constexpr bool finit_sans_casse_ascii(std::string_view texte, std::string_view fin) {
  return texte.size() >= fin.size() && egal_sans_casse_ascii(texte.substr(texte.size() - fin.size()), fin);
}

// One or more ASCII digits, nothing else: a Steam app id.
constexpr bool est_nombre_ascii(std::string_view texte) {
  return !texte.empty() && std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kestravon
