#include "window/image_de_couverture.hpp"

#include <cstdint>

namespace kestravon {

namespace {

std::uint32_t octet(std::string_view o, std::size_t p) { return static_cast<unsigned char>(o[p]); }
std::uint32_t gros_boutiste_16(std::string_view o, std::size_t p) { return octet(o, p) << 8 | octet(o, p + 1); }
std::uint32_t gros_boutiste_32(std::string_view o, std::size_t p) {
  return gros_boutiste_16(o, p) << 16 | gros_boutiste_16(o, p + 2);
}

bool cotes_de_couverture(std::uint32_t largeur, std::uint32_t hauteur) {
  return largeur >= 1 && hauteur >= 1 && largeur <= kCoteMaxCouverture && hauteur <= kCoteMaxCouverture;
}

// A PNG: its signature, then its first chunk, IHDR, with the width and height.
bool est_png(std::string_view o) {
  constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (o.size() < 24 || !o.starts_with(kSignature) || o.substr(12, 4) != "IHDR") return false;
  return cotes_de_couverture(gros_boutiste_32(o, 16), gros_boutiste_32(o, 20));
}

// A JPEG: SOI, then segments up to the first frame header (SOFn), which
// gives the height and the width.
bool est_jpeg(std::string_view o) {
  if (o.size() < 4 || octet(o, 0) != 0xFF || octet(o, 1) != 0xD8 || octet(o, 2) != 0xFF) return false;
  std::size_t p = 2;
  while (p + 4 <= o.size()) {
    if (octet(o, p) != 0xFF) return false;
    const std::uint32_t marqueur = octet(o, p + 1);
    if (marqueur == 0xFF) {  // fill bytes before a marker
      ++p;
      continue;
    }
    if (marqueur == 0x01 || (marqueur >= 0xD0 && marqueur <= 0xD7)) {  // no length
      p += 2;
      continue;
    }
    if (marqueur == 0xD9 || marqueur == 0xDA) return false;  // the end, or the data, before any frame
    const std::uint32_t longueur = gros_boutiste_16(o, p + 2);
    if (longueur < 2) return false;
    const bool trame = marqueur >= 0xC0 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 && marqueur != 0xCC;
    if (trame) {
      if (longueur < 7 || p + 9 > o.size()) return false;
      return cotes_de_couverture(gros_boutiste_16(o, p + 7), gros_boutiste_16(o, p + 5));
    }
    p += 2 + longueur;
  }
  return false;
}

}  // namespace

std::optional<std::string_view> type_de_couverture(std::string_view octets) {
  if (est_png(octets)) return "image/png";
  if (est_jpeg(octets)) return "image/jpeg";
  return std::nullopt;
}

}  // namespace kestravon
