#include "texte/utf8.hpp"

#include <cstring>

namespace kestravon {

namespace {

// Length of the well-formed sequence starting at `p`, or 0 when it is not one.
std::size_t longueur_sequence(const unsigned char* p, const unsigned char* fin) {
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  auto suite = [&](std::size_t i, unsigned char bas = 0x80, unsigned char haut = 0xBF) {
    return p + i < fin && p[i] >= bas && p[i] <= haut;
  };
  if (c >= 0xC2 && c <= 0xDF) return suite(1) ? 2 : 0;
  if (c == 0xE0) return suite(1, 0xA0) && suite(2) ? 3 : 0;
  if (c == 0xED) return suite(1, 0x80, 0x9F) && suite(2) ? 3 : 0;  // no surrogates
  if (c >= 0xE1 && c <= 0xEF) return suite(1) && suite(2) ? 3 : 0;
  if (c == 0xF0) return suite(1, 0x90) && suite(2) && suite(3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return suite(1) && suite(2) && suite(3) ? 4 : 0;
  if (c == 0xF4) return suite(1, 0x80, 0x8F) && suite(2) && suite(3) ? 4 : 0;
  return 0;
}

// Where the first byte that does not decode lies, or the end.
const unsigned char* premier_invalide(const unsigned char* p, const unsigned char* fin) {
  while (p < fin) {
    // Eight ASCII bytes at a time: most of these files are ASCII.
    while (fin - p >= 8) {
      std::uint64_t mot;
      std::memcpy(&mot, p, 8);
      if (mot & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p >= fin) break;
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const std::size_t n = longueur_sequence(p, fin);
    if (n == 0) return p;
    p += n;
  }
  return fin;
}

}  // namespace

bool est_utf8_valide(std::string_view texte) {
  const auto debut = reinterpret_cast<const unsigned char*>(texte.data());
  return premier_invalide(debut, debut + texte.size()) == debut + texte.size();
}

std::string_view sans_sequences_invalides(std::string_view texte, std::string& copie) {
  auto p = reinterpret_cast<const unsigned char*>(texte.data());
  const auto fin = p + texte.size();
  const unsigned char* invalide = premier_invalide(p, fin);
  if (invalide == fin) return texte;
  copie.clear();
  copie.reserve(texte.size());
  while (invalide != fin) {
    copie.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(invalide - p));
    // Dropped one byte at a time: the continuation bytes after a bad lead
    // byte cannot start a sequence either, so they go too, and ASCII stays.
    p = invalide + 1;
    invalide = premier_invalide(p, fin);
  }
  copie.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(fin - p));
  return copie;
}

void ajouter_utf8(std::string& sortie, std::uint32_t point) {
  if ((point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) point = 0xFFFD;
  if (point < 0x80) {
    sortie += static_cast<char>(point);
  } else if (point < 0x800) {
    sortie += static_cast<char>(0xC0 | (point >> 6));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    sortie += static_cast<char>(0xE0 | (point >> 12));
    sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    sortie += static_cast<char>(0xF0 | (point >> 18));
    sortie += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace kestravon
