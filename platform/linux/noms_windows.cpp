#include "platform/linux/noms_windows.hpp"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "texte/utf8.hpp"

namespace kestravon::platform {

namespace {

// The UTF-16 units of a valid UTF-8 name, one at a time, each upper-cased
// on request. Only units of the BMP change, as in Windows' own table:
// a surrogate pair stays as it is.
class UnitesUtf16 {
 public:
  UnitesUtf16(std::string_view nom, bool majuscules) : reste_(nom), majuscules_(majuscules) {}

  bool fini() const { return reste_.empty() && bas_ == 0; }

  char16_t suivante() {
    if (bas_ != 0) return static_cast<char16_t>(std::exchange(bas_, 0));
    const auto c = static_cast<unsigned char>(reste_[0]);
    if (c < 0x80) {
      reste_.remove_prefix(1);
      return static_cast<char16_t>(majuscules_ && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    const std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    std::uint32_t point = c & (0x7F >> longueur);
    for (std::size_t i = 1; i < longueur && i < reste_.size(); ++i)
      point = (point << 6) | (static_cast<unsigned char>(reste_[i]) & 0x3F);
    reste_.remove_prefix(std::min(longueur, reste_.size()));
    if (point >= 0x10000) {
      point -= 0x10000;
      bas_ = 0xDC00 + (point & 0x3FF);
      return static_cast<char16_t>(0xD800 + (point >> 10));
    }
    if (majuscules_) {
      const gunichar haut = g_unichar_toupper(point);
      if (haut < 0x10000) point = haut;
    }
    return static_cast<char16_t>(point);
  }

 private:
  std::string_view reste_;
  bool majuscules_;
  std::uint32_t bas_ = 0;  // the low surrogate still to give
};

int comparer_unites(std::string_view a, std::string_view b, bool majuscules) {
  // Most names are ASCII: byte for byte until a name ends or leaves ASCII,
  // where one byte is one UTF-16 unit.
  std::size_t i = 0;
  for (const std::size_t n = std::min(a.size(), b.size()); i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if ((x | y) >= 0x80) break;
    const char16_t ux = majuscules && x >= 'a' && x <= 'z' ? x - 'a' + 'A' : x;
    const char16_t uy = majuscules && y >= 'a' && y <= 'z' ? y - 'a' + 'A' : y;
    if (ux != uy) return ux < uy ? -1 : 1;
  }
  UnitesUtf16 ua(a.substr(i), majuscules), ub(b.substr(i), majuscules);
  while (!ua.fini() && !ub.fini()) {
    const char16_t x = ua.suivante(), y = ub.suivante();
    if (x != y) return x < y ? -1 : 1;
  }
  return ua.fini() ? (ub.fini() ? 0 : -1) : 1;
}

}  // namespace

int comparer_noms_windows(std::string_view a, std::string_view b) {
  if (const int ordre = comparer_unites(a, b, true); ordre != 0) return ordre;
  return comparer_unites(a, b, false);
}

bool memes_noms_sans_casse(std::string_view a, std::string_view b) { return comparer_unites(a, b, true) == 0; }

bool nom_possible_sous_windows(std::string_view nom) {
  if (nom.empty() || nom == "." || nom == ".." || nom.back() == '.' || nom.back() == ' ') return false;
  for (const char c : nom) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
    switch (c) {
      case '<':
      case '>':
      case ':':
      case '"':
      case '|':
      case '?':
      case '*':
      case '\\':  // a separator in Windows path text: "a\..\.." would climb out of the folder listed
        return false;
      default:
        break;
    }
  }
  return est_utf8_valide(nom);
}

}  // namespace kestravon::platform
