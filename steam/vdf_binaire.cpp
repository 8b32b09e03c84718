/*
 * Decodes a binary tree of typed entries in one forward pass and reports each section and value to
 * a visitor as it is met. Lecture holds the position and checks the bounds of every read,
 * returning false when bytes run out; the loop below picks the read from the type byte and passes
 * that failure on. Since the visitor is called along the way, a failure can leave it with sections
 * opened and never closed.
 */
#include "steam/vdf_binaire.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace kestravon {

namespace {

enum Type : unsigned char {
  kSection = 0x00,
  kTexte = 0x01,
  kEntier32 = 0x02,
  kReel32 = 0x03,
  kPointeur = 0x04,
  kTexteLarge = 0x05,
  kCouleur = 0x06,
  kEntier64NonSigne = 0x07,
  kFin = 0x08,
  kEntier64 = 0x0A,
};

class Lecture {
 public:
  Lecture(std::string_view o, std::span<const std::string_view> cles) : o_(o), cles_(cles) {}

  bool octet(unsigned char& b) {
    if (p_ >= o_.size()) return false;
    b = static_cast<unsigned char>(o_[p_++]);
    return true;
  }
  bool c_texte(std::string_view& t) {
    const void* nul = p_ < o_.size() ? std::memchr(o_.data() + p_, '\0', o_.size() - p_) : nullptr;
    if (!nul) return false;
    const auto fin = static_cast<std::size_t>(static_cast<const char*>(nul) - o_.data());
    t = o_.substr(p_, fin - p_);
    p_ = fin + 1;
    return true;
  }
  template <class N>
  bool nombre(N& n) {
    // The position never passes the end, so this subtraction cannot wrap.
    if (o_.size() - p_ < sizeof(N)) return false;
    unsigned char b[sizeof(N)];
    std::memcpy(b, o_.data() + p_, sizeof(N));
    std::uint64_t v = 0;
    // Starts from the last byte, the most significant: 2C 01 00 00 becomes 0x012C, that is 300.
    for (std::size_t i = sizeof(N); i-- > 0;) v = (v << 8) | b[i];  // little-endian whatever the machine
    n = static_cast<N>(v);
    p_ += sizeof(N);
    return true;
  }
  // A little-endian number of type N, as decimal text written in `tampon`.
  template <class N>
  bool nombre_en_texte(std::string_view& texte, char (&tampon)[24]) {
    N n{};
    if (!nombre(n)) return false;
    // The longest 64-bit decimal takes 20 characters, sign included, so 24 always suffice. No NUL
    // is written; the view carries the length.
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, n);
    texte = {tampon, static_cast<std::size_t>(r.ptr - tampon)};
    return true;
  }
  bool sauter(std::size_t n) {
    if (o_.size() - p_ < n) return false;
    p_ += n;
    return true;
  }
  bool cle(std::string_view& t) {
    if (cles_.empty()) return c_texte(t);
    std::uint32_t i = 0;
    if (!nombre(i) || i >= cles_.size()) return false;
    t = cles_[i];
    return true;
  }
  // A wide string ends at a 16-bit NUL.
  bool texte_large() {
    // Starts at 1 only to enter the loop. Reading whole pairs matters: in 41 00 00 00 the first
    // zero byte is half of a character, and only the second pair ends the string.
    for (std::uint16_t u = 1; u != 0;) {
      if (!nombre(u)) return false;
    }
    return true;
  }

 private:
  std::string_view o_;
  std::span<const std::string_view> cles_;
  std::size_t p_ = 0;
};

}  // namespace

bool lire_vdf_binaire(std::string_view octets, std::span<const std::string_view> cles, VisiteurVdf& visiteur,
                      std::size_t profondeur_max) {
  Lecture l(octets, cles);
  std::size_t profondeur = 0;  // no recursion: a counter is the whole stack
  char chiffres[24];
  for (;;) {
    unsigned char type = 0;
    if (!l.octet(type)) return profondeur == 0;  // the bytes end where a section could
    if (type == kFin) {
      // An end mark outside any section finishes the tree, and bytes after it are left unread.
      if (profondeur == 0) return true;
      --profondeur;
      visiteur.fermer_section();
      continue;
    }
    std::string_view cle;
    // The key comes before the value for every type, so it is read even when the entry is then
    // skipped.
    if (!l.cle(cle)) return false;
    std::string_view valeur;
    switch (type) {
      case kSection:
        // Checked before the visitor is told: with a limit of 64, the 65th nested section fails
        // without being opened.
        if (++profondeur > profondeur_max) return false;
        visiteur.ouvrir_section(cle);
        continue;
      case kTexte:
        if (!l.c_texte(valeur)) return false;
        break;
      case kEntier32:
        if (!l.nombre_en_texte<std::int32_t>(valeur, chiffres)) return false;
        break;
      // Read as unsigned, unlike kEntier32: FF FF FF FF gives "4294967295" here and "-1" there.
      case kPointeur:
      case kCouleur:
        if (!l.nombre_en_texte<std::uint32_t>(valeur, chiffres)) return false;
        break;
      case kReel32:  // no entry the launcher reads is a float: skipped
        if (!l.sauter(4)) return false;
        continue;
      case kTexteLarge:  // nor a wide string
        if (!l.texte_large()) return false;
        continue;
      case kEntier64NonSigne:
        if (!l.nombre_en_texte<std::uint64_t>(valeur, chiffres)) return false;
        break;
      case kEntier64:
        if (!l.nombre_en_texte<std::int64_t>(valeur, chiffres)) return false;
        break;
      default:
        return false;
    }
    // Only the cases that break arrive here. A number's text lies in chiffres, which the next
    // number overwrites, so the visitor must copy what it keeps.
    visiteur.valeur(cle, valeur);
  }
}

}  // namespace kestravon
