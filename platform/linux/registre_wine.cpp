#include "platform/linux/registre_wine.hpp"

#include <algorithm>
#include <cstdint>

#include "texte/ascii.hpp"
#include "texte/utf8.hpp"

namespace kestravon::platform {

namespace {

int valeur_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one of Wine's escaped strings, starting just after its opening
// delimiter and ending at the unescaped `fin` character, which is consumed.
// The text ends at its first NUL. nullopt when the line ends first.
class LecteurChaine {
 public:
  explicit LecteurChaine(std::string_view ligne) : ligne_(ligne) {}

  std::optional<std::string> lire(std::size_t& pos, char fin) {
    std::string texte;
    bool nul_vu = false;
    char16_t haute = 0;  // a pending high surrogate
    auto emettre = [&](std::uint32_t unite) {
      if (haute != 0) {
        if (unite >= 0xDC00 && unite <= 0xDFFF) {
          unite = 0x10000 + ((haute - 0xD800) << 10) + (unite - 0xDC00);
        } else {
          if (!nul_vu) ajouter_utf8(texte, 0xFFFD);
        }
        haute = 0;
      }
      if (unite >= 0xD800 && unite <= 0xDBFF) {
        haute = static_cast<char16_t>(unite);
        return;
      }
      if (unite == 0) nul_vu = true;
      if (!nul_vu) ajouter_utf8(texte, unite);
    };
    auto emettre_octet = [&](char octet) {  // raw bytes pass through as written
      emettre_fin_haute(texte, haute, nul_vu);
      if (octet == '\0') nul_vu = true;  // a raw NUL ends the text as an escaped one does
      if (!nul_vu) texte += octet;
    };

    while (pos < ligne_.size()) {
      const char c = ligne_[pos++];
      if (c == fin) {
        emettre_fin_haute(texte, haute, nul_vu);
        return texte;
      }
      if (c != '\\') {
        emettre_octet(c);
        continue;
      }
      if (pos >= ligne_.size()) return std::nullopt;
      const char e = ligne_[pos++];
      switch (e) {
        case 'a':
          emettre('\a');
          break;
        case 'b':
          emettre('\b');
          break;
        case 'e':
          emettre(0x1B);
          break;
        case 'f':
          emettre('\f');
          break;
        case 'n':
          emettre('\n');
          break;
        case 'r':
          emettre('\r');
          break;
        case 't':
          emettre('\t');
          break;
        case 'v':
          emettre('\v');
          break;
        case 'x': {
          std::uint32_t unite = 0;
          int chiffres = 0;
          while (chiffres < 4 && pos < ligne_.size() && valeur_hex(ligne_[pos]) >= 0) {
            unite = unite * 16 + valeur_hex(ligne_[pos++]);
            ++chiffres;
          }
          if (chiffres == 0) {
            emettre('x');  // Wine reads a bare "\x" as the letter itself
          } else {
            emettre(unite);
          }
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            std::uint32_t unite = e - '0';
            for (int i = 1; i < 3 && pos < ligne_.size() && ligne_[pos] >= '0' && ligne_[pos] <= '7'; ++i) {
              unite = unite * 8 + (ligne_[pos++] - '0');
            }
            emettre(unite);
          } else {
            emettre(static_cast<unsigned char>(e));  // "\\", "\"", "\]" and any other: the character itself
          }
      }
    }
    return std::nullopt;
  }

 private:
  static void emettre_fin_haute(std::string& texte, char16_t& haute, bool nul_vu) {
    if (haute != 0) {
      if (!nul_vu) ajouter_utf8(texte, 0xFFFD);
      haute = 0;
    }
  }

  std::string_view ligne_;
};

// The next line of `contenu` from `pos` (without its line break); advances `pos`.
std::string_view ligne_suivante(std::string_view contenu, std::size_t& pos) {
  std::size_t fin = contenu.find('\n', pos);
  if (fin == std::string_view::npos) fin = contenu.size();
  std::string_view ligne = contenu.substr(pos, fin - pos);
  pos = fin + 1;
  if (ligne.ends_with('\r')) ligne.remove_suffix(1);
  return ligne;
}

// A key's section header "[Key\\Path] 1234": its decoded path, or nullopt.
std::optional<std::string> cle_de_section(std::string_view ligne) {
  std::size_t pos = 1;
  return LecteurChaine(ligne).lire(pos, ']');
}

// The value's text from the data after "=", or nullopt when it is not text.
std::optional<std::string> texte_de_donnee(std::string_view ligne, std::size_t pos) {
  std::string_view donnee = ligne.substr(pos);
  if (donnee.starts_with("str(2):\"")) {
    pos += 8;
  } else if (donnee.starts_with('"')) {
    pos += 1;
  } else {
    return std::nullopt;
  }
  auto texte = LecteurChaine(ligne).lire(pos, '"');
  if (!texte || !est_utf8_valide(*texte)) return std::nullopt;
  return texte;
}

}  // namespace

std::optional<std::string> lire_valeur_registre_wine(std::string_view contenu, std::string_view cle,
                                                     std::string_view valeur) {
  bool dans_la_cle = false;
  std::size_t pos = 0;
  while (pos < contenu.size()) {
    std::string_view ligne = ligne_suivante(contenu, pos);
    // Binary data continues over the following lines while a line ends in '\'.
    for (std::string_view suite = ligne; suite.ends_with('\\') && pos < contenu.size();) {
      suite = ligne_suivante(contenu, pos);
    }

    if (ligne.starts_with('[')) {
      if (dans_la_cle) return std::nullopt;  // the key's section ended without the value
      auto nom_cle = cle_de_section(ligne);
      dans_la_cle = nom_cle && egal_sans_casse_ascii(*nom_cle, cle);
      continue;
    }
    if (!dans_la_cle) continue;

    std::size_t fin_nom = 0;
    std::optional<std::string> nom;
    if (ligne.starts_with("@=")) {
      nom = std::string();
      fin_nom = 1;
    } else if (ligne.starts_with('"')) {
      fin_nom = 1;
      nom = LecteurChaine(ligne).lire(fin_nom, '"');
    }
    if (!nom || fin_nom >= ligne.size() || ligne[fin_nom] != '=') continue;
    if (egal_sans_casse_ascii(*nom, valeur)) return texte_de_donnee(ligne, fin_nom + 1);
  }
  return std::nullopt;
}

}  // namespace kestravon::platform
