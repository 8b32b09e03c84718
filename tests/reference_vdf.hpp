// The patterns of Steam's key-value files as regular expressions: the
// reference the hand-written scanners are held to, by the tests and the
// fuzzer. (Too slow, and recursive on long texts, for the product itself.)
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "steam/motifs_vdf.hpp"

namespace kestravon::test {

struct MotifDeReference {
  MotifEntree motif;
  std::string regex;
};

inline const std::vector<MotifDeReference>& motifs_de_reference() {
  static const std::string kEspace = "[ \\t\\r\\n]";
  static const std::vector<MotifDeReference> motifs = {
      {kPath, "\"path\"" + kEspace + "+\"([^\"]+)\""},
      {kName, "\"name\"" + kEspace + "+\"([^\"]+)\""},
      {kInstallDir, "\"installdir\"" + kEspace + "+\"([^\"]+)\""},
      {kAppId, "\"appid\"" + kEspace + "+\"([0-9]+)\""},
      {kPlaytime, "\"Playtime\"" + kEspace + "*\"([0-9]+)\""},
      {kLastPlayed, "\"LastPlayed\"" + kEspace + "*\"([0-9]+)\""},
  };
  return motifs;
}

// An app block of localconfig.vdf.
inline constexpr const char* kBlocAppDeReference = "\"([0-9]+)\"[ \\t\\r\\n]*\\{([^}]*)\\}";

// One match: the value (or the app id), the block's text, where it ends.
struct Trouve {
  std::string valeur, bloc;
  std::size_t fin;
  bool operator==(const Trouve&) const = default;
};

inline std::vector<Trouve> par_regex(const std::string& texte, const std::regex& motif) {
  std::vector<Trouve> tous;
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), motif); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    tous.push_back({m[1].str(), m.size() > 2 ? m[2].str() : "", static_cast<std::size_t>(m.position(0) + m.length(0))});
  }
  return tous;
}

inline std::vector<Trouve> par_scanner(std::string_view texte, const MotifEntree& motif) {
  std::vector<Trouve> tous;
  for (auto e = chercher_entree(texte, motif); e; e = chercher_entree(texte, motif, e->fin)) {
    tous.push_back({std::string(e->valeur), "", e->fin});
  }
  return tous;
}

inline std::vector<Trouve> par_scanner_blocs(std::string_view texte) {
  std::vector<Trouve> tous;
  for (auto b = chercher_bloc_app(texte); b; b = chercher_bloc_app(texte, b->fin)) {
    tous.push_back({std::string(b->app_id), std::string(b->texte), b->fin});
  }
  return tous;
}

}  // namespace kestravon::test
