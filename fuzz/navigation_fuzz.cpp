// The window's page check: any address below the resource folder is taken
// exactly when a plain reference, decoding it and splitting it into
// segments, finds no way out and nothing a file system could read as one.
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/dossier_fuzz.hpp"
#include "window/politique_navigation.hpp"

namespace {

std::optional<std::string> decoder_reference(const std::string& texte) {
  std::string sortie;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != '%') {
      sortie += texte[i];
    } else if (i + 2 < texte.size() && std::isxdigit(static_cast<unsigned char>(texte[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(texte[i + 2]))) {
      sortie += static_cast<char>(std::stoi(texte.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return sortie;
}

// True when the decoded path names a file of the folder by plain segments.
bool propre(const std::string& chemin) {
  if (chemin.empty() || chemin.find('\\') != std::string::npos || chemin.find('\0') != std::string::npos) return false;
  std::vector<std::string> segments(1);
  for (char c : chemin) {
    if (c == '/') {
      segments.emplace_back();
    } else {
      segments.back().push_back(c);
    }
  }
  for (const std::string& s : segments) {
    const std::string nom = s.substr(0, s.find(';'));
    if (s.empty() || nom == "." || nom == ".." || s.back() == '.' || s.back() == ' ') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string dossier = "kestravon://lanceur/";
  const std::string reste(kestravon::fuzz::texte(donnees, taille));
  const auto chemin = kestravon::chemin_dans_les_ressources(dossier + reste, dossier);
  const auto decode = decoder_reference(reste.substr(0, reste.find_first_of("?#")));
  const bool attendu = decode && propre(*decode);
  if (chemin.has_value() != attendu) std::abort();
  if (chemin && *chemin != *decode) std::abort();
  return 0;
}
