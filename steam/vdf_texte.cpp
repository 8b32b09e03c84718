#include "steam/vdf_texte.hpp"

#include <cstddef>
#include <cstring>
#include <string>

namespace kestravon {

namespace {

constexpr bool est_espace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The tokens of the text, one after the other.
class Jetons {
 public:
  enum class Sorte { fin, ouvrante, fermante, texte };
  struct Jeton {
    Sorte sorte;
    std::string_view texte;  // a quoted or bare token, unescaped
  };

  explicit Jetons(std::string_view t) : t_(t) {}

  // The next token; its text lives in `tampon` when it had to be unescaped.
  // Conditions ("[$WIN32]") are skipped like comments.
  Jeton suivant(std::string& tampon) {
    for (;;) {
      while (p_ < t_.size() && est_espace(t_[p_])) ++p_;
      if (p_ >= t_.size()) return {Sorte::fin, {}};
      const char c = t_[p_];
      if (c == '/' && p_ + 1 < t_.size() && t_[p_ + 1] == '/') {
        const auto fin = t_.find('\n', p_);
        p_ = fin == std::string_view::npos ? t_.size() : fin + 1;
        continue;
      }
      if (c == '[') {
        const auto fin = t_.find(']', p_);
        p_ = fin == std::string_view::npos ? t_.size() : fin + 1;
        continue;
      }
      if (c == '{') return ++p_, Jeton{Sorte::ouvrante, {}};
      if (c == '}') return ++p_, Jeton{Sorte::fermante, {}};
      if (c == '"') return {Sorte::texte, guillemets(tampon)};
      const std::size_t debut = p_;
      while (p_ < t_.size() && !est_espace(t_[p_]) && t_[p_] != '"' && t_[p_] != '{' && t_[p_] != '}') ++p_;
      return {Sorte::texte, t_.substr(debut, p_ - debut)};
    }
  }

 private:
  // A quoted string, from its opening quote to its closing one (or the end
  // of the text). Without escapes it is a view of the text itself.
  std::string_view guillemets(std::string& tampon) {
    const std::size_t debut = ++p_;
    const void* fin = std::memchr(t_.data() + debut, '"', t_.size() - debut);
    const std::size_t guillemet = fin ? static_cast<std::size_t>(static_cast<const char*>(fin) - t_.data()) : t_.size();
    if (!std::memchr(t_.data() + debut, '\\', guillemet - debut)) {
      // The usual case, found at the speed of memchr: no escape.
      p_ = guillemet < t_.size() ? guillemet + 1 : guillemet;
      return t_.substr(debut, guillemet - debut);
    }
    while (t_[p_] != '\\') ++p_;
    tampon.assign(t_.substr(debut, p_ - debut));
    while (p_ < t_.size() && t_[p_] != '"') {
      char c = t_[p_++];
      if (c == '\\' && p_ < t_.size()) {
        // Steam's escapes; any other pair is kept as written.
        switch (t_[p_]) {
          case 'n':
            c = '\n', ++p_;
            break;
          case 't':
            c = '\t', ++p_;
            break;
          case '\\':
            c = '\\', ++p_;
            break;
          case '"':
            c = '"', ++p_;
            break;
          default:
            break;
        }
      }
      tampon += c;
    }
    if (p_ < t_.size()) ++p_;
    return tampon;
  }

  std::string_view t_;
  std::size_t p_ = 0;
};

}  // namespace

void lire_vdf_texte(std::string_view texte, VisiteurVdf& visiteur) {
  using Sorte = Jetons::Sorte;
  Jetons jetons(texte);
  std::string tampon_cle, tampon_valeur;
  std::size_t profondeur = 0;
  auto fermer = [&] {
    if (profondeur == 0) return;  // a "}" with nothing open
    --profondeur;
    visiteur.fermer_section();
  };
  for (;;) {
    const auto cle = jetons.suivant(tampon_cle);
    if (cle.sorte == Sorte::fin) break;
    if (cle.sorte == Sorte::fermante) {
      fermer();
      continue;
    }
    if (cle.sorte == Sorte::ouvrante) {
      // A section without a name still nests: its "}" must not close its parent.
      ++profondeur;
      visiteur.ouvrir_section({});
      continue;
    }
    const auto suite = jetons.suivant(tampon_valeur);
    if (suite.sorte == Sorte::fin) break;
    if (suite.sorte == Sorte::texte) {
      visiteur.valeur(cle.texte, suite.texte);
    } else if (suite.sorte == Sorte::ouvrante) {
      ++profondeur;
      visiteur.ouvrir_section(cle.texte);
    } else {
      fermer();  // a key with no value
    }
  }
  while (profondeur > 0) fermer();
}

}  // namespace kestravon
