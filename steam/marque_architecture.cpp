/*
 * Splits a name into a lower-case stem and a bit width in one left-to-right scan: wherever a mark
 * from the table fits, it is skipped and its width recorded, otherwise one character is copied.
 * Names differing only in their mark, such as "Jeu_x64.exe" and "Jeu_x86.exe", thus share the stem
 * "jeu.exe".
 */
#include "steam/marque_architecture.hpp"

#include "texte/ascii.hpp"

namespace kestravon {

namespace {

struct Marque {
  std::string_view texte;
  int bits;
};

// Longest first, so that "x86_64" is never read as "x86".
constexpr Marque kMarques[] = {
    {"x86_64", 64}, {"x86-64", 64}, {"32bit", 32}, {"64bit", 64}, {"amd64", 64},
    {"win64", 64},  {"win32", 32},  {"i386", 32},  {"i686", 32},  {"x64", 64},
    {"x86", 32},    {"64b", 64},    {"32b", 32},   {"64", 64},    {"32", 32},
};

constexpr bool est_separateur(char c) { return c == '-' || c == '_' || c == ' ' || c == '.'; }
constexpr bool est_chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NomSansMarque sans_marque_d_architecture(std::string_view nom) {
  NomSansMarque resultat;
  std::string& t = resultat.tronc;
  t.reserve(nom.size());
  for (std::size_t i = 0; i < nom.size();) {
    // Taken from `nom`, since `t` may already have lost the separator or mark that stood here.
    const char avant = i == 0 ? '\0' : minuscule_ascii(nom[i - 1]);
    const Marque* trouvee = nullptr;
    for (const Marque& m : kMarques) {
      if (nom.size() - i < m.texte.size() || !egal_sans_casse_ascii(nom.substr(i, m.texte.size()), m.texte)) continue;
      const std::size_t fin = i + m.texte.size();
      if (fin < nom.size() && !est_separateur(nom[fin])) continue;
      // A word of its own; a number may follow letters, never other digits.
      const bool debut_ok = i == 0 || est_separateur(avant) || (est_chiffre(m.texte[0]) && !est_chiffre(avant));
      // In "Darwin64", "win64" fails after "r", but the scan later accepts "64" after "n": stem
      // "darwin", 64 bits.
      if (!debut_ok) continue;
      trouvee = &m;
      break;
    }
    if (!trouvee) {
      t += minuscule_ascii(nom[i++]);
      continue;
    }
    // "ts4_" becomes "ts4" before ".exe" is copied.
    if (!t.empty() && est_separateur(t.back())) t.pop_back();
    resultat.bits = resultat.bits == 64 ? 64 : trouvee->bits;
    i += trouvee->texte.size();
    if (t.empty() && i < nom.size() && est_separateur(nom[i])) ++i;  // "x64_Jeu": the separator after goes
  }
  return resultat;
}

}  // namespace kestravon
