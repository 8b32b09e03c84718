#include "catalogue/ajout_en_une_passe.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

#include "catalogue/jeux_perso.hpp"
#include "texte/utf8.hpp"

namespace kestravon {

namespace {

constexpr int kProfondeurMax = kProfondeurMaxJeuxPerso;  // deeper lists take the full road
constexpr std::size_t kMembresSuivis = 32;               // duplicate names are looked for among this many

// The whole text was read, and fits the integer type.
bool lu_en_entier(std::from_chars_result lu, const char* fin) { return lu.ec == std::errc() && lu.ptr == fin; }

// Reads JSON and writes it back as the written form, in one pass.
class Passe {
 public:
  Passe(std::string_view texte, std::string_view fin_de_ligne, std::string_view executable_echappe)
      : t_(texte), nl_(fin_de_ligne), executable_(executable_echappe) {
    out_.reserve(texte.size() + texte.size() / 8 + 1024);
  }

  // Parses the list; false when the full road must decide. `nouveau` is the
  // new record as written at the list's first level.
  bool liste(std::string_view nouveau) {
    espaces();
    if (!lire('[')) return false;
    out_ += '[';
    espaces();
    std::size_t entrees = 0;
    if (!lire(']')) {
      do {
        espaces();
        if (entrees++ > 0) out_ += ',';
        ligne(1);
        if (trouve_) {
          if (!valeur(1)) return false;
        } else {
          // Entries before the match must be records with an executable.
          if (!regarder('{') || !objet(1, true)) return false;
        }
        espaces();
      } while (lire(','));
      if (!lire(']')) return false;
    }
    espaces();
    if (p_ != t_.size()) return false;
    if (!trouve_) {
      if (entrees > 0) out_ += ',';
      ligne(1);
      out_ += nouveau;
    }
    ligne(0);
    out_ += ']';
    return true;
  }

  bool trouve() const { return trouve_; }
  std::string& texte() { return out_; }

 private:
  void espaces() {
    while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
  }
  bool regarder(char c) const { return p_ < t_.size() && t_[p_] == c; }
  bool lire(char c) {
    if (!regarder(c)) return false;
    ++p_;
    return true;
  }
  void ligne(int profondeur) {
    out_ += nl_;
    out_.append(static_cast<std::size_t>(profondeur) * 4, ' ');
  }

  bool valeur(int profondeur) {
    if (p_ >= t_.size()) return false;
    switch (t_[p_]) {
      case '{':
        return objet(profondeur, false);
      case '[':
        return tableau(profondeur);
      case '"':
        return chaine();
      case 't':
        return litteral("true");
      case 'f':
        return litteral("false");
      case 'n':
        return litteral("null");
      default:
        return entier();
    }
  }

  bool objet(int profondeur, bool entree) {
    if (profondeur >= kProfondeurMax) return false;
    ++p_;  // '{'
    out_ += '{';
    espaces();
    if (lire('}')) {
      out_ += '}';
      return !entree;  // an empty record has no executable
    }
    struct Nom {
      std::size_t debut, taille;
    };
    std::vector<Nom> noms;
    bool a_executable = false;
    do {
      espaces();
      if (!noms.empty()) out_ += ',';
      ligne(profondeur + 1);
      if (!regarder('"')) return false;
      const std::size_t debut = out_.size();
      if (!chaine()) return false;
      const std::string_view nom(out_.data() + debut, out_.size() - debut);  // valid until out_ grows
      // A repeated name keeps one value in the full road: it decides.
      if (noms.size() >= kMembresSuivis) return false;
      for (const Nom& n : noms) {
        if (std::string_view(out_.data() + n.debut, n.taille) == nom) return false;
      }
      noms.push_back({debut, nom.size()});
      const bool est_executable = entree && nom == "\"executable\"";
      espaces();
      if (!lire(':')) return false;
      out_ += ": ";
      espaces();
      // An executable that is not text ends the listing: the full road refuses the add.
      if (est_executable && !regarder('"')) return false;
      const std::size_t debut_valeur = out_.size();
      if (!valeur(profondeur + 1)) return false;
      if (est_executable) {
        a_executable = true;
        if (std::string_view(out_.data() + debut_valeur, out_.size() - debut_valeur) == executable_) trouve_ = true;
      }
      espaces();
    } while (lire(','));
    if (!lire('}')) return false;
    ligne(profondeur);
    out_ += '}';
    return !entree || a_executable;
  }

  bool tableau(int profondeur) {
    if (profondeur >= kProfondeurMax) return false;
    ++p_;  // '['
    out_ += '[';
    espaces();
    if (lire(']')) {
      out_ += ']';
      return true;
    }
    bool premier = true;
    do {
      espaces();
      if (!premier) out_ += ',';
      premier = false;
      ligne(profondeur + 1);
      if (!valeur(profondeur + 1)) return false;
      espaces();
    } while (lire(','));
    if (!lire(']')) return false;
    ligne(profondeur);
    out_ += ']';
    return true;
  }

  bool litteral(std::string_view mot) {
    if (t_.substr(p_, mot.size()) != mot) return false;
    p_ += mot.size();
    out_ += mot;
    return true;
  }

  // Integers that fit 64 bits are written as the full road writes them;
  // numbers with a fraction or an exponent take the full road.
  bool entier() {
    const std::size_t debut = p_;
    if (regarder('-')) ++p_;
    if (p_ >= t_.size() || t_[p_] < '0' || t_[p_] > '9') return false;
    if (t_[p_] == '0') {
      ++p_;
    } else {
      while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
    }
    if (regarder('.') || regarder('e') || regarder('E')) return false;
    const char* premier = t_.data() + debut;
    const char* fin = t_.data() + p_;
    if (*premier == '-') {
      std::int64_t n = 0;
      if (!lu_en_entier(std::from_chars(premier, fin, n), fin)) return false;
      if (n == 0) {  // "-0" is the integer 0
        out_ += '0';
        return true;
      }
    } else {
      std::uint64_t n = 0;
      if (!lu_en_entier(std::from_chars(premier, fin, n), fin)) return false;
    }
    out_.append(premier, fin);
    return true;
  }

  // Writes one code point of a string's value, escaped as the written form does.
  void ecrire_point(std::uint32_t point) {
    switch (point) {
      case '"':
        out_ += "\\\"";
        return;
      case '\\':
        out_ += "\\\\";
        return;
      case '\b':
        out_ += "\\b";
        return;
      case '\f':
        out_ += "\\f";
        return;
      case '\n':
        out_ += "\\n";
        return;
      case '\r':
        out_ += "\\r";
        return;
      case '\t':
        out_ += "\\t";
        return;
      default:
        if (point < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out_ += "\\u00";
          out_ += kHex[point >> 4];
          out_ += kHex[point & 0xF];
        } else {
          ajouter_utf8(out_, point);
        }
    }
  }

  bool hex4(std::uint32_t& unite) {
    if (p_ + 4 > t_.size()) return false;
    unite = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = t_[p_++];
      unite <<= 4;
      if (c >= '0' && c <= '9') {
        unite |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        unite |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        unite |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }

  bool chaine() {
    ++p_;  // '"'
    out_ += '"';
    for (;;) {
      // Plain characters are copied as they are, a run at a time.
      const std::size_t debut = p_;
      while (p_ < t_.size()) {
        const auto c = static_cast<unsigned char>(t_[p_]);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++p_;
      }
      out_.append(t_.data() + debut, p_ - debut);
      if (p_ >= t_.size()) return false;
      const auto c = static_cast<unsigned char>(t_[p_]);
      if (c == '"') {
        ++p_;
        out_ += '"';
        return true;
      }
      if (c < 0x20) return false;  // raw control characters are not JSON
      if (c >= 0x80) {
        const std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (!est_utf8_valide(t_.substr(p_, longueur))) return false;  // also when cut short
        out_.append(t_.data() + p_, longueur);
        p_ += longueur;
        continue;
      }
      // An escape.
      if (++p_ >= t_.size()) return false;
      const char e = t_[p_++];
      switch (e) {
        case '"':
          ecrire_point('"');
          break;
        case '\\':
          ecrire_point('\\');
          break;
        case '/':
          ecrire_point('/');
          break;
        case 'b':
          ecrire_point('\b');
          break;
        case 'f':
          ecrire_point('\f');
          break;
        case 'n':
          ecrire_point('\n');
          break;
        case 'r':
          ecrire_point('\r');
          break;
        case 't':
          ecrire_point('\t');
          break;
        case 'u': {
          std::uint32_t unite;
          if (!hex4(unite)) return false;
          if (unite >= 0xDC00 && unite <= 0xDFFF) return false;
          if (unite >= 0xD800 && unite <= 0xDBFF) {
            std::uint32_t basse;
            if (t_.substr(p_, 2) != "\\u") return false;
            p_ += 2;
            if (!hex4(basse) || basse < 0xDC00 || basse > 0xDFFF) return false;
            unite = 0x10000 + ((unite - 0xD800) << 10) + (basse - 0xDC00);
          }
          ecrire_point(unite);
          break;
        }
        default:
          return false;
      }
    }
  }

  std::string_view t_;
  std::size_t p_ = 0;
  std::string_view nl_;
  std::string_view executable_;  // the new executable as a written JSON string
  std::string out_;
  bool trouve_ = false;
};

}  // namespace

std::optional<AjoutEnUnePasse> ajouter_en_une_passe(std::string_view contenu, const Jeu& nouveau_jeu,
                                                    std::string_view fin_de_ligne) {
  // The new record as it stands in the written list, without its first
  // line's indentation: between "[", a line end, four spaces and a line end, "]".
  const std::string seul = forme_ecrite(Jeu::array({nouveau_jeu}), fin_de_ligne);
  const std::size_t avant = 1 + fin_de_ligne.size() + 4;
  const std::string_view nouveau = std::string_view(seul).substr(avant, seul.size() - avant - fin_de_ligne.size() - 1);
  const std::string executable = nouveau_jeu["executable"].dump(-1, ' ', false);

  Passe passe(contenu, fin_de_ligne, executable);
  if (!passe.liste(nouveau)) return std::nullopt;
  if (passe.trouve()) return AjoutEnUnePasse{true, {}};
  return AjoutEnUnePasse{false, std::move(passe.texte())};
}

}  // namespace kestravon
